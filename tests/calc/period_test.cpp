#include "calc/period.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

// Dates in failure messages.
static std::ostream& operator<<(std::ostream& os, const CivilDay& d)
{
    return os << d.Year << "-" << d.Month << "-" << d.Day;
}

namespace {

using enum TKCalendarType;
using enum TKPeriodUnit;

constexpr TKYearRange kTable = CalendarYears(TKCalendarMode::cmTable);
constexpr TKYearRange kPrecise = CalendarYears(TKCalendarMode::cmPrecise);

}  // namespace

TEST(Period, TheWeekStartsOnTheMondayOnOrBefore)
{
    const struct {
        CivilDay date, monday;
    } cases[] = {
        {{2016, 1, 4}, {2016, 1, 4}},    {{2016, 1, 10}, {2016, 1, 4}},   {{2016, 1, 1}, {2015, 12, 28}},
        {{2016, 3, 1}, {2016, 2, 29}},   {{2100, 3, 1}, {2100, 3, 1}},    {{1900, 1, 1}, {1900, 1, 1}},
        {{2200, 12, 31}, {2200, 12, 29}},
    };
    for (const auto& c : cases) {
        for (TKCalendarType type : kCalendarTypes)
            EXPECT_EQ(TKPeriod(type, c.date).WeekStart(), c.monday) << c.date;
    }
}

