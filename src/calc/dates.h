#pragma once
// Date arithmetic shared by the calendar calculators. Weekday numbers are
// 1 Monday ... 7 Sunday unless a name says Sunday-first (1 Sunday ... 7
// Saturday), which only the holiday rules' Sunday tests use.

#include <cstdint>
#include <tuple>

// Gregorian leap years, for any year.
bool IsLeapYear(int64_t year);
// Days in a month (1 ... 12) of a leap or common year; 0 for another month.
int MonthLength(int month, bool leapYear);
int DaysInMonth(int64_t year, int month);
// 1 Monday ... 7 Sunday (proleptic Gregorian).
int WeekdayOf(int year, int month, int day);
// 1 Sunday ... 7 Saturday.
int SundayFirstWeekday(int year, int month, int day);

// Day of the n-th weekday (1 Monday ... 7 Sunday) of a month, or the month's
// length + 1 when there is no such day, a day that matches nothing.
int NthWeekday(int year, int month, int dayWeek, int n);
// Which occurrence of its weekday within its month a day of month is.
int OccurrenceInMonth(int day);

// Modified Julian day; a fractional day passes through.
double DateToMjd(double year, double month, double day);
struct MjdDate {
    double Year;
    double Month;
    double Day;
};
// The inverse; callers truncate the parts toward zero.
MjdDate MjdToDate(double mjd);

// A date of the proleptic Gregorian calendar, and whole-day values (modified
// Julian days) for stepping dates.
struct CivilDay {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const CivilDay&) const = default;
    // By date. (Written out: Qt's moc cannot read the header <=> needs.)
    bool operator<(const CivilDay& o) const { return std::tie(Year, Month, Day) < std::tie(o.Year, o.Month, o.Day); }
};
CivilDay DayValueToDate(double value);
double DateToDayValue(int year, int month, int day);
double DateToDayValue(const CivilDay& date);
// The date days days after date (before it for a negative count).
CivilDay AddDays(const CivilDay& date, int64_t days);
