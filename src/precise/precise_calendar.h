#pragma once
// The precise calendar, and the choice of a document's calendar by its mode.
//
// The precise calendar gives each year the holidays of the law then in
// force (holiday_rules.txt) and the solar terms, seasonal days and moon
// phases of the real sky (ERFA); it covers the precise calendar's years
// (calc/calendar_mode.h). It fills the same records as the table calendar:
// PublicDays holds the holidays, then the substitute and citizens'
// holidays, then the solar terms, then the six seasonal days (the holidays'
// kinds are the table's, one-off days of imperial ceremonies taking 16 with
// 天皇誕生日: see holiday_rules.txt); TobikanDays the museum days by calc's
// own rule; a MoonTable the month's phases in time order, from the day
// before the 1st to the day after the last.

#include "calc/calendar.h"

#include <cstdint>

bool PreciseYearSupported(int32_t year);

// The precise calendar. Its MakeYear leaves both lists empty outside the
// years it covers, and is not Complete then nor when a search of the sky
// failed, whose record is then missing (it has not happened for any year
// covered; the tests hold every year to it). Its MonthPhases are the true
// instants, on their JST day and hour (Hour 0-23), Age the days since the
// new moon before, Error the degrees the instant found is off the exact
// phase angle; false, with no records, outside the years covered or when a
// search failed.
const TKCalendar& PreciseCalendar();

// The calendar of a mode: the one place that looks at the mode.
const TKCalendar& CalendarOf(TKCalendarMode mode);
