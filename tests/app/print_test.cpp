// Printing: the printer's paper and unprintable border, the print dialog,
// and the printed page read back from the PDF printer.
#include "app/fpr.h"
#include "app/printing.h"
#include "export/paper_page.h"
#include "page_output_support.h"
#include "persist/document_file.h"
#include "window_seam/file_dialogs.h"
#include "render/kcale.h"
#include "scripted_file_dialogs.h"
#include "scripted_messages.h"
#include "window_seam/file_dialogs.h"

#include "calc/dates.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

using enum TKCalendarType;

// PrinterPaper turns dots into whole millimetres by rounding. 7016 dots at 600 dpi are 7016 / 600
// × 25.4 = 297.0 mm, and 4961 dots are 210.0 mm. The near border of 100 dots is 4.23 mm and rounds
// to 4.
TEST(Printing, PaperAndUnprintableBorderInWholeMillimetres)
{
    // 600 dots per inch: 7016 dots are 297 mm; the printable area starts
    // 100 dots (4.23 mm) in and is 287 x 200 mm.
    TKPrinterCaps caps;
    caps.DpiX = caps.DpiY = 600;
    caps.PhysicalWidth = 7016;
    caps.PhysicalHeight = 4961;
    caps.OffsetX = caps.OffsetY = 100;
    caps.HorzSize = 287;
    caps.VertSize = 200;
    const TKPrinterPaper paper = PrinterPaper(caps);
    EXPECT_EQ(paper.Width, 297);
    EXPECT_EQ(paper.Height, 210);
    // The far border is what the printable area leaves over: 297 − 4.23 − 287 = 5.77 mm across and
    // 210 − 4.23 − 200 = 5.77 mm down. Both round to 6, which truncation would not give.
    EXPECT_EQ(paper.Unprintable, (TKPaperMargins{4, 6, 4, 6}));
}

// RaiseMargins takes the larger of the layout margin and the printer border, side by side.
TEST(Printing, MarginsAreRaisedToTheUnprintableBorderAndNeverLowered)
{
    const TKPaperMargins layout{10, 10, 10, 10};
    const TKPaperMargins raised = RaiseMargins(layout, {4, 12, 3, 15});
    // Side by side, max(10, 4) = 10, max(10, 12) = 12, max(10, 3) = 10 and max(10, 15) = 15.
    EXPECT_EQ(raised, (TKPaperMargins{10, 12, 10, 15}));
    // Another printer with a narrower border keeps them.
    EXPECT_EQ(RaiseMargins(raised, {0, 0, 0, 0}), raised);
}

// The label's suffix comes from the orientation code alone; the width and height are printed as
// given.
TEST(Printing, PaperLabelNamesTheOrientation)
{
    EXPECT_EQ(PaperSizeLabel(297, 210, kdoLandscape), QStringLiteral("297 × 210 ミリ  (ヨコ)"));
    EXPECT_EQ(PaperSizeLabel(210, 297, kdoPortrait), QStringLiteral("210 × 297 ミリ  (タテ)"));
    // An orientation of 0, which matches neither landscape nor portrait, gives the bare size with
    // no suffix.
    EXPECT_EQ(PaperSizeLabel(100, 50, 0), QStringLiteral("100 × 50 ミリ"));
}

// Returns an owned high-resolution printer that writes PDF, so these tests do not depend on the
// machine's printers.
std::unique_ptr<QPrinter> PdfPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

// SetPrinterPaper maps a paper code and an orientation onto the printer. PrinterPaperCode and
// PrinterOrientation map them back.
TEST(Printing, PaperPresetsFollowTheDeviceModeCodes)
{
    auto printer = PdfPrinter();
    SetPrinterPaper(*printer, kdpA4, kdoLandscape);
    EXPECT_EQ(PrinterPaperCode(*printer), kdpA4);
    EXPECT_EQ(PrinterOrientation(*printer), kdoLandscape);
    // The caps read from the printer give the landscape sheet 297 mm across and 210 mm down, so
    // the sides are swapped for the orientation.
    const TKPrinterPaper a4 = PrinterPaper(ReadPrinterCaps(*printer));
    EXPECT_EQ(a4.Width, 297);
    EXPECT_EQ(a4.Height, 210);
    SetPrinterPaper(*printer, kdpLetter, kdoPortrait);
    EXPECT_EQ(PrinterPaperCode(*printer), kdpLetter);
    EXPECT_EQ(PrinterOrientation(*printer), kdoPortrait);
    // An unknown code and orientation leave the paper as it is.
    SetPrinterPaper(*printer, 999, 7);
    EXPECT_EQ(PrinterPaperCode(*printer), kdpLetter);
    EXPECT_EQ(PrinterOrientation(*printer), kdoPortrait);
}

