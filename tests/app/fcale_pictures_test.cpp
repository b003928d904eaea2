// The window's picture commands: saving a series (BMP, PNG, PDF), the two
// clipboard copies, the hidden paste, and printing.
#include "app/fcale.h"
#include "app/fpr.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/picture_clipboard.h"
#include "app_test_fixture.h"
#include "controls/dbar.h"
#include "export/output.h"
#include "page_output_support.h"
#include "render/kcale.h"

#include "calc/dates.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

using enum TKCalendarType;

using window_seam::MessageAnswer;
using window_seam::MessageButtons;
using window_seam::MessageIcon;

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Installs the counter as an event filter on the widget, so every event the widget receives
    // passes through eventFilter first.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Tests check this with EXPECT_GE rather than equality, because Qt may repaint more often than
    // once per picture.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint event go on to the widget, so counting never stops the
        // drawing.
        return false;
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file, so a content
    // comparison fails instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "PELTOLIST" as another program reads it: UTF-16LE, each path with CR LF,
// a 16-bit zero, and the block two characters longer than the text.
QByteArray PeltoListBytes(const QStringList& paths)
{
    // Each character takes two bytes. For example, the path "a" gives 'a',0,'\r',0,'\n',0 and then
    // the four zero bytes, ten bytes in all.
    QByteArray bytes;
    for (const QString& path : paths)
        for (QChar c : path + QStringLiteral("\r\n")) {
            // The low byte goes first (little-endian). Characters outside the BMP are already two
            // QChar surrogates, so they come out as two 16-bit units.
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    // The four trailing zero bytes are the 16-bit terminator plus the two extra characters the
    // block length counts.
    return bytes + QByteArray(4, '\0');
}

class PictureCommands : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every test writes under this temporary folder, so a folder that failed to be created
        // would make all the file checks meaningless.
        ASSERT_TRUE(out.isValid());
        // Clears whatever an earlier test left on the shared clipboard, so Clipboard() reflects
        // only this test's commands.
        QGuiApplication::clipboard()->clear();
    }

    // The window on a period of a type, today's frame on.
    std::unique_ptr<TFPelto> Window(TKCalendarType type, int year, int month, int day)
    {
        // Made with an empty argument list, so no file or option from the command line affects the
        // window.
        auto form = std::make_unique<TFPelto>(QStringList());
        form->show();
        // Waits until the window is on screen, because the paint counts and the drawn picture
        // depend on the widget really being painted.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->View().SetType(type);
        // Today's frame is switched on so that tests can see that series saves drop it and then
        // restore it.
        form->View().Document.DispToday = 1;
        form->View().Period = TKPeriod(type, year, month, day);
        // Redraws the window picture for the new type and period; without this, Picture would
        // still show the state from before SetType.
        kbar->Refresh(0);
        return form;
    }
    // Reads the global window. The tests act on the form they created and then check the period
    // through this, so they rely on FPelto being that same window.
    static TKCalendarView& View() { return FPelto->View(); }

    // Lists only plain files, sorted by name. A folder used to block a write is therefore not
    // listed, and the expected lists can be compared in order.
    QStringList Files(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // The window's picture with or without today's frame.
    static QImage Drawn(int32_t dispToday)
    {
        // Works on a copy of the document, so turning the frame off for the comparison leaves the
        // window's own switch unchanged.
        TKDocument document = View().Document;
        document.DispToday = dispToday;
        return DrawPicture(document, View().Period);
    }

    // Can be null when the clipboard holds nothing; callers assert against that before using it.
    const QMimeData* Clipboard() const { return QGuiApplication::clipboard()->mimeData(); }

    QTemporaryDir out;
};

