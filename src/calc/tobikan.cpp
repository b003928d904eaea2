// Step of MakeYear: the museum's closing days, the first and third Monday
// of every month, moved to the Tuesday when the Monday is a holiday.
#include "calc/dates.h"
#include "calc/calendar.h"

void MakeTobikanDays(TKHol& days, int32_t year)
{
    days.TobikanDays.Clear();
    for (int32_t month = 1; month <= 12; ++month) {
        for (int32_t n : {1, 3}) {
            int32_t day = NthWeekday(year, month, 1, n);
            // Only the Monday is looked at: the Tuesday stays a closing day
            // even when it is a holiday itself.
            if (days.IsHoliday(month, day))
                ++day;
            days.Add(days.TobikanDays, TKDayKind::dkMuseumDay, {0, month, day, 0, 0, 0}, kvar(u"dor休館"));
        }
    }
}
