#include "document/day_texts.h"

void CollectDayTexts(TKHol& hol, const TKDocument& document, int32_t year, int32_t month, int32_t day)
{
    if (document.DispPublicDay == 1)
        hol.FindDay(hol.PublicDays, month, kgHoliday, day);
    if (document.DispSeason24 == 1)
        hol.FindDay(hol.PublicDays, month, kgSolarTerm, day);
    if (document.DispSeasonETC == 1)
        hol.FindDay(hol.PublicDays, month, kgSeasonalDay, day);
    if (document.DispTobikan == 1)
        hol.FindDay(hol.TobikanDays, month, kgMuseumDay, day);
    if (document.DispPrivateDay == 1) {
        hol.MatchPrivateDays(document.PrivateDays, year, day, month);
        hol.MatchSubscribedDays(year, month, day);
    }
}
