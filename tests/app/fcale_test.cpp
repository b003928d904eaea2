/*
 * Tests for the main window TFPelto run through the AppTest fixture, which records message boxes
 * in messages.Asked() and file dialog requests in dialogs.asked, and answers those dialogs from
 * the dialogs.answers queue. Tests build a window with its command-line arguments, drive it by
 * calling its slot methods or triggering its menu actions, and check View(), Picture, the bar and
 * the global pointers. A modal dialog is scripted by a QTimer::singleShot(0, ...) callback queued
 * before the call that opens it, because that call blocks in the dialog's event loop until the
 * callback closes it. FindProbePoints locates clickable points in the January 2016 month picture
 * for the click and undo tests, and Eventually polls the event loop while a subscribed file is
 * re-read from disk.
 */
#include "app/fcale.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app_test_fixture.h"
#include "controls/dbar.h"
#include "document/day_texts.h"
#include "dialogs/fop.h"
#include "persist/document_file.h"
#include "persist/kini.h"
#include "platform/file_names.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/help.h"
#include "day_entries.h"
#include "test_files.h"
#include "find_child.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QComboBox>
#include <QTimer>
#include <QUndoStack>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

namespace {

using enum TKCalendarType;

TEST_F(AppTest, StartsWithoutDocumentOnDefaultsAndCreatesTheGlobals)
{
    // An empty argument list means no startup document, so the window starts on the defaults;
    // constructing it also sets the globals FPelto, kbar and startup checked below.
    TFPelto form({});
    form.show();
    EXPECT_EQ(form.windowTitle(), "Pelto");
    EXPECT_EQ(FPelto, &form);
    EXPECT_EQ(kbar, form.Bar());
    EXPECT_EQ(startup, form.StartupState());
    EXPECT_EQ(form.View().Document.CalendarType, ktMonth);
    // The defaults hold four private days; the save-as and import tests count on the same four.
    EXPECT_EQ(form.View().Document.PrivateDays.Count(), 4);
    // The fixture's today is Tuesday 5 January 2016, so the shown period is that month around that
    // date.
    EXPECT_EQ(form.View().Period, TKPeriod(ktMonth, 2016, 1, 5));
    EXPECT_EQ(kbar->Button(TKBar::kbMonth)->Caption(), "1月");
    // The first start makes the data folder but writes no document.
    EXPECT_TRUE(QDir(DataFolder()).exists());
    EXPECT_FALSE(QFile::exists(DataFolder() + "/pelto.plq"));
    // The picture sits in the scroll area under the bar.
    EXPECT_EQ(form.Picture.size(), TKCale::PictureSize(form.View().Document, ktMonth));
    EXPECT_EQ(form.ImageCalendar->size(), TKCale::PictureSize(form.View().Document, ktMonth));
    EXPECT_EQ(kbar->BarPanel->geometry().top(), 0);
    // The scroll area starts 36 pixels down, below the bar panel at the top; the open test finds
    // the same 36 again as the window height minus the picture height.
    EXPECT_EQ(form.ScrollBox1->geometry().top(), 36);
    EXPECT_TRUE(messages.Asked().empty());

    // A year whose computed list was full is told in a message box.
    TKHol full;
    // A list that is not full says nothing, so only the second call, with Full set, adds a
    // message.
    TellFullList(full);
    EXPECT_TRUE(messages.Asked().empty());
    full.Full = true;
    TellFullList(full);
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_EQ(messages.Asked()[0].text, QStringLiteral("これ以上、予定を追加できません！"));
    EXPECT_EQ(messages.Asked()[0].caption, "Tovik");
    EXPECT_EQ(messages.Asked()[0].icon, window_seam::MessageIcon::Warning);
}

TEST_F(AppTest, CaptionFollowsTheStartupDocument)
{
    // Writes a week document that records window position 200,100; the caption is taken from the
    // file's name without its .plq extension.
    const QString named = WriteDocument("plan.2016.plq", ktWeek, 200, 100);
    // Only the first argument is used. A path that does not exist, or that is a folder, falls back
    // to the "Pelto" caption and the month defaults.
    const struct { QStringList args; const char* caption; TKCalendarType type; } cases[] = {
        {{named}, "plan.2016", ktWeek},
        {{named, "ignored.plq"}, "plan.2016", ktWeek},
        {{home.path() + "/missing.plq"}, "Pelto", ktMonth},
        {{home.path()}, "Pelto", ktMonth},  // a folder names no document
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(' ')));
        // Each case gets a fresh window, destroyed at the end of its iteration, so the global
        // pointers are set again every time.
        TFPelto form(c.args);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(form.View().Document.CalendarType, c.type);
        EXPECT_EQ(form.View().Period.Type(), c.type);
    }
}

// A name that is not UTF-8 opens the document it names (main() hands the
// window the second name Qt can spell), captioned as the name reads.
TEST_F(AppTest, AStartupDocumentWhoseNameIsNotUtf8Opens)
{
    const QString written = WriteDocument("written.plq", ktWeek, 200, 100);
    // The raw byte name is built with a byte that does not form UTF-8, so it can only be made on
    // disk through encodeName and std::rename, not through a QString.
    const QByteArray name = QFile::encodeName(home.path()) + "/plan-caf\xe9.plq";
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), name.constData()), 0);
    // TKReadableFile turns the raw bytes into a Path() that the window can open even though the
    // name cannot be spelled in UTF-8.
    const platform::TKReadableFile file(name);
    TFPelto form({file.Path()});
    // The caption shows U+FFFD where the undecodable byte stands, and drops the extension as
    // usual.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("plan-caf\uFFFD"));
    EXPECT_EQ(form.View().Document.CalendarType, ktWeek);
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(AppTest, UnreadableStartupDocumentIsReportedAndTheDefaultsShown)
{
    const QString path = home.path() + "/huge.plq";
    QFile file(path);
    // resize grows the file to one byte past kini::kMaxFileBytes without writing any content,
    // which is enough for the reader to refuse it by size alone.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kini::kMaxFileBytes + 1));
    file.close();

    TFPelto form({path});
    // Exactly one message is shown, and it names the path.
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_TRUE(messages.Asked()[0].text.contains(path));
    EXPECT_EQ(form.View().Document.PrivateDays.Count(), 4);
    EXPECT_EQ(form.Picture.size(), TKCale::PictureSize(TKDocument::Defaults(), ktMonth));
    EXPECT_EQ(form.View().Document, TKDocument::Defaults());
    // The file keeps its size, so a refused document is neither rewritten nor truncated.
    EXPECT_EQ(QFileInfo(path).size(), kini::kMaxFileBytes + 1);
}

