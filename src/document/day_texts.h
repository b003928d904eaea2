#pragma once
// The texts a day cell shows, in the order the pictures draw them: holiday,
// solar term, seasonal day, museum day, 六曜, the old calendar's date, then
// the user's entries of the cells, each kind only while the document's
// switch for it is on.

#include "calc/khol.h"
#include "document/kdocument.h"

#include <cstdint>
#include <vector>

namespace precise {
class LunarCalendar;
}

// The old calendar's lines of one month's days (kinds dkRokuyo and
// dkLunarDate), made once for the month, so that drawing a cell only looks
// them up. A month the old calendar does not hold (before 1900, after 2200)
// has none.
class TKMonthOldCalendar {
public:
    // calendar: the old calendar of a span holding the month, or null.
    TKMonthOldCalendar(const precise::LunarCalendar* calendar, int32_t year, int32_t month);

    int32_t Year() const { return year_; }
    int32_t Month() const { return month_; }
    // Appends the 六曜 line and the date line of a day, as far as the
    // document's switches ask for them and out holds fewer than kMaxDayLines.
    void Match(const TKDocument& document, int32_t day, TKDayMatches& out) const;

private:
    int32_t year_;
    int32_t month_;
    std::vector<TKHDay> rokuyo_;  // by day of month - 1
    std::vector<TKHDay> lunar_;
};

// The lines of a day of the month month holds (the document's PrivateDays
// of that month): days are the computed days of the year drawn (the store
// of the shown year, whose records are looked up by month and day); the old
// calendar's lines come from oldCalendar, none without it.
TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const TKMonthEntries& month, int32_t day,
                      const TKMonthOldCalendar* oldCalendar = nullptr);
// The same for one date, the month's entries found for it alone.
TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const CivilDay& date);
