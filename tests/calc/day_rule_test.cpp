/*
 * Tests TKDayRule, which matches days by year, month, day, week and weekday, plus a sixth field
 * the tests call the row. Rules() builds every combination of valid and nonsense field values, so
 * that Matches, checked day by day, can be compared with the bit mask DaysIn returns for a month.
 * Further tables fix the dates each rule shape matches, the entry type each shape reports and that
 * OfType builds, and the fixed-width text that FormatDayRule writes and ParseDayRule reads.
 */
#include "calc/dates.h"
#include "calc/day_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TKEntryType;

// Rules of every shape, nonsense included.
std::vector<TKDayRule> Rules()
{
    // 3 years × 5 months × 6 days × 5 weeks × 4 weekdays gives 1800 rules, all with row 0.
    std::vector<TKDayRule> rules;
    for (int32_t year : {0, 2016, 2015})
        for (int32_t month : {0, 2, 12, 13, -1})
            for (int32_t day : {0, 1, 29, 31, 32, -3})
                for (int32_t week : {0, 1, 5, 6, -1})
                    for (int32_t dayWeek : {0, 1, 7, 8})
                        rules.push_back({year, month, day, week, dayWeek, 0});
    return rules;
}

}  // namespace

TEST(DayRule, MatchesDayByDayAsDaysInGivesTheMonth)
{
    for (const TKDayRule& rule : Rules()) {
        for (int32_t year : {2015, 2016}) {
            for (int32_t month = 1; month <= 12; ++month) {
                // Bit d of the mask stands for day d of the month, so bit 0 is never a day.
                const uint32_t days = rule.DaysIn(year, month);
                for (int32_t day = 1; day <= DaysInMonth(year, month); ++day)
                    ASSERT_EQ(rule.Matches({year, month, day}), (days >> day & 1) != 0)
                        << rule.Year << "/" << rule.Month << "/" << rule.Day << " w" << rule.Week << " d"
                        << rule.DayWeek << " on " << year << "-" << month << "-" << day;
                // Only bits 1 to length may be set: for a 29-day month, (1 << 30) - 2 keeps bits 1
                // to 29. The shift is done in 64 bits because a 31-day month needs 1 << 32.
                EXPECT_EQ(days & ~(((uint64_t{1} << (DaysInMonth(year, month) + 1)) - 2)), 0u);
            }
        }
    }
    // Month 0 is no month, so even an every-Monday rule gives an empty mask.
    EXPECT_EQ(TKDayRule({0, 0, 0, 0, 1, 0}).DaysIn(2016, 0), 0u);
}

