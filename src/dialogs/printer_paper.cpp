/*
 * Turns a printer's page into millimetre figures for the paper element. PrinterPageOf reads the
 * page layout, with its margins set to the printer's minimum, as device pixels and millimetres.
 * RunPrinterPaperSetup presets A4 landscape and returns that reading once the dialog is accepted.
 * ApplyPrinterPage turns the reading into the paper's size and lower bounds for its margins.
 */
#include "dialogs/printer_paper.h"

#include "document/kclitem.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Device pixels to whole millimetres; std::nearbyint rounds halves to even.
int Millimetres(int pixels, int dotsPerInch)
{
    // For example, 3508 pixels at 300 dpi is 297.01 mm, which becomes 297.
    return static_cast<int>(std::nearbyint(static_cast<double>(pixels) * kMillimetresPerInch / dotsPerInch));
}

}  // namespace

void ApplyPrinterPage(const TKPrinterPage& page, kclitem& paper)
{
    // A zero or negative resolution would be a divisor in Millimetres, so the paper is left as it
    // is.
    if (page.LogPixelsX <= 0 || page.LogPixelsY <= 0)
        return;
    const int paperW = Millimetres(page.PhysicalWidth, page.LogPixelsX);
    const int paperH = Millimetres(page.PhysicalHeight, page.LogPixelsY);
    const int offX = Millimetres(page.PhysicalOffsetX, page.LogPixelsX);
    const int offY = Millimetres(page.PhysicalOffsetY, page.LogPixelsY);
    // The right border is what the sheet leaves after the left border and the printable width: 297
    // - 5 - 287 = 5.
    const int minRight = paperW - offX - page.HorzSize;
    const int minBottom = paperH - offY - page.VertSize;
    paper.Width = paperW;
    paper.Height = paperH;
    // std::max only ever raises a margin, so a margin the user set wider than the border is kept.
    paper.MarginLeft = std::max(paper.MarginLeft, offX);
    paper.MarginRight = std::max(paper.MarginRight, minRight);
    paper.MarginTop = std::max(paper.MarginTop, offY);
    paper.MarginBottom = std::max(paper.MarginBottom, minBottom);
}

TKPrinterPage PrinterPageOf(const QPrinter& printer)
{
    const int dpi = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    // With the margins at their minimum, paintRect is the printable area, and its offset from the
    // sheet is the unprintable border.
    layout.setMargins(layout.minimumMargins());
    const QRect sheet = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    const QRectF printableMm = layout.paintRect(QPageLayout::Millimeter);

    TKPrinterPage page;
    page.LogPixelsX = page.LogPixelsY = dpi;
    page.PhysicalWidth = sheet.width();
    page.PhysicalHeight = sheet.height();
    page.PhysicalOffsetX = printable.left() - sheet.left();
    page.PhysicalOffsetY = printable.top() - sheet.top();
    // Whole millimetres, as a driver reports the printable area.
    page.HorzSize = static_cast<int>(printableMm.width());
    page.VertSize = static_cast<int>(printableMm.height());
    return page;
}

std::optional<TKPrinterPage> RunPrinterPaperSetup(QPrinter& printer, QWidget* owner)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPageSetupDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PrinterPageOf(printer);
}
