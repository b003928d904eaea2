#include "calc/kmoon.h"

#include "calc/dates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kRad = 0.017453292519943295;
constexpr double kSynodicMonth = 29.552282913855095;

struct Term {
    double Amplitude;
    double Rate;
    double Phase;
};

// Periodic terms of the sun's longitude (sines of Julian years), in the
// order they are added.
constexpr Term kSunTerms[] = {
    {0.02, 719.981, 355.05},  {0.0048, 19.341, 234.95}, {0.002, 329.64, 247.1},  {0.0018, 4452.67, 297.8},
    {0.0018, 0.2, 251.3},     {0.0015, 450.37, 343.2},  {0.0013, 225.18, 81.4},  {0.0008, 659.29, 132.5},
    {0.0007, 90.38, 153.3},   {0.0007, 30.35, 206.8},   {0.0006, 337.18, 29.8},  {0.0005, 1.5, 207.4},
    {0.0005, 22.81, 291.2},   {0.0004, 315.56, 234.9},  {0.0004, 299.3, 157.3},  {0.0004, 720.02, 21.1},
    {0.0003, 1079.97, 352.5}, {0.0003, 44.43, 329.7},
};

// Periodic terms of the moon's longitude (cosines of Julian centuries), in
// the order they are added.
constexpr Term kMoonTerms[] = {
    {6.2888, 477198.868, 44.963}, {1.274, 413335.35, 10.74}, {0.6583, 890534.22, 145.7},
    {0.2136, 954397.74, 179.93},  {0.1851, 35999.05, 87.53}, {0.1144, 966404, 276.5},
    {0.0588, 63863.5, 124.2},     {0.0571, 377336.3, 13.2},  {0.0533, 1367733.1, 280.7},
    {0.0458, 854535.2, 148.2},    {0.0409, 441199.8, 47.4},  {0.0347, 445267.1, 27.9},
    {0.0304, 513197.9, 222.5},    {0.0154, 75870, 41},       {0.0125, 1443603, 52},
    {0.011, 489205, 142},         {0.0107, 1303870, 246},    {0.01, 1431597, 315},
    {0.0085, 826671, 111},        {0.0079, 449334, 188},     {0.0068, 926533, 323},
    {0.0052, 31932, 107},         {0.005, 481266, 205},      {0.004, 1331734, 283},
    {0.004, 1844932, 56},         {0.004, 133, 29},          {0.0038, 1781068, 21},
    {0.0037, 541062, 259},        {0.0028, 1934, 145},       {0.0027, 918399, 182},
    {0.0026, 1379739, 17},        {0.0024, 99863, 122},      {0.0023, 922466, 163},
    {0.0022, 818536, 151},        {0.0021, 990397, 357},     {0.0021, 71998, 85},
    {0.0021, 341337, 16},         {0.0018, 401329, 274},     {0.0016, 1856938, 152},
    {0.0012, 1267871, 249},       {0.0011, 1920802, 186},    {0.0009, 858602, 129},
    {0.0008, 1403732, 98},        {0.0007, 790672, 114},     {0.0007, 405201, 50},
    {0.0007, 485333, 186},        {0.0007, 27864, 127},      {0.0006, 111869, 38},
    {0.0006, 2258267, 156},       {0.0005, 1908795, 90},     {0.0005, 1745069, 24},
    {0.0005, 509131, 242},        {0.0004, 39871, 223},      {0.0004, 12006, 187},
};
static_assert(std::size(kSunTerms) == 18 && std::size(kMoonTerms) == 54);

// Days from J2000.0 on the dynamical time scale: 64 seconds at the epoch
// plus one second a year.
double DaysFromEpoch(double t)
{
    const double deltaT = ((t - 51544.5) * 0.002737907006988508 + 64) * 1.1574074074074073e-05;
    return t - 51544.5 + deltaT;
}

double Reduce360(double degrees)
{
    double r = std::fmod(degrees, 360);
    if (r < 0)
        r += 360;
    return r;
}

// Walks a toward the new moon where the longitudes meet.
double ConvergeOnNewMoon(double a)
{
    for (int i = 0; i < 19; ++i) {
        const double d = MoonLongitude(a) - SunLongitude(a);
        if (d >= -0.0001 && d <= 0.0001)
            break;
        a = a - d / 12.1818;
    }
    return a;
}

// --- the month's span -----------------------------------------------------

struct SpanDate {
    double Mjd;
    int32_t Year;
    int32_t Month;
    int32_t Day;
};

