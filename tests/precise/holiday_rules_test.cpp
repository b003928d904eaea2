/*
 * Tests the holiday rule reader and the holidays it yields. The embedded rules must read and give
 * at most one holiday per date from 1948 to 2200. Each kind of rule line must parse into its
 * fields, and any malformed line must reject the whole text. Small hand-written rule sets then
 * check the derived substitute and citizens' holidays and a missing equinox.
 */
#include "precise/holiday_rules.h"
#include "precise/public_holidays.h"

#include "calc/dates.h"

#include <gtest/gtest.h>
#include <set>

using namespace precise;

namespace {

TEST(HolidayRules, TheBuiltInRulesRead)
{
    // The embedded text and the built-in table must agree in count, so changing one without the
    // other fails here.
    const HolidayRuleSet set = ParseHolidayRules(EmbeddedHolidayRules());
    ASSERT_TRUE(set.Ok()) << "line " << set.ErrorLine;
    EXPECT_EQ(set.Rules.size(), BuiltInHolidayRules().size());
    // Nothing of the law before the law itself.
    for (const HolidayRule& r : set.Rules)
        EXPECT_GE(r.From, DateToDayValue(1948, 7, 20)) << "line " << r.Line;
}

TEST(HolidayRules, NoYearHasTwoHolidaysOnOneDay)
{
    // {20, 23} gives every year a first equinox on day 20 and a second on day 23, so equinox rules
    // always place a day. The set catches two rules landing on one month and day, and the range
    // check catches a day past the month's end.
    for (int year = 1948; year <= 2200; ++year) {
        std::set<std::pair<int, int>> dates;
        for (const HolidayDay& d : HolidaysOfYear(BuiltInHolidayRules(), year, {20, 23})) {
            EXPECT_TRUE(d.Rule.Day >= 1 && d.Rule.Day <= DaysInMonth(year, d.Rule.Month)) << year;
            EXPECT_TRUE(dates.insert({d.Rule.Month, d.Rule.Day}).second)
                << year << "-" << d.Rule.Month << "-" << d.Rule.Day;
        }
    }
}

TEST(HolidayRules, ReadsEveryKindOfRule)
{
    const HolidayRuleSet set = ParseHolidayRules(u"# a comment\n"
                                                 u"\n"
                                                 u"1  fixed 1-1    1948-07-20 -          元日   # trailing\n"
                                                 u"2  monday 1-2   2000-01-01 -          成人の日\n"
                                                 u"4  equinox 3    1948-07-20 -          春分の日\n"
                                                 u"16 once         2019-05-01 2019-05-01 即位の日\r\n"
                                                 u"17 next-day     1973-04-12 2006-12-31 振替休日\n"
                                                 u"17 next-free    2007-01-01 -          振替休日\n"
                                                 u"18 between      1985-12-27 -          国民の休日");
    ASSERT_TRUE(set.Ok()) << "line " << set.ErrorLine;
    ASSERT_EQ(set.Rules.size(), 7u);
    EXPECT_EQ(set.Rules[0].Type, RuleType::Fixed);
    EXPECT_EQ(set.Rules[0].Name, u"元日");
    EXPECT_EQ(set.Rules[0].Line, 3);
    // InForce is probed on each side of a bound: 1948-07-19 is the day before the first rule
    // starts, 2006-12-31 the next-day rule's last day.
    EXPECT_TRUE(set.Rules[0].InForce(DateToDayValue(2200, 1, 1)));
    EXPECT_FALSE(set.Rules[0].InForce(DateToDayValue(1948, 7, 19)));
    EXPECT_EQ(set.Rules[1].Type, RuleType::NthMonday);
    EXPECT_EQ(set.Rules[1].Week, 2);
    EXPECT_EQ(set.Rules[2].Type, RuleType::Equinox);
    EXPECT_EQ(set.Rules[2].Month, 3);
    EXPECT_EQ(set.Rules[3].Type, RuleType::Once);
    EXPECT_EQ(set.Rules[3].Month, 5);
    EXPECT_EQ(set.Rules[3].Day, 1);
    EXPECT_EQ(set.Rules[3].Name, u"即位の日");
    EXPECT_EQ(set.Rules[4].Type, RuleType::NextDay);
    EXPECT_TRUE(set.Rules[4].InForce(DateToDayValue(2006, 12, 31)));
    EXPECT_FALSE(set.Rules[4].InForce(DateToDayValue(2007, 1, 1)));
    EXPECT_EQ(set.Rules[5].Type, RuleType::NextFree);
    EXPECT_EQ(set.Rules[6].Type, RuleType::Between);
}

TEST(HolidayRules, AMalformedLineFailsTheWholeTextWithItsLine)
{
    // Each bad line is paired with the reason it must be refused, printed when a check fails.
    const struct {
        const char16_t* Line;
        const char* Why;
    } cases[] = {
        {u"x fixed 1-1 1948-07-20 - 元日", "kind not a number"},
        {u"1", "no rule"},
        {u"1 yearly 1-1 1948-07-20 - 元日", "unknown rule"},
        {u"1 fixed 13-1 1948-07-20 - 元日", "no such month"},
        {u"1 fixed 2-30 1948-07-20 - 元日", "no such day"},
        {u"1 fixed 1/1 1948-07-20 - 元日", "argument not M-D"},
        {u"2 monday 1-6 2000-01-01 - 成人の日", "no sixth Monday"},
        {u"4 equinox 6 1948-07-20 - 春分の日", "no equinox in June"},
        {u"1 fixed 1-1 1948-7-20 - 元日", "first day not a date"},
        {u"1 fixed 1-1 1948-02-30 - 元日", "first day does not exist"},
        {u"1 fixed 1-1 1948-07-20 never 元日", "last day not a date"},
        {u"1 fixed 1-1 1948-07-20 1948-07-19 元日", "ends before it begins"},
        {u"1 fixed 1-1 1948-07-20 -", "no name"},
        {u"1 fixed 1-1 1948-07-20 - 元日 extra", "a column too many"},
        {u"16 once 2019-05-01 2019-05-02 即位の日", "a single day spanning two"},
        {u"17 fixed 1-1 1948-07-20 - 元日", "a holiday of a derived kind"},
        {u"0 fixed 1-1 1948-07-20 - 元日", "kind 0"},
        {u"18 next-free 2007-01-01 - 振替休日", "a substitute of the citizens' kind"},
        {u"17 between 1985-12-27 - 国民の休日", "a citizens' holiday of the substitute kind"},
    };
    for (const auto& c : cases) {
        const std::u16string text =
            std::u16string(u"1 fixed 1-1 1948-07-20 - 元日\n") + c.Line + u"\n3 fixed 2-11 1966-12-09 - 建国記念の日\n";
        const HolidayRuleSet set = ParseHolidayRules(text);
        EXPECT_FALSE(set.Ok()) << c.Why;
        EXPECT_EQ(set.ErrorLine, 2) << c.Why;
        EXPECT_TRUE(set.Rules.empty()) << c.Why;
    }
}

// The derived rules on small rule sets, where the history does not reach.
std::vector<HolidayDay> Days(const char16_t* rules, int year, EquinoxDays equinoxes = {})
{
    // A failed parse is reported without stopping, and HolidaysOfYear then runs on the empty Rules
    // of the failed set.
    const HolidayRuleSet set = ParseHolidayRules(rules);
    EXPECT_TRUE(set.Ok()) << "line " << set.ErrorLine;
    return HolidaysOfYear(set.Rules, year, equinoxes);
}

TEST(HolidayRules, TheSubstituteSearchCrossesTheMonthEnd)
{
    // 2023-04-30 is a Sunday; with 5/1 and 5/2 holidays too the substitute
    // is 5/3.
    const auto days = Days(u"1 fixed 4-30 2000-01-01 - a\n"
                           u"2 fixed 5-1  2000-01-01 - b\n"
                           u"3 fixed 5-2  2000-01-01 - c\n"
                           u"17 next-free 2007-01-01 - 振替休日\n",
                           2023);
    // Days lists the substitute after the three fixed holidays, at index 3.
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[3], (HolidayDay{TKDayKind::dkSubstituteHoliday, {0, 5, 3, 0, 0, 0}, u"振替休日"}));
}

