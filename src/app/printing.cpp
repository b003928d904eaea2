/*
 * Bridges the program's paper codes and millimetre measures to QPrinter. A table maps each
 * supported paper code to a Qt page size in both directions. ReadPrinterCaps measures the page in
 * device pixels, PrinterPaper converts that to millimetres with the unprintable border on each
 * side, and RaiseMargins keeps each margin at least that border. PrintPicture either builds a
 * one-page PDF in memory and writes it to the chosen file, or paints onto the printer at full
 * page. RunPrinterSetup answers through a responder, when one is set, instead of showing a dialog.
 */
#include "app/printing.h"

#include "window_seam/display.h"

#include "platform/file_write.h"
#include "export/page_picture.h"
#include "export/pdf_file.h"
#include "platform/system.h"
#include "render/kcale.h"

#include <QDialogButtonBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

struct TKPaperCode {
    int16_t Code;
    QPageSize::PageSizeId Size;
};

// A code missing from this table leaves the page size untouched in SetPrinterPaper and reads back
// as 0 from PrinterPaperCode.
constexpr std::array<TKPaperCode, 7> kPaperCodes{{
    {kdpLetter, QPageSize::Letter},
    {kdpLegal, QPageSize::Legal},
    {kdpA3, QPageSize::A3},
    {kdpA4, QPageSize::A4},
    {kdpA5, QPageSize::A5},
    {kdpB4, QPageSize::JisB4},
    {kdpB5, QPageSize::JisB5},
}};

PrinterSetupResponder& Responder()
{
    // Empty until SetPrinterSetupResponder stores one; as a function-local static it is built on
    // first use.
    static PrinterSetupResponder responder;
    return responder;
}

QString Reason(const QString& name, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(name, reason);
}

}  // namespace

std::unique_ptr<QPrinter> MakeSystemPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    // With no default printer, output goes to PDF, and PrinterDisplayName then shows "PDF".
    if (system.isNull()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(system.printerName());
    }
    return printer;
}

QString PrinterDisplayName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : printer.printerName();
}

void SetPrinterPaper(QPrinter& printer, int16_t paper, int16_t orientation)
{
    const auto code = std::find_if(kPaperCodes.begin(), kPaperCodes.end(),
                                   [&](const TKPaperCode& c) { return c.Code == paper; });
    if (code != kPaperCodes.end())
        printer.setPageSize(QPageSize(code->Size));
    // Any other orientation value leaves the printer's orientation as it was.
    if (orientation == kdoPortrait)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (orientation == kdoLandscape)
        printer.setPageOrientation(QPageLayout::Landscape);
}

int16_t PrinterPaperCode(const QPrinter& printer)
{
    // Reverse lookup: a Qt page size outside the table gives code 0.
    const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
    const auto code =
        std::find_if(kPaperCodes.begin(), kPaperCodes.end(), [&](const TKPaperCode& c) { return c.Size == id; });
    return code == kPaperCodes.end() ? 0 : code->Code;
}

int16_t PrinterOrientation(const QPrinter& printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? kdoLandscape : kdoPortrait;
}

TKPrinterCaps ReadPrinterCaps(const QPrinter& printer)
{
    TKPrinterCaps caps;
    caps.DpiX = printer.logicalDpiX();
    caps.DpiY = printer.logicalDpiY();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    caps.PhysicalWidth = paper.width();
    caps.PhysicalHeight = paper.height();
    // The unprintable border is the page layout's smallest margins.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF border = layout.minimumMargins();
    // Example: a left minimum margin of 0.25 inch at 600 dpi gives an offset of 150 pixels.
    caps.OffsetX = std::round(border.left() * caps.DpiX);
    caps.OffsetY = std::round(border.top() * caps.DpiY);
    // The printable size is the physical size less both rounded borders.
    const double printableWidth = caps.PhysicalWidth - caps.OffsetX - std::round(border.right() * caps.DpiX);
    const double printableHeight = caps.PhysicalHeight - caps.OffsetY - std::round(border.bottom() * caps.DpiY);
    caps.HorzSize = PixelsToMillimetres(printableWidth, caps.DpiX);
    caps.VertSize = PixelsToMillimetres(printableHeight, caps.DpiY);
    return caps;
}

