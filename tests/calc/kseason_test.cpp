#include "calc/kseason.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Season, DayNumber)
{
    const TKSeason s;
    struct Case {
        int year, month, day;
        double expected;
    };
    const Case cases[] = {
        {2000, 1, 1, 2451544},
        {1582, 10, 4, 2299159},   // last Julian day
        {1582, 10, 15, 2299160},  // first Gregorian day
        {2000, 1, 0, 2451543},    // day 0 is the day before the 1st
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.DayNumber(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;

    // February has 29 days in Julian 1500 but 28 in Gregorian 1900; 2000 is leap.
    EXPECT_EQ(s.DayNumber(1500, 3, 1) - s.DayNumber(1500, 2, 28), 2);
    EXPECT_EQ(s.DayNumber(1900, 3, 1) - s.DayNumber(1900, 2, 28), 1);
    EXPECT_EQ(s.DayNumber(2000, 3, 1) - s.DayNumber(2000, 2, 28), 2);
}

TEST(Season, ApparentLongitude)
{
    const TKSeason s;
    EXPECT_NEAR(s.ApparentLongitude(0), 280.37, 0.01);
    // t counts from noon of 1 January 2000. The sun passes 0 degrees at the
    // March equinox (20 March, about 7:35 UT) and the result stays in
    // [0, 360) on both sides of it.
    const double equinox = 79 + 7.58 / 24 - 0.5;
    EXPECT_GT(s.ApparentLongitude(equinox - 0.1), 359.8);
    EXPECT_LT(s.ApparentLongitude(equinox + 0.1), 0.2);
    for (double t : {-1e6, -36525.0, 0.0, 1234.5, 36525.0, 1e6}) {
        const double l = s.ApparentLongitude(t);
        EXPECT_GE(l, 0) << t;
        EXPECT_LT(l, 360) << t;
        const double raw = s.LongitudeSeries(t);
        EXPECT_GE(raw, 0) << t;
        EXPECT_LT(raw, 360) << t;
    }
}

TEST(Season, TermTimeFindsTheCrossingDay)
{
    const TKSeason s;
    const double yearStart = s.DayNumber(2016, 1, 0) - s.DayNumber(2000, 1, 1);
    for (double longitude : {80.0, 100.0, 117.0, 270.0}) {
        const double d = s.TermTime(2016, longitude);
        // The sun is short of the longitude an hour before and past it an
        // hour after.
        EXPECT_LT(s.ApparentLongitude(yearStart + d - 1.0 / 24), longitude) << longitude;
        EXPECT_GT(s.ApparentLongitude(yearStart + d + 1.0 / 24), longitude) << longitude;
    }
}

TEST(Season, OffsetToMonthDay)
{
    const TKSeason s;
    struct Case {
        int year;
        double offset;
        int month, day;
    };
    const Case cases[] = {
        {2016, 0.3, 1, 1},    {2016, 30.9, 1, 31},  {2016, 31.0, 2, 1},
        {2016, 59.5, 2, 29},  {2015, 59.5, 3, 1},   {2100, 59.5, 3, 1},  // 2100 is not a leap year
        {2000, 59.5, 2, 29},  {2016, 365.5, 12, 31},
    };
    for (const Case& c : cases) {
        const TKMonthDay md = s.OffsetToMonthDay(c.year, c.offset);
        EXPECT_EQ(md.Month, c.month) << c.year << " " << c.offset;
        EXPECT_EQ(md.Day, c.day) << c.year << " " << c.offset;
    }
}

TEST(Season, SolarTermDays)
{
    const TKSeason s;
    const auto y2016 = s.SolarTermDays(2016);
    // 小寒 and 大寒 of 2016 count from 2015: with 2016 they would be the 5th and 20th.
    EXPECT_EQ(y2016[0], 6);
    EXPECT_EQ(y2016[1], 21);
    EXPECT_EQ(y2016[2], 4);    // 立春
    EXPECT_EQ(y2016[4], 5);    // 啓蟄
    EXPECT_EQ(y2016[11], 21);  // 夏至
    EXPECT_EQ(y2016[23], 21);  // 冬至
    EXPECT_EQ(s.SolarTermDays(1980)[2], 5);
    EXPECT_EQ(std::u16string(TKSeason::TermName(2)), u"立春");
    EXPECT_EQ(TKSeason::TermMonth(23), 12);
}

TEST(Season, AbsurdYearsGiveFiniteAnswers)
{
    const TKSeason s;
    for (int32_t year : {INT32_MIN, -100000, 0, 99999, INT32_MAX}) {
        const double d = s.TermTime(year, 117);
        EXPECT_TRUE(std::isfinite(d)) << year;
        const TKMonthDay md = s.OffsetToMonthDay(year, d);
        EXPECT_GE(md.Month, 1) << year;
        EXPECT_LE(md.Month, 13) << year;
        s.SolarTermDays(year);
    }
}
