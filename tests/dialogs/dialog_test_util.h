#pragma once
// Helpers shared by the palette and entry dialog tests.

#include "persist/kini.h"

#include "test_files.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline QString GoldenPath(const char* name)
{
    return QStringLiteral(PELTO_SOURCE_DIR "/tests/golden/data/") + QLatin1String(name);
}

// A palette file's bytes from its lines, as the store writes them.
inline QByteArray FileOf(const std::vector<std::u16string>& lines)
{
    QByteArray bytes;
    QString reason;
    EXPECT_TRUE(kini::EncodeFile(lines, bytes, reason)) << reason.toStdString();
    return bytes;
}

inline std::vector<std::u16string> LinesOf(const QByteArray& bytes)
{
    std::vector<std::u16string> lines;
    QString reason;
    EXPECT_TRUE(kini::DecodeFile(bytes, lines, reason)) << reason.toStdString();
    return lines;
}

// Points the XDG data home (where the palette file lives) at a scratch
// folder for as long as it lives.
class ScratchDataHome {
public:
    ScratchDataHome() : saved_(qgetenv("XDG_DATA_HOME")), hadValue_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", Path().toUtf8());
    }
    ~ScratchDataHome()
    {
        if (hadValue_)
            qputenv("XDG_DATA_HOME", saved_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString Path() const { return dir_.path() + QStringLiteral("/data"); }
    QString PaletteFile() const { return Path() + QStringLiteral("/Dunmerle/Swatchly/swatchly.ini"); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
    bool hadValue_;
};
