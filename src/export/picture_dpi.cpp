#include "export/picture_dpi.h"

#include "export/page_picture.h"
#include "export/series_walk.h"
#include "render/kcale.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;

int BoardDpi(const TKCale& cale)
{
    return std::max(cale.Document.CurrentLayout().Board().BoardDPI, 1);
}

}  // namespace

QSize PictureSizeAtDpi(const TKCale& cale, int dpi)
{
    const QSize size = cale.PictureSize();
    const double scale = static_cast<double>(dpi) / BoardDpi(cale);
    return QSize(static_cast<int>(std::lround(size.width() * scale)),
                 static_cast<int>(std::lround(size.height() * scale)));
}

QImage DrawPictureAtDpi(TKCale& cale, int dpi, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return QImage();
    };
    if (dpi < kMinPictureDpi || dpi > kMaxPictureDpi)
        return fail(QCoreApplication::translate("TKPictureDpi", "%1 dots per inch is outside %2 to %3").arg(dpi).arg(kMinPictureDpi).arg(kMaxPictureDpi));
    if (dpi == BoardDpi(cale))
        return DrawPicture(cale);

    const QSize size = PictureSizeAtDpi(cale, dpi);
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
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The Board covers the picture; white keeps any edge pixel defined.
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPictureOnto(cale, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

TKSeriesResult WriteSeriesAtDpi(TKCale& cale, const QString& folder, const QString& base, TKPictureFormat format,
                                int dpi)
{
    TKSeriesResult result;
    WalkSeries(cale, [&](const TKSeriesPicture& p) {
        const QString path = SeriesFileName(folder, base, p, PictureExtension(format));
        QString reason;
        const QImage picture = DrawPictureAtDpi(cale, dpi, &reason);
        if (picture.isNull()) {
            result.Error = QStringLiteral("%1: %2").arg(path, reason);
            return false;
        }
        if (!WritePicture(picture, path, format, &result.Error))
            return false;
        result.Paths << path;
        return true;
    });
    return result;
}
