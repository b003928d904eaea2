// The window on the desktop: keys, menu accelerators, Qt's own texts in
// Japanese, where the document dialogs open and the document remembered
// for the next start.
#include "app/fcale.h"
#include "app/fpr.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/last_document.h"
#include "app/printing.h"
#include "app/qt_translations.h"
#include "app/window_keys.h"
#include "app_test_fixture.h"
#include "controls/dbar.h"
#include "controls/kbutton.h"
#include "platform/file_names.h"
#include "render/kcale.h"
#include "window_seam/help.h"

#include "calc/dates.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using enum TKCalendarType;

// Adds to the fixture a shown, active main window and a reading of the date the view is on.
class Desktop : public AppTest {
protected:
    std::unique_ptr<TFPelto> ActiveWindow()
    {
        auto form = std::make_unique<TFPelto>(QStringList());
        form->show();
        // The window is made active before the wait, so the key clicks in the tests reach its
        // focus widget; the caller owns the returned window.
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    QDate Shown() const
    {
        // Reads through the global FPelto rather than a window passed in, so it reports on the
        // window the test built.
        const TKPeriod& period = FPelto->View().Period;
        return QDate(period.Year(), period.Month(), period.Day());
    }
};

// The help and the manual page list the keys from the table the window
// takes them from: every row is a shortcut of the window's, and no window
// key is missing from the table (an action with several keys, such as the
// picture's menu, has a row for each; the settings also take whatever the
// desktop calls preferences).
TEST_F(Desktop, TheKeysTableIsTheWindowsKeys)
{
    TFPelto form{QStringList()};
    QSet<QString> listed;
    for (const TKWindowKey& k : kWindowKeys) {
        // Each row names its QAction by object name; a row whose name matches no child of the
        // window fails here.
        const auto* action = form.findChild<QAction*>(QLatin1String(k.Action));
        ASSERT_NE(action, nullptr) << k.Action;
        // The row's keys need only be among the action's shortcuts, not its first one, which is
        // how one action can have a row for each of several keys.
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(k.Keys))) << k.Action;
        // The action must also be added to the window itself, so that its shortcut is live in the
        // window.
        EXPECT_TRUE(form.actions().contains(const_cast<QAction*>(action))) << k.Action;
        // Keys are collected in QKeySequence's text form so they compare with the text of each
        // action's shortcut below.
        listed.insert(QKeySequence(k.Keys).toString());
    }
    for (const QAction* action : form.actions()) {
        // Only each action's primary shortcut must be in the table; its further shortcuts, such as
        // the desktop's preferences key, need not be.
        if (!action->shortcut().isEmpty())
            EXPECT_TRUE(listed.contains(action->shortcut().toString())) << action->objectName().toStdString();
    }
}

TEST_F(Desktop, PageKeysStepThePeriodOfTheCurrentTypeAndHomeGoesToToday)
{
    auto form = ActiveWindow();
    QWidget* focus = form->ImageCalendar;
    // The steps run in order, each from where the last left the view: the expected date is what is
    // shown after setting the type and pressing the key.
    const struct {
        TKCalendarType type;
        Qt::Key key;
        QDate shown;
    } steps[] = {
        {ktMonth, Qt::Key_PageDown, QDate(2016, 2, 5)}, {ktMonth, Qt::Key_PageUp, QDate(2016, 1, 5)},
        {ktMonth, Qt::Key_PageUp, QDate(2015, 12, 5)},  {ktMonth, Qt::Key_Home, QDate(2016, 1, 5)},
        {ktWeek, Qt::Key_PageDown, QDate(2016, 1, 11)}, // the next Monday
        {ktWeek, Qt::Key_PageUp, QDate(2016, 1, 4)},    {ktYear, Qt::Key_PageDown, QDate(2017, 1, 4)},
        {ktYear, Qt::Key_PageUp, QDate(2016, 1, 4)},    {ktSchedule, Qt::Key_PageDown, QDate(2016, 2, 4)},
        {ktSchedule, Qt::Key_Home, QDate(2016, 1, 5)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shown.toString(Qt::ISODate).toStdString());
        // Setting the type does not move the period. So in the week type, the next step from the
        // 5th goes to the 11th, and back to the Monday of that week, the 4th; the year steps then
        // keep that month and day.
        FPelto->View().SetType(s.type);
        QTest::keyClick(focus, s.key);
        EXPECT_EQ(Shown(), s.shown);
    }
}

