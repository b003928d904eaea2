#pragma once
// The four calendar pictures a document can show, each with its own layout.

#include <cstdint>

enum : int32_t { ktMonth = 0, ktYear = 1, ktWeek = 2, ktSchedule = 3 };

inline constexpr int kCalendarTypeCount = 4;

// A stored type no layout exists for acts as a month.
constexpr int32_t SafeCalendarType(int32_t type)
{
    return type >= ktMonth && type <= ktSchedule ? type : ktMonth;
}
