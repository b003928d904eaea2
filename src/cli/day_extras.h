#pragma once
// The lines --with adds to a year's days: the 六曜 and the old calendar's
// date of every day (precise/lunar_calendar.h), the same in both calendars.

#include "cli/ics.h"
#include "cli/options.h"

#include <optional>
#include <vector>

// Every day of the year in order, each with the 六曜 line and then the old
// calendar's, as far as `with` asks for them (kinds dkRokuyo and
// dkLunarDate); an empty list when it asks for neither. Nothing when the
// year lies outside the old calendar's years.
std::optional<std::vector<TKIcsEvent>> DayExtras(const CliDayExtras& with, int year);