TEST_F(PictureCommands, SavingTheMonthsOfAYearAsksThenWritesTwelveBitmapsPassingByInTheWindow)
{
    auto form = Window(ktMonth, 2016, 1, 5);
    PaintCounter painted(form->ImageCalendar);
    // Answers are queued in order. This Yes is used by the confirmation prompt; the closing notice
    // needs no queued answer.
    messages.Answer(MessageAnswer::Yes);
    // A base with no extension: the default extension picks BMP. Each file is the base plus year
    // and two-digit month, for example qm + 2016 + 01 gives qm201601.bmp.
    dialogs.answers.push_back(out.filePath("qm"));
    form->PMImageSavePix->trigger();

    // Exactly two messages: the confirmation and the closing notice, with no overwrite question
    // because the folder is empty.
    ASSERT_EQ(messages.Asked().size(), 2u);
    const window_seam::MessageRequest& prompt = messages.Asked()[0];
    EXPECT_EQ(prompt.text, QStringLiteral("2016年の全月間カレンダー画像を保存しますか？"));
    EXPECT_EQ(prompt.caption, "PeltoCalendar");
    EXPECT_EQ(prompt.icon, MessageIcon::Warning);
    EXPECT_EQ(prompt.buttons, MessageButtons::YesNo);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, window_seam::FileDialogKind::Save);
    EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("BMPファイル(*.bmp)|*.bmp|PNGファイル(*.png)|*.png|"
                                                      "PDFファイル(*.pdf)|*.pdf|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(dialogs.asked[0].defaultExt, "bmp");
    // The suggested name is the prefix for the month type.
    EXPECT_EQ(dialogs.asked[0].fileName, "qm");
    EXPECT_EQ(messages.Asked()[1].text, QStringLiteral("保存しました"));
    EXPECT_EQ(messages.Asked()[1].buttons, MessageButtons::Ok);

    QStringList expected;
    for (int m = 1; m <= 12; ++m)
        expected << QStringLiteral("qm2016%1.bmp").arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(Files(out.path()), expected);
    // Each month is drawn in the window while it is saved, so there are at least twelve paints.
    EXPECT_GE(painted.paints, 12);
    // January as saved has no frame on today, though the window shows one.
    EXPECT_EQ(QImage(out.filePath("qm201601.bmp")).convertToFormat(QImage::Format_RGB32), Drawn(0));
    // Shows that the frame really changes the picture; otherwise the previous check would prove
    // nothing.
    EXPECT_NE(Drawn(0), Drawn(1));
    // The period and the switch as before; the window shows January again.
    EXPECT_EQ(View().Period, TKPeriod(ktMonth, 2016, 1, 5));
    EXPECT_EQ(View().Document.DispToday, 1);
    EXPECT_EQ(form->Picture, Drawn(1));
}

// The Part's week edge case: May 2016 begins on a Sunday, so its series is
// the week of Monday 25 April and the five weeks of the Mondays in May. A
// base typed with ".png" names PNG files.
TEST_F(PictureCommands, AMonthStartingOnASundayGivesSixWeekPictures)
{
    // Day 15 puts the period in the middle of May, yet the series still starts from the week that
    // holds the 1st.
    auto form = Window(ktWeek, 2016, 5, 15);
    messages.Answer(MessageAnswer::Yes);
    // An extension typed by the user selects the file type and is moved after the date: plan.png
    // becomes plan20160425.png, and so on.
    dialogs.answers.push_back(out.filePath("plan.png"));
    form->PMImageSavePix->trigger();
    ASSERT_FALSE(messages.Asked().empty());
    EXPECT_EQ(messages.Asked()[0].text, QStringLiteral("2016年5月の全週間画像を保存しますか？"));
    EXPECT_EQ(dialogs.asked.at(0).fileName, "qw");
    EXPECT_EQ(Files(out.path()), (QStringList{"plan20160425.png", "plan20160502.png", "plan20160509.png",
                                              "plan20160516.png", "plan20160523.png", "plan20160530.png"}));
    // Checks the PNG signature bytes, so the files are real PNGs and not bitmaps that merely have
    // a .png name.
    EXPECT_TRUE(ReadAll(out.filePath("plan20160425.png")).startsWith("\x89PNG"));
    EXPECT_EQ(View().Period, TKPeriod(ktWeek, 2016, 5, 15));
    EXPECT_EQ(form->Picture, Drawn(1));
}

