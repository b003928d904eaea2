#pragma once
// Every day text of a year as iCalendar events: what the day cells show
// (holiday, solar term, seasonal day, museum day, the entries of the cells,
// each behind the document's display switch) and the entries of the week
// calendar's rows, which the week picture always draws.

#include "calc/day_rule.h"
#include "cli/ics.h"

#include <optional>

class TKDocument;
class TKHol;

// The rule an entry repeats by within year, or nothing when it falls on
// one date only (a date entry, a yearly date) or on none.
std::optional<TKIcsRule> RepetitionOf(const TKDayRule& rule, int year);

// Which entries become events: those the day cells show, or also those of
// the week calendar's rows. The rows hold labels more than events (a first
// start's document labels them 9:00, 12:00, 15:00 and 18:00 every Monday),
// so they are left out unless asked for.
enum class TKIcsRows { irCellsOnly, irWithWeekRows };

// Writes the year's events: the computed days (days, the year made by the
// document's calendar) one by one in date order, then each entry of the
// document once, with its rule where one says the days the entry shows on
// (EXDATE for a day the rule gives but the cell does not show, as when a
// cell's list is full), else one event per day. An entry without text is
// no event: there is nothing to name it by.
bool WriteYearCalendar(const TKHol& days, const TKDocument& document, int year, TKIcsWriter& writer,
                       TKIcsRows rows = TKIcsRows::irCellsOnly);
