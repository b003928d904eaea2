/*
 * Checks the precise calendar's years and moon phases against the table calendar and against
 * published almanac figures. Small helpers turn a TKHol's record lists into strings, maps or
 * vectors so that expectations can compare plain text and dates: Precise builds a year and checks
 * its flags, HolidayOn finds the holiday on a date, TextsOfKind and ByDay pick records by kind or
 * by day, and Phases flattens a MoonTable to its quartered entries. The tests cover holiday names
 * where the two modes differ, record kinds and their grouping order, museum days, rejection of
 * years and months out of range, phase times and their order over the whole range, the mode
 * switch, and repeated calls.
 */
#include "fixture_reader.h"

#include "calc/dates.h"
#include "precise/precise_calendar.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Kind and UTF-8 text of one record, the value that ByDay files under its (month, day) key.
struct Entry {
    TKDayKind Kind;
    std::string Text;
};

// The precise calendar's year, which must be made whole.
TKHol Precise(int year)
{
    // Each expectation streams the year, so a failure inside a loop over years names the year that
    // broke; Complete must be set and Full clear.
    TKHol hol = PreciseCalendar().MakeYear(year);
    EXPECT_TRUE(hol.Complete) << year;
    EXPECT_FALSE(hol.Full) << year;
    EXPECT_EQ(hol.Year, year);
    return hol;
}

bool PreciseMonthPhases(int year, int month, MoonTable& table)
{
    // Returns false when the year or month is outside the supported range, as the range test below
    // shows.
    return PreciseCalendar().MonthPhases(year, month, table);
}

int KindOf(const MoonPhase& p)
{
    // A record without a quarter maps to 0, so 0 means no phase; the tests expect 1 for new moon,
    // 2 for first quarter, 3 for full moon and 4 for last quarter.
    return p.Quarter ? MoonQuarterNumber(*p.Quarter) : 0;
}

// Records of a list by (month, day); several on a day keep their order.
std::multimap<std::pair<int, int>, Entry> ByDay(const TKHDayList& list)
{
    std::multimap<std::pair<int, int>, Entry> days;
    // The key is the rule's month and day, and the text is converted to UTF-8 so it compares
    // directly with literals.
    for (const TKHDay& d : list)
        days.insert({{d.Rule.Month, d.Rule.Day}, {d.Kind, fixtures::Utf8(d.Text.AsText())}});
    return days;
}

std::vector<std::string> TextsOfKind(const TKHDayList& list, TKDayKind kind)
{
    // Records keep list order, so front() and back() are the first and last stored records of that
    // kind.
    std::vector<std::string> texts;
    for (const TKHDay& d : list) {
        if (d.Kind == kind)
            texts.push_back(fixtures::Utf8(d.Text.AsText()));
    }
    return texts;
}

std::string HolidayOn(const TKHol& hol, int month, int day)
{
    // Only holiday kinds count, so a solar term or seasonal day on the same date is ignored;
    // returns the first match, or an empty string when the date has no holiday.
    for (const TKHDay& d : hol.PublicDays) {
        if (d.Rule.Month == month && d.Rule.Day == day && IsHolidayKind(d.Kind))
            return fixtures::Utf8(d.Text.AsText());
    }
    return "";
}

TEST(PreciseCalendar, The2026ThatTheTableGetsWrong)
{
    const TKHol hol = Precise(2026);
    // In 2026 the precise mode has no holiday on 23 December but one on 23 February, and it uses
    // the name スポーツの日, while the table mode keeps 12/23 and 体育の日.
    EXPECT_EQ(HolidayOn(hol, 12, 23), "");
    EXPECT_EQ(HolidayOn(hol, 2, 23), "天皇誕生日");
    EXPECT_EQ(HolidayOn(hol, 10, 12), "スポーツの日");

    // The table mode is left as it is.
    const TKHol table = TableCalendar().MakeYear(2026);
    EXPECT_EQ(HolidayOn(table, 12, 23), "天皇誕生日");
    EXPECT_EQ(HolidayOn(table, 10, 12), "体育の日");
}

