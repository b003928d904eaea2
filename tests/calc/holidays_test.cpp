#include "calc/khol.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using Holiday = std::tuple<int, int, std::u16string>;  // month, day, text

std::set<Holiday> HolidaysOf(int year)
{
    TKHol hol;
    hol.MakeYear(year);
    std::set<Holiday> result;
    for (const TKHDay& d : hol.PublicDays) {
        if (d.Kind >= 1 && d.Kind <= kdCitizensHoliday)
            result.emplace(d.Month, d.Day, d.Text.Text());
    }
    return result;
}

std::set<Holiday> Table(int spring, int adult, int marine, int aged, int autumn, int sports)
{
    return {{1, 1, u"元日"},          {1, adult, u"成人の日"},   {2, 11, u"建国記念の日"},
            {3, spring, u"春分の日"}, {4, 29, u"昭和の日"},      {5, 3, u"憲法記念日"},
            {5, 4, u"みどりの日"},    {5, 5, u"こどもの日"},     {7, marine, u"海の日"},
            {8, 11, u"山の日"},       {9, aged, u"敬老の日"},    {9, autumn, u"秋分の日"},
            {10, sports, u"体育の日"}, {11, 3, u"文化の日"},     {11, 23, u"勤労感謝の日"},
            {12, 23, u"天皇誕生日"}};
}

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
    TKHol hol;
    hol.DayTextColors = [] {
        TKDayTextColors c;
        c.Color[1] = 0x123456;
        c.BackColor[1] = 0x654321;
        return c;
    };
    hol.MakeYear(2015);
    ASSERT_GE(hol.PublicDays.Count(), 18);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(hol.PublicDays[i].Kind, i + 1);
    EXPECT_EQ(hol.PublicDays[16].Kind, kdSubstituteHoliday);  // 6 May
    EXPECT_EQ(hol.PublicDays[17].Kind, kdCitizensHoliday);    // 22 September
    const TKHDay& adult = hol.PublicDays[1];
    EXPECT_EQ(adult.Week, 2);
    EXPECT_EQ(adult.DayWeek, 1);
    EXPECT_EQ(adult.Year, 0);
    EXPECT_EQ(adult.Color, 0x123456);
    EXPECT_EQ(hol.PublicDays[17].BackColor, 0x654321);
}

TEST(NationalHolidays, EquinoxTruncatesTowardZeroBefore1980)
{
    EXPECT_TRUE(HolidaysOf(1979).count({3, 20, u"春分の日"}));
}

TEST(NationalHolidays, AnyYearIsSafe)
{
    for (int year : {-100000, -1, 0, 1, 9999, 99999, 2147483647}) {
        TKHol hol;
        hol.MakeYear(year);
        EXPECT_GE(hol.PublicDays.Count(), 16) << year;
    }
}
