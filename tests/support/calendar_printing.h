/*
 * Stream operators that let gtest print calendar types, day kinds, match lists and civil dates by
 * name or number; the lookups index fixed tables.
 */
#pragma once
// The calendar's kinds and dates in test messages and failures.

#include "calc/calendar_type.h"
#include "calc/dates.h"
#include "calc/day_kind.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, TKCalendarType type)
{
    // The index comes from TypeIndex, so this order must follow its numbering of the four types.
    static const char* const names[] = {"month", "year", "week", "schedule"};
    return os << names[TypeIndex(type)];
}

inline std::ostream& operator<<(std::ostream& os, TKDayKind kind)
{
    return os << "kind " << DayKindNumber(kind);
}

inline std::ostream& operator<<(std::ostream& os, TKMatchKind list)
{
    static const char* const names[] = {"public", "private", "museum", "schedule"};
    // The enum's own value is the index, so its values must run 0 to 3 in this order.
    return os << names[static_cast<int>(list)];
}

inline std::ostream& operator<<(std::ostream& os, const CivilDay& date)
{
    return os << date.Year << "-" << date.Month << "-" << date.Day;
}
