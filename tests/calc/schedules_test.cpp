#include "calc/dates.h"
#include "calc/khol.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Rule {
    int32_t year, month, day, week, dayWeek, row;
};

void AddEntry(TKHol& hol, TKHDayList& list, const Rule& r, const char16_t* text)
{
    ASSERT_GE(hol.AddDay(list, kdUserEntry, r.year, r.month, r.day, r.week, r.dayWeek, r.row, 0x808080, 0xFFFFFF,
                         kvar(text)),
              0);
}

// Every date of a year on which a single private entry shows in the day
// cells ("m/d").
std::vector<std::string> DaysShown(const Rule& rule, int year)
{
    TKHol hol;
    TKHDayList privateDays;
    AddEntry(hol, privateDays, rule, u"e");
    std::vector<std::string> shown;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
            hol.ClearDays(hol.DayMatches);
            hol.MatchPrivateDays(privateDays, year, day, month);
            if (hol.DayMatches.Count() > 0)
                shown.push_back(std::to_string(month) + "/" + std::to_string(day));
        }
    }
    return shown;
}

std::vector<std::u16string> Texts(const TKHDayList& list)
{
    std::vector<std::u16string> texts;
    for (const TKHDay& d : list)
        texts.push_back(d.Text.Text());
    return texts;
}

}  // namespace

TEST(PrivateEntries, DayCellRules)
{
    struct Case {
        const char* what;
        Rule rule;
        int year;
        std::vector<std::string> shown;  // empty with count > 0: only the count is checked
        size_t count;
    };
    const Case cases[] = {
        {"date", {2016, 3, 14, 0, 0, 0}, 2016, {"3/14"}, 1},
        {"date of another year", {2016, 3, 14, 0, 0, 0}, 2015, {}, 0},
        {"yearly 29 February, leap year", {0, 2, 29, 0, 0, 0}, 2016, {"2/29"}, 1},
        {"yearly 29 February, common year", {0, 2, 29, 0, 0, 0}, 2015, {}, 0},
        {"monthly 31st", {0, 0, 31, 0, 0, 0}, 2016, {"1/31", "3/31", "5/31", "7/31", "8/31", "10/31", "12/31"}, 7},
        {"second Monday", {0, 0, 0, 2, 1, 0}, 2016, {}, 12},
        {"every Monday", {0, 0, 0, 0, 1, 0}, 2016, {}, 52},
        {"fifth Thursday of 2016", {2016, 0, 0, 5, 4, 0}, 2016, {"3/31", "6/30", "9/29", "12/29"}, 4},
        {"sixth Monday", {0, 0, 0, 6, 1, 0}, 2016, {}, 0},
        {"second Wednesday of one month", {2016, 11, 0, 2, 3, 0}, 2016, {"11/9"}, 1},
        {"weekly without a weekday", {0, 0, 0, 0, 0, 0}, 2016, {}, 0},
        {"a week row entry", {0, 0, 0, 0, 1, 3}, 2016, {}, 0},
    };
    for (const Case& c : cases) {
        const auto shown = DaysShown(c.rule, c.year);
        EXPECT_EQ(shown.size(), c.count) << c.what;
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown) << c.what;
        }
    }
    // Every second Monday really is a Monday in its second week.
    for (const std::string& d : DaysShown({0, 0, 0, 2, 1, 0}, 2016)) {
        const int month = std::stoi(d), day = std::stoi(d.substr(d.find('/') + 1));
        EXPECT_EQ(WeekdayOf(2016, month, day), 1) << d;
        EXPECT_EQ(OccurrenceInMonth(day), 2) << d;
    }
}