TEST_F(Desktop, MenuKeysRunTheirCommandsWithTheMenuClosed)
{
    auto form = ActiveWindow();
    QWidget* focus = form->ImageCalendar;

    // Each command is checked by what it asked for: the file dialog requests are recorded in order
    // in dialogs.asked.
    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, window_seam::FileDialogKind::Open);

    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].kind, window_seam::FileDialogKind::Save);
    // An unnamed document proposes pelto1 as its file name.
    EXPECT_EQ(dialogs.asked[1].fileName, "pelto1");

    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("PELTOLIST"));
    // Copy both puts data in the custom PELTOLIST format on the clipboard and writes a picture
    // file into the data folder.
    EXPECT_TRUE(QFile::exists(DataFolder() + "/qm201601.bmp"));

    QString printDialog;
    // The print dialog is modal and blocks keyClick. The zero-time single shot therefore fires
    // inside the dialog's own event loop, records its title and closes it with its exit button,
    // letting keyClick return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TFormPrint*>(QApplication::activeModalWidget())) {
            printDialog = dialog->windowTitle();
            dialog->ButtonExit->click();
        }
    });
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printDialog, QStringLiteral("印刷"));

    // The print dialog took activation, so the window is made active again before F1 is pressed.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // F1 opens the help window, which stays up until it is closed here.
    QTest::keyClick(focus, Qt::Key_F1);
    QWidget* help = window_seam::HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->close();

    // None of these commands raised a message box, and the picture's menu never had to open for
    // them.
    EXPECT_TRUE(messages.Asked().empty());
    EXPECT_FALSE(form->PMImage->isVisible());
}

TEST_F(Desktop, MenuAcceleratorsAreUnique)
{
    TFPelto form({});
    QSet<QChar> taken;
    // Only the picture menu's own actions are counted, and of those only visible ones whose text
    // has an ampersand.
    for (QAction* action : form.PMImage->actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || !action->isVisible())
            continue;
        // The letter after the first ampersand is the accelerator, compared without case.
        const QChar key = text.at(amp + 1).toUpper();
        EXPECT_FALSE(taken.contains(key)) << text.toStdString();
        taken.insert(key);
    }
    // Nine visible accelerated entries are expected, so adding or hiding one changes this count.
    EXPECT_EQ(taken.size(), 9);
}

TEST_F(Desktop, QtSpeaksTheSystemLanguageAndJapaneseWithoutALocale)
{
    // The C locale, as on a system with no language set, falls back to Japanese; any other locale
    // keeps its own language.
    EXPECT_EQ(TranslationLocale(QLocale::c()).language(), QLocale::Japanese);
    EXPECT_EQ(TranslationLocale(QLocale(QLocale::German, QLocale::Germany)).language(), QLocale::German);

    // The returned path is the qtbase catalogue that was loaded. The button texts below show that
    // it takes effect for widgets built afterwards.
    const QString japanese = InstallQtTranslations(TranslationLocale(QLocale::c()));
    EXPECT_TRUE(japanese.endsWith("/qtbase_ja.qm")) << japanese.toStdString();
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));

    EXPECT_TRUE(InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany)).endsWith("/qtbase_de.qm"));
    QDialogButtonBox german(QDialogButtonBox::Cancel);
    EXPECT_EQ(german.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));

    // A language Qt has nothing for leaves its English texts.
    EXPECT_TRUE(InstallQtTranslations(QLocale(QLocale::Esperanto)).isEmpty());
    // An empty return means no catalogue was loaded, and the German one installed above no longer
    // applies.
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST_F(Desktop, QtsTextsItLeavesEnglishAreOurJapanese)
{
    ASSERT_FALSE(InstallQtTranslations(TranslationLocale(QLocale::c())).isEmpty());
    // Each row is a Qt source text looked up in its context, with the disambiguation where Qt's
    // string has one. Beside it is the Japanese expected, whether the program supplies it or Qt's
    // own catalogue already has it.
    const struct {
        const char* context;
        const char* source;
        const char* disambiguation;
        const char* japanese;
    } texts[] = {
        {"QPrintSettingsOutput", "Pages", nullptr, "ページ指定"},
        {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "両面印刷"},
        {"QPrintPropertiesWidget", "Advanced", nullptr, "詳細設定"},
        {"QAbstractFileIconProvider", "Folder", "All other platforms", "フォルダー"},
        // What Qt has stays Qt's.
        {"QPrintPropertiesWidget", "Page", nullptr, "ページ"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source, t.disambiguation), QString::fromUtf8(t.japanese))
            << t.source;
    // Another language gets none of ours.
    InstallQtTranslations(QLocale(QLocale::Esperanto));
    // Switching to Esperanto drops the program's own Japanese as well as Qt's.
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), QStringLiteral("Pages"));
    // Japanese is installed again so later tests start with it.
    InstallQtTranslations(TranslationLocale(QLocale::c()));
}