constexpr int kHoursPerDate = 25;  // 0 ... 24, hour 24 repeating the next midnight
constexpr int kMaxSpanDates = 33;

int32_t SaturateYear(int64_t year)
{
    return static_cast<int32_t>(std::clamp<int64_t>(year, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

SpanDate MakeSpanDate(int64_t year, int month, int64_t day)
{
    return {DateToMjd(static_cast<double>(year), month, static_cast<double>(day)), SaturateYear(year), month,
            static_cast<int32_t>(day)};
}

// The day before the 1st, every day of the month, the day after the last.
// Years are wide so that the neighbours of the extreme years exist.
int SpanDates(int32_t year, int32_t month, std::array<SpanDate, kMaxSpanDates>& dates)
{
    const int64_t y = year;
    const int64_t length = DaysInMonth(y, month);
    int n = 0;
    if (month == 1)
        dates[n++] = MakeSpanDate(y - 1, 12, 31);
    else
        dates[n++] = MakeSpanDate(y, month - 1, DaysInMonth(y, month - 1));
    for (int64_t day = 1; day <= length; ++day)
        dates[n++] = MakeSpanDate(y, month, day);
    if (month == 12)
        dates[n++] = MakeSpanDate(y + 1, 1, 1);
    else
        dates[n++] = MakeSpanDate(y, month + 1, 1);
    return n;
}

// --- phase windows --------------------------------------------------------

struct WindowHit {
    int Window = -1;  // 0 new moon, 1 the 90-degree quarter, 2 full moon, 3 the 270-degree quarter; -1 none
    TKMoonQuarter Quarter = TKMoonQuarter::mqNew;
    double Error = 0;
};

WindowHit Classify(double moon, double sun)
{
    using enum TKMoonQuarter;
    const double e = std::fabs(moon - sun);
    if (e > 359 || e < 1)
        return {0, mqNew, e < 1 ? e : 360 - e};
    if (e > 89 && e < 91)
        return {1, moon > sun ? mqFirstQuarter : mqLastQuarter, std::fabs(90 - e)};
    if (e > 179 && e < 181)
        return {2, mqFull, std::fabs(180 - e)};
    if (e > 269 && e < 271)
        return {3, moon >= sun ? mqLastQuarter : mqFirstQuarter, std::fabs(270 - e)};
    return {};
}

// The record bookkeeping both evaluations share: which record a window
// sample belongs to, and whether it improves that record.
class PhaseRecorder {
public:
    explicit PhaseRecorder(MoonTable& records) : records_(records)
    {
        records_.fill(MoonPhase{});
    }

    // The record index the sample improves, or -1.
    int Offer(const WindowHit& hit, const SpanDate& date, int hour)
    {
        if (count_ == 0)
            count_ = 1;
        else if (hit.Window != previous_)
            ++count_;
        previous_ = hit.Window;
        const int l = count_ - 1;
        if (l >= kMoonTableSize)
            return -1;
        MoonPhase& r = records_[l];
        r.Quarter = hit.Quarter;
        // Strictly smaller: ties keep the earlier sample.
        if (!(hit.Error < r.Error))
            return -1;
        r.Error = hit.Error;
        r.Year = date.Year;
        r.Month = date.Month;
        r.Day = date.Day;
        r.Hour = hour;
        return l;
    }

    int Count() const { return count_; }

private:
    MoonTable& records_;
    int count_ = 0;  // windows seen; the current record is count_ - 1
    int previous_ = -1;
};

// Within this many days of the epoch (200000 years) the elongation changes
// by less than kMaxElongationRate degrees a day: the lunar series moves at
// most 13.18 + 2.27 degrees a day (mean motion plus its periodic terms) and
// its square term adds under 0.001; the solar series moves at most
// 0.99 + 0.03 and its growing amplitude adds under 0.2. Farther out those
// growing terms dominate and every sample is evaluated.
constexpr double kSkipSpan = 200000 * 365.25;
constexpr double kMaxElongationRate = 20;
// Rounding in the series is far below this.
constexpr double kSkipMargin = 0.1;

// Degrees from an elongation outside every window to the nearest window.
// The windows lie symmetrically about 180, so the jump of |Lm - Ls| from e
// to 360 - e when a longitude passes 360 does not change this distance,
// and it shrinks no faster than the elongation moves.
double DistanceToWindow(double e)
{
    static constexpr double kEdges[] = {1, 89, 91, 179, 181, 269, 271, 359};
    double distance = std::numeric_limits<double>::infinity();
    for (double edge : kEdges)
        distance = std::min(distance, std::fabs(e - edge));
    return distance;
}

// How many of the following hourly samples are certainly outside every
// window (consecutive samples are at most an hour apart).
int64_t SamplesToSkip(double t, double moon, double sun)
{
    if (!(std::fabs(t - 51544.5) <= kSkipSpan))
        return 0;
    const double e = std::fabs(moon - sun);
    const double hours = std::floor((DistanceToWindow(e) - kSkipMargin) * 24 / kMaxElongationRate);
    return hours >= 1 ? static_cast<int64_t>(std::min(hours, 1e6)) : 0;
}

}  // namespace

double LocalToUt(double mjd, double hour, double minute, double second)
{
    return mjd - 0.375 + hour / 24 + minute / 1440 + second / 86400;
}

double SunLongitude(double t)
{
    const double y = DaysFromEpoch(t) * 0.0027378507871321013;
    double s = 280.4603 + 360.00769 * y;
    s += (1.9146 - 0.00005 * y) * std::sin((359.991 * y + 357.538) * kRad);
    for (const Term& term : kSunTerms)
        s += term.Amplitude * std::sin((term.Rate * y + term.Phase) * kRad);
    return Reduce360(s);
}

double MoonLongitude(double t)
{
    const double T = DaysFromEpoch(t) * 2.7378507871321012e-05;
    double s = 218.3166 + 481267.8811 * T - 0.0015 * (T * T);
    for (const Term& term : kMoonTerms)
        s += term.Amplitude * std::cos((term.Rate * T + term.Phase) * kRad);
    return Reduce360(s);
}

double MoonAge(double t)
{
    double a = ConvergeOnNewMoon(t);
    const double age = t - a;
    if (age < 0 || age > kSynodicMonth) {
        // Found the next new moon, or one too far back: step a month and
        // converge again.
        if (age > kSynodicMonth)
            a = a + kSynodicMonth;
        if (age < 0) {
            a = a - kSynodicMonth;
            if (age < -kSynodicMonth)
                a = a - kSynodicMonth;
        }
        a = ConvergeOnNewMoon(a);
    }
    return t - a;
}

int MonthPhasesLiteral(int32_t year, int32_t month, MoonTable& records)
{
    PhaseRecorder recorder(records);
    if (month < 1 || month > 12)
        return 0;
    std::array<SpanDate, kMaxSpanDates> dates;
    const int n = SpanDates(year, month, dates);
    for (int i = 0; i < n; ++i) {
        for (int h = 0; h < kHoursPerDate; ++h) {
            const double t = LocalToUt(dates[i].Mjd, h, 0, 0);
            const double age = MoonAge(t);
            const double moon = MoonLongitude(t);
            const double sun = SunLongitude(t);
            const WindowHit hit = Classify(moon, sun);
            if (hit.Window < 0)
                continue;
            const int improved = recorder.Offer(hit, dates[i], h);
            if (improved >= 0)
                records[improved].Age = age;
        }
    }
    return recorder.Count();
}

int FindMonthPhases(int32_t year, int32_t month, MoonTable& records)
{
    PhaseRecorder recorder(records);
    if (month < 1 || month > 12)
        return 0;
    std::array<SpanDate, kMaxSpanDates> dates;
    const int n = SpanDates(year, month, dates);

    // The moon age is wanted only at each record's final sample.
    std::array<double, kMoonTableSize> chosenTime{};
    std::array<bool, kMoonTableSize> chosen{};

    const int64_t samples = static_cast<int64_t>(n) * kHoursPerDate;
    for (int64_t k = 0; k < samples;) {
        const SpanDate& date = dates[k / kHoursPerDate];
        const int h = static_cast<int>(k % kHoursPerDate);
        const double t = LocalToUt(date.Mjd, h, 0, 0);
        const double moon = MoonLongitude(t);
        const double sun = SunLongitude(t);
        const WindowHit hit = Classify(moon, sun);
        if (hit.Window < 0) {
            k += 1 + SamplesToSkip(t, moon, sun);
            continue;
        }
        const int improved = recorder.Offer(hit, date, h);
        if (improved >= 0) {
            chosenTime[improved] = t;
            chosen[improved] = true;
        }
        ++k;
    }
    for (int i = 0; i < kMoonTableSize; ++i) {
        if (chosen[i])
            records[i].Age = MoonAge(chosenTime[i]);
    }
    return recorder.Count();
}

void MonthPhases(int32_t year, int32_t month, MoonTable& records)
{
    FindMonthPhases(year, month, records);
}
