#pragma once
// Every text the day cells of a year show, in the order a cell lists them.

#include "cli/ics.h"

#include <vector>

class TKDocument;
class TKHol;

// Rebuilds the store's computed lists for year and gathers each day's texts
// exactly as a month cell does (holiday, solar term, seasonal day, museum
// day, the user's entries with Row 0, each behind the document's display
// switch).
std::vector<TKIcsEvent> YearDayTexts(TKHol& hol, const TKDocument& document, int year);
