/*
 * Tests the day lists and the TKHol year record built on them. A TKHDayList holds at most 500
 * records: its Add returns the slot, or -1 once the list is full. TKHol::Add instead drops the
 * record and sets the year's Full flag. Remove closes the gap, FindDay returns the lowest matching
 * slot with its index and a match kind, and IsHoliday holds only for day kind numbers 1 to 18.
 */
#include "calc/calendar.h"
#include "calc/khol.h"

#include <gtest/gtest.h>

namespace {

// Adds a yearly rule through TKHol::Add, the path that sets Full when the list refuses a record.
void Add(TKHol& hol, TKHDayList& list, int month, int day, const char16_t* text,
         TKDayKind kind = TKDayKind::dkUserEntry)
{
    hol.Add(list, kind, {0, month, day, 0, 0, 0}, kvar(text));
}

// Adds straight to the list without TKHol, so the caller gets back the slot index or -1.
int AddEntry(TKHDayList& list, int month, int day, const char16_t* text)
{
    TKHDay entry;
    entry.Kind = TKDayKind::dkUserEntry;
    entry.Rule = {0, month, day, 0, 0, 0};
    entry.Text.SetText(text);
    return list.Add(entry);
}

}  // namespace

TEST(DayStore, FullListRefusesAndTheYearSaysSo)
{
    TKHDayList scheduleDays;
    // Slots are handed out in order from 0, so the i-th add returns i.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(AddEntry(scheduleDays, 1, 1, u"x"), i);
    EXPECT_TRUE(scheduleDays.Full());
    EXPECT_EQ(AddEntry(scheduleDays, 1, 1, u"501st"), -1);
    EXPECT_EQ(scheduleDays.Count(), 500);

    // A computed list that fills up leaves the record out and marks the year.
    TKHol hol;
    // With the year's list full, only the Full flag shows that the 501st record was left out.
    for (int i = 0; i < 500; ++i)
        Add(hol, hol.TobikanDays, 1, 1, u"x", TKDayKind::dkMuseumDay);
    EXPECT_FALSE(hol.Full);
    Add(hol, hol.TobikanDays, 1, 2, u"501st", TKDayKind::dkMuseumDay);
    EXPECT_TRUE(hol.Full);
    EXPECT_EQ(hol.TobikanDays.Count(), 500);
}

TEST(DayStore, RemoveMovesLaterRecordsDown)
{
    TKHDayList privateDays;
    AddEntry(privateDays, 1, 1, u"a");
    AddEntry(privateDays, 1, 2, u"b");
    AddEntry(privateDays, 1, 3, u"c");
    // Removing slot 0 moves b and c down to slots 0 and 1, and slot 2 becomes empty.
    privateDays.Remove(0);
    ASSERT_EQ(privateDays.Count(), 2);
    EXPECT_EQ(privateDays[0].Text.Text(), u"b");
    EXPECT_EQ(privateDays[1].Text.Text(), u"c");
    EXPECT_EQ(privateDays.Slot(2), nullptr);
    privateDays.Remove(5);  // beyond the list: nothing happens
    EXPECT_EQ(privateDays.Count(), 2);
}

TEST(DayStore, FindDayTakesTheLowerSlotAndChangesNothing)
{
    TKHol hol;
    Add(hol, hol.PublicDays, 3, 20, u"term", TKDayKind::dkSolarTerm);
    Add(hol, hol.PublicDays, 3, 20, u"first", NationalHolidayKind(4));
    Add(hol, hol.PublicDays, 3, 20, u"second", NationalHolidayKind(12));
    // The copy taken before the searches lets the test show that FindDay leaves PublicDays
    // unchanged.
    const TKHol before = hol;
    // Two holidays share 20 March; the lower slot wins, which is index 1 because the solar term
    // sits at 0.
    const std::optional<TKDayMatch> holiday = TKHol::FindDay(hol.PublicDays, 3, TKDayCategory::dcHoliday, 20);
    ASSERT_TRUE(holiday);
    EXPECT_EQ(holiday->Day->Text.Text(), u"first");
    EXPECT_EQ(holiday->Index, 1);
    EXPECT_EQ(holiday->Source, TKMatchKind::mkPublic);
    EXPECT_EQ(TKHol::FindDay(hol.PublicDays, 3, TKDayCategory::dcSolarTerm, 20)->Day->Text.Text(), u"term");
    EXPECT_FALSE(TKHol::FindDay(hol.PublicDays, 3, TKDayCategory::dcSeasonalDay, 20));
    EXPECT_FALSE(TKHol::FindDay(hol.PublicDays, 3, TKDayCategory::dcHoliday, 21));
    EXPECT_TRUE(hol.IsHoliday(3, 20));
    EXPECT_FALSE(hol.IsHoliday(4, 20));

    Add(hol, hol.TobikanDays, 3, 21, u"closed", TKDayKind::dkMuseumDay);
    const auto museum = TKHol::FindDay(hol.TobikanDays, 3, TKDayCategory::dcMuseumDay, 21);
    ASSERT_TRUE(museum);
    EXPECT_EQ(museum->Source, TKMatchKind::mkMuseum);
    // For the same list and record, asking for any entry reports mkPrivate, whereas the museum
    // category reported mkMuseum.
    EXPECT_EQ(TKHol::FindDay(hol.TobikanDays, 3, TKDayCategory::dcAnyEntry, 21)->Source, TKMatchKind::mkPrivate);
    // Museum days are no holidays.
    EXPECT_FALSE(hol.IsHoliday(3, 21));
    EXPECT_EQ(before.PublicDays, hol.PublicDays);
}

TEST(DayStore, OnlyTheHolidayKindsMakeAHoliday)
{
    // The numbers -1 to 30 reach past both ends of the holiday range 1 to 18. DayKindFromNumber
    // and DayKindNumber must round-trip every one of them, invalid numbers included.
    for (int32_t number = -1; number <= 30; ++number) {
        TKHol hol;
        Add(hol, hol.PublicDays, 1, 1, u"x", DayKindFromNumber(number));
        EXPECT_EQ(hol.IsHoliday(1, 1), number >= 1 && number <= 18) << number;
        EXPECT_EQ(DayKindNumber(DayKindFromNumber(number)), number);
    }
}
