/*
 * Tests how private entries are matched to the day cells and week rows of a month, and how
 * schedule entries are matched to the columns of a schedule picture. Each private rule is run
 * through two paths that must agree: `MatchPrivateDays`/`MatchRowDays` for a single date, and a
 * `TKMonthEntries` built once for a month whose `Match` takes a day and a row. Schedule cases call
 * `MatchScheduleDays` with a start period, a 1-based column, a unit and a row. The last test maps
 * a date-form number to the kind of column and its unit.
 */
#include "calc/dates.h"
#include "calc/khol.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using enum TKCalendarType;

// The six fields go into `entry.Rule` in this order. In the cases below a zero means any year,
// month, day or week. Row 0 puts the entry in the day cell, and a row of 1 or more puts it in that
// week row.
struct Rule {
    int32_t year, month, day, week, dayWeek, row;
};

// `ASSERT_GE` in a void helper returns only from this helper, so a failed `Add` stops the entry
// but not the calling test.
void AddEntry(TKHDayList& list, const Rule& r, const char16_t* text)
{
    TKHDay entry;
    entry.Kind = TKDayKind::dkUserEntry;
    entry.Rule = {r.year, r.month, r.day, r.week, r.dayWeek, r.row};
    entry.Color = 0x808080;
    entry.BackColor = 0xFFFFFF;
    entry.Text.SetText(text);
    ASSERT_GE(list.Add(entry), 0);
}

// Every date of a year on which a single private entry shows in the day
// cells ("m/d"), day by day and month by month: the two ways agree.
std::vector<std::string> DaysShown(const Rule& rule, int year)
{
    TKHDayList privateDays;
    AddEntry(privateDays, rule, u"e");
    std::vector<std::string> shown;
    for (int month = 1; month <= 12; ++month) {
        // Built once per month from the same list. Row 0 in `Match` below asks for the day cell,
        // the same thing `MatchPrivateDays` answers.
        const TKMonthEntries entries(privateDays, TKMatchKind::mkPrivate, year, month);
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
            const TKDayMatches matches = MatchPrivateDays(privateDays, {year, month, day});
            TKDayMatches ofMonth;
            entries.Match(day, 0, ofMonth);
            // The two paths must agree on the count for every day. The streamed date names the
            // first day where they part.
            EXPECT_EQ(matches.size(), ofMonth.size()) << year << "-" << month << "-" << day;
            // A day is listed once however many matches it has. With a single entry there is at
            // most one.
            if (!matches.empty())
                shown.push_back(std::to_string(month) + "/" + std::to_string(day));
        }
    }
    return shown;
}

std::vector<std::u16string> Texts(const TKDayMatches& matches)
{
    std::vector<std::u16string> texts;
    for (const TKDayMatch& m : matches)
        texts.push_back(m.Day->Text.Text());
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
    // Worked numbers: seven months have a 31st, so "monthly 31st" gives 7. Thursdays of 2016 fall
    // five times only in March, June, September and December, giving four. No month has a sixth
    // Monday. A rule with no weekday and no date matches nothing. A row-3 entry never reaches a
    // day cell.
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
        // Cases with an empty list check only the count, as for every Monday (52 in 2016).
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown) << c.what;
        }
    }
    // Every second Monday really is a Monday in its second week.
    for (const std::string& d : DaysShown({0, 0, 0, 2, 1, 0}, 2016)) {
        // `std::stoi` stops at the '/', so "11/14" gives month 11, and the text after the '/'
        // gives day 14.
        const int month = std::stoi(d), day = std::stoi(d.substr(d.find('/') + 1));
        // The rule's day of week 1 is Monday, and `WeekdayOf` must number Monday the same way.
        EXPECT_EQ(WeekdayOf(2016, month, day), 1) << d;
        EXPECT_EQ(OccurrenceInMonth(day), 2) << d;
    }
}

