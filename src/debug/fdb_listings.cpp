/*
 * Turns intermediate results of the day computations into lines for the debug window. Each listing
 * walks a year or a range of years, asks the moon table, the season object or the day store for
 * values, and formats them with tabs or commas. Nothing is kept between calls. The two seasonal
 * listings share SeasonTime, which moves each crossing back by kLocalShift, and FractionToHMS
 * splits the fraction of a day into clock time.
 */
#include "debug/fdb_listings.h"

#include "base/numbers.h"
#include "calc/kmoon.h"

#include <cmath>

namespace fdb {
namespace {

constexpr int kSeparatorWidth = 40;

// The three seasonal days found by the sun's ecliptic longitude.
struct LongitudeDay {
    const char16_t* Name;
    double Longitude;
};
// Each name is paired with the longitude whose crossing SeasonTime asks TermTime for.
constexpr LongitudeDay kLongitudeDays[] = {{u"入梅", 80}, {u"半夏生", 100}, {u"土用", 117}};
// Moved back from the crossing by this fraction of a day, as the store's
// seasonal days are.
constexpr double kLocalShift = 0.1252;

// Hours, minutes and seconds in days.
constexpr double kHour = 0.041666666666666664;
constexpr double kMinute = 0.0006944444444444445;
constexpr double kSecond = 1.1574074074074073e-05;

// Joins the fields with tabs, with no tab after the last one.
QString Tabbed(std::initializer_list<QString> fields)
{
    return QStringList(fields).join(QLatin1Char('\t'));
}

QString Number(int32_t n)
{
    return QString::number(n);
}

double SeasonTime(const TKSeason& season, int32_t year, double longitude)
{
    // The shifted value feeds both the day of month and the time of day in the listings.
    return season.TermTime(year, longitude) - kLocalShift;
}

void AddComputedDays(QStringList& lines, const TKHDayList& list)
{
    for (const TKHDay& day : list) {
        // Only holiday kinds and museum days are listed; records of any other kind are skipped.
        if (IsHolidayKind(day.Kind) || day.Kind == TKDayKind::dkMuseumDay)
            lines << Tabbed({QString::fromStdU16String(day.Text.Text()), Number(day.Rule.Month), Number(day.Rule.Day)});
    }
}

} // namespace

QStringList MoonPhaseLines(int32_t year)
{
    QStringList lines;
    for (int32_t month = 1; month <= 12; ++month) {
        MoonTable records;
        MonthPhases(year, month, records);
        for (const MoonPhase& phase : records) {
            // Records without a quarter give no line, but the dashes still close every month, even
            // a month with no lines.
            if (phase.Quarter)
                lines << Tabbed({Number(month), Number(MoonQuarterNumber(*phase.Quarter)), Number(phase.Day), Number(phase.Hour),
                                 QString::asprintf("%.1f", phase.Age)});
        }
        lines << QString(kSeparatorWidth, QLatin1Char('-'));
    }
    return lines;
}

QStringList SeasonDayRows(const TKSeason& season, int32_t first, int32_t last)
{
    // Each year takes two comma columns so the header and name rows line up. For 2030 to 2031 the
    // header is "年,2030,,2031,," and each name row has a day, then ",,", per year.
    QString years = QStringLiteral("年,");
    for (int32_t year = first; year <= last; ++year)
        years += Number(year) + QStringLiteral(",,");
    QStringList lines{years};
    for (const LongitudeDay& day : kLongitudeDays) {
        QString row = QString::fromUtf16(day.Name) + QLatin1Char(',');
        for (int32_t year = first; year <= last; ++year)
            row += Number(season.OffsetToMonthDay(year, SeasonTime(season, year, day.Longitude)).Day) +
                   QStringLiteral(",,");
        lines << row;
    }
    return lines;
}

QStringList SeasonDayTimes(const TKSeason& season, int32_t first, int32_t last)
{
    QStringList lines;
    for (int32_t year = first; year <= last; ++year) {
        lines << Tabbed({QStringLiteral("年"), Number(year)});
        for (const LongitudeDay& day : kLongitudeDays) {
            // One shifted value gives both the day and the clock time, so both describe the same
            // moment.
            const double x = SeasonTime(season, year, day.Longitude);
            const TimeOfDay time = FractionToHMS(x);
            lines << Tabbed({QString::fromUtf16(day.Name), Number(season.OffsetToMonthDay(year, x).Day),
                             Number(time.Hours), Number(time.Minutes), Number(time.Seconds)});
        }
        // An empty line separates the years.
        lines << QString();
    }
    return lines;
}

QStringList ComputedListLines(const TKHol& hol, int32_t year)
{
    // Holidays come before museum days, each list in its stored order.
    QStringList lines{Number(year)};
    AddComputedDays(lines, hol.PublicDays);
    AddComputedDays(lines, hol.TobikanDays);
    return lines;
}

TimeOfDay FractionToHMS(double x)
{
    TimeOfDay time;
    // Only the fraction counts. For example, x = 10.75 gives f = 0.75 and Hours 18, leaving
    // nothing for minutes and seconds.
    double f = x - std::trunc(x);
    time.Hours = TruncToInt32(f * 24);
    // Each unit found is subtracted before the next is counted, so Minutes and Seconds come from
    // the remainder only.
    f -= time.Hours * kHour;
    time.Minutes = TruncToInt32(f * 1440);
    f -= time.Minutes * kMinute;
    time.Seconds = TruncToInt32(f * 86400);
    // Rest is what remains below a whole second, still in days.
    time.Rest = f - time.Seconds * kSecond;
    return time;
}

} // namespace fdb