// A document named on the command line that is there but cannot be read
// opens the start's document as without it, and says why, as the tool
// does: a FIFO, a device, a loop of links, a folder (and, for a user who is
// not root, a folder that may not be searched).
TEST_F(AppTest, AStartupDocumentThatCannotBeReadIsSaid)
{
    const QString fifo = home.path() + "/fifo.plq";
    // A named pipe: opening it for reading would block, so the window must reject it as not a
    // regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = home.path() + "/device.plq";
    ASSERT_TRUE(QFile::link("/dev/null", device));
    const QString loop = home.path() + "/loop.plq";
    // A link that points at itself makes path resolution fail with the system's ELOOP text,
    // checked below.
    ASSERT_TRUE(QFile::link(loop, loop));
    ASSERT_TRUE(QDir(home.path()).mkdir("folder.plq"));
    struct Case {
        QString path;
        QString reason;
    };
    // Each reason is matched as a substring of the message, so the message must carry both the
    // path and the cause.
    std::vector<Case> cases = {
        {fifo, "通常のファイルではありません"},
        {device, "通常のファイルではありません"},
        {loop, "Too many levels of symbolic links"},
        {home.path() + "/folder.plq", "フォルダー"},
    };
    ASSERT_TRUE(QDir(home.path()).mkdir("locked"));
    const QString locked = WriteDocument("locked/plan.plq", ktWeek, 200, 100);
    // Dropping ExeOwner makes the folder unsearchable, so the document inside cannot be reached
    // even though it is readable.
    ASSERT_TRUE(QFile::setPermissions(home.path() + "/locked", QFileDevice::WriteOwner | QFileDevice::ReadOwner));
    // The permission case is added only for non-root users, because root can search the folder
    // anyway.
    if (geteuid() != 0)  // the superuser searches every folder
        cases.push_back({locked, "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Messages pile up across cases, so each case compares against the count taken before it
        // runs.
        const size_t before = messages.Asked().size();
        TFPelto form({c.path});
        ASSERT_EQ(messages.Asked().size(), before + 1);
        const window_seam::MessageRequest& said = messages.Asked().back();
        EXPECT_EQ(said.icon, window_seam::MessageIcon::Error);
        EXPECT_TRUE(said.text.contains(c.path)) << said.text.toStdString();
        EXPECT_TRUE(said.text.contains(c.reason)) << said.text.toStdString();
        EXPECT_EQ(form.windowTitle(), "Pelto");
        EXPECT_EQ(form.View().Document, TKDocument::Defaults());
    }
    // Restores search permission so the temporary home folder can be removed afterwards.
    QFile::setPermissions(home.path() + "/locked", QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

TEST_F(AppTest, ADocumentCutShortOpensWithWhatItHoldsAndSaysSo)
{
    TKDocument doc = TKDocument::Defaults();
    doc.CalendarType = ktYear;
    const QString path = home.path() + "/cut.plq";
    // The saved year document is then cut by one byte, so only its tail is lost.
    ASSERT_TRUE(DocumentFile().Save(path, doc).Done());
    ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() - 1));

    TFPelto form({path});
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_TRUE(messages.Asked()[0].text.contains("途中で切れています"));
    // The document still equals what was saved, because everything before the missing last byte
    // was read; the message says the file is cut short.
    EXPECT_EQ(form.View().Document, doc);
    EXPECT_EQ(form.View().Period.Type(), ktYear);
}

TEST_F(AppTest, APictureLargerThanAnyIsMadeIsCutAndSaidSo)
{
    TKDocument doc = TKDocument::Defaults();
    // A 99999 by 99999 week board is far beyond what can be drawn; at start the window shrinks the
    // picture to 5000 by 10000 and says so.
    doc.Layout(ktWeek).Board().Width = 99999;
    doc.Layout(ktWeek).Board().Height = 99999;
    doc.CalendarType = ktWeek;
    const QString path = home.path() + "/big.plq";
    ASSERT_TRUE(DocumentFile().Save(path, doc).Done());

    TFPelto form({path});
    ASSERT_EQ(messages.Asked().size(), 1u);
    // The message names the week type's label and not the month's, so it must concern only the
    // calendar type that was cut.
    EXPECT_TRUE(messages.Asked()[0].text.contains("週間")) << messages.Asked()[0].text.toStdString();
    EXPECT_FALSE(messages.Asked()[0].text.contains("月間"));
    EXPECT_EQ(form.Picture.size(), QSize(5000, 10000));
}

TEST_F(AppTest, DebugButtonShowsTheDebugWindowOfTheShownYear)
{
    TFPelto form({});
    QString shown;
    // The zero-delay callback runs inside the modal dialog's event loop. It records the class name
    // and title and then closes the dialog, so that BarButtonClick can return.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(modal->metaObject()->className()) + " " + modal->windowTitle();
            modal->close();
        }
    });
    kbar->BarButtonClick(TKBar::kbDebug);
    EXPECT_EQ(shown, "TFormDB デッバグ");
}