// The expected name depends on the machine, so the test reads the default printer itself and
// checks whichever case applies.
TEST(Printing, WithoutASystemPrinterThePrinterIsPdf)
{
    auto printer = MakeSystemPrinter();
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull())
        EXPECT_EQ(PrinterDisplayName(*printer), QStringLiteral("PDF"));
    else
        EXPECT_EQ(PrinterDisplayName(*printer), system.printerName());
}

// Each test gets a document filled through DocumentFile::Load and set to the month type. It also
// gets a PDF printer preset to A4 landscape.
class PrintDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DocumentFile sys;
        sys.Load(QString(), document);
        document.CalendarType = ktMonth;
        printer = PdfPrinter();
        SetPrinterPaper(*printer, kdpA4, kdoLandscape);
    }
    // Removes any setup responder a test installed, since a responder's captured locals end with
    // that test.
    void TearDown() override { SetPrinterSetupResponder({}); }

    // A scratch folder that tests check is still empty when nothing should have been written.
    QTemporaryDir dir;
    TKDocument document;
    // 8 December 2016 in the document's type.
    TKPeriod Shown() const { return TKPeriod(document.CalendarType, 2016, 12, 8); }
    std::unique_ptr<QPrinter> printer;
    // Together these record what the dialog asked. Files answers each save dialog with the next
    // entry of its answers queue, where std::nullopt stands for a cancel.
    ScriptedMessages messages;
    ScriptedFileDialogs files;
};

TEST_F(PrintDialog, ShowsThePrinterAndItsA4LandscapePaper)
{
    document.PrintAllPage = 0;
    TFormPrint form(document, Shown(), *printer);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("印刷"));
    EXPECT_EQ(form.size(), QSize(374, 132));
    EXPECT_EQ(form.LabelPrinter->text(), QStringLiteral("プリンタ名："));
    EXPECT_EQ(form.LabelPaper->text(), QStringLiteral("用紙サイズ："));
    EXPECT_EQ(form.LabelPrinterName->text(), QStringLiteral("PDF"));
    EXPECT_EQ(form.LabelPaperSize->text(), QStringLiteral("297 × 210 ミリ  (ヨコ)"));
    EXPECT_EQ(form.ButtonPrint->text(), QStringLiteral("印刷"));
    EXPECT_EQ(form.ButtonSetup->text(), QStringLiteral("プリンタ設定"));
    EXPECT_EQ(form.ButtonExit->text(), QStringLiteral("閉じる"));
    // The Tag matches ButtonClick's codes: 1 prints, 2 opens the printer setup and 3 closes the
    // dialog.
    EXPECT_EQ(form.ButtonSetup->property("Tag").toInt(), 2);
    EXPECT_FALSE(form.CheckBoxPrintAllPage->isVisibleTo(&form));
    EXPECT_EQ(form.CheckBoxPrintAllPage->text(), QStringLiteral("全ページを印刷する"));
    EXPECT_FALSE(form.CheckBoxPrintAllPage->isChecked());
    EXPECT_EQ(form.PaperCode, kdpA4);
    EXPECT_EQ(form.Orientation, kdoLandscape);
    // The layout margins start at 10 mm on each side.
    EXPECT_EQ(form.Margins, (TKPaperMargins{10, 10, 10, 10}));
}