TEST(PrivateEntries, RowsAndMatchCopies)
{
    TKHol hol;
    TKHDayList privateDays;
    // 9:00 ... 18:00 on Mondays in rows 2 to 5, as a new document has them.
    const char16_t* times[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
    for (int i = 0; i < 4; ++i)
        AddEntry(hol, privateDays, {0, 0, 0, 0, 1, i + 2}, times[i]);
    AddEntry(hol, privateDays, {0, 0, 0, 0, 1, 0}, u"cell");
    AddEntry(hol, privateDays, {2016, 1, 4, 0, 0, 1}, u"row one");
    AddEntry(hol, privateDays, {0, 0, 0, 0, 2, 3}, u"tuesday row three");

    // Monday 4 January 2016.
    hol.MatchPrivateDays(privateDays, 2016, 4, 1);
    ASSERT_EQ(Texts(hol.DayMatches), (std::vector<std::u16string>{u"cell"}));
    EXPECT_EQ(hol.DayMatches[0].MatchKind, 1);
    EXPECT_EQ(hol.DayMatches[0].SourceIndex, 4);

    struct Case {
        int day, row;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {4, 1, {u"row one"}}, {4, 2, {u"9:00"}}, {4, 5, {u"18:00"}},
        {4, 3, {u"12:00"}},   {5, 3, {u"tuesday row three"}}, {5, 2, {}},
        {11, 1, {}},
    };
    for (const Case& c : cases) {
        hol.ClearDays(hol.DayMatches);
        hol.MatchRowDays(privateDays, 2016, 1, c.day, c.row);
        EXPECT_EQ(Texts(hol.DayMatches), c.texts) << c.day << " row " << c.row;
        for (const TKHDay& m : hol.DayMatches) {
            EXPECT_EQ(m.MatchKind, 1);
            EXPECT_EQ(privateDays[m.SourceIndex].Text.Text(), m.Text.Text());
        }
    }
}

TEST(ScheduleEntries, Columns)
{
    TKHol hol;
    TKHDayList scheduleDays;
    AddEntry(hol, scheduleDays, {2017, 1, 5, 0, 0, 1}, u"Jan 2017");
    AddEntry(hol, scheduleDays, {0, 12, 0, 0, 0, 1}, u"every December");
    AddEntry(hol, scheduleDays, {2017, 0, 0, 0, 0, 1}, u"all 2017");
    AddEntry(hol, scheduleDays, {0, 0, 0, 0, 0, 1}, u"every month");
    AddEntry(hol, scheduleDays, {0, 0, 0, 0, 7, 2}, u"Sundays");
    AddEntry(hol, scheduleDays, {0, 0, 0, 2, 1, 2}, u"second Monday");
    AddEntry(hol, scheduleDays, {2017, 1, 0, 0, 1, 1}, u"Mondays of Jan 2017");

    struct Case {
        const char* what;
        int year, month, col, unit, row;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {"year column 2 from 2016", 2016, 11, 2, 0, 1, {u"Jan 2017", u"all 2017", u"Mondays of Jan 2017"}},
        {"year column 1 from 2016", 2016, 11, 1, 0, 1, {}},
        {"month column 3 from November 2016", 2016, 11, 3, 1, 1, {u"Jan 2017", u"all 2017", u"every month"}},
        {"month column 14 from November 2016", 2016, 11, 14, 1, 1, {u"every December", u"all 2017", u"every month"}},
        {"month column 2 from November 2016", 2016, 11, 2, 1, 1, {u"every December", u"every month"}},
        {"weekday column 7: week 1 Sunday", 2016, 11, 7, 1, 2, {u"Sundays"}},
        {"weekday column 8: week 2 Monday", 2016, 11, 8, 1, 2, {u"second Monday"}},
        {"weekday column 1: week 1 Monday", 2016, 11, 1, 1, 2, {}},
        {"weekday column 14: week 2 Sunday", 2016, 11, 14, 1, 2, {u"Sundays"}},
        {"weekday entry in row 1 ignores year and month", 2020, 5, 8, 1, 1,
         {u"every December", u"every month", u"Mondays of Jan 2017"}},
    };
    for (const Case& c : cases) {
        hol.ClearDays(hol.DayMatches);
        hol.MatchScheduleDays(scheduleDays, c.year, c.month, c.col, c.unit, c.row);
        EXPECT_EQ(Texts(hol.DayMatches), c.texts) << c.what;
        for (const TKHDay& m : hol.DayMatches) {
            EXPECT_EQ(m.MatchKind, 4);
            EXPECT_EQ(scheduleDays[m.SourceIndex].Text.Text(), m.Text.Text());
        }
    }
}

TEST(ScheduleEntries, FarColumnsNeitherOverflowNorStall)
{
    TKHol hol;
    TKHDayList scheduleDays;
    AddEntry(hol, scheduleDays, {0, 0, 0, 0, 0, 1}, u"every month");
    AddEntry(hol, scheduleDays, {INT32_MAX, 0, 0, 0, 0, 1}, u"last year");
    for (int32_t col : {INT32_MAX, INT32_MIN, 0}) {
        for (int32_t unit : {0, 1}) {
            hol.ClearDays(hol.DayMatches);
            hol.MatchScheduleDays(scheduleDays, INT32_MAX, 12, col, unit, 1);
            EXPECT_LE(hol.DayMatches.Count(), 2);
        }
    }
    // The month before the first column's is December of the year before.
    hol.ClearDays(scheduleDays);
    AddEntry(hol, scheduleDays, {2015, 12, 0, 0, 0, 1}, u"December 2015");
    hol.ClearDays(hol.DayMatches);
    hol.MatchScheduleDays(scheduleDays, 2016, 1, 0, 1, 1);
    EXPECT_EQ(Texts(hol.DayMatches), (std::vector<std::u16string>{u"December 2015"}));
}
