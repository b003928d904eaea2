// Step of MakeYear: the museum's closing days, the first and third Monday
// of every month, moved to the Tuesday when the Monday is a holiday.
#include "calc/dates.h"
#include "calc/khol.h"

void TKHol::MakeTobikanDays(int32_t year, const TKDayTextColors& colors)
{
    ClearDays(TobikanDays);
    for (int32_t month = 1; month <= 12; ++month) {
        for (int32_t n : {1, 3}) {
            int32_t day = NthWeekday(year, month, 1, n);
            // Only the Monday is looked at: the Tuesday stays a closing day
            // even when it is a holiday itself.
            if (!FindDay(PublicDays, month, kgHoliday, day).empty())
                ++day;
            AddDay(TobikanDays, kdMuseumDay, 0, month, day, 0, 0, 0, colors.Color[2], colors.BackColor[2],
                   kvar(u"dor休館"));
        }
    }
}