TEST_F(AppTest, MenuHasItsItemsInOrder)
{
    TFPelto form({});
    // Each row gives the objectName, the tag stored in data(), the text and whether the item is
    // usable; tag 0 marks a separator.
    const struct { const char* name; int tag; const char* text; bool visible; } items[] = {
        {"PMImageOpen", 1, "開く(&O)...", true},
        {"PMImageSaveAs", 2, "名前を付けて保存(&A)...", true},
        {"PMImageSavePix", 3, "画像の保存(&G)...", true},
        {"PMImagePrint", 4, "印刷(&P)...", true},
        {"N1", 0, "", true},
        {"PMImageCopyPix", 5, "画像のコピー(&C)", true},
        {"PMImageAllCopyPix", 6, "複数の画像のコピー", true},
        {"PMImagePasteyPix", 7, "画像貼り付け", false},
        {"N2", 0, "", true},
        {"PMImageUndo", 10, "元に戻す(&U)", false},  // nothing to undo yet
        {"PMImageRedo", 11, "やり直し(&R)", false},
        {"PMImageIcsImport", 12, "iCalendar を読み込む…", true},
        {"PMImageSubscribe", 13, "iCalendar を購読する…", true},
        {"PMImageUnsubscribeMenu", 14, "購読をやめる", false},  // no file yet
        {"PMImageOption", 8, "設定(&S)...", true},
        {"PMImageHelp", 9, "ヘルプ(&H)...", true},
    };
    const QList<QAction*> actions = form.PMImage->actions();
    ASSERT_EQ(actions.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].name);
        EXPECT_EQ(actions[i]->objectName(), items[i].name);
        EXPECT_EQ(actions[i]->data().toInt(), items[i].tag);
        // An action counts as a separator exactly when its tag is 0, which is how N1 and N2 are
        // checked.
        EXPECT_EQ(actions[i]->isSeparator(), items[i].tag == 0);
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(items[i].text));
        // Qt disables what it hides; undo and redo wait for a change.
        EXPECT_EQ(actions[i]->isEnabled(), items[i].visible);
        // Items tagged 10 and up stay visible even when disabled. For example, undo (10) and
        // unsubscribe (14) are shown greyed out, while paste (7) is both hidden and disabled.
        EXPECT_EQ(actions[i]->isVisible(), items[i].visible || items[i].tag >= 10);
    }
}

// Points of the January 2016 month picture, found by probing down the
// Friday column (1 January, a holiday, is a Friday).
struct ProbePoints {
    // Each point stays empty until the probe first finds that kind of hit, and the first point
    // found is kept.
    std::optional<QPoint> nothing, dayCell, holidayLine;
};

ProbePoints FindProbePoints(TFPelto& form)
{
    ProbePoints found;
    const TKDocument& document = form.View().Document;
    const kclitem& day = document.Layout(ktMonth).Day();
    // Adjacent day cells share a border pixel, so columns step by Width - 1. Column index 4 is
    // Friday in a Monday-first week. For example, with MarginLeft 10 and Width 50, x is 10 + 196 +
    // 25 = 231, the middle of the Friday column.
    const int x = document.Layout(ktMonth).Board().MarginLeft + 4 * (day.Width - 1) + day.Width / 2;
    // Probing every second pixel down the column is fine enough to land inside each region.
    for (int y = 0; y < form.Picture.height(); y += 2) {
        // Probe maps a picture point to what is drawn there for this document and period, or to
        // nothing.
        const std::optional<TKHit> hit = TKCale::Probe(document, form.View().Period, x, y);
        if (!hit && !found.nothing)
            found.nothing = QPoint(x, y);
        if (hit && hit->Kind == TKHitKind::hkMonthCell && !found.dayCell)
            found.dayCell = QPoint(x, y);
        // A holiday line is a text line whose match comes from the public list, the first of
        // January in this picture.
        if (hit && hit->Kind == TKHitKind::hkTextLine && hit->List == TKMatchKind::mkPublic && !found.holidayLine)
            found.holidayLine = QPoint(x, y);
    }
    return found;
}

