#pragma once
// TKPeriod: what a picture shows, as a value: the calendar type, a date and
// the weekday its weeks begin on. It is the one home of the rules of the
// shown period: the week that holds the date and the order of its days,
// keeping the date within a calendar's years, and stepping it as the
// navigation does. The window, the command-line tool and export all move
// their periods through it.
//
// The week's first weekday is part of the value, not looked up in a
// document when needed: the same date shows another week from Sunday than
// from Monday, so two such periods are different pictures (to compare, to
// cache, to step and to name), and calc cannot see documents anyway. A
// document makes its periods with its own setting (TKDocument::PeriodOf).

#include "calc/calendar_mode.h"
#include "calc/calendar_type.h"
#include "calc/dates.h"
#include "calc/week_start.h"

#include <cstdint>
#include <vector>

// What a period steps by.
enum class TKPeriodUnit { puYear, puMonth, puWeek };

class TKPeriod {
public:
    TKPeriod() = default;
    // The date is taken as given; Clamped makes it a date of a calendar.
    TKPeriod(TKCalendarType type, const CivilDay& date, TKWeekStart weekStart = kDefaultWeekStart)
        : type_(type), date_(date), weekStart_(weekStart)
    {
    }
    TKPeriod(TKCalendarType type, int year, int month, int day, TKWeekStart weekStart = kDefaultWeekStart)
        : TKPeriod(type, CivilDay{year, month, day}, weekStart)
    {
    }

    TKCalendarType Type() const { return type_; }
    const CivilDay& Date() const { return date_; }
    int Year() const { return date_.Year; }
    int Month() const { return date_.Month; }
    int Day() const { return date_.Day; }

    // The weekday the period's weeks begin on.
    TKWeekStart WeekStartsOn() const { return weekStart_; }
    // The first day of the week that holds the date: the Monday, or the
    // Sunday, on or before it.
    CivilDay WeekStart() const;
    // The weekday (1 Monday ... 7 Sunday) of a week's day at position (0 its
    // first day, 6 its last; any position counts on modulo 7): the order of
    // weekday headers and of the schedule picture's weekday columns.
    int WeekdayAt(int64_t position) const;

    TKPeriod WithType(TKCalendarType type) const { return TKPeriod(type, date_, weekStart_); }
    TKPeriod WithDate(const CivilDay& date) const { return TKPeriod(type_, date, weekStart_); }
    TKPeriod WithWeekStart(TKWeekStart weekStart) const { return TKPeriod(type_, date_, weekStart); }
    // The year held to years, the month to 1 ... 12, then the day to the
    // month's days.
    TKPeriod Clamped(const TKYearRange& years) const;
    // Moved by n years or months (the day cut to the new month's length), or
    // to the first day of the n-th week from this one.
    TKPeriod Stepped(TKPeriodUnit unit, int n) const;
    // The first day of the year, the month or the week that holds the date.
    TKPeriod StartOf(TKPeriodUnit unit) const;
    // What the navigation's arrows move a type by: the schedule moves by
    // months, as the month does.
    static TKPeriodUnit StepUnit(TKCalendarType type);
    // The periods one step away: the next and the previous of the type (as
    // the arrows move, within years), then the same date in each other
    // type (as the type buttons switch).
    std::vector<TKPeriod> Neighbours(const TKYearRange& years) const;

    bool operator==(const TKPeriod&) const = default;

private:
    TKCalendarType type_ = TKCalendarType::ktMonth;
    CivilDay date_{2000, 1, 1};
    TKWeekStart weekStart_ = kDefaultWeekStart;
};