// The printer starts as Letter portrait, so an A4 landscape label can only come from
// PrintCommand's preset.
TEST_F(PrintDialog, ThePrintCommandPresetsA4LandscapeBeforeTheDialogOpens)
{
    SetPrinterPaper(*printer, kdpLetter, kdoPortrait);
    QString shown;
    // PrintCommand blocks in the dialog's modal loop. A zero timer therefore runs once that loop
    // is running, reads the label and closes the dialog with button 3.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFormPrint*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shown = form->LabelPaperSize->text();
        form->ButtonClick(3);
    });
    PrintCommand(document, Shown(), *printer, nullptr);
    EXPECT_EQ(shown, QStringLiteral("297 × 210 ミリ  (ヨコ)"));
    EXPECT_EQ(PrinterPaperCode(*printer), kdpA4);
    // Closing without printing writes nothing into the scratch folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintDialog, PrintingToPdfPlacesThePictureBetweenTheMarginsAndKeepsItsTexts)
{
    // Reading the PDF back needs the Poppler command-line tools.
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils are missing (make setup installs them)";
    // The week picture's grey Board shows exactly where the picture lies.
    document.CalendarType = ktWeek;
    const QString path = dir.filePath("printed.pdf");
    files.answers.push_back(path);
    TFormPrint form(document, Shown(), *printer);
    form.ButtonClick(1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(files.asked.size(), 1u);
    // The suggested name carries 2016-12-05, the Monday of the week that holds the shown 8
    // December.
    EXPECT_EQ(files.asked[0].fileName, QStringLiteral("qw20161205.pdf"));
    EXPECT_EQ(files.asked[0].filter, TFormPrint::kPdfFilter);
    ASSERT_TRUE(QFileInfo::exists(path));
    // At 72 points to the inch, 297 mm is 297 / 25.4 × 72 ≈ 842 pt and 210 mm is ≈ 595 pt.
    EXPECT_EQ(PdfInfo(path, "Page size"), "842 x 595 pts (A4)");
    EXPECT_EQ(PdfInfo(path, "Pages"), "1");
    EXPECT_TRUE(messages.Asked().empty());

    constexpr int dpi = 150;
    const QImage page = RenderPage(path, 1, dpi);
    ASSERT_FALSE(page.isNull());
    // Ink is the union of all non-white pixels. The mask drops the alpha byte before comparing
    // with white.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
    // One pixel at 150 dpi is 25.4 / 150 ≈ 0.17 mm.
    const double mm = 25.4 / dpi;
    EXPECT_NEAR(ink.left() * mm, 10.0, mm);
    EXPECT_NEAR(ink.top() * mm, 10.0, mm);
    // 277 = 297 − 10 − 10. The tolerance is two pixels because either edge may be off by one.
    EXPECT_NEAR(ink.width() * mm, 277.0, 2 * mm);

    // December's month page: its texts are text.
    document.CalendarType = ktMonth;
    // A printer that already has an output file name skips the file dialog, so the name is cleared
    // to make the second print ask again.
    printer->setOutputFileName(QString());
    const QString month = dir.filePath("month.pdf");
    files.answers.push_back(month);
    TFormPrint again(document, Shown(), *printer);
    again.ButtonClick(1);
    // PdfText finds the names only if they were written as text, not as drawn outlines.
    const QString text = PdfText(month, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("天皇誕生日"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("冬至")));
}

// The constructor reads the flag as 1. The document is then set to 0, and printing writes the 1 it
// read back into the document.
TEST_F(PrintDialog, PrintWritesBackTheAllPagesFlagAsRead)
{
    document.PrintAllPage = 1;
    printer->setOutputFileName(dir.filePath("a.pdf"));
    TFormPrint form(document, Shown(), *printer);
    document.PrintAllPage = 0;
    form.ButtonClick(1);
    EXPECT_EQ(document.PrintAllPage, 1);
    EXPECT_TRUE(files.asked.empty()) << "a chosen file is not asked for again";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("a.pdf")));
}

TEST_F(PrintDialog, CancellingTheFileLeavesTheDialogOpenAndNothingWritten)
{
    // A std::nullopt answer is a cancelled file dialog.
    files.answers.push_back(std::nullopt);
    TFormPrint form(document, Shown(), *printer);
    form.ButtonClick(1);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(PrintDialog, AFailedPrintIsShownAndNamesTheFile)
{
    // The folder "missing" does not exist, so writing the file fails.
    const QString path = dir.filePath("missing/printed.pdf");
    files.answers.push_back(path);
    TFormPrint form(document, Shown(), *printer);
    form.ButtonClick(1);
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(messages.Asked().size(), 1u);
    // The message begins with the path and ": ".
    EXPECT_TRUE(messages.Asked()[0].text.startsWith(path + ": ")) << messages.Asked()[0].text.toStdString();
    EXPECT_EQ(messages.Asked()[0].caption, QStringLiteral("PeltoCalendar"));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The responder stands in for the printer setup dialog. It sets A5 portrait and returns whether
// the setup is confirmed.
TEST_F(PrintDialog, PrinterSetupRereadsThePaperOnlyWhenConfirmed)
{
    TFormPrint form(document, Shown(), *printer);
    form.Margins = {20, 25, 30, 35};
    bool confirm = false;
    SetPrinterSetupResponder([&](QPrinter& p) {
        SetPrinterPaper(p, kdpA5, kdoPortrait);
        return confirm;
    });
    // Unconfirmed, the label keeps the A4 landscape text.
    form.ButtonClick(2);
    EXPECT_EQ(form.LabelPaperSize->text(), QStringLiteral("297 × 210 ミリ  (ヨコ)"));
    confirm = true;
    form.ButtonClick(2);
    EXPECT_EQ(form.LabelPaperSize->text(), QStringLiteral("148 × 210 ミリ  (タテ)"));
    EXPECT_EQ(form.PaperCode, kdpA5);
    // The PDF printer has no unprintable border: the margins stay.
    EXPECT_EQ(form.Margins, (TKPaperMargins{20, 25, 30, 35}));
    // Button 3 closes the dialog as rejected.
    form.ButtonClick(3);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

}  // namespace
