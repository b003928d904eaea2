#pragma once
// The one rule from a day record's kind and a layout to the colours its
// text line is drawn in. The pictures draw by it and the settings dialog's
// grid shows what it gives.

#include "calc/khol.h"
#include "document/kclitem.h"

#include <cstdint>

struct TKTextStyle {
    int32_t Color = 0;      // the text
    int32_t BackColor = 0;  // the line's background
    bool operator==(const TKTextStyle&) const = default;
};

// The colour slot of the layout's DayText element that a computed kind's
// lines take: 1 the holidays, 2 the museum days, 3 the old calendar's (六曜
// and 旧暦: the element has four slots, and the last free one holds both, as
// they are one calendar's), 0 the solar terms, the seasonal days and any
// other kind. The user's entries have their own.
int DayTextSlot(TKDayKind kind);
// A user entry's own colours, a subscribed event its calendar's; every
// other kind its DayText slot's.
TKTextStyle DayTextStyle(const TKHDay& day, const kclitems& layout);
