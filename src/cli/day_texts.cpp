/*
 * Walks every date of a year in month and day order, has CollectDayTexts fill the store's
 * DayMatches for that date, and turns each match into an event with that date, the match's kind
 * and its text.
 */
#include "cli/day_texts.h"

#include "calc/dates.h"
#include "calc/khol.h"
#include "document/day_texts.h"
#include "document/kdocument.h"

std::vector<TKIcsEvent> YearDayTexts(TKHol& hol, const TKDocument& document, int year)
{
    std::vector<TKIcsEvent> events;
    hol.MakeYear(year);
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
            // Emptied before each date, so a date gets only its own matches; the call after the
            // loop leaves the list empty for the caller.
            hol.ClearDays(hol.DayMatches);
            CollectDayTexts(hol, document, year, month, day);
            for (const TKHDay& d : hol.DayMatches)
                events.push_back({QDate(year, month, day), d.Kind, QString::fromStdU16String(d.Text.Text())});
        }
    }
    hol.ClearDays(hol.DayMatches);
    return events;
}
