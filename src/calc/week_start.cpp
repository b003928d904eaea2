/*
 * Converts week starts to their names and back; WeekStartName prints any value but wsSunday as
 * "monday", and an unknown name gives nullopt.
 */
#include "calc/week_start.h"

std::string_view WeekStartName(TKWeekStart start)
{
    return start == TKWeekStart::wsSunday ? "sunday" : "monday";
}

std::optional<TKWeekStart> WeekStartFromName(std::string_view name)
{
    if (name == "monday")
        return TKWeekStart::wsMonday;
    if (name == "sunday")
        return TKWeekStart::wsSunday;
    return std::nullopt;
}
