/*
 * Checks the national holidays that TableCalendar().MakeYear computes for a year. HolidaysOf
 * reduces a year's public days to a set of (month, day, text) for holiday kinds only. Table builds
 * the sixteen regular holidays from the six days that vary by year, and With adds each year's
 * substitute and citizens' holidays to that set. Further tests fix the order and fields of the
 * records, and check that extreme years still yield at least sixteen records.
 */
#include "calc/calendar.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using Holiday = std::tuple<int, int, std::u16string>;  // month, day, text

std::set<Holiday> HolidaysOf(int year)
{
    // PublicDays can also hold records that are not holidays, which the IsHolidayKind filter below
    // leaves out.
    const TKHol hol = TableCalendar().MakeYear(year);
    std::set<Holiday> result;
    for (const TKHDay& d : hol.PublicDays) {
        if (IsHolidayKind(d.Kind))
            result.emplace(d.Rule.Month, d.Rule.Day, d.Text.Text());
    }
    return result;
}

// The parameters are the days of the six holidays that move from year to year; the other ten are
// fixed.
std::set<Holiday> Table(int spring, int adult, int marine, int aged, int autumn, int sports)
{
    return {{1, 1, u"元日"},          {1, adult, u"成人の日"},   {2, 11, u"建国記念の日"},
            {3, spring, u"春分の日"}, {4, 29, u"昭和の日"},      {5, 3, u"憲法記念日"},
            {5, 4, u"みどりの日"},    {5, 5, u"こどもの日"},     {7, marine, u"海の日"},
            {8, 11, u"山の日"},       {9, aged, u"敬老の日"},    {9, autumn, u"秋分の日"},
            {10, sports, u"体育の日"}, {11, 3, u"文化の日"},     {11, 23, u"勤労感謝の日"},
            {12, 23, u"天皇誕生日"}};
}

// The set is taken by value, so each call extends its own copy.
std::set<Holiday> With(std::set<Holiday> s, std::initializer_list<Holiday> more)
{
    s.insert(more);
    return s;
}

}  // namespace

TEST(NationalHolidays, Years)
{
    struct Case {
        int year;
        std::set<Holiday> expected;
    };
    // Each year's extra rows list the substitute and in-between days it must produce; in 2015, for
    // example, 22 September lies between holidays on the 21st and 23rd.
    const Case cases[] = {
        {2015, With(Table(21, 12, 20, 21, 23, 12), {{5, 6, u"振替休日"}, {9, 22, u"国民の休日"}})},
        {2016, With(Table(20, 11, 18, 19, 22, 10), {{3, 21, u"振替休日"}})},
        {2019, With(Table(21, 14, 15, 16, 23, 14),
                    {{5, 6, u"振替休日"}, {8, 12, u"振替休日"}, {11, 4, u"振替休日"}})},
        {2020, With(Table(20, 13, 20, 21, 22, 12), {{5, 6, u"振替休日"}})},
        {1980, With(Table(20, 14, 21, 15, 23, 13), {{5, 6, u"振替休日"}, {11, 24, u"振替休日"}})},
        {2100, With(Table(19, 11, 19, 20, 22, 11), {{9, 21, u"国民の休日"}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HolidaysOf(c.year), c.expected) << c.year;
}

TEST(NationalHolidays, RecordOrderAndFields)
{
    const TKHol hol = TableCalendar().MakeYear(2015);
    EXPECT_EQ(hol.Year, 2015);
    EXPECT_FALSE(hol.Full);
    EXPECT_TRUE(hol.Complete);
    // The sixteen national holidays come first, in NationalHolidayKind order 1 to 16, followed by
    // 2015's one substitute day and one citizens' day.
    ASSERT_GE(hol.PublicDays.Count(), 18);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(hol.PublicDays[i].Kind, NationalHolidayKind(i + 1));
    EXPECT_EQ(hol.PublicDays[16].Kind, TKDayKind::dkSubstituteHoliday);  // 6 May
    EXPECT_EQ(hol.PublicDays[17].Kind, TKDayKind::dkCitizensHoliday);    // 22 September
    const TKHDay& adult = hol.PublicDays[1];
    EXPECT_EQ(adult.Rule.Week, 2);
    EXPECT_EQ(adult.Rule.DayWeek, 1);
    // This moving holiday is stored as a week rule, the second Monday, with year 0.
    EXPECT_EQ(adult.Rule.Year, 0);
    // Computed records carry their kind; their lines take the layout's colours.
    EXPECT_EQ(adult.Color, 0);
    EXPECT_EQ(hol.PublicDays[17].BackColor, 0);
}

TEST(NationalHolidays, EquinoxTruncatesTowardZeroBefore1980)
{
    EXPECT_TRUE(HolidaysOf(1979).count({3, 20, u"春分の日"}));
}

TEST(NationalHolidays, AnyYearIsSafe)
{
    // Extreme years, up to 2147483647, must still give at least the sixteen regular records.
    for (int year : {-100000, -1, 0, 1, 9999, 99999, 2147483647}) {
        const TKHol hol = TableCalendar().MakeYear(year);
        EXPECT_GE(hol.PublicDays.Count(), 16) << year;
    }
}
