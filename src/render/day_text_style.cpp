#include "render/day_text_style.h"

namespace {

constexpr int kTermSlot = 0;
constexpr int kHolidaySlot = 1;
constexpr int kMuseumSlot = 2;

}  // namespace

int DayTextSlot(TKDayKind kind)
{
    if (IsHolidayKind(kind))
        return kHolidaySlot;
    if (kind == TKDayKind::dkMuseumDay)
        return kMuseumSlot;
    return kTermSlot;
}

TKTextStyle DayTextStyle(const TKHDay& day, const kclitems& layout)
{
    if (day.Kind == TKDayKind::dkUserEntry)
        return {day.Color, day.BackColor};
    const int slot = DayTextSlot(day.Kind);
    return {layout.DayText().Color(slot), layout.DayText().BackColor(slot)};
}
