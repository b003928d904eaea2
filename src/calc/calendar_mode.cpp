/*
 * Maps each calendar mode to its document name and back; a name must match exactly, or no mode
 * results.
 */
#include "calc/calendar_mode.h"

std::string_view CalendarModeName(TKCalendarMode mode)
{
    return mode == TKCalendarMode::cmPrecise ? "precise" : "table";
}

std::optional<TKCalendarMode> CalendarModeFromName(std::string_view name)
{
    if (name == "table")
        return TKCalendarMode::cmTable;
    if (name == "precise")
        return TKCalendarMode::cmPrecise;
    return std::nullopt;
}
