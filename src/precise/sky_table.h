#pragma once
// The sky's instants for the calendar's years, computed when the program is
// built, by the code of sky_events.h itself (generate/make_sky_table.cpp):
// a year of the precise calendar then costs a look-up instead of some thirty
// evaluations of ERFA's series (about 2 ms, most of a whole `days` run).
// The tests hold every entry equal to the live computation.

#include "precise/sky_events.h"

#include <cstdint>
#include <optional>

namespace precise {

// A year either side of the precise calendar's (1900-2200): the months of
// the old calendar that hold its first and last days reach into them.
constexpr int32_t kTabledFirstYear = 1899;
constexpr int32_t kTabledLastYear = 2201;

// ComputeYearSky's result for a tabled year (SunEvaluations 0: nothing was
// evaluated); nothing outside them.
std::optional<YearSky> TabledYearSky(int32_t year);

// NewMoon's result for the lunations from the one before the first tabled
// day to the one after the last; nothing outside them.
std::optional<SkyEvent> TabledNewMoon(int64_t lunation);

// The year's sky from the table, or computed when it is not tabled.
YearSky YearSkyOf(int32_t year);
// The new moon from the table, or searched when it is not tabled.
SkyEvent NewMoonOf(int64_t lunation);

} // namespace precise
