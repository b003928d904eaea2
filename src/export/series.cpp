/*
 * Works out which pictures a period's series holds and what their files are called, as plain
 * strings. SeriesPictures lists the periods and gives each a stem from PictureStem, made of two
 * prefix letters and date digits. SeriesFileName drops the letters and joins folder, base and
 * extension. SeriesFileStem and SeriesDocumentName do the same for the one file that holds a whole
 * series. SeriesTarget splits a path chosen in the save dialog into that folder and base.
 */
#include "export/series.h"

namespace {

using enum TKCalendarType;

constexpr int kMaxWeekPictures = 6;

QString Two(int32_t n)
{
    // Pads to two digits with zeros: 5 gives "05", 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString Stem(TKCalendarType type, const CivilDay& date)
{
    const QString prefix = SeriesPrefix(type);
    // Week stems also carry the day, since a month holds several weeks; schedule stems stop at the
    // month and year stems at the year.
    switch (type) {
    case ktMonth: return prefix + QString::number(date.Year) + Two(date.Month);
    case ktYear: return prefix + QString::number(date.Year);
    case ktWeek: return prefix + QString::number(date.Year) + Two(date.Month) + Two(date.Day);
    case ktSchedule: return prefix + QString::number(date.Year) + Two(date.Month);
    }
    return {};
}

}  // namespace

QString SeriesPrefix(TKCalendarType type)
{
    switch (type) {
    case ktMonth: return QStringLiteral("qm");
    case ktYear: return QStringLiteral("qy");
    case ktWeek: return QStringLiteral("qw");
    case ktSchedule: return QStringLiteral("qs");
    }
    return {};
}

QString SeriesPrompt(const TKPeriod& period)
{
    const QString year = QString::number(period.Year());
    switch (period.Type()) {
    case ktMonth: return year + QStringLiteral("年の全月間カレンダー画像を保存しますか？");
    case ktYear: return year + QStringLiteral("年の年間カレンダー画像を保存しますか？");
    case ktWeek:
        return year + QStringLiteral("年") + QString::number(period.Month()) +
               QStringLiteral("月の全週間画像を保存しますか？");
    case ktSchedule: return QStringLiteral("スケジュール画像を保存しますか？");
    }
    return {};
}

QString PictureStem(const TKPeriod& period)
{
    // A week is named by its first day, so the week starting 25 January 2016 gives "qw20160125",
    // whatever day the period itself holds.
    return Stem(period.Type(), period.Type() == ktWeek ? period.WeekStart() : period.Date());
}

QString SeriesFileStem(const TKPeriod& period)
{
    const QString prefix = SeriesPrefix(period.Type());
    switch (period.Type()) {
    case ktMonth:
    // Months and years are both gathered a year to a file, so only the year is kept; weeks and
    // schedules also keep the month.
    case ktYear: return prefix + QString::number(period.Year());
    case ktWeek:
    case ktSchedule: return prefix + QString::number(period.Year()) + Two(period.Month());
    }
    return {};
}

std::vector<TKSeriesPicture> SeriesPictures(const TKPeriod& period)
{
    std::vector<TKSeriesPicture> pictures;
    const auto add = [&](const TKPeriod& p) { pictures.push_back({p, PictureStem(p)}); };
    switch (period.Type()) {
    case ktMonth:
        for (int32_t m = 1; m <= 12; ++m)
            add(period.WithDate({period.Year(), m, 1}));
        break;
    case ktWeek: {
        // The first week is always written, even when it starts in the month
        // before; the later ones only while they start in the month.
        TKPeriod week = period.StartOf(TKPeriodUnit::puMonth);
        do {
            add(week);
            week = week.Stepped(TKPeriodUnit::puWeek, 1);
        } while (week.Month() == period.Month() && static_cast<int>(pictures.size()) < kMaxWeekPictures);
        break;
    }
    case ktYear:
    case ktSchedule: add(period); break;
    }
    return pictures;
}

QByteArray SeriesFileName(const QByteArray& folder, const QByteArray& base, const TKSeriesPicture& picture,
                          TKOutputFormat format)
{
    QByteArray path = folder;
    if (!path.isEmpty() && !path.endsWith('/'))
        path += '/';
    // mid(2) drops the two prefix letters: folder "out", base "plan" and stem "qm201601" give
    // "out/plan201601." and then the extension.
    return path + base + picture.Stem.mid(2).toLatin1() + '.' + OutputExtension(format).toLatin1();
}

QByteArray SeriesDocumentName(const QByteArray& folder, const QByteArray& base, const TKPeriod& period)
{
    return SeriesFileName(folder, base, {period, SeriesFileStem(period)}, TKOutputFormat::ofPdf);
}

TKSeriesTarget SeriesTarget(const QString& chosenPath)
{
    const qsizetype slash = chosenPath.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 keeps "/" as the folder rather than an empty one, so "/plan.bmp" gives
    // "/" and "plan".
    const QString folder = slash < 0 ? QString() : chosenPath.left(slash == 0 ? 1 : slash);
    QString name = slash < 0 ? chosenPath : chosenPath.mid(slash + 1);
    // Only the last extension is the one typed: "plan.2016.bmp" keeps "plan.2016".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 is not taken as an extension, so ".bmp" stays the whole base; a name with
    // no dot is kept as typed.
    if (dot > 0)
        name.truncate(dot);
    return {folder, name};
}
