#pragma once
// The weekday a week begins on: Monday, as the calendar has always drawn
// it, or Sunday, as most wall and desk calendars printed in Japan do.
// Which day that makes the first of a given week is the period's rule
// (TKPeriod), nobody else's.

#include <optional>
#include <string_view>

enum class TKWeekStart { wsMonday, wsSunday };
// A first start's, and that of a document that names none.
constexpr TKWeekStart kDefaultWeekStart = TKWeekStart::wsMonday;

// The names the document and the command line use: "monday", "sunday".
std::string_view WeekStartName(TKWeekStart start);
std::optional<TKWeekStart> WeekStartFromName(std::string_view name);
