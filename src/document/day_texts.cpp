#include "document/day_texts.h"

TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const TKMonthEntries& month, int32_t day)
{
    TKDayMatches lines;
    const auto add = [&](const TKHDayList& list, TKDayCategory category) {
        if (const std::optional<TKDayMatch> found = TKHol::FindDay(list, month.Month(), category, day))
            lines.push_back(*found);
    };
    if (document.DispPublicDay == 1)
        add(days.PublicDays, TKDayCategory::dcHoliday);
    if (document.DispSeason24 == 1)
        add(days.PublicDays, TKDayCategory::dcSolarTerm);
    if (document.DispSeasonETC == 1)
        add(days.PublicDays, TKDayCategory::dcSeasonalDay);
    if (document.DispTobikan == 1)
        add(days.TobikanDays, TKDayCategory::dcMuseumDay);
    if (document.DispPrivateDay == 1)
        month.Match(day, 0, lines);
    return lines;
}

TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const CivilDay& date)
{
    return DayTexts(days, document, TKMonthEntries(document.PrivateDays, TKMatchKind::mkPrivate, date.Year, date.Month),
                    date.Day);
}
