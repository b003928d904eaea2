#pragma once
// A user's entry added to a list in one call, as the entry dialog adds one.

#include "calc/khol.h"

#include <cstdint>

// The new slot, or -1 when the list is full.
inline int AddEntry(TKHDayList& list, const TKDayRule& rule, int32_t color, int32_t backColor, const kvar& text)
{
    TKHDay entry;
    entry.Kind = TKDayKind::dkUserEntry;
    entry.Text.SetText(text.AsText());
    entry.Rule = rule;
    entry.Color = color;
    entry.BackColor = backColor;
    return list.Add(entry);
}