TEST_F(AppTest, LeftClicksOpenTheEntryDialogOnlyWhereSomethingCanBeEdited)
{
    TFPelto form({});
    form.show();
    int opened = 0;
    bool confirm = false;
    std::optional<TKHit> given;
    // Replaces the real entry dialog with a counter that keeps the hit it was given and returns
    // confirm as the user's answer.
    form.EntryDialog = [&](const TKHit& hit) {
        ++opened;
        given = hit;
        return confirm;
    };
    const ProbePoints p = FindProbePoints(form);
    ASSERT_TRUE(p.nothing && p.dayCell && p.holidayLine);

    // Only the day cell opens the dialog; a blank point and a holiday's text line do not.
    const struct { QPoint at; int opens; } cases[] = {{*p.nothing, 0}, {*p.holidayLine, 0}, {*p.dayCell, 1}};
    for (const auto& c : cases) {
        opened = 0;
        QTest::mouseClick(form.ImageCalendar, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(opened, c.opens) << c.at.x() << "," << c.at.y();
    }
    // The dialog is given what the click hit, whole.
    ASSERT_TRUE(given);
    // The last click was on the day cell, so the hit passed on is the month cell of 1 January 2016
    // from the public list.
    EXPECT_EQ(*given, (TKHit{TKHitKind::hkMonthCell, TKMatchKind::mkPublic, 0, {2016, 1, 1}, 0, 0}));
    // Cancelled: EditType stays; confirmed: redrawn and reset to the first type.
    form.View().EditType = TKEntryType::etMonthly;
    // Calls the handler directly with picture coordinates, which skips the mouse event but follows
    // the same path.
    form.ImageCalendarMouseUp(Qt::LeftButton, p.dayCell->x(), p.dayCell->y());
    EXPECT_EQ(form.View().EditType, TKEntryType::etMonthly);
    confirm = true;
    form.ImageCalendarMouseUp(Qt::LeftButton, p.dayCell->x(), p.dayCell->y());
    EXPECT_EQ(form.View().EditType, TKEntryType::etDate);
}

TEST_F(AppTest, RightClickOpensTheMenuAndNoDialog)
{
    TFPelto form({});
    form.show();
    int opened = 0;
    form.EntryDialog = [&](const TKHit&) {
        ++opened;
        return true;
    };
    const ProbePoints p = FindProbePoints(form);
    ASSERT_TRUE(p.dayCell);
    // A copy taken before the click shows that a right click does not redraw the picture.
    const QImage shown = form.Picture.copy();
    QTest::mouseClick(form.ImageCalendar, Qt::RightButton, {}, *p.dayCell);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(form.Picture, shown);
    // The popup menu is open after the click; hiding it closes it before the window is destroyed.
    EXPECT_TRUE(form.PMImage->isVisible());
    form.PMImage->hide();
}

TEST_F(AppTest, OpenReplacesTheDocumentAndMovesTheWindow)
{
    const QString path = WriteDocument("week.plq", ktWeek, 300, 150);
    TFPelto form({});
    // The answer is queued before the click, because the scripted file dialog takes answers from
    // the front of the queue.
    dialogs.answers.push_back(path);
    form.PMImageOpenClick();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, window_seam::FileDialogKind::Open);
    // The filter is given as "|"-separated pairs of a label and a pattern; NameFilters turns these
    // into Qt filters, as tested further down.
    EXPECT_EQ(dialogs.asked[0].filter, "Peltoのファイル(*.plq)|*.plq|すべてのファイル(*.*)|*.*");
    EXPECT_EQ(dialogs.asked[0].defaultExt, "plq");
    EXPECT_EQ(form.View().Document.CalendarType, ktWeek);
    EXPECT_EQ(form.View().Period.Type(), ktWeek);
    // The window moves to the position stored in the opened document.
    EXPECT_EQ(form.pos(), QPoint(300, 150));
    // Opening through the menu leaves the caption as "Pelto", unlike a document named at startup.
    EXPECT_EQ(form.windowTitle(), "Pelto");
    EXPECT_EQ(form.Picture.size(), QSize(400, 300));
    // The window height is 336, which is the 300-pixel picture plus the 36-pixel bar.
    EXPECT_EQ(form.size(), QSize(400, 336));
    EXPECT_FALSE(kbar->Button(TKBar::kbWeekNext)->isHidden());
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(AppTest, OpenThatCannotReadSaysSoAndKeepsTheDocument)
{
    QFile garbage(home.path() + "/huge.plq");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    ASSERT_TRUE(garbage.resize(kini::kMaxFileBytes + 1));
    garbage.close();
    // Three failures: a file over the size limit, a file that does not exist, and a folder.
    const QString cases[] = {home.path() + "/huge.plq", home.path() + "/missing.plq", home.path()};
    TFPelto form({});
    for (const QString& path : cases) {
        SCOPED_TRACE(qPrintable(path));
        // Changes the type and clears the entries before each attempt, so the checks below prove
        // that a failed open left the window's document as it was.
        form.View().SetType(ktSchedule);
        form.View().Document.PrivateDays.Clear();
        const size_t before = messages.Asked().size();
        dialogs.answers.push_back(path);
        form.PMImageOpenClick();
        ASSERT_EQ(messages.Asked().size(), before + 1);
        EXPECT_EQ(messages.Asked().back().caption, "Pelto");
        EXPECT_TRUE(messages.Asked().back().text.contains(path));
        EXPECT_EQ(form.View().Document.CalendarType, ktSchedule);
        EXPECT_EQ(form.View().Document.PrivateDays.Count(), 0);
    }
    // Cancelling asks nothing and changes nothing.
    form.PMImageOpenClick();
    EXPECT_EQ(form.View().Document.CalendarType, ktSchedule);
}

TEST_F(AppTest, SaveAsWritesTheDocumentWithTheWindowPosition)
{
    TFPelto form({});
    form.move(240, 120);
    form.View().SetType(ktYear);
    // The name is typed without an extension; the document is then loaded back as mine.plq because
    // the default extension "plq" is added.
    dialogs.answers.push_back(home.path() + "/mine");
    form.PMImageSaveAsClick();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, window_seam::FileDialogKind::Save);
    // The suggested name is "pelto1", which is offered when no document file is open.
    EXPECT_EQ(dialogs.asked[0].fileName, "pelto1");
    EXPECT_TRUE(messages.Asked().empty());

    TKDocument doc;
    ASSERT_TRUE(DocumentFile().Load(home.path() + "/mine.plq", doc).Done());
    EXPECT_EQ(doc.CalendarType, ktYear);
    EXPECT_EQ(doc.PrivateDays.Count(), 4);
    // The saved document records the window position set by move().
    EXPECT_EQ(doc.WindowLeft, form.x());
    EXPECT_EQ(doc.WindowTop, form.y());
}

TEST_F(AppTest, SaveAsThatFailsSaysSoAndLeavesTheOldFile)
{
    const QString path = WriteDocument("kept.plq", ktWeek, 200, 100);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are kept so the check at the end shows a failed save leaves the old file
    // intact.
    const QByteArray before = file.readAll();
    file.close();

    TFPelto form({});
    // An entry text the file format cannot hold makes the save refuse.
    AddEntry(form.View().Document.PrivateDays, {0, 1, 1, 0, 0, 0}, 0, 0xFFFFFF,
                      kvar(std::u16string(u"a\0b", 3)));
    // One target is the existing file and one lies in folders that do not exist; each attempt must
    // show exactly one message.
    const QString targets[] = {path, home.path() + "/no/such/folder/x.plq"};
    for (const QString& target : targets) {
        const size_t asked = messages.Asked().size();
        dialogs.answers.push_back(target);
        form.PMImageSaveAsClick();
        ASSERT_EQ(messages.Asked().size(), asked + 1) << qPrintable(target);
        EXPECT_EQ(messages.Asked().back().caption, "Pelto");
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFile::exists(home.path() + "/no/such/folder/x.plq"));
}

