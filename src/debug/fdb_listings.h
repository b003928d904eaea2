#pragma once
// What the debug window lists, as lines of text: intermediate results of the
// day computations (moon phases, three seasonal days found by the sun's
// longitude, the computed lists of a year). Numbers are decimal without
// leading zeros; fields are separated by tabs unless a listing says
// otherwise.

#include "calc/khol.h"
#include "calc/kseason.h"

#include <QStringList>

#include <cstdint>

namespace fdb {

// The year and the ranges of years the window's buttons list.
constexpr int32_t kMoonYear = 2015;
constexpr int32_t kSeasonRowsFirst = 2030;
constexpr int32_t kSeasonRowsLast = 2099;
constexpr int32_t kSeasonTimesFirst = 2014;
constexpr int32_t kSeasonTimesLast = 2016;

// The moon phases of each month of a year: one line per phase record
// (month, quarter 1 to 4, Day, Hour, Age with one decimal), then 40 "-".
QStringList MoonPhaseLines(int32_t year);

// The days of month of 入梅, 半夏生 and 土用 for a range of years, as four
// comma-separated rows: "年," then each year and ",,", then each name's row.
QStringList SeasonDayRows(const TKSeason& season, int32_t first, int32_t last);

// For each year: "年" and the year; each of 入梅, 半夏生, 土用 with its day of
// month and the hours, minutes and seconds of its time; an empty line.
QStringList SeasonDayTimes(const TKSeason& season, int32_t first, int32_t last);

// The year, then Text, Month and Day of each record of Kind 1 to 19 in
// PublicDays (the holidays), then in TobikanDays (the museum days).
QStringList ComputedListLines(const TKHol& hol, int32_t year);

struct TimeOfDay {
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    double Rest = 0; // what is left below a second, in days
};
// Hours, minutes and seconds of the fractional part of a day count.
TimeOfDay FractionToHMS(double x);

} // namespace fdb