TEST_F(PictureCommands, OnlyTheFirstFileIsAskedAboutBeforeOverwriting)
{
    auto form = Window(ktMonth, 2016, 1, 5);
    const QByteArray old = "old";
    for (const char* name : {"qm201601.bmp", "qm201605.bmp"}) {
        QFile file(out.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // No: nothing written.
    messages.Answer(MessageAnswer::Yes);
    messages.Answer(MessageAnswer::No);
    dialogs.answers.push_back(out.filePath("qm.bmp"));
    form->PMImageSavePix->trigger();
    ASSERT_EQ(messages.Asked().size(), 2u);
    EXPECT_EQ(messages.Asked()[1].text, QStringLiteral("同じ名前のファイルがあります。上書き保存をしますか？"));
    EXPECT_EQ(messages.Asked()[1].buttons, MessageButtons::YesNo);
    // After No the folder holds only the two old files, so the refusal stops the whole series and
    // not only the first file.
    EXPECT_EQ(Files(out.path()), (QStringList{"qm201601.bmp", "qm201605.bmp"}));
    EXPECT_EQ(ReadAll(out.filePath("qm201601.bmp")), old);

    // Yes: one question, every file written.
    messages.Answer(MessageAnswer::Yes);
    messages.Answer(MessageAnswer::Yes);
    dialogs.answers.push_back(out.filePath("qm.bmp"));
    form->PMImageSavePix->trigger();
    // Three more messages: the confirmation, the overwrite question and the notice. That makes
    // five in total.
    ASSERT_EQ(messages.Asked().size(), 5u);
    EXPECT_EQ(messages.Asked()[4].text, QStringLiteral("保存しました"));
    EXPECT_EQ(Files(out.path()).size(), 12);
    // May was overwritten without a second question, because only the first file of the series is
    // checked.
    EXPECT_NE(ReadAll(out.filePath("qm201605.bmp")), old);

    // A later file alone is overwritten without a question.
    ASSERT_TRUE(QFile::remove(out.filePath("qm201601.bmp")));
    messages.Answer(MessageAnswer::Yes);
    dialogs.answers.push_back(out.filePath("qm.bmp"));
    form->PMImageSavePix->trigger();
    ASSERT_EQ(messages.Asked().size(), 7u);
    EXPECT_EQ(messages.Asked()[6].text, QStringLiteral("保存しました"));
}

TEST_F(PictureCommands, DecliningOrCancellingWritesNothing)
{
    auto form = Window(ktYear, 2016, 1, 5);
    // No at the confirmation ends the command before any file dialog opens.
    messages.Answer(MessageAnswer::No);
    form->PMImageSavePix->trigger();
    EXPECT_TRUE(dialogs.asked.empty());
    messages.Answer(MessageAnswer::Yes);
    // An empty answer stands for a cancelled file dialog. Only the confirmation is then shown,
    // with no notice, so there are two messages in total.
    dialogs.answers.push_back(std::nullopt);
    form->PMImageSavePix->trigger();
    EXPECT_EQ(dialogs.asked.size(), 1u);
    // The suggested name uses the prefix for the year type.
    EXPECT_EQ(dialogs.asked[0].fileName, "qy");
    EXPECT_EQ(messages.Asked().size(), 2u);
    EXPECT_TRUE(Files(out.path()).isEmpty());
}

// A series saved as PDF is one file named by the series: the year of the
// months, the month of the weeks; a page per picture.
TEST_F(PictureCommands, ASeriesSavedAsPdfIsOneFileWithAPagePerPicture)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils are missing (make setup installs them)";
    const struct {
        TKCalendarType type;
        int month;
        const char* chosen;
        const char* written;
        int pages;
    } cases[] = {
        {ktMonth, 1, "cal.pdf", "cal2016.pdf", 12},
        {ktWeek, 5, "qw.pdf", "qw201605.pdf", 6},
        {ktYear, 1, "qy.PDF", "qy2016.pdf", 1},
        {ktSchedule, 3, "qs.pdf", "qs201603.pdf", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        auto form = Window(c.type, 2016, c.month, 15);
        PaintCounter painted(form->ImageCalendar);
        const QImage shown = form->Picture.copy();
        // Messages build up across the loop, so counts are taken relative to this baseline.
        const size_t asked = messages.Asked().size();
        messages.Answer(MessageAnswer::Yes);
        dialogs.answers.push_back(out.filePath(c.chosen));
        form->PMImageSavePix->trigger();
        // Two new messages per case: the confirmation and the notice.
        ASSERT_EQ(messages.Asked().size(), asked + 2);
        EXPECT_EQ(messages.Asked().back().text, QStringLiteral("保存しました"));
        const QString pdf = out.filePath(c.written);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(PdfInfo(pdf, "Pages"), QString::number(c.pages));
        // Each page is A4 landscape (842 by 595 points).
        EXPECT_EQ(PdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
        EXPECT_GE(painted.paints, c.pages);
        // The window's picture is back to what it showed before, even though each page passed
        // through the window.
        EXPECT_EQ(form->Picture, shown);
        // Removed so that the overwrite check below starts from a file it creates itself.
        QFile::remove(pdf);
    }
    // The file is asked about like the first picture of a series.
    auto form = Window(ktMonth, 2016, 1, 5);
    QFile file(out.filePath("cal2016.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file, so a size of zero afterwards proves it was not rewritten.
    file.close();
    messages.Answer(MessageAnswer::Yes);
    messages.Answer(MessageAnswer::No);
    dialogs.answers.push_back(out.filePath("cal.pdf"));
    form->PMImageSavePix->trigger();
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("同じ名前のファイルがあります。上書き保存をしますか？"));
    EXPECT_EQ(QFileInfo(out.filePath("cal2016.pdf")).size(), 0);
}

TEST_F(PictureCommands, AFailedWriteNamesTheFileAndKeepsTheFilesBeforeIt)
{
    auto form = Window(ktMonth, 2016, 1, 5);
    // A folder where March's file would go.
    ASSERT_TRUE(QDir(out.path()).mkdir("qm201603.bmp"));
    messages.Answer(MessageAnswer::Yes);
    dialogs.answers.push_back(out.filePath("qm"));
    form->PMImageSavePix->trigger();
    ASSERT_EQ(messages.Asked().size(), 2u);
    EXPECT_EQ(messages.Asked()[1].icon, MessageIcon::Error);
    EXPECT_EQ(messages.Asked()[1].caption, "PeltoCalendar");
    EXPECT_TRUE(messages.Asked()[1].text.contains(out.filePath("qm201603.bmp")))
        << messages.Asked()[1].text.toStdString();
    // The series stops at the failure: the files before it stay and no later month is written.
    EXPECT_EQ(Files(out.path()), (QStringList{"qm201601.bmp", "qm201602.bmp"}));
    // February is a complete picture, the same size the month type draws.
    EXPECT_EQ(QImage(out.filePath("qm201602.bmp")).size(), TKCale::PictureSize(View().Document, ktMonth));
    // The period is restored even when the save fails partway.
    EXPECT_EQ(View().Period, TKPeriod(ktMonth, 2016, 1, 5));

    // A folder that is not there: its first file is named.
    messages.Answer(MessageAnswer::Yes);
    dialogs.answers.push_back(out.filePath("missing/qm"));
    form->PMImageSavePix->trigger();
    // Two more messages: the confirmation and the error. The error names the series' first file,
    // because the folder cannot take any file.
    ASSERT_EQ(messages.Asked().size(), 4u);
    EXPECT_TRUE(messages.Asked()[3].text.contains(out.filePath("missing/qm201601.bmp")));
}

TEST_F(PictureCommands, CopyPutsThePictureItsFileAndTheFileListOnTheClipboard)
{
    auto form = Window(ktMonth, 2016, 1, 5);
    const QImage shown = form->Picture.copy();
    form->PMImageCopyPix->trigger();
    // A single copy writes the month's file into the data folder under the same name a series save
    // would use.
    const QString path = DataFolder() + "/qm201601.bmp";
    EXPECT_EQ(Files(DataFolder()), QStringList{"qm201601.bmp"});
    // The picture as shown, today's frame and all.
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), shown);

    const QMimeData* data = Clipboard();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), shown);
    // The clipboard carries the same file three ways: as the PELTOLIST block, as URLs and as the
    // uri-list format.
    EXPECT_EQ(data->data("PELTOLIST"), PeltoListBytes({path}));
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_TRUE(messages.Asked().empty());

    // A second copy of a month overwrites its file.
    form->PMImageCopyPix->trigger();
    // The same name is reused, so a repeated month copy still leaves one file.
    EXPECT_EQ(Files(DataFolder()), QStringList{"qm201601.bmp"});
    EXPECT_EQ(View().Document.DispToday, 1);
}