TEST(PreciseCalendar, SolarTermsAndSeasonalDaysOf2026)
{
    const TKHol hol = Precise(2026);
    // The equinox terms stand on their holidays instead, as in the table.
    const auto terms = TextsOfKind(hol.PublicDays, TKDayKind::dkSolarTerm);
    // The 24 terms minus the two equinoxes, which the year's holidays replace, leave 22.
    EXPECT_EQ(terms.size(), 22u);
    EXPECT_EQ(std::count(terms.begin(), terms.end(), "春分"), 0);
    EXPECT_EQ(terms.front(), "小寒");
    EXPECT_EQ(terms.back(), "冬至");

    // 雑節 of the observatory's 暦要項 for 2026, in the table mode's order.
    const std::vector<std::pair<std::pair<int, int>, std::string>> seasonal = {
        {{7, 20}, "土用"}, {{2, 3}, "節分"},   {{5, 2}, "八十八夜"},
        {{6, 11}, "入梅"}, {{7, 2}, "半夏生"}, {{9, 1}, "二百十日"},
    };
    // The vectors are compared in order, so the seasonal days must match both in date and in list
    // position, with 土用 first even though it falls in July.
    std::vector<std::pair<std::pair<int, int>, std::string>> found;
    for (const TKHDay& d : hol.PublicDays) {
        if (d.Kind == TKDayKind::dkSeasonalDay)
            found.push_back({{d.Rule.Month, d.Rule.Day}, fixtures::Utf8(d.Text.AsText())});
    }
    EXPECT_EQ(found, seasonal);

    // Holidays first, then the terms, then the seasonal days.
    int32_t lastGroup = 0;
    for (const TKHDay& d : hol.PublicDays) {
        // All holiday kinds share group 0, and other kinds rank by their DayKindNumber; any record
        // with a smaller number than the one before it fails the check.
        const int32_t group = IsHolidayKind(d.Kind) ? 0 : DayKindNumber(d.Kind);
        EXPECT_GE(group, lastGroup);
        lastGroup = group;
    }
}

TEST(PreciseCalendar, EquinoxTermsWhereNoHolidayNamesTheDay)
{
    // In 1930 neither equinox has a holiday, so both stay as terms and all 24 are present, and
    // national holiday kind 4 has no records.
    TKHol hol = Precise(1930);
    const auto terms = TextsOfKind(hol.PublicDays, TKDayKind::dkSolarTerm);
    EXPECT_EQ(terms.size(), 24u);
    EXPECT_EQ(std::count(terms.begin(), terms.end(), "春分"), 1);
    EXPECT_EQ(std::count(terms.begin(), terms.end(), "秋分"), 1);
    EXPECT_TRUE(TextsOfKind(hol.PublicDays, NationalHolidayKind(4)).empty());
    // 1948: the autumn holiday exists, the spring one not yet.
    hol = Precise(1948);
    const auto terms1948 = TextsOfKind(hol.PublicDays, TKDayKind::dkSolarTerm);
    EXPECT_EQ(std::count(terms1948.begin(), terms1948.end(), "春分"), 1);
    EXPECT_EQ(std::count(terms1948.begin(), terms1948.end(), "秋分"), 0);
}

TEST(PreciseCalendar, RecordsCarryTheirKindsOnly)
{
    const TKHol hol = Precise(2019);
    for (const TKHDay& d : hol.PublicDays) {
        EXPECT_NE(d.Kind, TKDayKind::dkNone);
        // Colors stay zero on every record; only Kind tells the records apart.
        EXPECT_EQ(d.Color, 0);
        EXPECT_EQ(d.BackColor, 0);
    }
    // ASSERT stops the test before [0] is read from a short list.
    ASSERT_EQ(hol.TobikanDays.Count(), 24);
    EXPECT_EQ(hol.TobikanDays[0].Kind, TKDayKind::dkMuseumDay);
}

TEST(PreciseCalendar, MuseumDaysFollowThePreciseHolidays)
{
    // 20 July 2020 is the third Monday: 海の日 in the table, an ordinary
    // day in 2020 (海の日 moved to the 23rd).
    TKHol precise = Precise(2020);
    const TKHol table = TableCalendar().MakeYear(2020);
    // Days of the given month from the museum list, in list order.
    const auto museum = [](const TKHol& hol, int month) {
        std::vector<int> days;
        for (const TKHDay& d : hol.TobikanDays) {
            if (d.Rule.Month == month)
                days.push_back(d.Rule.Day);
        }
        return days;
    };
    // The modes differ in July 2020 only through their holidays, so their museum days differ too:
    // 6 and 20 against 6 and 21.
    EXPECT_EQ(museum(precise, 7), (std::vector<int>{6, 20}));
    EXPECT_EQ(museum(table, 7), (std::vector<int>{6, 21}));
    // 2019: 6 May, the first Monday, is a substitute holiday in both.
    precise = Precise(2019);
    // The May list starts on the 7th, the day after the substitute holiday.
    EXPECT_EQ(museum(precise, 5), (std::vector<int>{7, 20}));
}

