#include "export/series_writer.h"

#include "export/series_walk.h"

#include "calc/dates.h"
#include "persist/ksys.h"
#include "render/canvas.h"
#include "render/kcale.h"

namespace {

void Draw(TKCale& cale, QImage& picture)
{
    const QSize size = cale.PictureSize();
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    Canvas canvas(picture);
    cale.DrawCalendar(canvas);
}

}  // namespace

QString PictureExtension(TKPictureFormat format)
{
    return format == TKPictureFormat::pfPng ? QStringLiteral("png") : QStringLiteral("bmp");
}

QImage DrawPicture(TKCale& cale)
{
    QImage picture;
    Draw(cale, picture);
    return picture;
}

QString FirstSeriesFileName(const TKCale& cale, const QString& folder, const QString& base,
                            TKPictureFormat format)
{
    const std::vector<TKSeriesPicture> pictures =
        SeriesPictures(cale.CurrentType(), cale.Year, cale.Month, cale.Day);
    return pictures.empty() ? QString() : SeriesFileName(folder, base, pictures.front(), PictureExtension(format));
}

TKSeriesResult WriteSeries(TKCale& cale, QImage& picture, const QString& folder, const QString& base,
                           TKPictureFormat format, TKSeriesNames names, const std::function<void()>& drawn)
{
    const int32_t type = cale.CurrentType();
    TKSeriesResult result;
    WalkSeries(cale, [&](const TKSeriesPicture& p) {
        Draw(cale, picture);
        if (drawn)
            drawn();
        QString path = SeriesFileName(folder, base, p, PictureExtension(format));
        if (type == ktSchedule && names == TKSeriesNames::snKeepScheduleCopies)
            path = TKSys::UniqueFileName(path);
        QString error;
        QString note;
        if (!WritePicture(picture, path, format, &error, &note)) {
            result.Error = error;
            return false;
        }
        result.Paths << path;
        if (!note.isEmpty())
            result.Notes << note;
        return true;
    });
    // Week and month series leave the picture of the current period behind.
    if (type == ktWeek || type == ktMonth) {
        cale.WeekStart = MondayOnOrBefore(DateToDayValue(cale.Year, cale.Month, cale.Day));
        Draw(cale, picture);
        if (drawn)
            drawn();
    }
    return result;
}

QString CopyFileName(const TKCale& cale, const QString& workFolder)
{
    const int32_t type = cale.CurrentType();
    const QString stem = PictureStem(type, cale.Year, cale.Month, cale.Day);
    const QString path = workFolder + QLatin1Char('/') + stem + QStringLiteral(".bmp");
    return type == ktSchedule ? TKSys::UniqueFileName(path) : path;
}