TEST_F(PictureCommands, EachScheduleCopyKeepsTheOnesBefore)
{
    auto form = Window(ktSchedule, 2016, 1, 5);
    form->PMImageCopyPix->trigger();
    form->PMImageCopyPix->trigger();
    // Schedule copies never overwrite: the second one gets the suffix _1.
    EXPECT_EQ(Files(DataFolder()), (QStringList{"qs201601.bmp", "qs201601_1.bmp"}));
    // The list names only the file of the latest copy.
    EXPECT_EQ(Clipboard()->data("PELTOLIST"), PeltoListBytes({DataFolder() + "/qs201601_1.bmp"}));
    // The series copy keeps them too.
    form->PMImageAllCopyPix->trigger();
    // A schedule series is one picture, so it adds one more file, numbered _2.
    EXPECT_EQ(Files(DataFolder()), (QStringList{"qs201601.bmp", "qs201601_1.bmp", "qs201601_2.bmp"}));
}

TEST_F(PictureCommands, CopyingASeriesListsEveryFileWithThePictureShownAtTheStart)
{
    auto form = Window(ktMonth, 2016, 1, 5);
    const QImage shown = form->Picture.copy();
    PaintCounter painted(form->ImageCalendar);
    form->PMImageAllCopyPix->trigger();

    QStringList paths;
    QList<QUrl> urls;
    for (int m = 1; m <= 12; ++m) {
        paths << DataFolder() + QStringLiteral("/qm2016%1.bmp").arg(m, 2, 10, QLatin1Char('0'));
        urls << QUrl::fromLocalFile(paths.back());
        EXPECT_TRUE(QFileInfo::exists(paths.back())) << paths.back().toStdString();
    }
    const QMimeData* data = Clipboard();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data("PELTOLIST"), PeltoListBytes(paths));
    EXPECT_EQ(data->urls(), urls);
    // The clipboard picture is the one shown before the command, frame included, even though the
    // listed files have no frame.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), shown);
    // The series has no today frame.
    EXPECT_EQ(QImage(paths[0]).convertToFormat(QImage::Format_RGB32), Drawn(0));
    EXPECT_GE(painted.paints, 12);
    EXPECT_EQ(View().Document.DispToday, 1);
    EXPECT_EQ(form->Picture, Drawn(1));
}

