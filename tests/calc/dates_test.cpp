/*
 * Tests the civil calendar helpers: the n-th weekday of a month, a day's occurrence within its
 * month, Modified Julian Day conversion both ways, weekdays, month lengths and the day-value round
 * trip. NthWeekdayIsTheCountedDay checks NthWeekday against a brute-force walk over every day of
 * each month.
 */
#include "calc/dates.h"

#include <gtest/gtest.h>

TEST(Dates, NthWeekday)
{
    // Weekdays are numbered with 1 for Monday and 7 for Sunday, as the 2016-05-01 case shows.
    EXPECT_EQ(NthWeekday(2015, 2, 1, 5), 29);  // February 2015 has four Mondays
    EXPECT_EQ(NthWeekday(2015, 3, 1, 5), 30);
    EXPECT_EQ(NthWeekday(2015, 1, 1, 2), 12);
    EXPECT_EQ(NthWeekday(2016, 2, 1, 6), 30);  // no sixth occurrence: length + 1
    EXPECT_EQ(NthWeekday(2016, 5, 7, 1), 1);
}

// The day found by counting is the day found by walking the month, for every
// weekday and occurrence, nonsense ones included.
TEST(Dates, NthWeekdayIsTheCountedDay)
{
    // For n of zero or less, ++count never equals n, so the walk returns length + 1. For a month
    // such as 13, where DaysInMonth gives 0, the loop never runs and the result is 1.
    auto walked = [](int year, int month, int dayWeek, int n) {
        const int length = DaysInMonth(year, month);
        int count = 0;
        for (int day = 1; day <= length; ++day)
            if (WeekdayOf(year, month, day) == dayWeek && ++count == n)
                return day;
        return length + 1;
    };
    // 1900 and 2100 are common century years and 2016 is a leap year, so both kinds of February
    // are covered.
    for (int year : {1900, 2015, 2016, 2100})
        for (int month = 0; month <= 13; ++month)
            for (int dayWeek = -1; dayWeek <= 8; ++dayWeek)
                for (int n : {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 2147483647})
                    EXPECT_EQ(NthWeekday(year, month, dayWeek, n), walked(year, month, dayWeek, n))
                        << year << "-" << month << " weekday " << dayWeek << " n " << n;
}

TEST(Dates, OccurrenceInMonth)
{
    // The expected values agree with (day - 1) / 7 + 1: day 28 gives 27 / 7 + 1 = 4 and day 29
    // gives 28 / 7 + 1 = 5.
    EXPECT_EQ(OccurrenceInMonth(1), 1);
    EXPECT_EQ(OccurrenceInMonth(28), 4);
    EXPECT_EQ(OccurrenceInMonth(29), 5);
}

TEST(Dates, ModifiedJulianDay)
{
    EXPECT_EQ(DateToMjd(2000, 1, 1), 51544);
    // The day argument is a double, so half a day carries through into the MJD.
    EXPECT_EQ(DateToMjd(2016, 1, 5.5), 57392.5);
    const MjdDate d = MjdToDate(51544);
    EXPECT_EQ(d.Year, 2000);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 1);
    EXPECT_EQ(MjdToDate(51544.75).Day, 1.75);  // a fraction of a day passes through
    // Every month has a day 28, so the round trip must return each year and month unchanged,
    // including the century years.
    for (int y : {1900, 1980, 2015, 2016, 2100, 2400}) {
        for (int m = 1; m <= 12; ++m) {
            const MjdDate back = MjdToDate(DateToMjd(y, m, 28));
            EXPECT_EQ(back.Year, y);
            EXPECT_EQ(back.Month, m);
            EXPECT_EQ(back.Day, 28);
        }
    }
}

TEST(Dates, WeekdaysAndDayValues)
{
    EXPECT_EQ(WeekdayOf(2016, 1, 5), 2);         // a Tuesday
    EXPECT_EQ(SundayFirstWeekday(2015, 5, 3), 1);  // a Sunday
    EXPECT_EQ(WeekdayOf(1, 1, 1), 1);            // a Monday, proleptic
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2016, 13), 0);
    EXPECT_EQ(DateToDayValue(2000, 1, 1), DateToMjd(2000, 1, 1));
    // DayValueToDate and DateToDayValue must invert each other, including for negative values and
    // values far past the table years.
    for (double v : {-700000.0, 0.0, 51544.0, 57388.0, 2000000.0}) {
        const CivilDay c = DayValueToDate(v);
        EXPECT_EQ(DateToDayValue(c.Year, c.Month, c.Day), v);
    }
}
