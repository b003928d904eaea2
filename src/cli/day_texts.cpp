#include "cli/day_texts.h"

#include "calc/dates.h"
#include "render/kcale.h"

std::vector<TKIcsEvent> YearDayTexts(TKCale& cale, int year)
{
    const int32_t savedYear = cale.Year;
    const int32_t savedMonth = cale.Month;
    std::vector<TKIcsEvent> events;
    cale.MakeYear(year);
    cale.Year = year;
    for (int month = 1; month <= 12; ++month) {
        cale.Month = month;
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
            cale.Hol.ClearDays(cale.Hol.DayMatches);
            cale.CollectDayTexts(day);
            for (const TKHDay& d : cale.Hol.DayMatches)
                events.push_back({QDate(year, month, day), d.Kind, QString::fromStdU16String(d.Text.Text())});
        }
    }
    cale.Hol.ClearDays(cale.Hol.DayMatches);
    cale.Year = savedYear;
    cale.Month = savedMonth;
    // The pictures need the computed lists of the engine's own year.
    if (savedYear != year && savedYear > 0)
        cale.MakeYear(savedYear);
    return events;
}
