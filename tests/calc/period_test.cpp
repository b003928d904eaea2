#include "calc/period.h"

#include <gtest/gtest.h>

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