TEST_F(PictureCommands, ACopyThatCannotWriteSaysSoAndLeavesTheClipboard)
{
    // A file where the work folder should be.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/Documents/Dunmerle"));
    // A plain file occupies the path where the data folder must be created, so every copy fails to
    // write.
    QFile blocker(home.path() + "/Documents/Dunmerle/Pelto");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto form = Window(ktMonth, 2016, 1, 5);
    auto before = std::make_unique<QMimeData>();
    before->setText("kept");
    // The clipboard takes ownership of the data, hence release. The text "kept" shows whether a
    // failed copy replaced it.
    QGuiApplication::clipboard()->setMimeData(before.release());

    for (QAction* command : {form->PMImageCopyPix, form->PMImageAllCopyPix}) {
        SCOPED_TRACE(command->objectName().toStdString());
        const size_t asked = messages.Asked().size();
        command->trigger();
        // Each failure gives exactly one message, and it names the first file that was to be
        // written.
        ASSERT_EQ(messages.Asked().size(), asked + 1);
        EXPECT_TRUE(messages.Asked().back().text.contains(DataFolder() + "/qm201601.bmp"))
            << messages.Asked().back().text.toStdString();
        EXPECT_EQ(Clipboard()->text(), "kept");
        // A failed series copy still restores today's frame.
        EXPECT_EQ(View().Document.DispToday, 1);
    }
}

