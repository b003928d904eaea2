/*
 * Maps a day record's kind to a colour slot of the layout's DayText element, and gives each record
 * the text and background colours it is drawn in.
 */
#include "render/day_text_style.h"

namespace {

constexpr int kTermSlot = 0;
constexpr int kHolidaySlot = 1;
constexpr int kMuseumSlot = 2;
constexpr int kOldCalendarSlot = 3;

}  // namespace

int DayTextSlot(TKDayKind kind)
{
    if (IsHolidayKind(kind))
        return kHolidaySlot;
    if (kind == TKDayKind::dkMuseumDay)
        return kMuseumSlot;
    if (kind == TKDayKind::dkRokuyo || kind == TKDayKind::dkLunarDate)
        return kOldCalendarSlot;
    return kTermSlot;
}

TKTextStyle DayTextStyle(const TKHDay& day, const kclitems& layout)
{
    // These two kinds carry their own colours, so the layout is not read.
    if (day.Kind == TKDayKind::dkUserEntry || day.Kind == TKDayKind::dkSubscribedEvent)
        return {day.Color, day.BackColor};
    const int slot = DayTextSlot(day.Kind);
    return {layout.DayText().Color(slot), layout.DayText().BackColor(slot)};
}