TEST(PreciseCalendar, OutsideItsYearsItLeavesTheListsEmpty)
{
    // Years on both sides of the supported range, plus zero, negative and very large values.
    for (int year : {1899, 2201, 0, -5000, 100000}) {
        const TKHol hol = PreciseCalendar().MakeYear(year);
        EXPECT_FALSE(hol.Complete) << year;
        EXPECT_TRUE(hol.PublicDays.Empty()) << year;
        EXPECT_TRUE(hol.TobikanDays.Empty()) << year;
        MoonTable table;
        // Fills the table with January 2016 first, so the check on entry 0 shows that a failed
        // call leaves no stale quarter behind.
        MonthPhases(2016, 1, table);
        EXPECT_FALSE(PreciseMonthPhases(year, 6, table)) << year;
        EXPECT_EQ(KindOf(table[0]), 0) << year;
    }
    MoonTable table;
    // Months 0 and 13 are rejected, while the first and last months of the range constants are
    // accepted.
    EXPECT_FALSE(PreciseMonthPhases(2016, 13, table));
    EXPECT_FALSE(PreciseMonthPhases(2016, 0, table));
    EXPECT_TRUE(PreciseMonthPhases(kPreciseFirstYear, 1, table));
    EXPECT_TRUE(PreciseMonthPhases(kPreciseLastYear, 12, table));
}

// A flattened quartered entry with defaulted equality so whole vectors compare; Hour is the JST
// hour without minutes, so 14:30 becomes 14.
struct Phase {
    int Kind, Year, Month, Day, Hour;
    bool operator==(const Phase&) const = default;
};

std::vector<Phase> Phases(int year, int month)
{
    MoonTable table;
    EXPECT_TRUE(PreciseMonthPhases(year, month, table));
    std::vector<Phase> phases;
    // Entries without a quarter are dropped, so the result holds only real phases, in table order.
    for (const MoonPhase& p : table) {
        if (p.Quarter)
            phases.push_back({KindOf(p), p.Year, p.Month, p.Day, p.Hour});
    }
    return phases;
}

// A month's phases run from the day before its first day to the day after its last, so December
// 2020 opens with the full moon of 30 November.
TEST(PreciseCalendar, MoonPhasesOnTheirJstDayAndHour)
{
    // January 2016 (the observatory's 暦要項 for 2016): last quarter 2 Jan
    // 14:30, new moon 10 Jan 10:30, first quarter 17 Jan 08:26, full moon
    // 24 Jan 10:46, last quarter 1 Feb 12:28.
    EXPECT_EQ(Phases(2016, 1), (std::vector<Phase>{{4, 2016, 1, 2, 14},
                                                   {1, 2016, 1, 10, 10},
                                                   {2, 2016, 1, 17, 8},
                                                   {3, 2016, 1, 24, 10},
                                                   {4, 2016, 2, 1, 12}}));
    // December 2020: the quarter the table splits in two (22 December 08:41)
    // is one record here.
    EXPECT_EQ(Phases(2020, 12), (std::vector<Phase>{{3, 2020, 11, 30, 18},
                                                    {4, 2020, 12, 8, 9},
                                                    {1, 2020, 12, 15, 1},
                                                    {2, 2020, 12, 22, 8},
                                                    {3, 2020, 12, 30, 12}}));
}

