#pragma once
// One interface over the calendars a document shows its days by (its
// calendar mode): the computed days of a year and the moon phases of a
// month. The table calendar is here; the precise one, and the choice by
// mode, are in precise/precise_calendar.h.

#include "calc/calendar_mode.h"
#include "calc/khol.h"
#include "calc/kmoon.h"

#include <cstdint>

class TKCalendar {
public:
    virtual ~TKCalendar() = default;

    virtual TKCalendarMode Mode() const = 0;
    // The years it is shown for, and those its moon phases are found for.
    TKYearRange Years() const { return CalendarYears(Mode()); }
    TKYearRange MoonYears() const { return CalendarMoonYears(Mode()); }

    // The computed days of a year: PublicDays holds the national holidays,
    // then the substitute and citizens' holidays, the solar terms and the
    // six seasonal days; TobikanDays the museum's closing days. Each list
    // in the order its records were made, which decides what FindDay
    // returns first.
    virtual TKHol MakeYear(int32_t year) const = 0;
    // The principal phases of a month, from the day before the 1st to the
    // day after the last; false (and no records) when they could not be
    // found.
    virtual bool MonthPhases(int32_t year, int32_t month, MoonTable& table) const = 0;
};

// The fixed holiday table, the linear solar-term formulas and the moon's
// series, every year alike.
const TKCalendar& TableCalendar();

// The museum's closing days from the year's holidays (PublicDays must be
// complete): the first and third Monday of every month, the Tuesday when
// that Monday is a holiday. Every calendar ends its year with them.
void MakeTobikanDays(TKHol& days, int32_t year);
