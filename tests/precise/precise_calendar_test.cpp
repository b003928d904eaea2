#include "fixture_reader.h"

#include "calc/dates.h"
#include "precise/precise_calendar.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct Entry {
    int32_t Kind;
    std::string Text;
};

// Records of a list by (month, day); several on a day keep their order.
std::multimap<std::pair<int, int>, Entry> ByDay(const TKHDayList& list)
{
    std::multimap<std::pair<int, int>, Entry> days;
    for (const TKHDay& d : list)
        days.insert({{d.Month, d.Day}, {d.Kind, fixtures::Utf8(d.Text.AsText())}});
    return days;
}

std::vector<std::string> TextsOfKind(const TKHDayList& list, int32_t kind)
{
    std::vector<std::string> texts;
    for (const TKHDay& d : list) {
        if (d.Kind == kind)
            texts.push_back(fixtures::Utf8(d.Text.AsText()));
    }
    return texts;
}

std::string HolidayOn(const TKHol& hol, int month, int day)
{
    for (const TKHDay& d : hol.PublicDays) {
        if (d.Month == month && d.Day == day && d.Kind >= 1 && d.Kind <= kdCitizensHoliday)
            return fixtures::Utf8(d.Text.AsText());
    }
    return "";
}

TEST(PreciseCalendar, The2026ThatTheTableGetsWrong)
{
    TKHol hol;
    ASSERT_TRUE(MakePreciseYear(hol, 2026));
    EXPECT_EQ(HolidayOn(hol, 12, 23), "");
    EXPECT_EQ(HolidayOn(hol, 2, 23), "天皇誕生日");
    EXPECT_EQ(HolidayOn(hol, 10, 12), "スポーツの日");

    // The table mode is left as it is.
    TKHol table;
    table.MakeYear(2026);
    EXPECT_EQ(HolidayOn(table, 12, 23), "天皇誕生日");
    EXPECT_EQ(HolidayOn(table, 10, 12), "体育の日");
}

TEST(PreciseCalendar, SolarTermsAndSeasonalDaysOf2026)
{
    TKHol hol;
    ASSERT_TRUE(MakePreciseYear(hol, 2026));
    // The equinox terms stand on their holidays instead, as in the table.
    const auto terms = TextsOfKind(hol.PublicDays, kdSolarTerm);
    EXPECT_EQ(terms.size(), 22u);
    EXPECT_EQ(std::count(terms.begin(), terms.end(), "春分"), 0);
    EXPECT_EQ(terms.front(), "小寒");
    EXPECT_EQ(terms.back(), "冬至");

    // 雑節 of the observatory's 暦要項 for 2026, in the table mode's order.
    const std::vector<std::pair<std::pair<int, int>, std::string>> seasonal = {
        {{7, 20}, "土用"}, {{2, 3}, "節分"},   {{5, 2}, "八十八夜"},
        {{6, 11}, "入梅"}, {{7, 2}, "半夏生"}, {{9, 1}, "二百十日"},
    };
    std::vector<std::pair<std::pair<int, int>, std::string>> found;
    for (const TKHDay& d : hol.PublicDays) {
        if (d.Kind == kdSeasonalDay)
            found.push_back({{d.Month, d.Day}, fixtures::Utf8(d.Text.AsText())});
    }
    EXPECT_EQ(found, seasonal);

    // Holidays first, then the terms, then the seasonal days.
    int32_t lastGroup = 0;
    for (const TKHDay& d : hol.PublicDays) {
        const int32_t group = d.Kind <= kdCitizensHoliday ? 0 : d.Kind;
        EXPECT_GE(group, lastGroup);
        lastGroup = group;
    }
}

TEST(PreciseCalendar, EquinoxTermsWhereNoHolidayNamesTheDay)
{
    TKHol hol;
    ASSERT_TRUE(MakePreciseYear(hol, 1930));
    const auto terms = TextsOfKind(hol.PublicDays, kdSolarTerm);
    EXPECT_EQ(terms.size(), 24u);
    EXPECT_EQ(std::count(terms.begin(), terms.end(), "春分"), 1);
    EXPECT_EQ(std::count(terms.begin(), terms.end(), "秋分"), 1);
    EXPECT_TRUE(TextsOfKind(hol.PublicDays, 4).empty());
    // 1948: the autumn holiday exists, the spring one not yet.
    ASSERT_TRUE(MakePreciseYear(hol, 1948));
    const auto terms1948 = TextsOfKind(hol.PublicDays, kdSolarTerm);
    EXPECT_EQ(std::count(terms1948.begin(), terms1948.end(), "春分"), 1);
    EXPECT_EQ(std::count(terms1948.begin(), terms1948.end(), "秋分"), 0);
}

TEST(PreciseCalendar, ColoursComeFromTheHook)
{
    TKHol hol;
    TKDayTextColors colors;
    colors.Color[0] = 0x111111;
    colors.Color[1] = 0x222222;
    colors.Color[2] = 0x333333;
    colors.BackColor[0] = 0x444444;
    colors.BackColor[1] = 0x555555;
    colors.BackColor[2] = 0x666666;
    hol.DayTextColors = [&] { return colors; };
    ASSERT_TRUE(MakePreciseYear(hol, 2019));
    for (const TKHDay& d : hol.PublicDays) {
        const int slot = d.Kind <= kdCitizensHoliday ? 1 : 0;
        EXPECT_EQ(d.Color, colors.Color[slot]);
        EXPECT_EQ(d.BackColor, colors.BackColor[slot]);
    }
    ASSERT_EQ(hol.TobikanDays.Count(), 24);
    EXPECT_EQ(hol.TobikanDays[0].Color, colors.Color[2]);
}

