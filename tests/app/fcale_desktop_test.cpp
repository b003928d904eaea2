// The window on the desktop: keys, menu accelerators, Qt's own texts in
// Japanese, where the document dialogs open and the document remembered
// for the next start.
#include "app/fcale.h"
#include "app/fpr.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/last_document.h"
#include "app/qt_translations.h"
#include "app_test_fixture.h"
#include "controls/dbar.h"
#include "platform/file_names.h"
#include "platform/widgets/help.h"
#include "render/kcale.h"

#include "calc/dates.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

class Desktop : public AppTest {
protected:
    std::unique_ptr<TFPelto> ActiveWindow()
    {
        auto form = std::make_unique<TFPelto>(QStringList());
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    QDate Shown() const { return QDate(kcale->Year, kcale->Month, kcale->Day); }
};

TEST_F(Desktop, PageKeysStepThePeriodOfTheCurrentTypeAndHomeGoesToToday)
{
    auto form = ActiveWindow();
    QWidget* focus = form->ImageCalendar;
    const struct {
        int32_t type;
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
        kcale->Document.CalendarType = s.type;
        QTest::keyClick(focus, s.key);
        EXPECT_EQ(Shown(), s.shown);
    }
}

TEST_F(Desktop, MenuKeysRunTheirCommandsWithTheMenuClosed)
{
    auto form = ActiveWindow();
    QWidget* focus = form->ImageCalendar;

    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, platform::FileDialogKind::Open);

    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs.asked[1].fileName, "pelto1");

    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("PELTOLIST"));
    EXPECT_TRUE(QFile::exists(DataFolder() + "/qm201601.bmp"));

    QString printDialog;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TFormPrint*>(QApplication::activeModalWidget())) {
            printDialog = dialog->windowTitle();
            dialog->ButtonExit->click();
        }
    });
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printDialog, QStringLiteral("印刷"));

    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    QTest::keyClick(focus, Qt::Key_F1);
    QWidget* help = platform::HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->close();

    EXPECT_TRUE(messages.Asked().empty());
    EXPECT_FALSE(form->PMImage->isVisible());
}

TEST_F(Desktop, MenuAcceleratorsAreUnique)
{
    TFPelto form({});
    QSet<QChar> taken;
    for (QAction* action : form.PMImage->actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || !action->isVisible())
            continue;
        const QChar key = text.at(amp + 1).toUpper();
        EXPECT_FALSE(taken.contains(key)) << text.toStdString();
        taken.insert(key);
    }
    EXPECT_EQ(taken.size(), 9);
}

TEST_F(Desktop, QtSpeaksTheSystemLanguageAndJapaneseWithoutALocale)
{
    EXPECT_EQ(TranslationLocale(QLocale::c()).language(), QLocale::Japanese);
    EXPECT_EQ(TranslationLocale(QLocale(QLocale::German, QLocale::Germany)).language(), QLocale::German);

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
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST_F(Desktop, DocumentDialogsOpenInTheDocumentsFolderOfTheStart)
{
    TFPelto form({});
    form.PMImageSaveAsClick();
    form.PMImageOpenClick();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].directory, DataFolder());
    EXPECT_EQ(dialogs.asked[1].directory, DataFolder());
}

TEST_F(Desktop, TheLastDocumentOpenedOrSavedOpensAtTheNextStart)
{
    const QString week = WriteDocument("week.plq", ktWeek, 200, 100);
    {
        TFPelto form({});
        dialogs.answers.push_back(week);
        form.PMImageOpenClick();
    }
    EXPECT_EQ(LastDocumentFile(), home.path() + "/.config/pelto/last-document");
    {
        TFPelto form({});
        EXPECT_EQ(kcale->Document.CalendarType, ktWeek);
        EXPECT_EQ(form.windowTitle(), "week");
        kcale->Document.CalendarType = ktYear;
        dialogs.answers.push_back(home.path() + "/year");
        form.PMImageSaveAsClick();
    }
    {
        TFPelto form({});
        EXPECT_EQ(kcale->Document.CalendarType, ktYear);
        EXPECT_EQ(form.windowTitle(), "year");
    }
    // An argument comes first, and is remembered in turn.
    {
        TFPelto form({week});
        EXPECT_EQ(kcale->Document.CalendarType, ktWeek);
    }
    EXPECT_EQ(RememberedDocument(), QFile::encodeName(week));
    // Gone: the usual start, without a word.
    ASSERT_TRUE(QFile::remove(week));
    {
        TFPelto form({});
        EXPECT_EQ(form.windowTitle(), "Pelto");
        EXPECT_EQ(kcale->Document, TKDocument::Defaults());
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
    EXPECT_EQ(messages.Asked().size(), 2u);
    EXPECT_EQ(RememberedDocument(), QFile::encodeName(week));
}

// A name that is not UTF-8 is remembered byte for byte and opened again
// through a name Qt can spell.
TEST_F(Desktop, ARememberedNameThatIsNotUtf8OpensAgain)
{
    const QString written = WriteDocument("written.plq", ktWeek, 200, 100);
    const QByteArray name = QFile::encodeName(home.path()) + "/plan-caf\xe9.plq";
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), name.constData()), 0);
    {
        const platform::TKReadableFile file(name);
        TFPelto form({file.Path()}, nullptr, name);
        EXPECT_EQ(kcale->Document.CalendarType, ktWeek);
    }
    EXPECT_EQ(RememberedDocument(), name);
    TFPelto form({});
    EXPECT_EQ(kcale->Document.CalendarType, ktWeek);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("plan-caf\uFFFD"));
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(Desktop, ARelativeNameIsRememberedAbsolute)
{
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    EXPECT_EQ(AbsoluteFileName("a/b.plq"), QFile::encodeName(home.path()) + "/a/b.plq");
    EXPECT_EQ(AbsoluteFileName("x\xff.plq"), QFile::encodeName(home.path()) + "/x\xff.plq");
    EXPECT_EQ(AbsoluteFileName("/abs.plq"), "/abs.plq");
    ASSERT_TRUE(QDir::setCurrent(saved));
    // What is not one absolute name is not taken.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.config/pelto"));
    for (const QByteArray& content : {QByteArray("relative.plq\n"), QByteArray("/a\0b\n", 5), QByteArray()}) {
        QFile file(LastDocumentFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_TRUE(RememberedDocument().isEmpty()) << content.toStdString();
    }
}

}  // namespace
