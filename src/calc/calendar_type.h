#pragma once
// The four calendar pictures a document can show, each with its own layout.

#include <array>
#include <cstdint>

enum class TKCalendarType : int32_t { ktMonth, ktYear, ktWeek, ktSchedule };

inline constexpr int kCalendarTypeCount = 4;
inline constexpr std::array<TKCalendarType, kCalendarTypeCount> kCalendarTypes = {
    TKCalendarType::ktMonth, TKCalendarType::ktYear, TKCalendarType::ktWeek, TKCalendarType::ktSchedule};

// The position of a type among the four (a document's layouts are kept in this order).
constexpr int TypeIndex(TKCalendarType type)
{
    return static_cast<int>(type);
}