TEST_F(Desktop, ThePrinterChoiceAcceptsWithOk)
{
    // A PDF printer keeps the dialog independent of any printer installed on the system.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The test owns the dialog; the reject at the end closes it without applying any choice to the
    // printer.
    std::unique_ptr<QPrintDialog> dialog = MakePrinterSetupDialog(printer, nullptr);
    dialog->show();
    QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    // Printing to a file must be offered in the dialog.
    EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
    dialog->reject();
}

TEST_F(Desktop, DocumentDialogsOpenInTheDocumentsFolderOfTheStart)
{
    // A fresh window proposes the data folder under the fixture's home to both Save As and Open.
    TFPelto form({});
    form.PMImageSaveAsClick();
    form.PMImageOpenClick();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].directory, DataFolder());
    EXPECT_EQ(dialogs.asked[1].directory, DataFolder());
}

TEST_F(Desktop, TheLastDocumentOpenedOrSavedOpensAtTheNextStart)
{
    // The week type makes a successful open visible in the view's calendar type and in the title.
    const QString week = WriteDocument("week.plq", ktWeek, 200, 100);
    {
        // Each block builds and destroys one window; what the next window opens shows what the
        // previous one remembered.
        TFPelto form({});
        dialogs.answers.push_back(week);
        form.PMImageOpenClick();
    }
    // The remembered name is kept under XDG_CONFIG_HOME, which the fixture points into the
    // temporary home.
    EXPECT_EQ(LastDocumentFile(), home.path() + "/.config/pelto/last-document");
    {
        TFPelto form({});
        EXPECT_EQ(FPelto->View().Document.CalendarType, ktWeek);
        EXPECT_EQ(form.windowTitle(), "week");
        // The type is changed before Save As, so the saved document, and with it the next start,
        // has the year type.
        FPelto->View().SetType(ktYear);
        // A name without an extension; the window title becomes that base name.
        dialogs.answers.push_back(home.path() + "/year");
        form.PMImageSaveAsClick();
    }
    {
        TFPelto form({});
        EXPECT_EQ(FPelto->View().Document.CalendarType, ktYear);
        EXPECT_EQ(form.windowTitle(), "year");
    }
    // An argument comes first, and is remembered in turn.
    {
        // A document given as an argument is opened in place of the remembered one.
        TFPelto form({week});
        EXPECT_EQ(FPelto->View().Document.CalendarType, ktWeek);
    }
    // Compared as encoded bytes, the form in which RememberedDocument returns the name.
    EXPECT_EQ(RememberedDocument(), QFile::encodeName(week));
    // Gone: the usual start, without a word.
    ASSERT_TRUE(QFile::remove(week));
    {
        // With the remembered file removed, the window starts with the defaults and the title
        // Pelto.
        TFPelto form({});
        EXPECT_EQ(form.windowTitle(), "Pelto");
        EXPECT_EQ(FPelto->View().Document, TKDocument::Defaults());
    }
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(Desktop, ADocumentWhoseOpenOrSaveFailedIsNotRemembered)
{
    const QString week = WriteDocument("week.plq", ktWeek, 200, 100);
    TFPelto form({});
    dialogs.answers.push_back(week);
    form.PMImageOpenClick();
    dialogs.answers.push_back(home.path() + "/missing.plq");
    form.PMImageOpenClick();
    dialogs.answers.push_back(home.path() + "/no/such/folder/x.plq");
    form.PMImageSaveAsClick();
    // Of the three attempts only the first succeeds. The missing file and the absent folder each
    // raise one message, and neither replaces the remembered name.
    EXPECT_EQ(messages.Asked().size(), 2u);
    EXPECT_EQ(RememberedDocument(), QFile::encodeName(week));
}

// A name that is not UTF-8 is remembered byte for byte and opened again
// through a name Qt can spell.
TEST_F(Desktop, ARememberedNameThatIsNotUtf8OpensAgain)
{
    const QString written = WriteDocument("written.plq", ktWeek, 200, 100);
    // The single byte 0xE9 is not valid UTF-8, so this name exists only as bytes.
    const QByteArray name = QFile::encodeName(home.path()) + "/plan-caf\xe9.plq";
    // The file is renamed with the C library so the raw bytes reach the file system unchanged.
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), name.constData()), 0);
    {
        const platform::TKReadableFile file(name);
        // The argument is the path TKReadableFile gives for the raw name, and the raw bytes travel
        // separately as the name to remember.
        TFPelto form({file.Path()}, nullptr, name);
        EXPECT_EQ(FPelto->View().Document.CalendarType, ktWeek);
    }
    EXPECT_EQ(RememberedDocument(), name);
    TFPelto form({});
    EXPECT_EQ(FPelto->View().Document.CalendarType, ktWeek);
    // In the title, the byte that cannot be decoded shows as the replacement character.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("plan-caf\uFFFD"));
    EXPECT_TRUE(messages.Asked().empty());
}