TEST(PreciseCalendar, EveryMonthOfTheRange)
{
    for (int year = kPreciseFirstYear; year <= kPreciseLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            MoonTable table;
            ASSERT_TRUE(PreciseMonthPhases(year, month, table)) << year << "-" << month;
            // The window reaches one day beyond each end of the month: for December 2020 it runs
            // from 30 November to 1 January.
            const double first = DateToDayValue(year, month, 1) - 1;
            const double last = DateToDayValue(year, month, DaysInMonth(year, month)) + 1;
            int count = 0;
            for (size_t i = 0; i < table.size(); ++i) {
                const MoonPhase& p = table[i];
                if (!p.Quarter) {
                    EXPECT_EQ(p.Age, 0);
                    continue;
                }
                ++count;
                EXPECT_LT(p.Error, 1e-4);
                const double day = DateToDayValue(p.Year, p.Month, p.Day);
                EXPECT_TRUE(day >= first && day <= last) << year << "-" << month;
                EXPECT_TRUE(p.Hour >= 0 && p.Hour <= 23);
                // Consecutive quarters must cycle 1, 2, 3, 4, 1; % 4 + 1 maps 4 back to 1.
                if (i > 0 && table[i - 1].Quarter) {
                    EXPECT_EQ(KindOf(p), KindOf(table[i - 1]) % 4 + 1) << year << "-" << month;
                }
                // Ages fall in the windows the drawing snaps to.
                const double nominal[] = {0, 7.4, 14.765, 22.2};
                EXPECT_NEAR(p.Age, nominal[KindOf(p) - 1], 1.6) << year << "-" << month;
            }
            // A month plus one day on each side holds four or five quarter events.
            EXPECT_TRUE(count >= 4 && count <= 5) << year << "-" << month;
        }
    }
}

TEST(PreciseCalendar, OneSwitchForBothCalendars)
{
    EXPECT_EQ(CalendarModeName(TKCalendarMode::cmTable), "table");
    EXPECT_EQ(CalendarModeName(TKCalendarMode::cmPrecise), "precise");
    EXPECT_EQ(CalendarModeFromName("table"), TKCalendarMode::cmTable);
    EXPECT_EQ(CalendarModeFromName("precise"), TKCalendarMode::cmPrecise);
    EXPECT_EQ(CalendarModeFromName("Precise"), std::nullopt);
    EXPECT_EQ(CalendarModeFromName(""), std::nullopt);

    // CalendarOf returns the same two objects, which the test compares by address.
    EXPECT_EQ(&CalendarOf(TKCalendarMode::cmTable), &TableCalendar());
    EXPECT_EQ(&CalendarOf(TKCalendarMode::cmPrecise), &PreciseCalendar());
    EXPECT_EQ(TableCalendar().Mode(), TKCalendarMode::cmTable);
    EXPECT_EQ(PreciseCalendar().Mode(), TKCalendarMode::cmPrecise);
    EXPECT_EQ(TableCalendar().Years().First, 1980);
    EXPECT_EQ(PreciseCalendar().Years().Last, 2200);
    EXPECT_EQ(TableCalendar().MoonYears().Last, 9999);
    // The 2019 one-off holiday 即位の日 exists only in the precise mode.
    EXPECT_EQ(HolidayOn(CalendarOf(TKCalendarMode::cmPrecise).MakeYear(2019), 5, 1), "即位の日");
    EXPECT_EQ(HolidayOn(CalendarOf(TKCalendarMode::cmTable).MakeYear(2019), 5, 1), "");

    MoonTable a, b;
    ASSERT_TRUE(CalendarOf(TKCalendarMode::cmTable).MonthPhases(2020, 12, a));
    // The table mode reached through CalendarOf matches the free MonthPhases slot by slot in
    // quarter, day and hour.
    MonthPhases(2020, 12, b);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::make_tuple(a[i].Quarter, a[i].Day, a[i].Hour), std::make_tuple(b[i].Quarter, b[i].Day, b[i].Hour));
    ASSERT_TRUE(CalendarOf(TKCalendarMode::cmPrecise).MonthPhases(2020, 12, a));
    EXPECT_FALSE(a[5].Quarter); // no split quarter
}

TEST(PreciseCalendar, RepeatedCallsGiveTheSameDays)
{
    const TKHol first = Precise(2027);
    const TKHol again = Precise(2027); // from the cache
    // Compares the record counts through ByDay, then the texts position by position, so two calls
    // for one year must give the same list in the same order.
    EXPECT_EQ(ByDay(first.PublicDays).size(), ByDay(again.PublicDays).size());
    for (int i = 0; i < first.PublicDays.Count(); ++i)
        EXPECT_EQ(first.PublicDays[i].Text.AsText(), again.PublicDays[i].Text.AsText());
}

} // namespace
