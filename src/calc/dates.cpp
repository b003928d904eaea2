#include "calc/dates.h"

#include <cmath>

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int month, bool leapYear)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && leapYear ? 29 : kDays[month - 1];
}

int DaysInMonth(int64_t year, int month)
{
    return MonthLength(month, IsLeapYear(year));
}

namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar, any year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

int WeekdayOf(int year, int month, int day)
{
    // 1970-01-01 was a Thursday (4).
    const int64_t days = DaysFromCivil(year, month, day);
    int64_t w = (days + 3) % 7;  // 0 Monday
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

int SundayFirstWeekday(int year, int month, int day)
{
    return WeekdayOf(year, month, day) % 7 + 1;
}

int NthWeekday(int year, int month, int dayWeek, int n)
{
    // The first such weekday, then a week per occurrence: the same day as
    // walking the month and counting, without the walk (the user's weekly
    // entries ask this for every day cell drawn).
    const int length = DaysInMonth(year, month);
    if (length == 0 || dayWeek < 1 || dayWeek > 7 || n < 1)
        return length + 1;
    const int first = 1 + (dayWeek - WeekdayOf(year, month, 1) + 7) % 7;
    const int64_t day = first + int64_t{7} * (n - 1);
    return day <= length ? static_cast<int>(day) : length + 1;
}

int OccurrenceInMonth(int day)
{
    return (day - 1) / 7 + 1;
}

double DateToMjd(double year, double month, double day)
{
    if (month == 1 || month == 2) {
        year -= 1;
        month += 12;
    }
    return std::floor(365.25 * year) + std::floor(year * 0.0025) - std::floor(year * 0.01) +
           std::floor((month - 2) * 30.59) + day - 678912;
}

MjdDate MjdToDate(double mjd)
{
    // The short textbook formula (floor((mjd - 15078.2) / 365.25) ...) skips
    // the century rule and is a day early from March 2100 on; the civil
    // algorithm gives the same dates before that and stays right after it.
    const double whole = std::floor(mjd);
    const CivilDay c = DayValueToDate(whole);
    return {static_cast<double>(c.Year), static_cast<double>(c.Month), c.Day + (mjd - whole)};
}

// Day values are modified Julian days (1970-01-01 is 40587), computed with
// the civil-calendar algorithm so that any year converts both ways.
CivilDay DayValueToDate(double value)
{
    int64_t z = static_cast<int64_t>(std::floor(value)) - 40587 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

double DateToDayValue(int year, int month, int day)
{
    return static_cast<double>(DaysFromCivil(year, month, day) + 40587);
}

double DateToDayValue(const CivilDay& date)
{
    return DateToDayValue(date.Year, date.Month, date.Day);
}

CivilDay AddDays(const CivilDay& date, int64_t days)
{
    return DayValueToDate(DateToDayValue(date) + static_cast<double>(days));
}