TEST_F(PictureCommands, PasteTakesAMarkedPictureOnly)
{
    auto form = Window(ktMonth, 2016, 1, 5);
    const QImage shown = form->Picture.copy();
    QImage red(50, 40, QImage::Format_RGB32);
    red.fill(Qt::red);

    auto unmarked = std::make_unique<QMimeData>();
    unmarked->setImageData(red);
    QGuiApplication::clipboard()->setMimeData(unmarked.release());
    // A picture without the mark format is ignored, so Picture stays as shown.
    form->PMImagePasteyPix->trigger();
    EXPECT_EQ(form->Picture, shown);

    auto marked = std::make_unique<QMimeData>();
    marked->setImageData(red);
    // The presence of the PELTOGRAPH format is what makes the paste accept the picture.
    marked->setData("PELTOGRAPH", QByteArray("x\0\0\0", 4));
    QGuiApplication::clipboard()->setMimeData(marked.release());
    form->PMImagePasteyPix->trigger();
    // The pasted picture is drawn into the existing canvas at the top-left corner, so the size
    // stays the same.
    EXPECT_EQ(form->Picture.size(), shown.size());
    EXPECT_EQ(form->Picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(form->Picture.pixel(49, 39), qRgb(255, 0, 0));
    // A 50×40 picture covers pixels 0 to 49 and 0 to 39. Pixel (50,40) lies just outside it and
    // shows the grey fill that takes the place of the calendar.
    EXPECT_EQ(form->Picture.pixel(50, 40), qRgb(0xA0, 0xA0, 0xA0));

    // The mark without a picture changes nothing; the next redraw replaces
    // the pasted one.
    auto markOnly = std::make_unique<QMimeData>();
    markOnly->setData("PELTOGRAPH", QByteArray(2, '\0'));
    QGuiApplication::clipboard()->setMimeData(markOnly.release());
    // The mark alone, with no picture, leaves the pasted picture where it is.
    form->PMImagePasteyPix->trigger();
    EXPECT_EQ(form->Picture.pixel(0, 0), qRgb(255, 0, 0));
    // A redraw replaces the pasted picture with the calendar again.
    kbar->Refresh(0);
    EXPECT_EQ(form->Picture, shown);

    // A click on a pasted picture shows the calendar again, as a redraw does.
    marked = std::make_unique<QMimeData>();
    marked->setImageData(red);
    marked->setData("PELTOGRAPH", QByteArray("x\0\0\0", 4));
    QGuiApplication::clipboard()->setMimeData(marked.release());
    form->PMImagePasteyPix->trigger();
    ASSERT_EQ(form->Picture.pixel(0, 0), qRgb(255, 0, 0));
    // A right click at (300,300) on the pasted picture restores the calendar. The popup it opens
    // is then hidden.
    form->ImageCalendarMouseUp(Qt::RightButton, 300, 300);
    form->PMImage->hide();
    EXPECT_EQ(form->Picture, shown);
}

TEST_F(PictureCommands, PrintingToThePdfPrinterWritesTheFile)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils are missing (make setup installs them)";
    auto form = Window(ktMonth, 2016, 12, 8);
    QPrinter& printer = form->Printer();
    // The same printer object is returned on every call, so settings made here reach the print
    // command.
    EXPECT_EQ(&printer, &form->Printer());
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An empty output file name makes the print command ask for a path through the file dialog.
    printer.setOutputFileName(QString());
    const QString path = out.filePath("printed.pdf");
    dialogs.answers.push_back(path);
    QString shown;
    // A zero-delay timer runs only once the modal print dialog's event loop is spinning, because
    // trigger() blocks until that dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormPrint*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->LabelPaperSize->text();
        dialog->ButtonPrint->click();
    });
    form->PMImagePrint->trigger();
    // The dialog shows the A4 landscape size in millimetres.
    EXPECT_EQ(shown, QStringLiteral("297 × 210 ミリ  (ヨコ)"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The suggested name is the month prefix plus year and month with a .pdf extension.
    EXPECT_EQ(dialogs.asked[0].fileName, "qm201612.pdf");
    EXPECT_EQ(PdfInfo(path, "Pages"), "1");
    EXPECT_EQ(PdfInfo(path, "Page size"), "842 x 595 pts (A4)");
    // The printed page for December 2016 contains the holiday's name as text, so the calendar
    // itself was printed and not an empty page.
    EXPECT_TRUE(PdfText(path, 1).contains(QStringLiteral("天皇誕生日")));
    EXPECT_TRUE(messages.Asked().empty());

    // The next print asks for its file again rather than replacing this one.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFormPrint*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ButtonPrint->click(); // the file is cancelled: the dialog stays
        dialog->ButtonExit->click();
    });
    // The cancelled path leaves the dialog open, so the timer then closes it with Exit. Two file
    // dialogs in total show that the first path was not remembered.
    dialogs.answers.push_back(std::nullopt);
    form->PMImagePrint->trigger();
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

}  // namespace
