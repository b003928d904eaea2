#include "calc/dates.h"
#include "calc/kmoon.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A record's quarter as the lists number it, 0 for an unused record.
int KindOf(const MoonPhase& r)
{
    return r.Quarter ? MoonQuarterNumber(*r.Quarter) : 0;
}

struct Expected {
    int kind, year, month, day, hour;  // hour -1: not checked
};

void ExpectPhases(int year, int month, const std::vector<Expected>& expected)
{
    MoonTable table;
    MonthPhases(year, month, table);
    ASSERT_LE(expected.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const MoonPhase& r = table[i];
        if (i >= expected.size()) {
            EXPECT_EQ(KindOf(r), 0) << year << "-" << month << " record " << i;
            EXPECT_EQ(r.Error, 2.0);
            continue;
        }
        const Expected& e = expected[i];
        EXPECT_EQ(KindOf(r), e.kind) << year << "-" << month << " record " << i;
        EXPECT_EQ(r.Year, e.year) << year << "-" << month << " record " << i;
        EXPECT_EQ(r.Month, e.month) << year << "-" << month << " record " << i;
        EXPECT_EQ(r.Day, e.day) << year << "-" << month << " record " << i;
        if (e.hour >= 0) {
            EXPECT_EQ(r.Hour, e.hour) << year << "-" << month << " record " << i;
        }
        EXPECT_LT(r.Error, 1.0);
        // The age agrees with the kind of phase.
        const double nominal[] = {0, 0, 7.4, 14.8, 22.1};
        const double distance = std::fabs(r.Age - nominal[e.kind]);
        EXPECT_TRUE(distance < 1.5 || (e.kind == 1 && r.Age > 28.5)) << "age " << r.Age << " record " << i;
    }
}

}  // namespace

TEST(MoonPhases, Months)
{
    ExpectPhases(2016, 1,
                 {{4, 2016, 1, 2, 15}, {1, 2016, 1, 10, 11}, {2, 2016, 1, 17, 8}, {3, 2016, 1, 24, 11},
                  {4, 2016, 2, 1, 12}});
    // The first quarter of 22 December lies where the moon's longitude
    // passes 360 degrees and takes two records: six in all, none dropped.
    ExpectPhases(2020, 12,
                 {{3, 2020, 11, 30, 18}, {4, 2020, 12, 8, 10}, {1, 2020, 12, 15, 1}, {2, 2020, 12, 22, 7},
                  {2, 2020, 12, 22, 9}, {3, 2020, 12, 30, 12}});
}

TEST(MoonPhases, TableHoldsEveryPhaseOfEveryMonth)
{
    MoonTable table;
    int most = 0;
    for (int year = 1980; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int found = FindMonthPhases(year, month, table);
            ASSERT_LE(found, kMoonTableSize) << year << "-" << month;
            ASSERT_GE(found, 4) << year << "-" << month;
            most = std::max(most, found);
        }
    }
    EXPECT_EQ(most, kMoonTableSize);  // and no room is wasted
}

TEST(MoonPhases, FastAndLiteralEvaluationsAgree)
{
    std::vector<std::pair<int, int>> months;
    for (int year : {2015, 2016}) {
        for (int month = 1; month <= 12; ++month)
            months.emplace_back(year, month);
    }
    months.emplace_back(2020, 12);
    // A spread over the calendar's years, every month of the year in turn.
    for (int year = 1980, month = 1; year <= 2100; year += 7, month = month % 12 + 1)
        months.emplace_back(year, month);
    // Far outside it the series still give the same answers both ways.
    for (int year : {-100000, 0, 99999, INT32_MAX, INT32_MIN})
        months.emplace_back(year, year == INT32_MIN ? 1 : 12);

    for (const auto& [year, month] : months) {
        MoonTable fast, literal;
        const int fastCount = FindMonthPhases(year, month, fast);
        const int literalCount = MonthPhasesLiteral(year, month, literal);
        EXPECT_EQ(fastCount, literalCount) << year << "-" << month;
        for (int i = 0; i < kMoonTableSize; ++i) {
            const MoonPhase& a = fast[i];
            const MoonPhase& b = literal[i];
            EXPECT_EQ(a.Quarter, b.Quarter) << year << "-" << month << " record " << i;
            EXPECT_EQ(a.Year, b.Year) << year << "-" << month << " record " << i;
            EXPECT_EQ(a.Month, b.Month) << year << "-" << month << " record " << i;
            EXPECT_EQ(a.Day, b.Day) << year << "-" << month << " record " << i;
            EXPECT_EQ(a.Hour, b.Hour) << year << "-" << month << " record " << i;
            EXPECT_EQ(a.Age, b.Age) << year << "-" << month << " record " << i;
            EXPECT_EQ(a.Error, b.Error) << year << "-" << month << " record " << i;
        }
    }
}

TEST(MoonPhases, InvalidMonthLeavesEmptyRecords)
{
    MoonTable table;
    MonthPhases(2020, 12, table);
    for (int month : {0, 13, -5}) {
        MonthPhases(2016, month, table);
        for (const MoonPhase& r : table) {
            EXPECT_EQ(KindOf(r), 0) << month;
            EXPECT_EQ(r.Day, 0) << month;
            EXPECT_EQ(r.Error, 2.0) << month;
        }
    }
}

TEST(MoonAge, AroundNewMoon)
{
    // The new moon of 10 January 2016 at 01:30 UT.
    const double newMoon = DateToMjd(2016, 1, 10) + 1.5 / 24;
    struct Case {
        double offset;  // days from the new moon
        double low, high;
    };
    const Case cases[] = {
        {-0.1, 29.3, 29.6},  // just before: near the end of the cycle, not a small negative age
        {0.1, 0.05, 0.15},
        {7.0, 6.9, 7.1},
        {-15.0, 14.4, 14.9},
    };
    for (const Case& c : cases) {
        const double age = MoonAge(newMoon + c.offset);
        EXPECT_GE(age, c.low) << c.offset;
        EXPECT_LE(age, c.high) << c.offset;
    }
}

TEST(MoonLongitudes, ClockAndRanges)
{
    EXPECT_EQ(LocalToUt(51544, 9, 0, 0), 51544);
    EXPECT_DOUBLE_EQ(LocalToUt(51544, 0, 30, 36), 51544 - 0.375 + 30.0 / 1440 + 36.0 / 86400);
    // At the new moon the longitudes meet; at the March equinox of 2000 the
    // sun is at 0 degrees.
    const double newMoon = DateToMjd(2016, 1, 10) + 1.5 / 24;
    const double gap = std::fabs(MoonLongitude(newMoon) - SunLongitude(newMoon));
    EXPECT_TRUE(gap < 0.5 || gap > 359.5) << gap;
    const double equinox = DateToMjd(2000, 3, 20) + 7.58 / 24;
    EXPECT_GT(SunLongitude(equinox - 0.1), 359.8);
    EXPECT_LT(SunLongitude(equinox + 0.1), 0.2);
    for (double t : {-1e7, 0.0, 51544.5, 60000.25, 1e7}) {
        for (double l : {SunLongitude(t), MoonLongitude(t)}) {
            EXPECT_GE(l, 0) << t;
            EXPECT_LT(l, 360) << t;
        }
    }
}
