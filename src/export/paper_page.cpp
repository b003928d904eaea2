/*
 * Turns a layout's Paper element into a page, margins and a picture rectangle in device pixels,
 * for printing and PDF pages. PaperSize clamps the sides first, and PaperMargins and
 * PaperPageLayout both start from it, so no margin exceeds its side and no page side exceeds
 * kMaxPaperMillimetres.
 */
#include "export/paper_page.h"

#include "document/kclitem.h"

#include <QMarginsF>
#include <QPageSize>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Device pixels stay well inside int, whatever a layout asks for.
int TruncPixel(double v)
{
    // Casting NaN to int is undefined, and clamp passes NaN through, so it is caught first; the
    // clamp keeps every other value inside int.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -1.0e9, 1.0e9)));
}

}  // namespace

int32_t PixelsToMillimetres(double pixels, double dpi)
{
    // A resolution of zero or less gives 0 mm rather than a division by zero or a flipped sign.
    if (dpi <= 0)
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(std::clamp(pixels * 25.4 / dpi, -1.0e9, 1.0e9)));
}

QRect PicturePlacement(const TKPaperMargins& margins, int32_t paperWidth, QSize pictureSize, double dpiX,
                       double dpiY, double offsetX, double offsetY)
{
    if (pictureSize.isEmpty())
        return {};
    const double k = kInchesPerMillimetre;
    const double left = margins.Left * dpiX * k - offsetX;
    const double top = margins.Top * dpiY * k - offsetY;
    const double width = (static_cast<double>(paperWidth) - margins.Left - margins.Right) * dpiX * k;
    // Height follows the picture's proportions: a 1000 x 500 picture given 4000 pixels of width
    // gets 2000 of height.
    const double height = width / pictureSize.width() * pictureSize.height();
    // Margins that meet or cross leave a width of zero or less; the negated test also turns away
    // NaN.
    if (!(width > 0))
        return {};
    const int l = TruncPixel(left);
    const int t = TruncPixel(top);
    // Sizes are differences of truncated edges, not truncated sizes: left 10.7 and width 5.5 give
    // l 10, right edge 16 and width 6.
    return QRect(l, t, TruncPixel(left + width) - l, TruncPixel(top + height) - t);
}

QSize PaperSize(const kclitem& paper)
{
    return QSize(std::clamp(paper.Width, 1, kMaxPaperMillimetres), std::clamp(paper.Height, 1, kMaxPaperMillimetres));
}

TKPaperMargins PaperMargins(const kclitem& paper)
{
    const QSize size = PaperSize(paper);
    return {std::clamp(paper.MarginLeft, 0, size.width()), std::clamp(paper.MarginRight, 0, size.width()),
            std::clamp(paper.MarginTop, 0, size.height()), std::clamp(paper.MarginBottom, 0, size.height())};
}

QPageLayout PaperPageLayout(const kclitem& paper)
{
    const QSize size = PaperSize(paper);
    const bool landscape = size.width() > size.height();
    // Page sizes are named in portrait: 297 x 210 is A4 turned.
    const QSizeF portrait(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    // A size close to a standard page takes that page; the orientation below turns it back to the
    // paper's own shape.
    const QPageSize pageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}
