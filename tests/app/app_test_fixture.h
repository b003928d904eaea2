#pragma once
// The main window's tests: each runs with its own home (documents, data and
// configuration folders), today fixed on 5 January 2016, and the message
// boxes and file dialogs answered by script.

#include "document/kdocument.h"
#include "persist/document_file.h"
#include "platform/system.h"
#include "scripted_file_dialogs.h"
#include "scripted_messages.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class AppTest : public testing::Test {
protected:
    QTemporaryDir home;
    QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME"),
               savedData = qgetenv("XDG_DATA_HOME");
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
        platform::SetToday(QDate(2016, 1, 5));
    }
    void TearDown() override
    {
        platform::SetToday(QDate());
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("XDG_DATA_HOME", savedData);
    }
    QString DataFolder() const { return home.path() + "/Documents/Dunmerle/Pelto"; }

    // A document written by the persistence layer, with a calendar type and
    // a window position of its own.
    QString WriteDocument(const QString& name, TKCalendarType type, int left, int top)
    {
        TKDocument doc = TKDocument::Defaults();
        doc.CalendarType = type;
        // Small enough for any screen, so the window keeps its place.
        doc.Layout(type).Board().Width = 400;
        doc.Layout(type).Board().Height = 300;
        doc.WindowLeft = left;
        doc.WindowTop = top;
        const QString path = home.path() + "/" + name;
        EXPECT_TRUE(DocumentFile().Save(path, doc).Done());
        return path;
    }
};