TEST_F(AppTest, HelpOpensTheHelpWindowWithTheTableOfContents)
{
    TFPelto form({});
    form.PMImageHelp->trigger();
    // HelpWindow returns the help window that the action opened.
    QWidget* help = window_seam::HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    for (const char* topic : {"目次", "移動", "四種類のカレンダー", "ドキュメント", "ポップアップメニュー"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    help->close();
}

TEST_F(AppTest, ClosingFreesTheGlobalsAndSavesNothing)
{
    {
        TFPelto form({});
        form.View().SetType(ktYear);
        form.show();
        form.close();
        // Closing the window clears every global it created and drops its prefetch, even while the
        // form object is still alive.
        EXPECT_EQ(kbar, nullptr);
        EXPECT_EQ(form.Prefetch(), nullptr);
        EXPECT_EQ(startup, nullptr);
        EXPECT_EQ(FPelto, nullptr);
    }
    // No file is written to the data folder, even though the shown type was changed before
    // closing.
    EXPECT_TRUE(QDir(DataFolder()).entryList(QDir::Files).isEmpty());
}

TEST(FileDialogs, FilterPairsBecomeNameFilters)
{
    // Each label of a pair becomes one Qt filter; in the result the "*.*" of the label becomes
    // "*", and ";" between patterns becomes a space in the next case.
    EXPECT_EQ(window_seam::NameFilters(TFPelto::kFilter),
              QStringList({"Peltoのファイル(*.plq)", "すべてのファイル(*)"}));
    EXPECT_EQ(window_seam::NameFilters("画像(*.bmp;*.png)|*.bmp;*.png"), QStringList({"画像(*.bmp *.png)"}));
    EXPECT_TRUE(window_seam::NameFilters("").isEmpty());
}

// A name typed under a filter gets that filter's extension.
TEST(FileDialogs, AFilterNamesTheExtensionOfATypedName)
{
    // FilterExtension gives the extension of the first pattern in the filter. A bare "*", "*.*" or
    // a wildcard inside the extension gives an empty string.
    const struct { const char* filter; const char* ext; } cases[] = {
        {"PNGファイル(*.png)", "png"},
        {"画像(*.bmp *.png)", "bmp"},
        {"すべてのファイル(*)", ""},
        {"all(*.*)", ""},
        {"odd(*.p?g)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window_seam::FilterExtension(QString::fromUtf8(c.filter)), c.ext) << c.filter;
    // The first three picture filters each yield an extension, so a picture name typed under them
    // always gets one.
    for (const QString& filter : window_seam::NameFilters(TFPelto::kPictureFilter).mid(0, 3))
        EXPECT_FALSE(window_seam::FilterExtension(filter).isEmpty()) << filter.toStdString();
}

}  // namespace

TEST_F(AppTest, SettingsChangeTheDocumentAndThePictureOnOkOnly)
{
    TFPelto form({});
    const TKDocument before = form.View().Document;
    const QImage picture = form.Picture.copy();
    ASSERT_EQ(before.CalendarType, ktMonth);
    // The lambda takes a function rather than a button, because FormOption only exists once the
    // trigger below has opened it. Its callback types 80 as the day item height and then clicks
    // the chosen button.
    auto changeDayHeight = [](QPushButton* (*button)()) {
        QTimer::singleShot(0, [button] {
            ASSERT_NE(FormOption, nullptr);
            FormOption->SelectPage(TFormOption::kpDay);
            Child<QLineEdit>(*FormOption, "EditItemHeight")->selectAll();
            QTest::keyClicks(Child<QLineEdit>(*FormOption, "EditItemHeight"), QStringLiteral("80"));
            button()->click();
        });
    };

    // A capture-less lambda converts to the function pointer that changeDayHeight expects.
    changeDayHeight([] { return Child<QPushButton>(*FormOption, "ButtonCancel"); });
    form.PMImageOption->trigger();
    EXPECT_EQ(form.View().Document, before);
    EXPECT_EQ(form.Picture, picture);

    changeDayHeight([] { return Child<QPushButton>(*FormOption, "ButtonOk"); });
    form.PMImageOption->trigger();
    // Once the settings dialog closes, FormOption is back to null.
    EXPECT_EQ(FormOption, nullptr);
    EXPECT_EQ(form.View().Document.Layout(ktMonth).Day().Height, 80);
    EXPECT_NE(form.Picture, picture);
    // The picture shown must equal a fresh render of the current document and period for today's
    // date.
    EXPECT_EQ(form.Picture, TKCale::Picture(form.View().Document, form.View().Period, {2016, 1, 5}));
    // Only the day height differs from the document before, so OK applies exactly what was edited.
    TKDocument expected = before;
    expected.Layout(ktMonth).Day().Height = 80;
    EXPECT_EQ(form.View().Document, expected);
}

// The week's first day chosen in the settings reaches the period, the bar
// and the picture on OK; a document opened brings its own.
TEST_F(AppTest, TheWeekStartOfTheSettingsAndOfADocumentReachThePeriod)
{
    TFPelto form({});
    ASSERT_EQ(form.View().Period.WeekStartsOn(), TKWeekStart::wsMonday);
    const QImage monday = form.Picture.copy();
    // With Monday first, the week of Tuesday 5 January begins on the 4th.
    EXPECT_EQ(kbar->Button(TKBar::kbWeekDay)->Caption(), "2016/1/4");  // today is Tuesday 5 January

    QTimer::singleShot(0, [] {
        ASSERT_NE(FormOption, nullptr);
        // The week-start combo box sits on this page; index 1 selects Sunday, as the check below
        // shows.
        FormOption->SelectPage(TFormOption::kpAbort);
        Child<QComboBox>(*FormOption, "ComboBoxWeekStart")->setCurrentIndex(1);
        Child<QPushButton>(*FormOption, "ButtonOk")->click();
    });
    form.PMImageOption->trigger();
    EXPECT_EQ(form.View().Document.WeekStart, TKWeekStart::wsSunday);
    EXPECT_EQ(form.View().Period, TKPeriod(ktMonth, {2016, 1, 5}, TKWeekStart::wsSunday));
    // With Sunday first, the same week begins on 3 January.
    EXPECT_EQ(kbar->Button(TKBar::kbWeekDay)->Caption(), "2016/1/3");
    EXPECT_NE(form.Picture, monday);
    EXPECT_EQ(form.Picture, TKCale::Picture(form.View().Document, form.View().Period, {2016, 1, 5}));

    // A document without the setting: Monday again, on the same date.
    dialogs.answers.push_back(WriteDocument("monday.plq", ktWeek, 300, 150));
    form.PMImageOpenClick();
    // The opened file has no week-start setting, so the period goes back to Monday first, with the
    // week type taken from the file.
    EXPECT_EQ(form.View().Period, TKPeriod(ktWeek, {2016, 1, 5}));
    EXPECT_EQ(kbar->Button(TKBar::kbWeekDay)->Caption(), "2016/1/4");
}

TEST_F(AppTest, SettingsShowTheYearsDaysAndTheHiddenSwitchesReachTheBarAndTheEngine)
{
    TFPelto form({});
    form.show();
    TKButton* debugButton = kbar->Button(TKBar::kbDebug);
    ASSERT_NE(debugButton, nullptr);
    EXPECT_TRUE(debugButton->isHidden());
    // The debug button starts hidden and DebugDate starts at 0, before any click on the caption.
    ASSERT_EQ(form.View().DebugDate, 0);

    QTimer::singleShot(0, [debugButton] {
        ASSERT_NE(FormOption, nullptr);
        // The dialog's context holds the public days that the engine computes for 2016 in precise
        // mode, and they are not empty.
        EXPECT_EQ(FormOption->Context.PublicDays, TKCale::Days(TKCalendarMode::cmPrecise, 2016)->PublicDays);
        EXPECT_GT(FormOption->Context.PublicDays.Count(), 0);
        EXPECT_TRUE(Child<QPushButton>(*FormOption, "ButtonRelate")->isEnabled());
        FormOption->SelectPage(TFormOption::kpAbort);
        // Clicking the caption label shows the debug button at once, while the dialog is still
        // open.
        QTest::mouseClick(Child<QLabel>(*FormOption, "LabelCaption"), Qt::LeftButton);
        EXPECT_FALSE(debugButton->isHidden());  // at once
        Child<QPushButton>(*FormOption, "ButtonCancel")->click();
    });
    form.PMImageOption->trigger();
    EXPECT_FALSE(debugButton->isHidden());
    // DebugDate stays at 1 even though the dialog was cancelled.
    EXPECT_EQ(form.View().DebugDate, 1);  // whatever the result

    // The picture opens hidden each time, so the first click shows it and
    // the button, the second hides both; the debug date stays. OK applies
    // the calendar mode.
    QTimer::singleShot(0, [] {
        FormOption->SelectPage(TFormOption::kpAbort);
        // Two clicks: the first shows the hidden picture and the button, the second hides them
        // both.
        QTest::mouseClick(Child<QLabel>(*FormOption, "LabelCaption"), Qt::LeftButton);
        QTest::mouseClick(Child<QLabel>(*FormOption, "LabelCaption"), Qt::LeftButton);
        // The box starts checked for precise mode, so this click switches the mode to table, which
        // OK then applies.
        Child<QCheckBox>(*FormOption, "CheckBoxCalendarMode")->click();
        Child<QPushButton>(*FormOption, "ButtonOk")->click();
    });
    form.PMImageOption->trigger();
    EXPECT_TRUE(debugButton->isHidden());
    EXPECT_EQ(form.View().DebugDate, 1);
    // A first start's precise calendar, unchecked: the table.
    EXPECT_EQ(form.View().Document.CalendarMode, TKCalendarMode::cmTable);
}

// A yearly event (one entry with its rule) and a day of 2016 (a dated
// entry), all-day, so that no time zone moves them.
const QByteArray kTwoEventCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
                                     "BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:誕生日\r\nDTSTART;VALUE=DATE:19900412\r\n"
                                     "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
                                     "BEGIN:VEVENT\r\nUID:2\r\nSUMMARY:旅行\r\nDTSTART;VALUE=DATE:20160301\r\n"
                                     "END:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(AppTest, AnIcsImportIsOneStepToUndoAndNothingIsSaved)
{
    // The document is written at position 0,0, and its bytes are kept to show that the import
    // writes nothing.
    const QString doc = WriteDocument("plan.plq", ktMonth, 0, 0);
    const QByteArray saved = ReadBytes(doc);
    const QString ics = home.path() + "/cal.ics";
    ASSERT_TRUE(WriteBytes(ics, kTwoEventCalendar));
    TFPelto form({doc});
    form.show();
    const TKDocument before = form.View().Document;
    EXPECT_FALSE(form.PMImageUndo->isEnabled());

    dialogs.answers.push_back(ics);
    form.PMImageIcsImport->trigger();
    ASSERT_EQ(messages.Asked().size(), 1u);
    // The message gives the path, the total, and how many entries repeat and how many are dated.
    EXPECT_EQ(messages.Asked()[0].text, ics + ": 2 entries imported (1 repeating, 1 dated)");
    ASSERT_EQ(form.View().Document.PrivateDays.Count(), before.PrivateDays.Count() + 2);
    // Imported entries are appended after the existing ones, so the first new index is the old
    // count.
    EXPECT_EQ(form.View().Document.PrivateDays[before.PrivateDays.Count()].Text.AsText(), u"誕生日");
    // Two imported entries make a single undo step.
    EXPECT_EQ(form.Changes()->count(), 1);
    const TKDocument imported = form.View().Document;

    // Undo takes the whole import back, redo brings it again; the type shown stays.
    ASSERT_TRUE(form.PMImageUndo->isEnabled());
    // The type is switched to year before undoing, to show that undo restores the entries but not
    // the shown type.
    kbar->BarButtonClick(TKBar::kbTypeYear);
    form.PMImageUndo->trigger();
    EXPECT_EQ(form.View().Document.PrivateDays, before.PrivateDays);
    EXPECT_EQ(form.View().Document.CalendarType, ktYear);
    // Undo is disabled again once the stack is back at its start.
    EXPECT_FALSE(form.PMImageUndo->isEnabled());
    form.PMImageRedo->trigger();
    EXPECT_EQ(form.View().Document.PrivateDays, imported.PrivateDays);

    // Nothing is written until the user saves.
    EXPECT_EQ(ReadBytes(doc), saved);
    EXPECT_FALSE(QFile::exists(DataFolder() + "/pelto.plq"));
}

TEST_F(AppTest, AnIcsImportThatIsRefusedLeavesTheDocumentAndTheStepsAlone)
{
    TFPelto form({});
    const TKDocument before = form.View().Document;
    QString many = home.path() + "/many.ics";
    // Adds a daily event with COUNT=600 before the end of the calendar, which needs more entries
    // than the document has room for.
    QByteArray days = kTwoEventCalendar;
    days.replace("END:VCALENDAR", "BEGIN:VEVENT\r\nUID:3\r\nSUMMARY:x\r\nDTSTART;VALUE=DATE:20160101\r\n"
                                  "RRULE:FREQ=DAILY;COUNT=600\r\nEXDATE;VALUE=DATE:20160105,20170105\r\n"
                                  "END:VEVENT\r\nEND:VCALENDAR");
    ASSERT_TRUE(WriteBytes(many, days));
    const QString broken = home.path() + "/broken.ics";
    // The second line holds a byte that is not UTF-8, so the reader refuses the file and reports
    // that line.
    ASSERT_TRUE(WriteBytes(broken, "BEGIN:VCALENDAR\r\nSUMMARY:\xff\r\n"));
    // The third answer, std::nullopt, cancels the dialog.
    dialogs.answers = {many, broken, std::nullopt};
    for (int i = 0; i < 3; ++i)
        form.PMImageIcsImport->trigger();
    EXPECT_EQ(form.View().Document, before);
    EXPECT_EQ(form.Changes()->count(), 0);
    ASSERT_EQ(messages.Asked().size(), 2u);  // the cancelled dialog says nothing
    EXPECT_EQ(messages.Asked()[0].text,
              many + ": the import needs 600 entries and the document has 496 free (of 500); nothing was imported");
    EXPECT_EQ(messages.Asked()[1].text, broken + ": not UTF-8 text (line 2); iCalendar files are UTF-8");
    EXPECT_EQ(messages.Asked()[1].icon, window_seam::MessageIcon::Warning);
}

TEST_F(AppTest, AnIcsImportOnTheSettingsPageIsUndoneWithTheSettingsAndOpeningForgetsTheSteps)
{
    const QString ics = home.path() + "/cal.ics";
    ASSERT_TRUE(WriteBytes(ics, kTwoEventCalendar));
    const QString other = WriteDocument("other.plq", ktMonth, 0, 0);
    TFPelto form({});
    form.show();
    const TKDocument before = form.View().Document;
    dialogs.answers.push_back(ics);
    // The callback imports from the holiday page of the settings dialog and then clicks OK, all
    // inside the dialog's own loop.
    QTimer::singleShot(0, [] {
        ASSERT_NE(FormOption, nullptr);
        // The dialog's context year is the shown year, 2016.
        EXPECT_EQ(FormOption->Context.Year, 2016);
        FormOption->SelectPage(TFormOption::kpHoliday);
        Child<QPushButton>(*FormOption, "ButtonIcsImport")->click();
        Child<QPushButton>(*FormOption, "ButtonOk")->click();
    });
    form.PMImageOption->trigger();
    ASSERT_EQ(form.View().Document.PrivateDays.Count(), before.PrivateDays.Count() + 2);
    // The import made inside the dialog and the OK together form one step.
    EXPECT_EQ(form.Changes()->count(), 1);
    form.PMImageUndo->trigger();
    EXPECT_EQ(form.View().Document, before);
    // OK without a change adds no step.
    QTimer::singleShot(0, [] { Child<QPushButton>(*FormOption, "ButtonOk")->click(); });
    form.PMImageOption->trigger();
    EXPECT_EQ(form.Changes()->count(), 1);
    EXPECT_EQ(form.Changes()->index(), 0);

    // An entry changed in the entry dialog is a step of its own, after which
    // the import is still there to undo.
    form.PMImageRedo->trigger();
    const TKDocument imported = form.View().Document;
    // The replacement dialog edits the first private day directly and returns true, and the window
    // records that as its own step.
    form.EntryDialog = [&form](const TKHit&) {
        form.View().Document.PrivateDays[0].Text.SetText(u"変えた");
        return true;
    };
    const ProbePoints points = FindProbePoints(form);
    ASSERT_TRUE(points.dayCell.has_value());
    form.ImageCalendarMouseUp(Qt::LeftButton, points.dayCell->x(), points.dayCell->y());
    // The entry edit sits on top of the import step, giving two steps.
    EXPECT_EQ(form.Changes()->count(), 2);
    form.PMImageUndo->trigger();
    EXPECT_EQ(form.View().Document, imported);
    form.PMImageRedo->trigger();
    EXPECT_EQ(form.View().Document.PrivateDays[0].Text.AsText(), u"変えた");

    // The steps belonged to the document left.
    dialogs.answers.push_back(other);
    // Opening another document clears the undo stack.
    form.PMImageOpen->trigger();
    EXPECT_EQ(form.Changes()->count(), 0);
    EXPECT_FALSE(form.PMImageUndo->isEnabled());
}

namespace {

// The texts of subscribed events the window's document shows on a day.
std::vector<std::u16string> SubscribedTexts(const TKDocument& document, const CivilDay& day)
{
    std::vector<std::u16string> texts;
    // DayTexts lists the matches for the day from the year's computed days in the document's
    // calendar mode; only those coming from subscriptions are kept.
    for (const TKDayMatch& m : DayTexts(*TKCale::Days(document.CalendarMode, day.Year), document, day)) {
        if (m.Source == TKMatchKind::mkSubscribed)
            texts.push_back(m.Day->Text.AsText());
    }
    return texts;
}

// Lets the event loop run until done() holds or about five seconds passed.
bool Eventually(const std::function<bool()>& done)
{
    // 250 rounds of 20 ms make about five seconds; done() is checked before each wait and once
    // more for the result.
    for (int i = 0; i < 250 && !done(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return done();
}

QByteArray WeeklyCalendar(const char* text)
{
    // An all-day event that repeats weekly, starting Monday 4 January 2016, with the given
    // summary.
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\nBEGIN:VEVENT\r\nUID:1\r\nSUMMARY:") +
           text + "\r\nDTSTART;VALUE=DATE:20160104\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

}  // namespace

// A subscribed calendar is drawn and never copied into the entries; it is
// read again when it changes on disk; a file gone is told once and the rest
// drawn; subscribing and unsubscribing are steps to undo.
TEST_F(AppTest, ASubscribedCalendarIsDrawnFollowedOnDiskAndToldOnceWhenGone)
{
    const QString ics = home.path() + "/cal.ics";
    ASSERT_TRUE(WriteBytes(ics, WeeklyCalendar("ヨガ")));
    TFPelto form({});
    form.show();
    const QImage plain = form.Picture;
    const TKHDayList entries = form.View().Document.PrivateDays;
    // 11 January 2016 is a Monday after the event's start, so the weekly event falls on it.
    const CivilDay monday{2016, 1, 11};

    dialogs.answers.push_back(ics);
    form.PMImageSubscribe->trigger();
    ASSERT_EQ(form.View().Document.Subscriptions.size(), 1u);
    EXPECT_EQ(form.View().Document.Subscriptions[0].Path, ics.toStdU16String());
    EXPECT_EQ(SubscribedTexts(form.View().Document, monday), std::vector<std::u16string>{u"ヨガ"});
    EXPECT_NE(form.Picture, plain);
    // Subscribing leaves the private entries unchanged, so the subscribed events are only drawn
    // and never copied into them.
    EXPECT_EQ(form.View().Document.PrivateDays, entries);
    EXPECT_EQ(form.Changes()->count(), 1);
    // The next year's pictures, drawn ahead, have its events as well.
    EXPECT_EQ(SubscribedTexts(form.View().Document, {2017, 1, 2}), std::vector<std::u16string>{u"ヨガ"});

    // The same file twice is refused with a word.
    dialogs.answers.push_back(ics);
    form.PMImageSubscribe->trigger();
    EXPECT_EQ(form.View().Document.Subscriptions.size(), 1u);
    // Subscribing to the same file again is refused with one message and adds nothing.
    ASSERT_EQ(messages.Asked().size(), 1u);

    // Changed on disk (replaced, as editors save): read again.
    ASSERT_TRUE(WriteBytes(ics + ".new", WeeklyCalendar("Swim")));
    // Renaming over the file replaces it the way editors save. The re-read happens through the
    // event loop, so Eventually waits for it.
    ASSERT_EQ(std::rename(QFile::encodeName(ics + ".new").constData(), QFile::encodeName(ics).constData()), 0);
    EXPECT_TRUE(Eventually([&] { return SubscribedTexts(form.View().Document, monday) == std::vector<std::u16string>{u"Swim"}; }));

    // Gone: told once, however often the picture is drawn; the calendar is drawn without it.
    ASSERT_TRUE(QFile::remove(ics));
    // Waits until the removed file has been reported.
    EXPECT_TRUE(Eventually([&] { return messages.Asked().size() == 2u; }));
    EXPECT_TRUE(messages.Asked()[1].text.contains(ics)) << messages.Asked()[1].text.toStdString();
    // Without its file the subscription draws nothing, so the picture is the plain one again.
    EXPECT_EQ(form.Picture, plain);
    // Stepping forward and back redraws the picture, but the missing file is not reported a second
    // time.
    form.StepPeriod(1);
    form.StepPeriod(-1);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Asked().size(), 2u);

    // Back again, unsubscribed from the menu, and the step undone.
    ASSERT_TRUE(WriteBytes(ics, WeeklyCalendar("ヨガ")));
    // Emitting aboutToShow fills the unsubscribe submenu, one action per subscription.
    emit form.PMImage->aboutToShow();
    ASSERT_EQ(form.PMImageUnsubscribe->actions().size(), 1);
    form.PMImageUnsubscribe->actions()[0]->trigger();
    EXPECT_TRUE(form.View().Document.Subscriptions.empty());
    EXPECT_TRUE(SubscribedTexts(form.View().Document, monday).empty());
    EXPECT_EQ(form.Picture, plain);
    // The first undo takes back the unsubscribe; the file is back on disk, so its event shows
    // again.
    form.PMImageUndo->trigger();
    EXPECT_EQ(SubscribedTexts(form.View().Document, monday), std::vector<std::u16string>{u"ヨガ"});
    // The second undo takes back the subscribe itself.
    form.PMImageUndo->trigger();
    EXPECT_TRUE(form.View().Document.Subscriptions.empty());
    EXPECT_EQ(form.Picture, plain);
}
