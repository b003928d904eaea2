#include "export/series.h"

#include "calc/dates.h"
#include "document/calendar_type.h"

namespace {

constexpr int kMaxWeekPictures = 6;

QString Two(int32_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString Stem(int32_t calendarType, int32_t year, int32_t month, int32_t day)
{
    const QString prefix = SeriesPrefix(calendarType);
    switch (calendarType) {
    case ktMonth: return prefix + QString::number(year) + Two(month);
    case ktYear: return prefix + QString::number(year);
    case ktWeek: return prefix + QString::number(year) + Two(month) + Two(day);
    case ktSchedule: return prefix + QString::number(year) + Two(month);
    default: return {};
    }
}

TKSeriesPicture Picture(int32_t calendarType, int32_t year, int32_t month, int32_t day)
{
    return {calendarType, year, month, day, Stem(calendarType, year, month, day)};
}

}  // namespace

QString SeriesPrefix(int32_t calendarType)
{
    switch (calendarType) {
    case ktMonth: return QStringLiteral("qm");
    case ktYear: return QStringLiteral("qy");
    case ktWeek: return QStringLiteral("qw");
    case ktSchedule: return QStringLiteral("qs");
    default: return {};
    }
}

QString SeriesPrompt(int32_t calendarType, int32_t year, int32_t month)
{
    switch (calendarType) {
    case ktMonth: return QString::number(year) + QStringLiteral("年の全月間カレンダー画像を保存しますか？");
    case ktYear: return QString::number(year) + QStringLiteral("年の年間カレンダー画像を保存しますか？");
    case ktWeek:
        return QString::number(year) + QStringLiteral("年") + QString::number(month) +
               QStringLiteral("月の全週間画像を保存しますか？");
    case ktSchedule: return QStringLiteral("スケジュール画像を保存しますか？");
    default: return {};
    }
}

QString PictureStem(int32_t calendarType, int32_t year, int32_t month, int32_t day)
{
    if (calendarType == ktWeek) {
        const CivilDay monday = MondayOnOrBefore(year, month, day);
        return Stem(calendarType, monday.Year, monday.Month, monday.Day);
    }
    return Stem(calendarType, year, month, day);
}

QString SeriesFileStem(int32_t calendarType, int32_t year, int32_t month)
{
    switch (calendarType) {
    case ktMonth:
    case ktYear: return SeriesPrefix(calendarType) + QString::number(year);
    case ktWeek:
    case ktSchedule: return SeriesPrefix(calendarType) + QString::number(year) + Two(month);
    default: return {};
    }
}

std::vector<TKSeriesPicture> SeriesPictures(int32_t calendarType, int32_t year, int32_t month,
                                            int32_t day)
{
    std::vector<TKSeriesPicture> pictures;
    switch (calendarType) {
    case ktMonth:
        for (int32_t m = 1; m <= 12; ++m)
            pictures.push_back(Picture(calendarType, year, m, 1));
        break;
    case ktYear:
        pictures.push_back(Picture(calendarType, year, month, day));
        break;
    case ktWeek: {
        const CivilDay first = MondayOnOrBefore(year, month, 1);
        double weekStart = DateToDayValue(first.Year, first.Month, first.Day);
        CivilDay d{first.Year, first.Month, first.Day};
        // The first week is always written, even when its Monday lies in
        // the month before; the later ones only while their Monday is in
        // the month.
        do {
            pictures.push_back(Picture(calendarType, d.Year, d.Month, d.Day));
            weekStart += 7;
            d = DayValueToDate(weekStart);
        } while (d.Month == month && static_cast<int>(pictures.size()) < kMaxWeekPictures);
        break;
    }
    case ktSchedule:
        pictures.push_back(Picture(calendarType, year, month, day));
        break;
    default:
        break;
    }
    return pictures;
}

QString SeriesFileName(const QString& folder, const QString& base, const TKSeriesPicture& picture,
                       const QString& extension)
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + base + picture.Stem.mid(2) + QLatin1Char('.') + extension;
}

TKSeriesTarget SeriesTarget(const QString& chosenPath)
{
    const qsizetype slash = chosenPath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : chosenPath.left(slash == 0 ? 1 : slash);
    QString name = slash < 0 ? chosenPath : chosenPath.mid(slash + 1);
    // Only the last extension is the one typed: "plan.2016.bmp" keeps "plan.2016".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return {folder, name};
}