TEST(HolidayRules, TheOldSubstituteIsOnlyTheMonday)
{
    // 1995-04-30 is a Sunday and 5/1 a holiday: the old rule makes no
    // substitute holiday, the new one makes 5/2.
    const char16_t* holidays = u"1 fixed 4-30 1990-01-01 - a\n"
                               u"2 fixed 5-1  1990-01-01 - b\n";
    const std::u16string oldRule = std::u16string(holidays) + u"17 next-day 1973-04-12 2006-12-31 振替休日\n";
    const std::u16string newRule = std::u16string(holidays) + u"17 next-free 1973-04-12 - 振替休日\n";
    // Both variants share the same start so only the kind differs: next-day tries just the Monday
    // 5/1, already a holiday, and adds nothing.
    EXPECT_EQ(Days(oldRule.c_str(), 1995).size(), 2u);
    const auto days = Days(newRule.c_str(), 1995);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[2].Rule.Day, 2);
}

TEST(HolidayRules, NoCitizensHolidayOnASundayOrASubstituteHoliday)
{
    // 2023: 5/7 is a Sunday between 5/6 and 5/8.
    const auto sunday = Days(u"1 fixed 5-6 2000-01-01 - a\n"
                             u"2 fixed 5-8 2000-01-01 - b\n"
                             u"18 between 1985-12-27 - 国民の休日\n",
                             2023);
    // The between rule would fill a single day lying between two holidays; here it adds nothing.
    EXPECT_EQ(sunday.size(), 2u);
    // 2023: 4/30 is a Sunday, 5/2 a holiday: 5/1 is the substitute holiday
    // and not also a citizens' holiday.
    const auto substitute = Days(u"1 fixed 4-30 2000-01-01 - a\n"
                                 u"2 fixed 5-2 2000-01-01 - b\n"
                                 u"17 next-free 2007-01-01 - 振替休日\n"
                                 u"18 between 1985-12-27 - 国民の休日\n",
                                 2023);
    // Without the check against substitutes, 5/1 would count twice and give four days.
    ASSERT_EQ(substitute.size(), 3u);
    EXPECT_EQ(substitute[2], (HolidayDay{TKDayKind::dkSubstituteHoliday, {0, 5, 1, 0, 0, 0}, u"振替休日"}));
}

TEST(HolidayRules, AMissingEquinoxPlacesNoHoliday)
{
    const char16_t* rules = u"4 equinox 3 1948-07-20 - 春分の日\n12 equinox 9 1948-07-20 - 秋分の日\n";
    const auto both = Days(rules, 2026, {20, 23});
    // Two equinox rules against the equinoxes {20, 23}; both[1] is the month-9 rule, placed on day
    // 23.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0].OnEquinox);
    EXPECT_EQ(both[1].Rule.Day, 23);
    // A nullopt equinox drops only its own rule's holiday, taking the count from 2 to 1 rather
    // than failing the year.
    EXPECT_EQ(Days(rules, 2026, {std::nullopt, 23}).size(), 1u);
}

} // namespace
