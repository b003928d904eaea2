#pragma once
// Moon phases: the principal phases of a month, found by hourly sampling of
// series for the sun's and the moon's ecliptic longitudes. Times are
// modified Julian days; angles are degrees.

#include "calc/moon_quarter.h"

#include <array>
#include <cstdint>
#include <optional>

struct MoonPhase {
    std::optional<TKMoonQuarter> Quarter;  // none: an unused record
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;   // local hour 0-24 of the chosen sample
    double Age = 0;     // moon age in days at that hour
    double Error = 2.0; // degrees from the exact phase angle
};

// Room for every phase a month's sampled span can produce. The span (the
// day before the 1st to the end of the day after the last, at most 33 days
// and an hour, plus the hour or two a phase window reaches beyond it) is
// shorter than five quarter intervals (at least 35 days: a synodic month
// and a quarter), so it holds at most five phases. A quarter takes two
// records when the moon's or the sun's longitude passes 360 degrees inside
// its window; the moon passes 360 at a quarter only when the sun stands
// near 90 or 270 degrees and the sun passes 360 only near the March
// equinox, so one span holds at most one such quarter: six records.
constexpr int kMoonTableSize = 6;
using MoonTable = std::array<MoonPhase, kMoonTableSize>;

// Local clock time (nine hours ahead of UT) to UT.
double LocalToUt(double mjd, double hour, double minute, double second);
// Ecliptic longitudes in [0, 360).
double SunLongitude(double t);
double MoonLongitude(double t);
// Days since the most recent new moon.
double MoonAge(double t);

// Fills the records of a month; unused records have no Quarter.
void MonthPhases(int32_t year, int32_t month, MoonTable& records);

// MonthPhases, returning how many phase records the month's span produced.
// More than kMoonTableSize would mean the later ones were not kept; the
// span cannot produce that many for any year of the calendar.
int FindMonthPhases(int32_t year, int32_t month, MoonTable& records);

// The reference evaluation: every hourly sample with its moon age, exactly
// as the algorithm is stated. FindMonthPhases gives the same records while
// computing the moon age only for the chosen samples and skipping samples
// that cannot lie in a phase window; the tests hold the two together.
int MonthPhasesLiteral(int32_t year, int32_t month, MoonTable& records);