TEST(DayRule, TheDatesEachShapeFallsOn)
{
    // A zero field matches anything: year 0 matches every year, month 0 every month, and week 0
    // every occurrence of the weekday. A rule with neither a day nor a weekday matches nothing.
    const struct {
        TKDayRule rule;
        CivilDay date;
        bool matches;
    } cases[] = {
        {{2016, 3, 14, 0, 0, 0}, {2016, 3, 14}, true},
        {{2016, 3, 14, 0, 0, 0}, {2015, 3, 14}, false},
        {{0, 2, 29, 0, 0, 0}, {2016, 2, 29}, true},
        {{0, 0, 31, 0, 0, 0}, {2016, 5, 31}, true},
        {{0, 0, 0, 2, 1, 0}, {2016, 1, 11}, true},   // the second Monday
        {{0, 0, 0, 2, 1, 0}, {2016, 1, 4}, false},
        {{0, 0, 0, 0, 1, 0}, {2016, 1, 4}, true},    // every Monday
        {{0, 0, 0, 0, 1, 3}, {2016, 1, 4}, true},    // the row plays no part
        {{0, 0, 0, 6, 1, 0}, {2016, 2, 29}, false},  // no sixth Monday
        {{0, 0, 0, 0, 0, 0}, {2016, 2, 29}, false},  // no weekday: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule.Matches(c.date), c.matches)
            << c.rule.Year << "/" << c.rule.Month << "/" << c.rule.Day << " w" << c.rule.Week;
}

TEST(DayRule, TypesAndTheFieldsTheySet)
{
    // Type follows the fields that are set: year, month and day give etDate, and no year gives
    // etYearly. A missing month gives etMonthly whether or not a year is set, and a week with a
    // weekday gives etWeekly.
    EXPECT_EQ(TKDayRule({2016, 2, 9, 0, 0, 0}).Type(), etDate);
    EXPECT_EQ(TKDayRule({0, 2, 9, 0, 0, 0}).Type(), etYearly);
    EXPECT_EQ(TKDayRule({0, 0, 9, 0, 0, 0}).Type(), etMonthly);
    EXPECT_EQ(TKDayRule({2016, 0, 9, 0, 0, 0}).Type(), etMonthly);
    EXPECT_EQ(TKDayRule({2016, 2, 0, 2, 2, 0}).Type(), etWeekly);  // the last that holds wins

    // OfType keeps only the fields its type needs, so for etWeekly the 9th becomes week 2, weekday
    // 2.
    const CivilDay tuesday{2016, 2, 9};  // the second Tuesday
    EXPECT_EQ(TKDayRule::OfType(etDate, tuesday), TKDayRule({2016, 2, 9, 0, 0, 0}));
    EXPECT_EQ(TKDayRule::OfType(etYearly, tuesday), TKDayRule({0, 2, 9, 0, 0, 0}));
    EXPECT_EQ(TKDayRule::OfType(etMonthly, tuesday), TKDayRule({0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(TKDayRule::OfType(etWeekly, tuesday), TKDayRule({0, 0, 0, 2, 2, 0}));
    // A date that does not exist, whether 30 February or a date of zeros, gives the default rule.
    EXPECT_EQ(TKDayRule::OfType(etWeekly, {2016, 2, 30}), TKDayRule());
    EXPECT_EQ(TKDayRule::OfType(etWeekly, {0, 0, 0}), TKDayRule());
    // Each type must survive the round trip through OfType and Type.
    for (const TKEntryType type : {etDate, etYearly, etMonthly, etWeekly})
        EXPECT_EQ(TKDayRule::OfType(type, tuesday).Type(), type);
}

TEST(DayRule, TextForm)
{
    // The text is fixed-width: year 4 digits, month and day 2 each, week and weekday 1 each, row
    // 2, and then extra in 2, for 14 in all. Wider values keep only their last digits, so year
    // 12345 is written 2345 and week 12 is written 2.
    const struct {
        TKDayRule rule;
        int32_t extra;
        const char16_t* text;
    } cases[] = {
        {{0, 0, 0, 0, 1, 2}, 0, u"00000000010200"},
        {{2016, 12, 31, 5, 7, 99}, 0, u"20161231579900"},
        {{12345, 123, 7, 12, 0, 3}, 42, u"23452307200342"},  // wider numbers keep their last digits
        {{-5, 0, 0, 0, 0, 0}, 0, u"00-50000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDayRule(c.rule, c.extra), c.text);

    // Parsing cuts the text at the same widths. A field that fails to parse, such as 20x6, becomes
    // 0 without affecting the others, and a text too short to reach the row leaves the row 0.
    EXPECT_EQ(ParseDayRule(u"20161231579900"), TKDayRule({2016, 12, 31, 5, 7, 99}));
    EXPECT_EQ(ParseDayRule(u"2016123157"), TKDayRule({2016, 12, 31, 5, 7, 0}));  // too short for the row
    EXPECT_EQ(ParseDayRule(u"20x61231579900"), TKDayRule({0, 12, 31, 5, 7, 99}));
    // Fields may lead with blanks, so "  -1" reads as year -1, and the blank week and weekday read
    // as 0.
    EXPECT_EQ(ParseDayRule(u"  -1 1 3  12"), TKDayRule({-1, 1, 3, 0, 0, 12}));
    EXPECT_EQ(ParseDayRule(u""), TKDayRule());
    // Formatting and then parsing gives the rule back when every field fits its width.
    for (const TKDayRule& rule : {TKDayRule{0, 0, 0, 0, 1, 2}, TKDayRule{2016, 2, 9, 2, 2, 3}})
        EXPECT_EQ(ParseDayRule(FormatDayRule(rule)), rule);
}
