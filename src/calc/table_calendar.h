#pragma once
// The steps of the table calendar's year after its holidays
// (season_days.cpp): the solar terms from their linear formulas, and the
// six seasonal days.

#include "calc/khol.h"

#include <cstdint>

void AddSolarTerms(TKHol& days, int32_t year);
void AddSeasonDays(TKHol& days, int32_t year);
