#pragma once
// The texts a day cell shows, in the order the pictures draw them: holiday,
// solar term, seasonal day, museum day, then the user's entries of the
// cells, each kind only while the document's switch for it is on.

#include "calc/khol.h"
#include "document/kdocument.h"

#include <cstdint>

// The lines of a day of the month month holds (the document's PrivateDays
// of that month): days are the computed days of the year drawn (the store
// of the shown year, whose records are looked up by month and day).
TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const TKMonthEntries& month, int32_t day);
// The same for one date, the month's entries found for it alone.
TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const CivilDay& date);