// Only an ordinary file is read for the remembered name, and never waited
// on: a FIFO in its place kept the window from showing.
TEST_F(Desktop, ARememberedNameIsReadOnlyFromAnOrdinaryFile)
{
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.config/pelto"));
    const QByteArray file = QFile::encodeName(LastDocumentFile());
    // With a FIFO in place of the file, opening it for reading blocks until a writer appears.
    ASSERT_EQ(mkfifo(file.constData(), 0600), 0);
    // The read runs on another thread, so a blocking read shows up as a timeout instead of hanging
    // the test.
    auto remembered = std::async(std::launch::async, [] { return RememberedDocument(); });
    if (remembered.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the waiting reader go (to the end of an empty stream) before failing.
        ::close(::open(file.constData(), O_WRONLY | O_NONBLOCK));
        // The wait comes before FAIL because a std::async future's destructor would otherwise
        // block on the thread.
        remembered.wait();
        FAIL() << "the remembered name was waited for";
    }
    // A FIFO yields no name, and the window then starts with the defaults.
    EXPECT_TRUE(remembered.get().isEmpty());
    {
        TFPelto form({});
        EXPECT_EQ(form.windowTitle(), "Pelto");
        EXPECT_EQ(form.View().Document, TKDocument::Defaults());
    }
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(Desktop, ARelativeNameIsRememberedAbsolute)
{
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    // A relative name is joined to the current directory byte for byte, the non-UTF-8 0xFF byte
    // included; an absolute name comes back as given.
    EXPECT_EQ(AbsoluteFileName("a/b.plq"), QFile::encodeName(home.path()) + "/a/b.plq");
    EXPECT_EQ(AbsoluteFileName("x\xff.plq"), QFile::encodeName(home.path()) + "/x\xff.plq");
    EXPECT_EQ(AbsoluteFileName("/abs.plq"), "/abs.plq");
    ASSERT_TRUE(QDir::setCurrent(saved));
    // What is not one absolute name is not taken.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.config/pelto"));
    // A relative name, a name with an embedded NUL byte, and an empty file are each refused.
    for (const QByteArray& content : {QByteArray("relative.plq\n"), QByteArray("/a\0b\n", 5), QByteArray()}) {
        QFile file(LastDocumentFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_TRUE(RememberedDocument().isEmpty()) << content.toStdString();
    }
}

// ---- Without a mouse ------------------------------------------------------------

TEST_F(Desktop, TheFocusStartsOnThePictureAndTabGoesAlongTheBar)
{
    auto form = ActiveWindow();
    EXPECT_EQ(QApplication::focusWidget(), form->ImageCalendar);
    // The month type: the week buttons and the debug button are hidden.
    const int tags[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15};
    // Tab skips hidden buttons, so their tags are absent from the list.
    for (int tag : tags) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->Bar()->Button(tag)) << tag;
    }
    // After the last button, Tab wraps to the picture, and Backtab from there goes back to the
    // last button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->ImageCalendar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->Bar()->Button(15));

    // Space and Enter press the focused button.
    form->Bar()->Button(5)->setFocus();
    // Button 5 moves the view one month on, whether it is pressed with Space or with Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Shown(), QDate(2016, 2, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Shown(), QDate(2016, 3, 5));
}

TEST_F(Desktop, CtrlCommaOpensTheSettings)
{
    auto form = ActiveWindow();
    // The check is that Ctrl+comma is among the action's shortcuts; the desktop's preferences key
    // may add others.
    EXPECT_TRUE(form->PMImageOption->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    QString opened;
    // The settings dialog runs its own modal loop. This zero-time single shot fires inside it,
    // records the modal widget's object name and closes it, so that keyClick returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = dialog->objectName();
            dialog->close();
        }
    });
    QTest::keyClick(form->ImageCalendar, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringLiteral("FormOption"));
}

