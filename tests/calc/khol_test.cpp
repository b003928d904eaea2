#include "calc/khol.h"

#include <gtest/gtest.h>

namespace {

int Add(TKHol& hol, TKHDayList& list, int month, int day, const char16_t* text, int kind = kdUserEntry)
{
    return hol.AddDay(list, kind, 0, month, day, 0, 0, 0, 0, 0xFFFFFF, kvar(text));
}

}  // namespace

TEST(DayStore, FullListWarnsOnceAndRefuses)
{
    TKHol hol;
    TKHDayList scheduleDays;
    std::vector<std::u16string> warnings;
    hol.Warn = [&](const std::u16string& text, const std::u16string& caption) {
        warnings.push_back(caption + u":" + text);
    };
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(Add(hol, scheduleDays, 1, 1, u"x"), i);
    EXPECT_EQ(Add(hol, scheduleDays, 1, 1, u"501st"), -1);
    EXPECT_EQ(scheduleDays.Count(), 500);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], u"Tovik:これ以上、予定を追加できません！");
    // DayMatches drops silently.
    for (int i = 0; i < 500; ++i)
        hol.AddMatch(scheduleDays[0], 4, 0);
    EXPECT_EQ(hol.AddMatch(scheduleDays[0], 4, 0), -1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(DayStore, RemoveDayMovesLaterRecordsDown)
{
    TKHol hol;
    TKHDayList privateDays;
    Add(hol, privateDays, 1, 1, u"a");
    Add(hol, privateDays, 1, 2, u"b");
    Add(hol, privateDays, 1, 3, u"c");
    hol.RemoveDay(privateDays, 0);
    ASSERT_EQ(privateDays.Count(), 2);
    EXPECT_EQ(privateDays[0].Text.Text(), u"b");
    EXPECT_EQ(privateDays[1].Text.Text(), u"c");
    EXPECT_EQ(privateDays.Slot(2), nullptr);
    hol.RemoveDay(privateDays, 5);  // beyond the list: nothing happens
    EXPECT_EQ(privateDays.Count(), 2);
}

TEST(DayStore, FindDayTakesTheLowerSlotAndRecordsTheMatch)
{
    TKHol hol;
    Add(hol, hol.PublicDays, 3, 20, u"term", kdSolarTerm);
    Add(hol, hol.PublicDays, 3, 20, u"first", 4);
    Add(hol, hol.PublicDays, 3, 20, u"second", 12);
    EXPECT_EQ(hol.FindDay(hol.PublicDays, 3, kgHoliday, 20), u"first");
    ASSERT_EQ(hol.DayMatches.Count(), 1);
    EXPECT_EQ(hol.DayMatches[0].SourceIndex, 1);
    EXPECT_EQ(hol.DayMatches[0].MatchKind, 0);
    EXPECT_EQ(hol.FindDay(hol.PublicDays, 3, kgSolarTerm, 20), u"term");
    EXPECT_EQ(hol.FindDay(hol.PublicDays, 3, kgSeasonalDay, 20), u"");
    EXPECT_EQ(hol.DayMatches.Count(), 2);

    Add(hol, hol.TobikanDays, 3, 21, u"closed", kdMuseumDay);
    EXPECT_EQ(hol.FindDay(hol.TobikanDays, 3, kgMuseumDay, 21), u"closed");
    EXPECT_EQ(hol.DayMatches[2].MatchKind, 2);
    EXPECT_EQ(hol.FindDay(hol.TobikanDays, 3, kgAnyEntry, 21), u"closed");
    EXPECT_EQ(hol.DayMatches[3].MatchKind, 1);
}

TEST(DayStore, CopyDaysReplacesTheTarget)
{
    TKHol hol;
    TKHDayList privateDays;
    TKHDayList scheduleDays;
    Add(hol, privateDays, 1, 1, u"a");
    Add(hol, privateDays, 1, 2, u"b");
    Add(hol, scheduleDays, 9, 9, u"old");
    EXPECT_EQ(hol.CopyDays(privateDays, scheduleDays), 2);
    ASSERT_EQ(scheduleDays.Count(), 2);
    EXPECT_EQ(scheduleDays[1].Text.Text(), u"b");
    EXPECT_EQ(hol.CopyDays(scheduleDays, scheduleDays), 2);  // onto itself: kept
}
