/*
 * Draws the engine's pictures and writes them to files. WriteSeries lists the series for the
 * current type and date, moves the engine to each picture's period, draws into the caller's image
 * and writes it, stopping at the first failure. TKPeriodGuard puts year, month, day, week start
 * and the today switch back as its block ends. Draw allocates a new image only when size or format
 * differ, so one image serves the whole series. UniqueSeriesFileName finds a free name by
 * numbering.
 */
#include "app/export/series_writer.h"

#include "calc/dates.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <QFileInfo>

namespace {

// Restores the period and the today switch when the series ends, also on
// an early return.
class TKPeriodGuard {
public:
    explicit TKPeriodGuard(TKCale& cale)
        : cale_(cale), year_(cale.Year), month_(cale.Month), day_(cale.Day), weekStart_(cale.WeekStart),
          dispToday_(cale.DispToday)
    {
    }
    // Restoring in the destructor covers the break out of the loop as well, before the closing
    // redraw runs.
    ~TKPeriodGuard()
    {
        cale_.Year = year_;
        cale_.Month = month_;
        cale_.Day = day_;
        cale_.WeekStart = weekStart_;
        cale_.DispToday = dispToday_;
    }
    TKPeriodGuard(const TKPeriodGuard&) = delete;
    TKPeriodGuard& operator=(const TKPeriodGuard&) = delete;

private:
    TKCale& cale_;
    int32_t year_, month_, day_;
    double weekStart_;
    int32_t dispToday_;
};

void Draw(TKCale& cale, QImage& picture, int32_t calendarType)
{
    const QSize size = cale.PictureSize();
    // Kept while size and format match, so a series of pictures of one size allocates once.
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    Canvas canvas(picture);
    switch (calendarType) {
    case ktYear: cale.DrawYear(canvas); break;
    case ktWeek: cale.DrawWeek(canvas); break;
    case ktSchedule: cale.DrawSchedule(canvas); break;
    // Any type not listed draws as a month.
    default: cale.DrawMonth(canvas); break;
    }
}

}  // namespace

QString PictureExtension(TKPictureFormat format)
{
    return format == TKPictureFormat::pfPng ? QStringLiteral("png") : QStringLiteral("bmp");
}

QImage DrawPicture(TKCale& cale)
{
    QImage picture;
    Draw(cale, picture, cale.SafeCalendarType());
    return picture;
}

QString FirstSeriesFileName(const TKCale& cale, const QString& folder, const QString& base,
                            TKPictureFormat format)
{
    const std::vector<TKSeriesPicture> pictures =
        SeriesPictures(cale.SafeCalendarType(), cale.Year, cale.Month, cale.Day);
    return pictures.empty() ? QString() : SeriesFileName(folder, base, pictures.front(), PictureExtension(format));
}

TKSeriesResult WriteSeries(TKCale& cale, QImage& picture, const QString& folder, const QString& base,
                           TKPictureFormat format)
{
    const int32_t type = cale.SafeCalendarType();
    const std::vector<TKSeriesPicture> pictures = SeriesPictures(type, cale.Year, cale.Month, cale.Day);
    TKSeriesResult result;
    {
        TKPeriodGuard guard(cale);
        // Switched off after the guard has saved it, so the caller's setting comes back.
        cale.DispToday = 0;
        for (const TKSeriesPicture& p : pictures) {
            switch (type) {
            case ktWeek:
                // The title keeps naming the month being exported.
                cale.Day = 1;
                // The week picture starts on the series entry's own day; the day is set to 1 so
                // that the title's month is the exported one.
                cale.WeekStart = DateToDayValue(p.Year, p.Month, p.Day);
                break;
            case ktMonth: cale.Month = p.Month; break;
            // Other types draw the engine's period unchanged for each entry.
            default: break;
            }
            Draw(cale, picture, type);
            const QString path = SeriesFileName(folder, base, p, PictureExtension(format));
            QString error;
            if (!WritePicture(picture, path, format, &error)) {
                result.Error = error;
                // The failing picture's path is not added; files already written stay.
                break;
            }
            result.Paths << path;
        }
    }
    // Week and month series leave the picture of the current period behind.
    if (type == ktWeek || type == ktMonth) {
        // This runs after the guard has restored the period, so the week start becomes the Monday
        // on or before the restored day: a restored Wednesday gives the Monday two days before.
        const TKSeriesDate monday = MondayOnOrBefore(cale.Year, cale.Month, cale.Day);
        cale.WeekStart = DateToDayValue(monday.Year, monday.Month, monday.Day);
        Draw(cale, picture, type);
    }
    return result;
}

QString UniqueSeriesFileName(const QString& path)
{
    // Past this number the loop stops and returns the last candidate even if it exists.
    constexpr int kLastNumber = 99998;
    // With no slash lastIndexOf gives -1, so folder is empty and fileName is the whole path.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString fileName = path.mid(slash + 1);
    // Only the last dot starts the extension: "a.b.bmp" gives name "a.b" and ".bmp"; a name
    // without a dot gets its number at the end.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);

    QString candidate = path;
    // For example, with "x/cal.bmp" taken, the candidates are "x/cal_1.bmp", "x/cal_2.bmp" and so
    // on.
    for (int i = 1; QFileInfo::exists(candidate); ++i) {
        candidate = folder + name + QLatin1Char('_') + QString::number(i) + extension;
        if (i == kLastNumber)
            break;
    }
    return candidate;
}
