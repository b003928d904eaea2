/*
 * Computes the sun's longitude, the day it reaches a given longitude, and the 24 solar-term days.
 * DayNumber turns a calendar date into a day count, and TermTime uses it to anchor the start of
 * the year relative to 1 January 2000. TermTime then steps ApparentLongitude, which is
 * LongitudeSeries plus two small corrections, one day at a time and interpolates the crossing.
 * OffsetToMonthDay converts the resulting offset into a month and a day. SolarTermDays does not
 * use the series; it applies each term's own linear formula.
 */
#include "calc/kseason.h"

#include "base/numbers.h"
#include "calc/dates.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kRad = 0.017453292519943295;
constexpr double kPerCentury = 2.7378507871321012e-05;  // 1 / 36525

struct TermRow {
    const char16_t* Name;
    double D;  // day of month in 1900
    double A;  // yearly drift
};

// Rows run two per month from January; TermMonth depends on this order.
constexpr TermRow kTerms[TKSeason::kTermCount] = {
    {u"小寒", 6.3811, 0.242778},  {u"大寒", 21.1046, 0.242765}, {u"立春", 4.8693, 0.242713},
    {u"雨水", 19.7062, 0.242627}, {u"啓蟄", 6.3968, 0.242512},  {u"春分", 21.4471, 0.242377},
    {u"清明", 5.628, 0.242231},   {u"穀雨", 20.9375, 0.242083}, {u"立夏", 6.3771, 0.241945},
    {u"小満", 21.93, 0.241825},   {u"芒種", 6.5733, 0.241731},  {u"夏至", 22.2747, 0.241669},
    {u"小暑", 8.0091, 0.241642},  {u"大暑", 23.7317, 0.241654}, {u"立秋", 8.4102, 0.241703},
    {u"処暑", 24.0125, 0.241786}, {u"白露", 8.5186, 0.241898},  {u"秋分", 23.8896, 0.242032},
    {u"寒露", 9.1414, 0.242179},  {u"霜降", 24.2487, 0.242328}, {u"立冬", 8.2396, 0.242469},
    {u"小雪", 23.1189, 0.242592}, {u"大雪", 7.9152, 0.242689},  {u"冬至", 22.6587, 0.242752},
};

struct SeriesRow {
    double A, B, P;
};

// Each row adds A times cos(B·T + P). Rows 0 and 1 have B = P = 0, so they contribute the mean
// motion 36000.7695·T (row 0 is scaled by T) and the constant 280.4659.
constexpr SeriesRow kSolar[18] = {
    {36000.7695, 0, 0}, {280.4659, 0, 0},    {1.9147, 35999.05, 267.52}, {0.02, 71998.1, 265.1},
    {-0.0048, 35999, 268}, {0.002, 32964, 158}, {0.0018, 19, 159},        {0.0018, 445267, 208},
    {0.0015, 45038, 254},  {0.0013, 22519, 352}, {0.0007, 65929, 45},     {0.0007, 3035, 110},
    {0.0007, 9038, 64},    {0.0006, 33718, 316}, {0.0005, 155, 118},      {0.0005, 2281, 221},
    {0.0004, 29930, 48},   {0.0004, 31557, 161},
};

bool DivisibleBy(double year, double n)
{
    // Years are doubles, so divisibility is tested with fmod rather than the integer %.
    return std::fmod(year, n) == 0;
}

// The day-number rule: Julian leap years up to 1582, Gregorian after.
bool ReformLeapYear(double year)
{
    if (!DivisibleBy(year, 4))
        return false;
    if (year > 1582 && DivisibleBy(year, 100) && !DivisibleBy(year, 400))
        return false;
    return true;
}


// A longitude search that does not cross its target within this many days
// is given up; real years take 20 to 27.
constexpr int kMaxTermSteps = 1000;

}  // namespace

const char16_t* TKSeason::TermName(int index)
{
    return index >= 0 && index < kTermCount ? kTerms[index].Name : u"";
}

