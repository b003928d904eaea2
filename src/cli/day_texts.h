#pragma once
// Every text the day cells of a year show, in the order a cell lists them.

#include "cli/ics.h"

#include <vector>

class TKCale;

// Rebuilds the engine's computed lists for year and gathers each day's
// texts exactly as a month cell does (holiday, solar term, seasonal day,
// museum day, the user's entries with Row 0, each behind its display
// switch). The engine's period is left as it was.
std::vector<TKIcsEvent> YearDayTexts(TKCale& cale, int year);