TEST(PreciseCalendar, MuseumDaysFollowThePreciseHolidays)
{
    // 20 July 2020 is the third Monday: 海の日 in the table, an ordinary
    // day in 2020 (海の日 moved to the 23rd).
    TKHol precise, table;
    ASSERT_TRUE(MakePreciseYear(precise, 2020));
    table.MakeYear(2020);
    const auto museum = [](const TKHol& hol, int month) {
        std::vector<int> days;
        for (const TKHDay& d : hol.TobikanDays) {
            if (d.Month == month)
                days.push_back(d.Day);
        }
        return days;
    };
    EXPECT_EQ(museum(precise, 7), (std::vector<int>{6, 20}));
    EXPECT_EQ(museum(table, 7), (std::vector<int>{6, 21}));
    // 2019: 6 May, the first Monday, is a substitute holiday in both.
    ASSERT_TRUE(MakePreciseYear(precise, 2019));
    EXPECT_EQ(museum(precise, 5), (std::vector<int>{7, 20}));
}

TEST(PreciseCalendar, OutsideItsYearsItLeavesTheListsEmpty)
{
    for (int year : {1899, 2201, 0, -5000, 100000}) {
        TKHol hol;
        hol.MakeYear(2016);
        EXPECT_FALSE(MakePreciseYear(hol, year)) << year;
        EXPECT_TRUE(hol.PublicDays.Empty()) << year;
        EXPECT_TRUE(hol.TobikanDays.Empty()) << year;
        MoonTable table;
        MonthPhases(2016, 1, table);
        EXPECT_FALSE(PreciseMonthPhases(year, 6, table)) << year;
        EXPECT_EQ(table[0].Kind, 0) << year;
    }
    MoonTable table;
    EXPECT_FALSE(PreciseMonthPhases(2016, 13, table));
    EXPECT_FALSE(PreciseMonthPhases(2016, 0, table));
    EXPECT_TRUE(PreciseMonthPhases(kPreciseFirstYear, 1, table));
    EXPECT_TRUE(PreciseMonthPhases(kPreciseLastYear, 12, table));
}

struct Phase {
    int Kind, Year, Month, Day, Hour;
    bool operator==(const Phase&) const = default;
};

std::vector<Phase> Phases(int year, int month)
{
    MoonTable table;
    EXPECT_TRUE(PreciseMonthPhases(year, month, table));
    std::vector<Phase> phases;
    for (const MoonPhase& p : table) {
        if (p.Kind != 0)
            phases.push_back({p.Kind, p.Year, p.Month, p.Day, p.Hour});
    }
    return phases;
}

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
            const double first = DateToDayValue(year, month, 1) - 1;
            const double last = DateToDayValue(year, month, DaysInMonth(year, month)) + 1;
            int count = 0;
            for (size_t i = 0; i < table.size(); ++i) {
                const MoonPhase& p = table[i];
                if (p.Kind == 0) {
                    EXPECT_EQ(p.Age, 0);
                    continue;
                }
                ++count;
                EXPECT_LT(p.Error, 1e-4);
                const double day = DateToDayValue(p.Year, p.Month, p.Day);
                EXPECT_TRUE(day >= first && day <= last) << year << "-" << month;
                EXPECT_TRUE(p.Hour >= 0 && p.Hour <= 23);
                if (i > 0 && table[i - 1].Kind != 0) {
                    EXPECT_EQ(p.Kind, table[i - 1].Kind % 4 + 1) << year << "-" << month;
                }
                // Ages fall in the windows the drawing snaps to.
                const double nominal[] = {0, 7.4, 14.765, 22.2};
                EXPECT_NEAR(p.Age, nominal[p.Kind - 1], 1.6) << year << "-" << month;
            }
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

    TKHol viaMode, direct;
    ASSERT_TRUE(MakeCalendarYear(viaMode, TKCalendarMode::cmTable, 2019));
    direct.MakeYear(2019);
    EXPECT_EQ(ByDay(viaMode.PublicDays).size(), ByDay(direct.PublicDays).size());
    for (int i = 0; i < direct.PublicDays.Count(); ++i) {
        EXPECT_EQ(viaMode.PublicDays[i].Kind, direct.PublicDays[i].Kind);
        EXPECT_EQ(viaMode.PublicDays[i].Day, direct.PublicDays[i].Day);
        EXPECT_EQ(viaMode.PublicDays[i].Text.AsText(), direct.PublicDays[i].Text.AsText());
    }
    ASSERT_TRUE(MakeCalendarYear(viaMode, TKCalendarMode::cmPrecise, 2019));
    EXPECT_EQ(HolidayOn(viaMode, 5, 1), "即位の日");

    MoonTable a, b;
    ASSERT_TRUE(CalendarMonthPhases(TKCalendarMode::cmTable, 2020, 12, a));
    MonthPhases(2020, 12, b);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::make_tuple(a[i].Kind, a[i].Day, a[i].Hour), std::make_tuple(b[i].Kind, b[i].Day, b[i].Hour));
    ASSERT_TRUE(CalendarMonthPhases(TKCalendarMode::cmPrecise, 2020, 12, a));
    EXPECT_EQ(a[5].Kind, 0); // no split quarter
}

TEST(PreciseCalendar, RepeatedCallsGiveTheSameDays)
{
    TKHol first, again;
    ASSERT_TRUE(MakePreciseYear(first, 2027));
    ASSERT_TRUE(MakePreciseYear(again, 2027)); // from the cache
    EXPECT_EQ(ByDay(first.PublicDays).size(), ByDay(again.PublicDays).size());
    for (int i = 0; i < first.PublicDays.Count(); ++i)
        EXPECT_EQ(first.PublicDays[i].Text.AsText(), again.PublicDays[i].Text.AsText());
}

} // namespace
