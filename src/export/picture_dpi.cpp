/*
 * Draws a period's picture at a chosen resolution by scaling the layout's pixel size by dpi over
 * the Board's BoardDPI and drawing the vector canvas onto an image of that size. At the Board's
 * own resolution the raster DrawPicture is used instead. Otherwise the size is checked against the
 * engine's limits and memory before the image is filled white, given its dots per metre and
 * painted.
 */
#include "export/picture_dpi.h"

#include "export/output.h"
#include "export/page_picture.h"
#include "render/kcale.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;

int BoardDpi(const TKDocument& document, TKCalendarType type)
{
    // A BoardDPI of zero or less counts as 1, so the scale below never divides by zero.
    return std::max(document.Layout(type).Board().BoardDPI, 1);
}

}  // namespace

QSize PictureSizeAtDpi(const TKDocument& document, TKCalendarType type, int dpi)
{
    const QSize size = TKCale::PictureSize(document, type);
    const double scale = static_cast<double>(dpi) / BoardDpi(document, type);
    // A 1123 x 794 picture at BoardDPI 96 drawn at 300 dpi scales by 3.125 to 3509 x 2481.
    return QSize(static_cast<int>(std::lround(size.width() * scale)),
                 static_cast<int>(std::lround(size.height() * scale)));
}

QImage DrawPictureAtDpi(const TKDocument& document, const TKPeriod& period, int dpi, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return QImage();
    };
    if (dpi < kMinPictureDpi || dpi > kMaxPictureDpi)
        return fail(QCoreApplication::translate("TKPictureDpi", "%1 dots per inch is outside %2 to %3").arg(dpi).arg(kMinPictureDpi).arg(kMaxPictureDpi));
    if (dpi == BoardDpi(document, period.Type()))
        return DrawPicture(document, period);

    const QSize size = PictureSizeAtDpi(document, period.Type(), dpi);
    // The product is taken in 64 bits so that two large sides cannot overflow int before the
    // comparison.
    if (size.isEmpty() || size.width() > TKCale::kMaxPictureSide || size.height() > TKCale::kMaxPictureSide ||
        qint64(size.width()) * size.height() > TKCale::kMaxPicturePixels)
        return fail(QCoreApplication::translate("TKPictureDpi", "a picture of %1 x %2 pixels is too large (at most %3 a "
                                                    "side and %4 million in all); choose fewer dots per inch")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(TKCale::kMaxPictureSide)
                        .arg(TKCale::kMaxPicturePixels / 1000000));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return fail(QCoreApplication::translate("TKPictureDpi", "there is not enough memory for %1 x %2 pixels").arg(size.width()).arg(size.height()));
    // At 300 dpi, 300 / 0.0254 is 11811.02, stored as 11811 dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The Board covers the picture; white keeps any edge pixel defined.
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPictureOnto(document, period, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}
