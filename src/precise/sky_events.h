#pragma once
// Instants of the sky found by the root search: the sun reaching an
// ecliptic longitude, and the principal phases of the moon. Instants are
// UTC modified Julian days; their calendar day is the day in JST.

#include "calc/moon_quarter.h"
#include "precise/root_search.h"
#include "precise/sky.h"

#include <array>
#include <cstdint>
#include <vector>

namespace precise {

struct JstTime {
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;
    int32_t Minute = 0; // truncated: 12:34:59 is 12:34
};
JstTime ToJst(double mjdUtc);

struct SkyEvent {
    RootStatus Status = RootStatus::NoBracket;
    double MjdUtc = 0;
    double Residual = 0; // degrees off the exact longitude or phase angle at MjdUtc

    bool Ok() const { return Status == RootStatus::Converged; }
    JstTime Jst() const { return ToJst(MjdUtc); }
};

// --- the sun ----------------------------------------------------------------

// Where in the year (JST) the sun reaches a longitude by the short series
// of the Astronomical Almanac (about 0.01 degrees): where a search starts.
double EstimatedSolarLongitudeInYear(int32_t year, double degrees);
// The instant the sun's apparent longitude reaches `degrees`, searched from
// an estimate; `track` supplies (and keeps) the sun's evaluations.
SkyEvent SolarLongitudeNear(double degrees, double mjdUtcEstimate, SunTrack& track);
// The instant in the year (JST) at which the apparent longitude reaches
// `degrees`. There is exactly one for the longitudes of the solar terms
// and seasonal days (none lies within a day of the new year).
SkyEvent SolarLongitudeInYear(int32_t year, double degrees);

constexpr int kSolarTermCount = 24;
// The longitude of a solar term in the order of the table mode's table:
// 0 小寒 285 degrees, 1 大寒 300, 2 立春 315, ..., 5 春分 0, ..., 23 冬至 270.
double SolarTermLongitude(int index);
constexpr int kSpringEquinoxTerm = 5;
constexpr int kStartOfSpringTerm = 2;
constexpr int kAutumnEquinoxTerm = 17;
// The longitudes of the seasonal days found by the sun.
constexpr double kNyubaiLongitude = 80;
constexpr double kHangeshoLongitude = 100;
constexpr double kDoyoLongitude = 117;

// What a year needs of the sun: its solar terms and three seasonal days.
struct YearSky {
    int32_t Year = 0;
    std::array<SkyEvent, kSolarTermCount> Terms{};
    SkyEvent Nyubai;   // 入梅, 80 degrees
    SkyEvent Hangesho; // 半夏生, 100 degrees
    SkyEvent Doyo;     // 土用, 117 degrees
    int SunEvaluations = 0;

    bool Complete() const;
};
YearSky ComputeYearSky(int32_t year);

// --- the moon ---------------------------------------------------------------

// Quarters of a lunation (TKMoonQuarter's order): the search takes them as
// 0 new moon ... 3 last quarter, quarter * 90 degrees of elongation.
// Lunations are numbered from the new moon of 6 January 2000.
constexpr int kQuarters = 4;

// The mean phase with the largest periodic terms (Meeus, Astronomical
// Algorithms, ch. 49): the estimate the search starts from, as TT.
double EstimatedPhaseTt(int64_t lunation, int quarter);
// The true instant: the sun's and the moon's longitudes differ by
// quarter * 90 degrees.
SkyEvent PhaseInstant(int64_t lunation, int quarter, SunOrbit& sun);

// The lunation whose estimated new moon lies nearest a UTC instant.
int64_t LunationNear(double mjdUtc);
// The new moon of a lunation searched on its own, with the sun's orbit
// anchored at its estimate: the same instant whoever asks and in whatever
// order, so that a table made at build time can stand in for it.
SkyEvent NewMoon(int64_t lunation);

struct MoonEvent {
    TKMoonQuarter Quarter = TKMoonQuarter::mqNew;
    SkyEvent Event;
    double Age = 0; // days since the new moon before (0 for a new moon)
};
// Every principal phase whose instant lies in [fromUtc, untilUtc), in time
// order. False when any search in the span failed; the phases found are
// listed all the same.
bool PhasesBetween(double fromUtc, double untilUtc, std::vector<MoonEvent>& events);

} // namespace precise
