#pragma once
// The two calendars a document can show, behind one pair of functions.
//
// The table calendar (TKHol::MakeYear, MonthPhases) is the fixed holiday
// table and the linear solar-term formulas every year alike. The precise
// calendar gives each year the holidays of the law then in force
// (holiday_rules.txt) and the solar terms, seasonal days and moon phases of
// the real sky (ERFA); it covers kPreciseFirstYear to kPreciseLastYear.
//
// Both fill the same records: PublicDays holds the holidays, then the
// substitute and citizens' holidays, then the solar terms, then the six
// seasonal days (the holidays' kinds are the table's, one-off days of
// imperial ceremonies taking 16 with 天皇誕生日: see holiday_rules.txt); TobikanDays the museum days by calc's own
// rule; a MoonTable the month's phases in time order, from the day before the 1st to the day after the last.

#include "calc/khol.h"
#include "calc/kmoon.h"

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

constexpr int32_t kPreciseFirstYear = 1900;
constexpr int32_t kPreciseLastYear = 2200;
bool PreciseYearSupported(int32_t year);

// The years a mode's calendar is shown for: the window moves within them
// and the command-line tool accepts them. The table stays with the years
// its formulas were made for.
constexpr int32_t kTableFirstYear = 1980;
constexpr int32_t kTableLastYear = 2100;
struct TKYearRange {
    int32_t First;
    int32_t Last;
};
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

// Rebuilds PublicDays and TobikanDays for a year by the precise calendar,
// with the colours of hol.DayTextColors like MakeYear. Outside the years
// it covers both lists are left empty and the result is false; false also
// if a search of the sky failed, whose record is then missing (it has not
// happened for any year covered; the tests hold every year to it).
bool MakePreciseYear(TKHol& hol, int32_t year);

// The principal phases of a month by the precise calendar: the true
// instants, on their JST day and hour (Hour 0-23), Age the days since the
// new moon before, Error the degrees the instant found is off the exact
// phase angle. Unused records are MoonPhase{}. False, with no records,
// outside the years covered, or when a search failed.
bool PreciseMonthPhases(int32_t year, int32_t month, MoonTable& table);

// The calendar of a mode: MakeYear / MonthPhases for the table, the two
// above for the precise one. The only place that looks at the mode.
bool MakeCalendarYear(TKHol& hol, TKCalendarMode mode, int32_t year);
bool CalendarMonthPhases(TKCalendarMode mode, int32_t year, int32_t month, MoonTable& table);