TKPrinterPaper PrinterPaper(const TKPrinterCaps& caps)
{
    TKPrinterPaper paper;
    paper.Width = PixelsToMillimetres(caps.PhysicalWidth, caps.DpiX);
    paper.Height = PixelsToMillimetres(caps.PhysicalHeight, caps.DpiY);
    paper.Unprintable.Left = PixelsToMillimetres(caps.OffsetX, caps.DpiX);
    // Right and bottom are taken as the remainder, so left border, printable size and right border
    // add up exactly to Width (and likewise to Height).
    paper.Unprintable.Right = paper.Width - paper.Unprintable.Left - caps.HorzSize;
    paper.Unprintable.Top = PixelsToMillimetres(caps.OffsetY, caps.DpiY);
    paper.Unprintable.Bottom = paper.Height - paper.Unprintable.Top - caps.VertSize;
    return paper;
}

TKPaperMargins RaiseMargins(const TKPaperMargins& margins, const TKPaperMargins& unprintable)
{
    // Per side: a layout margin of 5 against a border of 7 becomes 7, while 10 against 7 stays 10.
    return {std::max(margins.Left, unprintable.Left), std::max(margins.Right, unprintable.Right),
            std::max(margins.Top, unprintable.Top), std::max(margins.Bottom, unprintable.Bottom)};
}

QString PaperSizeLabel(int32_t width, int32_t height, int16_t orientation)
{
    QString label = QString::number(width) + QStringLiteral(" × ") + QString::number(height) + QStringLiteral(" ミリ");
    if (orientation == kdoPortrait)
        label += QStringLiteral("  (タテ)");
    else if (orientation == kdoLandscape)
        label += QStringLiteral("  (ヨコ)");
    return label;
}

bool PrintPicture(const TKDocument& document, const TKPeriod& period, QPrinter& printer,
                  const TKPaperMargins& margins, int32_t paperWidth, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Lengths are counted from the paper's corner: the page is drawn whole.
    const QRect place = PicturePlacement(margins, paperWidth, TKCale::PictureSize(document, period.Type()),
                                         printer.logicalDpiX(), printer.logicalDpiY());
    // PDF output never paints on the printer: the page is built in memory and written to the file.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path = printer.outputFileName();
        if (path.isEmpty())
            return fail(Reason(QStringLiteral("PDF"), QStringLiteral("no file was chosen")));
        TKPdfDocument pdf(printer.resolution());
        pdf.AddPage(document, period, printer.pageLayout(), place);
        // A write failure reaches error through WriteWholeFile.
        return platform::WriteWholeFile(path, pdf.Finish(), error);
    }

    printer.setDocName(QStringLiteral("Pelto"));
    const bool fullPage = printer.fullPage();
    // Full page puts painter coordinates at the paper's corner, matching place; the earlier
    // setting is restored afterwards even when painting could not start.
    printer.setFullPage(true);
    QPainter painter;
    const bool started = painter.begin(&printer);
    if (started) {
        // An empty placement still begins and ends the print job, only without drawing.
        if (!place.isEmpty())
            DrawPictureOnto(document, period, painter, place);
        painter.end();
    }
    printer.setFullPage(fullPage);
    if (!started || printer.printerState() == QPrinter::Error)
        return fail(Reason(PrinterDisplayName(printer), QStringLiteral("the printer cannot print")));
    return true;
}

bool RunPrinterSetup(QPrinter& printer, QWidget* parent)
{
    // A set responder answers in place of any dialog, and its result is returned.
    if (Responder())
        return Responder()(printer);
    // Without a real display no dialog can be shown, so the setup counts as cancelled.
    if (!window_seam::HasRealDisplay()) {
        std::fprintf(stderr, "Pelto: no display for the printer setup; cancelled\n");
        return false;
    }
    return MakePrinterSetupDialog(printer, parent)->exec() == QDialog::Accepted;
}

std::unique_ptr<QPrintDialog> MakePrinterSetupDialog(QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    // Lets the user choose file output from the setup dialog.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
    // Relabels the accept button of every button box found in the dialog as "OK".
    for (QDialogButtonBox* buttons : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("OK"));
    return dialog;
}

PrinterSetupResponder SetPrinterSetupResponder(PrinterSetupResponder responder)
{
    // Returns the previous responder so that a caller can put it back.
    return std::exchange(Responder(), std::move(responder));
}