double TKSeason::DayNumber(double year, int32_t month, double day) const
{
    // The month loop stops at 12, so a month above 12 counts only a full year of months.
    double n = 1721422 + std::floor((year - 1) * 365.25 + 0.1);
    for (int m = 1; m < month && m <= 12; ++m)
        n += MonthLength(m, ReformLeapYear(year));
    n += day;
    if (n >= 2299160)
        n -= 10;
    if (year - 1 >= 1600) {
        n -= std::floor((year - 1 - 1600 + 0.1) * 0.01);
        n += std::floor((year - 1 - 1600 + 0.1) * 0.0025);
    }
    return n;
}

double TKSeason::LongitudeSeries(double t) const
{
    const double T = t * kPerCentury;
    double s = 0;
    for (int i = 17; i >= 0; --i) {
        const SeriesRow& r = kSolar[i];
        const double amplitude = i == 0 || i == 4 ? r.A * T : r.A;  // rows 0 and 4 grow with time
        s += amplitude * std::cos((r.B * T + r.P) * kRad);
    }
    // Multiplying by 0.00277… divides by 360, so this reduces s into [0, 360).
    return s - std::floor(s * 0.002777777777777778) * 360;
}

double TKSeason::ApparentLongitude(double t) const
{
    const double T = t * kPerCentury;
    double lambda = LongitudeSeries(t) + 0.0048 * std::cos((1934 * T + 145) * kRad) - 0.0057;
    // Without this guard, an infinite lambda would never leave the loops below.
    if (!std::isfinite(lambda))
        return lambda;
    while (lambda < 0)
        lambda += 360;
    while (lambda >= 360)
        lambda -= 360;
    return lambda;
}

double TKSeason::TermTime(int32_t year, double longitude) const
{
    const double x = longitude;
    // base is day 0 (the day before 1 January) of the year, counted from 1 January 2000. Day
    // offset d is then measured from base.
    const double base = DayNumber(year, 1, 0) - DayNumber(2000, 1, 1);
    double l0 = ApparentLongitude(base);
    // A target below the longitude at the year's start is only reached after the longitude wraps
    // past 360.
    const double off = x >= l0 ? 0 : -360;
    // A first estimate that falls short of the crossing.
    double d = std::floor((x - l0 - off) * 0.9);
    for (int step = 0; step < kMaxTermSteps; ++step) {
        const double l = ApparentLongitude(d + base);
        // When the longitude wraps, the previous value is moved below zero (off is -360). This
        // lets a target near 0 still test as crossed between the two samples.
        if (l < l0)  // wrapped past 360
            l0 = l0 + off;
        if (l >= x && l0 < x) {
            const double slope = l - l0;
            // slope is the degrees moved in one day, so this is linear interpolation followed by
            // one secant correction.
            d = d + (x - l) / slope;
            d = d + (x - ApparentLongitude(d + base)) / slope;
            return d;
        }
        l0 = l;
        d = d + 1;
    }
    // If no crossing is found, the last day stepped to is returned without refinement.
    return d;
}

TKMonthDay TKSeason::OffsetToMonthDay(int32_t year, double offset) const
{
    double r = offset;
    int index = 0;
    while (index < 12) {
        // The month-and-day rule is the Gregorian one for every year.
        const int length = MonthLength(index + 1, IsLeapYear(year));
        if (length > r)
            break;
        r -= length;
        ++index;
    }
    // For example, an offset of 79.3 in a common year leaves 20.3 after January and February,
    // giving March, day trunc(21.3) = 21.
    return {index + 1, TruncToInt32(r + 1)};
}

std::array<int32_t, TKSeason::kTermCount> TKSeason::SolarTermDays(int32_t year) const
{
    std::array<int32_t, kTermCount> days{};
    for (int i = 0; i < kTermCount; ++i) {
        // January and February rows count from the previous year.
        const double y = static_cast<double>(year) - (i < 4 ? 1 : 0);
        const double n = y - 1900;
        // For example, in 2000, 小寒 uses 1999: n = 99, and 99 · 0.242778 + 6.3811 − trunc(24.75) =
        // 6.416, so the day is 6.
        days[i] = TruncToInt32(n * kTerms[i].A + kTerms[i].D - std::trunc(n * 0.25));
    }
    return days;
}