TEST(Period, ClampedKeepsTheDateWithinTheCalendar)
{
    const struct {
        CivilDay from;
        TKYearRange years;
        CivilDay to;
    } cases[] = {
        {{2101, 6, 10}, kTable, {2100, 6, 10}},   {{1979, 6, 10}, kTable, {1980, 6, 10}},
        {{1979, 6, 10}, kPrecise, {1979, 6, 10}}, {{2016, 4, 31}, kTable, {2016, 4, 30}},
        {{2015, 2, 29}, kTable, {2015, 2, 28}},   {{2016, 0, 0}, kTable, {2016, 1, 1}},
        {{2016, 14, 40}, kTable, {2016, 12, 31}}, {{-2147483647 - 1, 2, 30}, kPrecise, {1900, 2, 28}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKPeriod(ktWeek, c.from).Clamped(c.years), TKPeriod(ktWeek, c.to)) << c.from;
}

// The navigation's moves: the date each step gives, before it is clamped.
TEST(Period, SteppedMovesAsTheNavigationDoes)
{
    const struct {
        CivilDay from;
        TKPeriodUnit unit;
        int n;
        CivilDay to;
    } cases[] = {
        {{2016, 3, 31}, puMonth, 1, {2016, 4, 30}},    {{2016, 3, 31}, puMonth, -1, {2016, 2, 29}},
        {{2015, 3, 31}, puMonth, -1, {2015, 2, 28}},   {{2016, 1, 15}, puMonth, -1, {2015, 12, 15}},
        {{2015, 12, 15}, puMonth, 1, {2016, 1, 15}},   {{2016, 1, 15}, puMonth, -25, {2013, 12, 15}},
        {{2016, 1, 15}, puMonth, 24, {2018, 1, 15}},   {{2016, 2, 29}, puYear, 1, {2017, 2, 28}},
        {{2100, 6, 10}, puYear, 1, {2101, 6, 10}},     {{2015, 12, 29}, puWeek, 1, {2016, 1, 4}},
        {{2016, 1, 5}, puWeek, -1, {2015, 12, 28}},    {{2016, 1, 10}, puWeek, 0, {2016, 1, 4}},
        {{2016, 2, 1}, puWeek, 5, {2016, 3, 7}},
    };
    for (const auto& c : cases) {
        const TKPeriod stepped = TKPeriod(ktSchedule, c.from).Stepped(c.unit, c.n);
        EXPECT_EQ(stepped.Date(), c.to) << c.from << " by " << c.n;
        EXPECT_EQ(stepped.Type(), ktSchedule);
    }
    // Far steps saturate instead of overflowing.
    EXPECT_EQ(TKPeriod(ktYear, {2147483647, 1, 1}).Stepped(puYear, 1).Year(), 2147483647);
    EXPECT_EQ(TKPeriod(ktYear, {2016, 1, 1}).Stepped(puMonth, -2147483647 - 1).Clamped(kTable).Year(), 1980);
}

TEST(Period, StartOfAndTheStepOfEachType)
{
    const TKPeriod p(ktMonth, {2016, 6, 18});
    EXPECT_EQ(p.StartOf(puYear).Date(), (CivilDay{2016, 1, 1}));
    EXPECT_EQ(p.StartOf(puMonth).Date(), (CivilDay{2016, 6, 1}));
    EXPECT_EQ(p.StartOf(puWeek).Date(), (CivilDay{2016, 6, 13}));
    EXPECT_EQ(TKPeriod::StepUnit(ktMonth), puMonth);
    EXPECT_EQ(TKPeriod::StepUnit(ktSchedule), puMonth);
    EXPECT_EQ(TKPeriod::StepUnit(ktYear), puYear);
    EXPECT_EQ(TKPeriod::StepUnit(ktWeek), puWeek);
    EXPECT_EQ(p.WithType(ktWeek), TKPeriod(ktWeek, {2016, 6, 18}));
    EXPECT_EQ(p.WithDate({2017, 1, 2}), TKPeriod(ktMonth, {2017, 1, 2}));
    EXPECT_NE(p, p.WithType(ktYear));
}

// From Sunday a week starts on the Sunday on or before the date, across the
// ends of months, of leap and common Februaries and of years; a Sunday is
// its own week's first day.
TEST(Period, FromSundayTheWeekStartsOnTheSundayOnOrBefore)
{
    const struct {
        CivilDay date, sunday;
    } cases[] = {
        {{2016, 1, 3}, {2016, 1, 3}},    {{2016, 1, 9}, {2016, 1, 3}},    {{2016, 1, 2}, {2015, 12, 27}},
        {{2016, 1, 1}, {2015, 12, 27}},  {{2016, 3, 1}, {2016, 2, 28}},   {{2015, 3, 5}, {2015, 3, 1}},
        {{2017, 1, 1}, {2017, 1, 1}},    {{2016, 12, 31}, {2016, 12, 25}}, {{2100, 3, 1}, {2100, 2, 28}},
        {{1900, 1, 1}, {1899, 12, 31}},  {{2200, 12, 31}, {2200, 12, 28}}, {{2026, 12, 13}, {2026, 12, 13}},
    };
    for (const auto& c : cases) {
        for (TKCalendarType type : kCalendarTypes) {
            const TKPeriod period(type, c.date, TKWeekStart::wsSunday);
            EXPECT_EQ(period.WeekStart(), c.sunday) << c.date;
            EXPECT_EQ(period.StartOf(puWeek).Date(), c.sunday) << c.date;
        }
    }
}

// The week start is part of the value: kept by every copy the period
// makes of itself, and stepping by weeks goes from Sunday to Sunday.
TEST(Period, TheWeekStartTravelsWithThePeriod)
{
    const TKPeriod sunday(ktWeek, {2015, 12, 30}, TKWeekStart::wsSunday);
    EXPECT_EQ(sunday.WeekStartsOn(), TKWeekStart::wsSunday);
    EXPECT_EQ(TKPeriod(ktWeek, {2015, 12, 30}).WeekStartsOn(), TKWeekStart::wsMonday);
    EXPECT_NE(sunday, TKPeriod(ktWeek, {2015, 12, 30}));
    EXPECT_EQ(sunday.WithType(ktMonth).WeekStartsOn(), TKWeekStart::wsSunday);
    EXPECT_EQ(sunday.WithDate({2016, 5, 1}).WeekStartsOn(), TKWeekStart::wsSunday);
    EXPECT_EQ(sunday.Clamped(kTable).WeekStartsOn(), TKWeekStart::wsSunday);
    EXPECT_EQ(sunday.WithWeekStart(TKWeekStart::wsMonday), TKPeriod(ktWeek, {2015, 12, 30}));

    const struct {
        int n;
        CivilDay to;
    } steps[] = {{1, {2016, 1, 3}}, {-1, {2015, 12, 20}}, {0, {2015, 12, 27}}, {9, {2016, 2, 28}}, {10, {2016, 3, 6}}};
    for (const auto& s : steps) {
        const TKPeriod stepped = sunday.Stepped(puWeek, s.n);
        EXPECT_EQ(stepped.Date(), s.to) << s.n;
        EXPECT_EQ(stepped.WeekStartsOn(), TKWeekStart::wsSunday);
    }
    for (const TKPeriod& p : sunday.Neighbours(kPrecise))
        EXPECT_EQ(p.WeekStartsOn(), TKWeekStart::wsSunday);
}

// The weekdays of a week in order: Monday to Sunday, or Sunday to
// Saturday; positions beyond a week count on around it.
TEST(Period, WeekdaysInTheOrderOfTheWeek)
{
    const TKPeriod monday(ktSchedule, {2016, 1, 1});
    const TKPeriod sunday = monday.WithWeekStart(TKWeekStart::wsSunday);
    const int mondayFirst[] = {1, 2, 3, 4, 5, 6, 7};
    const int sundayFirst[] = {7, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(monday.WeekdayAt(i), mondayFirst[i]) << i;
        EXPECT_EQ(sunday.WeekdayAt(i), sundayFirst[i]) << i;
        EXPECT_EQ(monday.WeekdayAt(i + 7), mondayFirst[i]) << i;
        EXPECT_EQ(sunday.WeekdayAt(i + 35), sundayFirst[i]) << i;
        EXPECT_EQ(sunday.WeekdayAt(i - 7), sundayFirst[i]) << i;
    }
    // The far ends neither overflow nor leave the week.
    EXPECT_EQ(sunday.WeekdayAt(INT64_MAX), 7);  // INT64_MAX is 0 mod 7
    EXPECT_EQ(monday.WeekdayAt(INT64_MIN), 7);  // INT64_MIN is 6 mod 7
    // The first position is the weekday of the week's first day.
    for (const TKPeriod& p : {monday, sunday}) {
        const CivilDay first = p.WeekStart();
        EXPECT_EQ(p.WeekdayAt(0), WeekdayOf(first.Year, first.Month, first.Day));
    }
}
