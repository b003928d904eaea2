#pragma once
// The two calendars a document can show its days by, and the years each
// covers. The table calendar is the fixed holiday table and the linear
// solar-term formulas, every year alike; the precise one gives each year the
// holidays of its law and the sun and moon of the real sky (precise/).

#include <cstdint>
#include <optional>
#include <string_view>

enum class TKCalendarMode { cmTable, cmPrecise };
// The calendar of a first start, of a document that names none and of the
// command-line tool without one: the precise calendar, whose holidays are
// those of the law in force (the table's are right for 2016-2018 only).
constexpr TKCalendarMode kDefaultCalendarMode = TKCalendarMode::cmPrecise;

// The names the document and the command line use: "table", "precise".
std::string_view CalendarModeName(TKCalendarMode mode);
std::optional<TKCalendarMode> CalendarModeFromName(std::string_view name);

struct TKYearRange {
    int32_t First;
    int32_t Last;
    constexpr bool Contains(int64_t year) const { return year >= First && year <= Last; }
};

// The years a mode's calendar is shown for: the window moves within them
// and the command-line tool accepts them. The table stays with the years
// its formulas were made for.
constexpr int32_t kTableFirstYear = 1980;
constexpr int32_t kTableLastYear = 2100;
constexpr int32_t kPreciseFirstYear = 1900;
constexpr int32_t kPreciseLastYear = 2200;
constexpr TKYearRange CalendarYears(TKCalendarMode mode)
{
    return mode == TKCalendarMode::cmPrecise ? TKYearRange{kPreciseFirstYear, kPreciseLastYear}
                                             : TKYearRange{kTableFirstYear, kTableLastYear};
}

// The years a mode's moon phases are computed for: the table's moon series
// (MonthPhases) hold for any year of the calendar, the precise phases for
// the precise calendar's years.
constexpr int32_t kTableMoonFirstYear = 1;
constexpr int32_t kTableMoonLastYear = 9999;
constexpr TKYearRange CalendarMoonYears(TKCalendarMode mode)
{
    return mode == TKCalendarMode::cmPrecise ? CalendarYears(mode)
                                             : TKYearRange{kTableMoonFirstYear, kTableMoonLastYear};
}
