#pragma once
// The texts a day shows, in the order the pictures draw them: holiday,
// solar term, seasonal day, museum day, then the user's entries, each kind
// only while the document's switch for it is on.

#include "calc/khol.h"
#include "document/kdocument.h"

#include <cstdint>

// Appends the day's texts to hol.DayMatches. The store must hold the
// computed lists of year (TKHol::MakeYear).
void CollectDayTexts(TKHol& hol, const TKDocument& document, int32_t year, int32_t month, int32_t day);