TEST_F(Desktop, TheMenuKeyAndShiftF10OpenThePicturesMenu)
{
    auto form = ActiveWindow();
    // Shift+F10 from the picture: the menu opens inside the picture.
    QTest::keyClick(form->ImageCalendar, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(form->PMImage->isVisible());
    const QRect picture(form->ImageCalendar->mapToGlobal(QPoint(0, 0)), form->ImageCalendar->size());
    // The menu's top-left corner must fall inside the picture's rectangle in global coordinates.
    EXPECT_TRUE(picture.contains(form->PMImage->pos())) << form->PMImage->pos().x() << "," << form->PMImage->pos().y();
    form->PMImage->hide();

    // The menu key (as the platform reports it) from a bar button: the menu
    // opens below the button.
    TKButton* button = form->Bar()->Button(TKBar::kbToday);
    button->setFocus();
    // A context event with the Keyboard reason is what Qt delivers for the menu key.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &menuKey);
    ASSERT_TRUE(form->PMImage->isVisible());
    // Opened from a button, the menu's top-left is the button's bottom-left in global coordinates.
    EXPECT_EQ(form->PMImage->pos(), button->mapToGlobal(QPoint(0, button->height())));
    form->PMImage->hide();

    // From the picture too; a right click's context event opens nothing (the
    // release does, after the redraw).
    QContextMenuEvent onPicture(QContextMenuEvent::Keyboard, QPoint(2, 2));
    form->ImageCalendar->setFocus();
    QApplication::sendEvent(form->ImageCalendar, &onPicture);
    EXPECT_TRUE(form->PMImage->isVisible());
    form->PMImage->hide();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2));
    // This event differs from the previous one only in its Mouse reason, and the menu stays
    // closed.
    QApplication::sendEvent(form->ImageCalendar, &rightClick);
    EXPECT_FALSE(form->PMImage->isVisible());
}

TEST_F(Desktop, ScreenReadersLearnWhatThePictureShows)
{
    auto form = ActiveWindow();
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form->ImageCalendar);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("カレンダー"));
    EXPECT_EQ(picture->text(QAccessible::Description), QStringLiteral("2016年1月の月間カレンダー"));
    const struct {
        int tag;
        const char* description;
    } steps[] = {
        {TKBar::kbTypeWeek, "2016年1月4日からの週間カレンダー"},
        {TKBar::kbWeekNext, "2016年1月11日からの週間カレンダー"},
        {TKBar::kbTypeYear, "2016年の年間カレンダー"},
        {TKBar::kbTypeSchedule, "2016年1月からのスケジュール"},
    };
    for (const auto& s : steps) {
        // The steps run in order. The week type starts on the Monday of the fixed day's week, the
        // next week adds seven days, and the year and schedule types take their period from there.
        form->Bar()->BarButtonClick(s.tag);
        EXPECT_EQ(picture->text(QAccessible::Description), QString::fromUtf8(s.description));
    }
    // The type buttons say which one is chosen.
    for (int tag = TKBar::kbTypeWeek; tag <= TKBar::kbTypeSchedule; ++tag) {
        // The type tags run contiguously from week to schedule. All four are checkable, and after
        // the last step only the schedule button is checked.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form->Bar()->Button(tag));
        EXPECT_TRUE(button->state().checkable) << tag;
        EXPECT_EQ(button->state().checked, tag == TKBar::kbTypeSchedule) << tag;
    }
}

TEST_F(Desktop, TheBarStaysWholeHoweverSmallThePicture)
{
    auto form = ActiveWindow();
    for (TKCalendarType type : kCalendarTypes) {
        // Every type's board is set to 0 x 0, so that no type's picture gives the window its size.
        form->View().Document.Layout(type).Board().Width = 0;
        form->View().Document.Layout(type).Board().Height = 0;
    }
    form->Bar()->Refresh(0);
    TKButton* last = form->Bar()->Button(TKBar::kbDebug);
    // The debug button is shown so that the check covers the bar's last button.
    last->show();
    const QRect shown = QRect(last->mapTo(form.get(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(form->rect().contains(shown)) << form->width() << " x " << form->height();
    // Whatever the picture, the window stays at least one bar panel high.
    EXPECT_GE(form->height(), TKBar::PanelHeight);
}

}  // namespace