TEST(PrivateEntries, RowsAndMatches)
{
    TKHDayList privateDays;
    // 9:00 ... 18:00 on Mondays in rows 2 to 5, as a new document has them.
    const char16_t* times[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
    // Indices 0 to 3 hold the four time rows (rows 2 to 5). Then come "cell" at 4, "row one" at 5
    // and "tuesday row three" at 6.
    for (int i = 0; i < 4; ++i)
        AddEntry(privateDays, {0, 0, 0, 0, 1, i + 2}, times[i]);
    AddEntry(privateDays, {0, 0, 0, 0, 1, 0}, u"cell");
    AddEntry(privateDays, {2016, 1, 4, 0, 0, 1}, u"row one");
    AddEntry(privateDays, {0, 0, 0, 0, 2, 3}, u"tuesday row three");

    // Monday 4 January 2016.
    const TKDayMatches cell = MatchPrivateDays(privateDays, {2016, 1, 4});
    // Only the row-0 entry reaches the day cell. "row one" has the same date but sits in row 1, so
    // it is left out.
    ASSERT_EQ(Texts(cell), (std::vector<std::u16string>{u"cell"}));
    EXPECT_EQ(cell[0].Source, TKMatchKind::mkPrivate);
    // `Index` is the entry's position in the list, so 4 is the fifth entry added.
    EXPECT_EQ(cell[0].Index, 4);
    EXPECT_EQ(cell[0].Day, &privateDays[4]);
    const TKMonthEntries january(privateDays, TKMatchKind::mkPrivate, 2016, 1);

    struct Case {
        int day, row;
        std::vector<std::u16string> texts;
    };
    // Day 4 is a Monday, day 5 a Tuesday and day 11 the next Monday. "row one" is dated 4 January
    // only, so day 11 row 1 is empty, and Tuesday has nothing in row 2.
    const Case cases[] = {
        {4, 1, {u"row one"}}, {4, 2, {u"9:00"}}, {4, 5, {u"18:00"}},
        {4, 3, {u"12:00"}},   {5, 3, {u"tuesday row three"}}, {5, 2, {}},
        {11, 1, {}},
    };
    for (const Case& c : cases) {
        // Both paths must give the same texts in the same order for each day and row.
        const TKDayMatches matches = MatchRowDays(privateDays, {2016, 1, c.day}, c.row);
        EXPECT_EQ(Texts(matches), c.texts) << c.day << " row " << c.row;
        TKDayMatches ofMonth;
        january.Match(c.day, c.row, ofMonth);
        EXPECT_EQ(Texts(ofMonth), c.texts) << c.day << " row " << c.row;
        for (const TKDayMatch& m : matches) {
            EXPECT_EQ(m.Source, TKMatchKind::mkPrivate);
            EXPECT_EQ(&privateDays[m.Index], m.Day);
        }
    }
}

TEST(ScheduleEntries, Columns)
{
    TKHDayList scheduleDays;
    // Row 1 holds year and month entries and row 2 weekday entries. "Mondays of Jan 2017" carries
    // both a date and a weekday.
    AddEntry(scheduleDays, {2017, 1, 5, 0, 0, 1}, u"Jan 2017");
    AddEntry(scheduleDays, {0, 12, 0, 0, 0, 1}, u"every December");
    AddEntry(scheduleDays, {2017, 0, 0, 0, 0, 1}, u"all 2017");
    AddEntry(scheduleDays, {0, 0, 0, 0, 0, 1}, u"every month");
    AddEntry(scheduleDays, {0, 0, 0, 0, 7, 2}, u"Sundays");
    AddEntry(scheduleDays, {0, 0, 0, 2, 1, 2}, u"second Monday");
    AddEntry(scheduleDays, {2017, 1, 0, 0, 1, 1}, u"Mondays of Jan 2017");

    struct Case {
        const char* what;
        int year, month, col;
        TKScheduleUnit unit;
        int row;
        std::vector<std::u16string> texts;
    };
    // Columns count from the period's month or year, with column 1 the start. From November 2016,
    // month column 3 is January 2017, column 14 is December 2017 and column 2 is December 2016.
    // Year column 2 is 2017, and in year columns an entry without a year never matches. In these
    // cases weekday columns run Monday to Sunday twice, so column 8 is the second Monday and
    // column 14 the second Sunday. The last case shows that a weekday entry in row 1 matches by
    // column whatever its year and month.
    const Case cases[] = {
        {"year column 2 from 2016", 2016, 11, 2, TKScheduleUnit::suYears, 1, {u"Jan 2017", u"all 2017", u"Mondays of Jan 2017"}},
        {"year column 1 from 2016", 2016, 11, 1, TKScheduleUnit::suYears, 1, {}},
        {"month column 3 from November 2016", 2016, 11, 3, TKScheduleUnit::suMonths, 1, {u"Jan 2017", u"all 2017", u"every month"}},
        {"month column 14 from November 2016", 2016, 11, 14, TKScheduleUnit::suMonths, 1, {u"every December", u"all 2017", u"every month"}},
        {"month column 2 from November 2016", 2016, 11, 2, TKScheduleUnit::suMonths, 1, {u"every December", u"every month"}},
        {"weekday column 7: week 1 Sunday", 2016, 11, 7, TKScheduleUnit::suMonths, 2, {u"Sundays"}},
        {"weekday column 8: week 2 Monday", 2016, 11, 8, TKScheduleUnit::suMonths, 2, {u"second Monday"}},
        {"weekday column 1: week 1 Monday", 2016, 11, 1, TKScheduleUnit::suMonths, 2, {}},
        {"weekday column 14: week 2 Sunday", 2016, 11, 14, TKScheduleUnit::suMonths, 2, {u"Sundays"}},
        {"weekday entry in row 1 ignores year and month", 2020, 5, 8, TKScheduleUnit::suMonths, 1,
         {u"every December", u"every month", u"Mondays of Jan 2017"}},
    };
    for (const Case& c : cases) {
        const TKDayMatches matches =
            MatchScheduleDays(scheduleDays, TKPeriod(ktSchedule, c.year, c.month, 1), c.col, c.unit, c.row);
        EXPECT_EQ(Texts(matches), c.texts) << c.what;
        for (const TKDayMatch& m : matches) {
            EXPECT_EQ(m.Source, TKMatchKind::mkSchedule);
            EXPECT_EQ(&scheduleDays[m.Index], m.Day);
        }
    }
}

// From Sunday the weekday columns are Sunday to Saturday: column 1 the
// first Sunday, 7 the first Saturday, 8 the second Sunday.
TEST(ScheduleEntries, WeekdayColumnsFromSunday)
{
    TKHDayList scheduleDays;
    AddEntry(scheduleDays, {0, 0, 0, 0, 7, 2}, u"Sundays");
    AddEntry(scheduleDays, {0, 0, 0, 2, 7, 2}, u"second Sunday");
    AddEntry(scheduleDays, {0, 0, 0, 0, 6, 2}, u"Saturdays");
    AddEntry(scheduleDays, {0, 0, 0, 1, 1, 2}, u"first Monday");
    // With the week starting on Sunday, column 2 is the first Monday. Column 9 is the second
    // Monday, which "first Monday" does not match. Column 15 is a third Sunday, matched only by
    // "Sundays". Column 0 matches nothing.
    const TKPeriod sunday(ktSchedule, {2016, 11, 1}, TKWeekStart::wsSunday);
    const struct {
        int col;
        std::vector<std::u16string> texts;
    } cases[] = {
        {1, {u"Sundays"}},      {2, {u"first Monday"}}, {7, {u"Saturdays"}}, {8, {u"Sundays", u"second Sunday"}},
        {9, {}},                {14, {u"Saturdays"}},   {15, {u"Sundays"}},  {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(MatchScheduleDays(scheduleDays, sunday, c.col, TKScheduleUnit::suMonths, 2)), c.texts) << c.col;
    // The same entries from Monday: Sunday is the seventh column.
    const TKPeriod monday = sunday.WithWeekStart(TKWeekStart::wsMonday);
    EXPECT_EQ(Texts(MatchScheduleDays(scheduleDays, monday, 1, TKScheduleUnit::suMonths, 2)),
              (std::vector<std::u16string>{u"first Monday"}));
    EXPECT_EQ(Texts(MatchScheduleDays(scheduleDays, monday, 14, TKScheduleUnit::suMonths, 2)),
              (std::vector<std::u16string>{u"Sundays", u"second Sunday"}));
}

// From December of the largest year, with columns at both ends of the int32 range, the call must
// return, and with two entries it can match at most both.
TEST(ScheduleEntries, FarColumnsNeitherOverflowNorStall)
{
    TKHDayList scheduleDays;
    AddEntry(scheduleDays, {0, 0, 0, 0, 0, 1}, u"every month");
    AddEntry(scheduleDays, {INT32_MAX, 0, 0, 0, 0, 1}, u"last year");
    for (int32_t col : {INT32_MAX, INT32_MIN, 0}) {
        for (TKScheduleUnit unit : {TKScheduleUnit::suYears, TKScheduleUnit::suMonths})
            EXPECT_LE(MatchScheduleDays(scheduleDays, TKPeriod(ktSchedule, INT32_MAX, 12, 1), col, unit, 1).size(), 2u);
    }
    // The month before the first column's is December of the year before.
    scheduleDays.Clear();
    // Column 0 in months from January 2016 steps back across the year boundary to December 2015.
    AddEntry(scheduleDays, {2015, 12, 0, 0, 0, 1}, u"December 2015");
    EXPECT_EQ(Texts(MatchScheduleDays(scheduleDays, TKPeriod(ktSchedule, 2016, 1, 1), 0, TKScheduleUnit::suMonths, 1)),
              (std::vector<std::u16string>{u"December 2015"}));
}

namespace {

// What the schedule picture's columns stand for, by the Week element's date
// form: the era forms count as years (7) and months (8).
TEST(ScheduleEntries, ColumnsByDateForm)
{
    using enum TKScheduleColumns;
    struct Case {
        int32_t form;
        TKScheduleColumns columns;
        TKScheduleUnit unit;
    };
    // Forms of 1 and below count as years, 2 to 5 as months, 6 as weekdays, and 9 and above as
    // other. Weekday and other columns still use the month unit.
    const Case cases[] = {
        {-5, scYears, TKScheduleUnit::suYears},    {0, scYears, TKScheduleUnit::suYears},
        {1, scYears, TKScheduleUnit::suYears},     {2, scMonths, TKScheduleUnit::suMonths},
        {5, scMonths, TKScheduleUnit::suMonths},   {6, scWeekdays, TKScheduleUnit::suMonths},
        {7, scYears, TKScheduleUnit::suYears},     {8, scMonths, TKScheduleUnit::suMonths},
        {9, scOther, TKScheduleUnit::suMonths},    {INT32_MAX, scOther, TKScheduleUnit::suMonths},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleColumnsOf(c.form), c.columns) << c.form;
        // The unit is derived from the column kind, not from the form, so the two calls must
        // agree.
        EXPECT_EQ(ScheduleUnitOf(ScheduleColumnsOf(c.form)), c.unit) << c.form;
    }
}

}  // namespace
