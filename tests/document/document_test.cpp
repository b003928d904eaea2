/*
 * Tests the document's defaults, its equality and its printing for test failures, then DayTexts,
 * which gathers the lines shown under one day. The Document tests start from TKDocument::Defaults
 * and check the per-type layouts and the four standard private entries. They also check that any
 * single changed field breaks equality, and that PrintTo names each part. The DayTexts tests build
 * a year's holidays with a calendar's MakeYear, add private entries with AddEntry, and check which
 * lines appear, and in what order, as display switches are turned off one at a time. Lines from
 * the old calendar are supplied per month through TKMonthOldCalendar.
 */
#include "calc/calendar.h"
#include "document/day_texts.h"
#include "document/kdocument.h"
#include "day_entries.h"
#include "precise/lunar_calendar.h"
#include "precise/precise_calendar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using enum TKCalendarType;

TEST(Document, DefaultsAreTheFourLayoutsAndTheStandardEntries)
{
    const TKDocument d = TKDocument::Defaults();
    for (TKCalendarType type : kCalendarTypes) {
        kclitems expected;
        expected.SetDefaults(type);
        // The type index streamed on failure tells which of the layouts differs.
        EXPECT_EQ(d.Layout(type), expected) << TypeIndex(type);
    }
    EXPECT_EQ(d.CalendarType, ktMonth);
    EXPECT_EQ(d.DispToday, 0);
    EXPECT_TRUE(d.ScheduleDays.Empty());

    const char16_t* texts[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
    ASSERT_EQ(d.PrivateDays.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TKHDay& e = d.PrivateDays[i];
        EXPECT_EQ(e.Text.Text(), texts[i]);
        EXPECT_EQ(e.Kind, TKDayKind::dkUserEntry);
        // The four rules differ only in their last field, i + 2, which runs 2 to 5; every other
        // field is zero.
        EXPECT_EQ(e.Rule, TKDayRule({0, 0, 0, 0, 1, i + 2}));
        // Entry colours must equal the month layout's second day-text foreground and background
        // colours.
        EXPECT_EQ(e.Color, d.Layout(ktMonth).DayText().Color2);
        EXPECT_EQ(e.BackColor, d.Layout(ktMonth).DayText().BackColor2);
    }
}

TEST(Document, CopiesCompareEqualUntilOneChanges)
{
    const TKDocument original = TKDocument::Defaults();
    TKDocument copy = original;
    EXPECT_EQ(copy, original);

    // Each change is undone by assigning original again before the next one, so each EXPECT_NE
    // isolates one field.
    copy.Layout(ktWeek).Title().FontSize += 1;
    EXPECT_NE(copy, original);
    copy = original;
    copy.PrivateDays[3].Text.SetText(u"18:30");
    EXPECT_NE(copy, original);
    copy = original;
    copy.ScheduleDays.Add(original.PrivateDays[0]);
    EXPECT_NE(copy, original);
    copy = original;
    copy.DispTobikan = 1;
    EXPECT_NE(copy, original);

    // A text entry and a number entry that print alike are different.
    copy = original;
    // SetInt(9) and SetText(u"9") print alike, yet the two documents must compare unequal, so
    // equality has to weigh the kind of value and not only its printed form.
    copy.PrivateDays[0].Text.SetInt(9);
    TKDocument other = original;
    other.PrivateDays[0].Text.SetText(u"9");
    EXPECT_NE(copy, other);
}

TEST(Document, PrintsEveryPartForTestFailures)
{
    TKDocument d = TKDocument::Defaults();
    d.ScheduleDays.Add(d.PrivateDays[1]);
    std::ostringstream os;
    PrintTo(d, &os);
    const std::string text = os.str();
    // Each fragment must appear somewhere: the type index, the museum switch, layout index 3, both
    // day lists with their counts, a quoted entry text and a font name.
    for (const char* part : {"CalendarType=0", "Tobikan=0", "Layout 3:", "PrivateDays (4)", "ScheduleDays (1)",
                             "\"12:00\"", "Font=ＭＳ Ｐゴシック"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// Reduces matches to their texts in order, so each case compares plain lists; every m.Day is
// dereferenced.
std::vector<std::u16string> Texts(const TKDayMatches& matches)
{
    std::vector<std::u16string> texts;
    for (const TKDayMatch& m : matches)
        texts.push_back(m.Day->Text.Text());
    return texts;
}

TEST(DayTexts, KindsInTheirOrderEachBehindItsSwitch)
{
    TKDocument d = TKDocument::Defaults();
    // Clearing the four default entries leaves only the two added below; DispTobikan is set so
    // museum days show unless a case turns it off.
    d.PrivateDays.Clear();
    d.DispTobikan = 1;
    AddEntry(d.PrivateDays, {2016, 1, 4, 0, 0, 0}, 0, 0, kvar(u"mine"));
    // No case expects this entry's text, so on 4 January it adds no line.
    AddEntry(d.PrivateDays, {2016, 1, 4, 0, 0, 2}, 0, 0, kvar(u"in a week row"));
    const TKHol hol = TableCalendar().MakeYear(2016);

    struct Case {
        const char* what;
        int month, day;
        // A pointer to the int32_t switch this case sets to zero on a copy; nullptr leaves every
        // switch as d has it.
        int32_t TKDocument::*off;  // a switch turned off, or none
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        // 4 January 2016: a museum closing day with the user's entry.
        {"museum day and entry", 1, 4, nullptr, {u"dor休館", u"mine"}},
        {"entries off", 1, 4, &TKDocument::DispPrivateDay, {u"dor休館"}},
        {"museum days off", 1, 4, &TKDocument::DispTobikan, {u"mine"}},
        // 11 January 2016 成人の日, 5 March 啓蟄, 20 March 春分の日.
        {"holiday", 1, 11, nullptr, {u"成人の日"}},
        {"holidays off", 1, 11, &TKDocument::DispPublicDay, {}},
        {"solar term", 3, 5, nullptr, {u"啓蟄"}},
        {"solar terms off", 3, 5, &TKDocument::DispSeason24, {}},
        {"equinox holiday", 3, 20, nullptr, {u"春分の日"}},
    };
    for (const Case& c : cases) {
        TKDocument shown = d;
        if (c.off)
            shown.*c.off = 0;
        const TKDayMatches lines = DayTexts(hol, shown, {2016, c.month, c.day});
        EXPECT_EQ(Texts(lines), c.texts) << c.what;
        // The month's entries found at once give the same lines.
        const TKMonthEntries month(shown.PrivateDays, TKMatchKind::mkPrivate, 2016, c.month);
        EXPECT_EQ(Texts(DayTexts(hol, shown, month, c.day)), c.texts) << c.what;
        for (const TKDayMatch& m : lines) {
            // Source picks the list a match came from; falling through both tests selects the
            // public days.
            const TKHDayList& list = m.Source == TKMatchKind::mkPrivate ? shown.PrivateDays
                                     : m.Source == TKMatchKind::mkMuseum ? hol.TobikanDays
                                                                          : hol.PublicDays;
            // Index must address exactly the entry that Day points at, so the two always agree.
            EXPECT_EQ(&list[m.Index], m.Day) << c.what;
        }
    }
}

// The old calendar's lines come after the day's other computed lines and
// before the user's entries, each behind its switch, from the month's
// lines made once.
TEST(DayTexts, OldCalendarLinesFollowTheComputedOnes)
{
    // Built without Defaults; the entries on 9, 13 and 22 December give each case its trailing
    // "mine" line.
    TKDocument d;
    for (int32_t day : {9, 13, 22})
        AddEntry(d.PrivateDays, {2026, 12, day, 0, 0, 0}, 0, 0, kvar(u"mine"));
    const TKHol hol = PreciseCalendar().MakeYear(2026);
    // ASSERT stops the test when no calendar results, because it is dereferenced on the next line.
    const std::optional<precise::LunarCalendar> calendar = precise::LunarCalendar::ForYears(2026, 2026);
    ASSERT_TRUE(calendar);
    // The address of the calendar held in the optional is passed in, so that optional must stay in
    // scope for every use of december.
    const TKMonthOldCalendar december(&*calendar, 2026, 12);
    const TKMonthEntries entries(d.PrivateDays, TKMatchKind::mkPrivate, 2026, 12);

    struct Case {
        const char* what;
        int32_t rokuyo, lunar;
        int day;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {"both", 1, 1, 13, {u"先負", u"11月5日", u"mine"}},
        {"rokuyo only", 1, 0, 13, {u"先負", u"mine"}},
        {"lunar only", 0, 1, 13, {u"11月5日", u"mine"}},
        {"neither", 0, 0, 13, {u"mine"}},
        // 22 December 2026: 冬至, then the old calendar's lines.
        {"after the solar term", 1, 1, 22, {u"冬至", u"赤口", u"11月14日", u"mine"}},
        // The first day of a month reads as every other day.
        {"a month's first day", 0, 1, 9, {u"11月1日", u"mine"}},
    };
    for (const Case& c : cases) {
        TKDocument shown = d;
        shown.DispRokuyo = c.rokuyo;
        shown.DispLunar = c.lunar;
        // Passing &december adds the old-calendar lines, and DispRokuyo and DispLunar choose which
        // of the two appear.
        const TKDayMatches lines = DayTexts(hol, shown, entries, c.day, &december);
        EXPECT_EQ(Texts(lines), c.texts) << c.what;
        for (const TKDayMatch& m : lines) {
            // Any old-calendar match must carry one of the two old-calendar kinds.
            if (m.Source != TKMatchKind::mkOldCalendar)
                continue;
            EXPECT_TRUE(m.Day->Kind == TKDayKind::dkRokuyo || m.Day->Kind == TKDayKind::dkLunarDate) << c.what;
        }
        // Without the month's lines (the iCalendar export): none of them.
        EXPECT_EQ(Texts(DayTexts(hol, shown, entries, c.day)).back(), u"mine");
    }
}

// 2033: the leap month after month 11 begins on 22 December; outside the
// old calendar's years a month has no lines at all.
TEST(DayTexts, OldCalendarLeapMonthAndYearsWithout)
{
    TKDocument d;
    d.DispRokuyo = 1;
    d.DispLunar = 1;
    // An empty holiday table, so only old-calendar lines and entries can appear.
    const TKHol none;
    const std::optional<precise::LunarCalendar> calendar = precise::LunarCalendar::ForYears(2033, 2033);
    ASSERT_TRUE(calendar);
    const TKMonthOldCalendar december(&*calendar, 2033, 12);
    const TKMonthEntries entries(d.PrivateDays, TKMatchKind::mkPrivate, 2033, 12);
    // (11 + 1) mod 6 = 0: 大安, as on the first day of month 11 itself.
    EXPECT_EQ(Texts(DayTexts(none, d, entries, 22, &december)), (std::vector<std::u16string>{u"大安", u"閏11月1日"}));
    // Nine days later, on 31 December, it is day 10 of the leap month.
    EXPECT_EQ(Texts(DayTexts(none, d, entries, 31, &december)), (std::vector<std::u16string>{u"友引", u"閏11月10日"}));
    // The day before the leap month, 21 December, is day 30 of month 11, with no leap mark.
    EXPECT_EQ(Texts(DayTexts(none, d, entries, 21, &december)).back(), u"11月30日");

    // A null calendar for 2201 yields no lines, as do the empty holidays and the empty entries.
    const TKMonthOldCalendar outside(nullptr, 2201, 1);
    EXPECT_TRUE(DayTexts(none, d, TKMonthEntries(d.PrivateDays, TKMatchKind::mkPrivate, 2201, 1), 1, &outside).empty());
    // A calendar that does not hold the month gives none either.
    const TKMonthOldCalendar elsewhere(&*calendar, 2034, 1);
    // A calendar made for 2033 and asked for January 2034 also yields nothing.
    EXPECT_TRUE(DayTexts(none, d, TKMonthEntries(d.PrivateDays, TKMatchKind::mkPrivate, 2034, 1), 1, &elsewhere).empty());
}

}  // namespace
