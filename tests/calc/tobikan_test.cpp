#include "calc/calendar.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The closing days of one month, in record order.
std::vector<int> ClosingDays(const TKHol& hol, int month)
{
    std::vector<int> days;
    for (const TKHDay& d : hol.TobikanDays) {
        if (d.Rule.Month == month)
            days.push_back(d.Rule.Day);
    }
    return days;
}

}  // namespace

TEST(MuseumDays, FirstAndThirdMondayMovedOffHolidays)
{
    struct Case {
        int year, month;
        std::vector<int> days;
    };
    const Case cases[] = {
        {2015, 1, {5, 19}},
        {2015, 2, {2, 16}},
        {2015, 5, {5, 18}},   // 4 May is a holiday: moved to 5 May although that is one too
        {2015, 9, {7, 22}},   // 21 September is 敬老の日; 22 September stays although a citizens' holiday
        {2016, 1, {4, 18}},   // 11 January (成人の日) is the second Monday and not a closing day
        {2016, 3, {7, 22}},   // 21 March is a substitute holiday
        {2020, 1, {6, 20}},   // 6 January is 小寒: a solar term does not move it
    };
    for (const Case& c : cases) {
        const TKHol hol = TableCalendar().MakeYear(c.year);
        EXPECT_EQ(ClosingDays(hol, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(MuseumDays, Records)
{
    TKHol hol = TableCalendar().MakeYear(2016);
    ASSERT_EQ(hol.TobikanDays.Count(), 24);
    for (int i = 0; i < 24; ++i) {
        const TKHDay& d = hol.TobikanDays[i];
        EXPECT_EQ(d.Kind, TKDayKind::dkMuseumDay);
        EXPECT_EQ(d.Text.Text(), u"dor休館");
        EXPECT_EQ(d.Rule.Month, i / 2 + 1);
        EXPECT_EQ(d.Rule.Year + d.Rule.Week + d.Rule.DayWeek + d.Rule.Row, 0);
    }
    EXPECT_EQ(ClosingDays(hol, 2), (std::vector<int>{1, 15}));

    // Made again from another year's holidays, the museum days are that year's.
    MakeTobikanDays(hol, 2015);
    EXPECT_EQ(ClosingDays(hol, 1), (std::vector<int>{5, 19}));
    hol = TableCalendar().MakeYear(2015);
    ASSERT_EQ(hol.TobikanDays.Count(), 24);
    EXPECT_EQ(ClosingDays(hol, 1), (std::vector<int>{5, 19}));
}
