// Whole years of holidays against the published lists (fixtures/holidays).
#include "fixture_reader.h"

#include "calc/dates.h"
#include "precise/precise_calendar.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using Holiday = std::tuple<int, int, std::string>; // month, day, name

// Each row of holidays/<year>.txt is a date and a name, and the date must fall in the requested
// year; the set sorts by month, day and name and drops duplicate rows.
std::set<Holiday> Published(int year)
{
    std::set<Holiday> days;
    for (const auto& row : fixtures::Rows("holidays/" + std::to_string(year) + ".txt")) {
        const fixtures::Date d = fixtures::ParseDate(row.at(0));
        EXPECT_EQ(d.Year, year);
        days.emplace(d.Month, d.Day, row.at(1));
    }
    return days;
}

std::set<Holiday> Computed(int year)
{
    const TKHol hol = PreciseCalendar().MakeYear(year);
    EXPECT_TRUE(hol.Complete);
    std::set<Holiday> days;
    // Only holiday kinds are kept, so the solar terms and seasonal days in the same list do not
    // spoil the comparison with the published list.
    for (const TKHDay& d : hol.PublicDays) {
        if (IsHolidayKind(d.Kind))
            days.emplace(d.Rule.Month, d.Rule.Day, fixtures::Utf8(d.Text.AsText()));
    }
    return days;
}

std::string Listing(const std::set<Holiday>& days)
{
    // One "month/day name" line per holiday in set order, printed only when the comparison fails.
    std::string out;
    for (const auto& [m, d, name] : days)
        out += std::to_string(m) + "/" + std::to_string(d) + " " + name + "\n";
    return out;
}

class PublishedYear : public testing::TestWithParam<int> {};

TEST_P(PublishedYear, EqualsTheCabinetOfficeList)
{
    const std::set<Holiday> published = Published(GetParam());
    // Without this, a missing or empty list would pass whenever the computed set was also empty.
    ASSERT_FALSE(published.empty());
    const std::set<Holiday> computed = Computed(GetParam());
    EXPECT_EQ(computed, published) << "computed:\n" << Listing(computed) << "published:\n" << Listing(published);
}

INSTANTIATE_TEST_SUITE_P(Years, PublishedYear,
                         testing::Values(1973, 1988, 1989, 1996, 2000, 2003, 2007, 2016, 2019, 2020, 2021, 2026));

TEST(PreciseHolidays, NoneBeforeTheLaw)
{
    // Years before 1948 give no holidays at all.
    for (int year : {1900, 1923, 1947})
        EXPECT_TRUE(Computed(year).empty()) << year;
    // The law took effect on 20 July 1948: only its autumn holidays that year.
    const std::set<Holiday> first = {{9, 23, "秋分の日"}, {11, 3, "文化の日"}, {11, 23, "勤労感謝の日"}};
    EXPECT_EQ(Computed(1948), first);
}

TEST(PreciseHolidays, TheOneOffDaysOfTheirYears)
{
    const struct {
        int Year, Month, Day;
        const char* Name;
    } days[] = {
        {1959, 4, 10, "結婚の儀"}, {1989, 2, 24, "大喪の礼"}, {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "結婚の儀"},  {2019, 5, 1, "即位の日"},  {2019, 10, 22, "即位礼正殿の儀"},
    };
    for (const auto& d : days) {
        // Each one-off day must appear in its year and be absent in the next, so it is not kept as
        // a yearly rule.
        EXPECT_EQ(Computed(d.Year).count({d.Month, d.Day, d.Name}), 1u) << d.Year;
        EXPECT_EQ(Computed(d.Year + 1).count({d.Month, d.Day, d.Name}), 0u) << d.Year + 1;
    }
}

TEST(PreciseHolidays, LaterYearsContinueUnderTheLatestLaw)
{
    for (int year : {2027, 2100, 2200}) {
        const std::set<Holiday> days = Computed(year);
        EXPECT_EQ(days.count({2, 23, "天皇誕生日"}), 1u) << year;
        EXPECT_EQ(days.count({4, 29, "昭和の日"}), 1u) << year;
        EXPECT_EQ(days.count({8, 11, "山の日"}), 1u) << year;
        // Monday-rule holidays are checked against the date NthWeekday computes for the year, not
        // against a fixed day.
        EXPECT_EQ(days.count({10, NthWeekday(year, 10, 1, 2), "スポーツの日"}), 1u) << year;
        EXPECT_EQ(days.count({7, NthWeekday(year, 7, 1, 3), "海の日"}), 1u) << year;
        EXPECT_EQ(days.count({12, 23, "天皇誕生日"}), 0u) << year;
    }
}

TEST(PreciseHolidays, RecordsKeepTheKindsAndTheOrderOfTheTableMode)
{
    const TKHol hol = PreciseCalendar().MakeYear(2019);
    ASSERT_TRUE(hol.Complete);
    // Holidays by date, then substitute, then citizens' holidays.
    int32_t lastKind = 0;
    int lastDate = 0;
    for (const TKHDay& d : hol.PublicDays) {
        // Holiday kinds come first, so the loop stops at the first record of any other kind.
        if (!IsHolidayKind(d.Kind))
            break;
        // National holidays form group 0, and substitute and citizens' holidays rank by
        // DayKindNumber; within a group, dates coded as month*100+day (5/6 becomes 506) must rise
        // strictly.
        const int32_t group = IsNationalHolidayKind(d.Kind) ? 0 : DayKindNumber(d.Kind);
        const int date = d.Rule.Month * 100 + d.Rule.Day;
        ASSERT_GE(group, lastKind);
        if (group == lastKind) {
            EXPECT_GT(date, lastDate);
        }
        lastKind = group;
        lastDate = date;
        // Rule.Year and Rule.Row stay 0 in every holiday record.
        EXPECT_EQ(d.Rule.Year, 0);
        EXPECT_EQ(d.Rule.Row, 0);
    }
    const auto kindOf = [&](int month, int day) {
        for (const TKHDay& d : hol.PublicDays) {
            if (d.Rule.Month == month && d.Rule.Day == day && IsHolidayKind(d.Kind))
                return DayKindNumber(d.Kind);
        }
        return 0;
    };
    // In 2019 the kind numbers are 1 for 1 January, 4 for 21 March, 13 for 14 October and 16 for 1
    // May.
    EXPECT_EQ(kindOf(1, 1), 1);
    EXPECT_EQ(kindOf(3, 21), 4);
    EXPECT_EQ(kindOf(10, 14), 13);
    EXPECT_EQ(kindOf(5, 1), 16);
    EXPECT_EQ(kindOf(5, 6), DayKindNumber(TKDayKind::dkSubstituteHoliday));
    EXPECT_EQ(kindOf(4, 30), DayKindNumber(TKDayKind::dkCitizensHoliday));
    // The Monday holidays keep their rule, as in the table mode.
    for (const TKHDay& d : hol.PublicDays) {
        // Kind 2 carries week 2 and weekday 1, while kind 3 carries (0, 0).
        if (d.Kind == NationalHolidayKind(2)) {
            EXPECT_EQ(std::make_pair(d.Rule.Week, d.Rule.DayWeek), std::make_pair(2, 1));
        }
        if (d.Kind == NationalHolidayKind(3)) {
            EXPECT_EQ(std::make_pair(d.Rule.Week, d.Rule.DayWeek), std::make_pair(0, 0));
        }
    }
}

} // namespace
