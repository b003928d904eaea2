/*
 * Builds the print dialog's fixed layout of labels and tagged buttons, then reads the current
 * layout's paper margins and the printer's paper before showing either. Each button sends its
 * click to ButtonClick with its tag. Printing copies the all-pages flag into the document and
 * calls PrintPicture. An accepted setup reruns ReadPrinter and ShowPrinter, so Margins can only
 * grow. PrintPicture asks for a PDF file name when one is needed, then hands the margins and paper
 * width to the free PrintPicture. PrintCommand presets A4 landscape and runs the dialog modally.
 */
#include "app/fpr.h"

#include "app/printing.h"
#include "export/series.h"
#include "render/kcale.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

namespace {

// Pixel geometry of the fixed-size client area: captions start at kLeft, values at kValueLeft.
constexpr int kLeft = 16;
constexpr int kValueLeft = 104;
constexpr int kRowHeight = 20;
constexpr int kButtonWidth = 104;
constexpr int kButtonHeight = 28;
constexpr int kButtonTop = 88;
// Distance between button left edges: the button with tag t starts at kLeft + (t-1)*119, so tags
// 1, 2 and 3 sit at x 16, 135 and 254, and the third ends at 358, inside the 374-wide client.
constexpr int kButtonStep = 119;

}  // namespace

TFormPrint::TFormPrint(TKDocument& document, const TKPeriod& period, QPrinter& printer, QWidget* parent)
    : QDialog(parent), document_(document), period_(period), printer_(printer)
{
    setWindowTitle(QStringLiteral("印刷"));
    setFixedSize(kClientWidth, kClientHeight);

    auto label = [&](const QString& text, int x, int y, int width) {
        auto* l = new QLabel(text, this);
        l->setGeometry(x, y, width, kRowHeight);
        return l;
    };
    LabelPrinter = label(QStringLiteral("プリンタ名："), kLeft, 16, kValueLeft - kLeft);
    // Value labels fill the rest of the row: 374 - 104 - 16 = 254 pixels wide.
    LabelPrinterName = label(QString(), kValueLeft, 16, kClientWidth - kValueLeft - kLeft);
    LabelPaper = label(QStringLiteral("用紙サイズ："), kLeft, 44, kValueLeft - kLeft);
    LabelPaperSize = label(QString(), kValueLeft, 44, kClientWidth - kValueLeft - kLeft);

    auto button = [&](const QString& text, int tag) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(kLeft + (tag - 1) * kButtonStep, kButtonTop, kButtonWidth, kButtonHeight);
        b->setProperty("Tag", tag);
        // Each lambda captures its own tag by value, so one handler serves all three buttons.
        connect(b, &QPushButton::clicked, this, [this, tag] { ButtonClick(tag); });
        return b;
    };
    ButtonPrint = button(QStringLiteral("印刷"), 1);
    ButtonSetup = button(QStringLiteral("プリンタ設定"), 2);
    ButtonExit = button(QStringLiteral("閉じる"), 3);
    ButtonPrint->setDefault(true);

    CheckBoxPrintAllPage = new QCheckBox(QStringLiteral("全ページを印刷する"), this);
    CheckBoxPrintAllPage->setGeometry(kLeft, 64, 200, kRowHeight);
    CheckBoxPrintAllPage->setVisible(false);

    // FormCreate.
    const kclitem& paper = document_.Layout(period_.Type()).Paper();
    // Margins start from the layout's Paper element and must be set before ReadPrinter, which
    // raises them to the printer's unprintable border.
    Margins = {paper.MarginLeft, paper.MarginRight, paper.MarginTop, paper.MarginBottom};
    PrintAllPage = document_.PrintAllPage;
    CheckBoxPrintAllPage->setChecked(PrintAllPage != 0);
    ReadPrinter();
    ShowPrinter();
}

void TFormPrint::ReadPrinter()
{
    Orientation = PrinterOrientation(printer_);
    PaperCode = PrinterPaperCode(printer_);
    const TKPrinterPaper paper = PrinterPaper(ReadPrinterCaps(printer_));
    PaperWidth = paper.Width;
    PaperHeight = paper.Height;
    Margins = RaiseMargins(Margins, paper.Unprintable);
}

void TFormPrint::ShowPrinter()
{
    LabelPrinterName->setText(PrinterDisplayName(printer_));
    LabelPaperSize->setText(PaperSizeLabel(PaperWidth, PaperHeight, Orientation));
}

void TFormPrint::ButtonClick(int tag)
{
    switch (tag) {
    case 1:
        // The flag goes back to the document before printing, even when the print is then
        // cancelled or fails.
        document_.PrintAllPage = PrintAllPage;
        if (PrintPicture())
            accept();
        break;
    case 2:
        // Only an accepted setup rereads the paper; a cancelled one leaves size, orientation and
        // margins as they were.
        if (RunPrinterSetup(printer_, this)) {
            ReadPrinter();
            ShowPrinter();
            activateWindow();
        }
        break;
    case 3: reject(); break;
    default: break;
    }
}

bool TFormPrint::PrintPicture()
{
    // Only a PDF printer with no file yet asks for one; the chosen name stays on the printer, so
    // later prints reuse it without asking.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
        const QString pdf = OutputExtension(TKOutputFormat::ofPdf);
        const QString name = PictureStem(period_) + QLatin1Char('.') + pdf;
        const std::optional<QString> path = window_seam::GetSaveFileName(this, kPdfFilter, pdf, name);
        if (!path)
            return false;
        printer_.setOutputFileName(*path);
    }
    QString error;
    // Qualified with :: so that it calls the free function, not this member.
    if (!::PrintPicture(document_, period_, printer_, Margins, PaperWidth, &error)) {
        window_seam::ShowMessage(error, QStringLiteral("PeltoCalendar"), window_seam::MessageIcon::Error);
        return false;
    }
    return true;
}

void PrintCommand(TKDocument& document, const TKPeriod& period, QPrinter& printer, QWidget* parent)
{
    SetPrinterPaper(printer, kdpA4, kdoLandscape);
    TFormPrint form(document, period, printer, parent);
    // Modal: this blocks until the dialog is accepted or rejected, and the dialog lives only on
    // this stack frame.
    form.exec();
}
