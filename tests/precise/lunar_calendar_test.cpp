// The old calendar: the 2033 problem, dates known from the rules, and every
// day of 1900-2200 against a reference built here by another path.
#include "fixture_reader.h"

#include "calc/dates.h"
#include "precise/delta_t.h"
#include "precise/lunar_calendar.h"
#include "precise/sky_table.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace precise;

namespace {

std::string Text(const LunarDate& date)
{
    return fixtures::Utf8(LunarDateText(date));
}

std::string Rokuyo(const LunarDate& date)
{
    return fixtures::Utf8(std::u16string(RokuyoText(RokuyoOf(date))));
}

std::string Iso(int32_t dayValue)
{
    const CivilDay d = DayValueToDate(dayValue);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    return text;
}

// The months of a span as "YYYY-MM-DD 閏11" lines.
std::vector<std::string> MonthLines(const LunarCalendar& calendar)
{
    std::vector<std::string> lines;
    for (const LunarMonth& m : calendar.Months())
        lines.push_back(Iso(m.FirstDay) + (m.Leap ? " 閏" : " ") + std::to_string(m.Number));
    return lines;
}

TEST(LunarCalendar, The2033ProblemGivesALeapEleventhMonth)
{
    const std::optional<LunarCalendar> c = LunarCalendar::ForYears(2033, 2034);
    ASSERT_TRUE(c);
    // 2033-09-23 holds 秋分, the 中気 of month 8, and 2033-11-22 holds both
    // 小雪 and 冬至; the month from 2033-08-25 holds none. Between the month
    // 11 of 2032 and that of 2033 lie only 12 months: no leap month there.
    // From 2033-11-22 to the month 11 of 2034 lie 13, and the first without
    // a 中気 is the one from 2033-12-22.
    const std::vector<std::string> expected{
        "2033-01-01 12", "2033-01-31 1", "2033-03-01 2",  "2033-03-31 3",  "2033-04-29 4",  "2033-05-28 5",
        "2033-06-27 6",  "2033-07-26 7", "2033-08-25 8",  "2033-09-23 9",  "2033-10-23 10", "2033-11-22 11",
        "2033-12-22 閏11", "2034-01-20 12", "2034-02-19 1", "2034-03-20 2", "2034-04-19 3", "2034-05-18 4",
        "2034-06-16 5",  "2034-07-16 6", "2034-08-14 7",  "2034-09-13 8",  "2034-10-12 9",  "2034-11-11 10",
        "2034-12-11 11"};
    EXPECT_EQ(MonthLines(*c), expected);
    EXPECT_EQ(Text(*c->DateOf(2033, 12, 22)), "閏11月1日");
    EXPECT_EQ(Text(*c->DateOf(2034, 1, 19)), "閏11月29日");
    EXPECT_EQ(Text(*c->DateOf(2034, 1, 20)), "12月1日");
    // The leap month counts its 六曜 from its number, as month 11 does.
    EXPECT_EQ(Rokuyo(*c->DateOf(2033, 12, 22)), "大安");
}

// Dates that follow from the rules alone: a new moon's day is day 1, and
// the 六曜 of the first day of month 1 is always 先勝 ((1 + 1) mod 6 = 2).
TEST(LunarCalendar, KnownDates)
{
    const std::optional<LunarCalendar> c = LunarCalendar::ForYears(2012, 2030);
    ASSERT_TRUE(c);
    struct Case {
        int Year, Month, Day;
        const char* Date;
        const char* Rokuyo;
    };
    const Case cases[] = {
        {2026, 12, 13, "11月5日", "先負"},   // the new moon of 2026-12-09 begins month 11
        {2026, 12, 9, "11月1日", "大安"},    // (11 + 1) mod 6 = 0
        {2026, 2, 17, "1月1日", "先勝"},     // 旧正月 2026
        {2025, 1, 29, "1月1日", "先勝"},     // 旧正月 2025
        {2024, 2, 10, "1月1日", "先勝"},     // 旧正月 2024
        {2024, 2, 9, "12月30日", "大安"},    // the eve: (12 + 30) mod 6 = 0
        {2023, 3, 22, "閏2月1日", "友引"},   // the leap month 2 of 2023: (2 + 1) mod 6 = 3
        {2025, 7, 25, "閏6月1日", "赤口"},   // 2025's leap month 6
        {2014, 10, 24, "閏9月1日", "先負"},  // 2014's leap month 9
        {2020, 5, 23, "閏4月1日", "仏滅"},   // 2020's leap month 4
        {2017, 6, 24, "閏5月1日", "大安"},   // 2017's leap month 5
        {2012, 4, 21, "閏3月1日", "先負"},   // 2012's leap month 3
    };
    for (const Case& k : cases) {
        const std::optional<LunarDate> d = c->DateOf(k.Year, k.Month, k.Day);
        ASSERT_TRUE(d) << k.Year << "-" << k.Month << "-" << k.Day;
        EXPECT_EQ(Text(*d), k.Date) << k.Year << "-" << k.Month << "-" << k.Day;
        EXPECT_EQ(Rokuyo(*d), k.Rokuyo) << k.Year << "-" << k.Month << "-" << k.Day;
    }
}

TEST(LunarCalendar, TextForms)
{
    EXPECT_EQ(Text({11, 5, false}), "11月5日");
    EXPECT_EQ(Text({11, 5, true}), "閏11月5日");
    EXPECT_EQ(Text({1, 1, false}), "1月1日");
    EXPECT_EQ(Text({12, 30, false}), "12月30日");
    const char* names[] = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fixtures::Utf8(std::u16string(RokuyoText(static_cast<precise::Rokuyo>(i)))), names[i]);
    // (month + day) mod 6, the leap flag playing no part.
    EXPECT_EQ(RokuyoOf({11, 5, false}), precise::Rokuyo::Senbu);
    EXPECT_EQ(RokuyoOf({11, 5, true}), precise::Rokuyo::Senbu);
    EXPECT_EQ(RokuyoOf({6, 30, false}), precise::Rokuyo::Taian);
}

TEST(LunarCalendar, SpanAndItsEnds)
{
    EXPECT_FALSE(LunarCalendar::ForYears(kLunarFirstYear - 1, kLunarFirstYear));
    EXPECT_FALSE(LunarCalendar::ForYears(kLunarLastYear, kLunarLastYear + 1));
    EXPECT_FALSE(LunarCalendar::ForYears(2027, 2026));
    const std::optional<LunarCalendar> c = LunarCalendar::ForYears(2026, 2026);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->DateOf(2026, 1, 1));
    EXPECT_TRUE(c->DateOf(2026, 12, 31));
    EXPECT_FALSE(c->DateOf(2025, 12, 31));
    EXPECT_FALSE(c->DateOf(2027, 1, 1));
    // The first month holds 1 January, the last 31 December.
    EXPECT_LE(c->Months().front().FirstDay, DateToDayValue(2026, 1, 1));
    EXPECT_GT(c->Months()[1].FirstDay, DateToDayValue(2026, 1, 1));
    EXPECT_LE(c->Months().back().FirstDay, DateToDayValue(2026, 12, 31));
    EXPECT_GT(c->End(), DateToDayValue(2026, 12, 31));
    // A span is the same months as the whole range cut to it.
    const std::optional<LunarCalendar> whole = LunarCalendar::ForYears(2020, 2030);
    ASSERT_TRUE(whole);
    for (int32_t day = DateToDayValue(2026, 1, 1); day <= DateToDayValue(2026, 12, 31); ++day) {
        const CivilDay d = DayValueToDate(day);
        EXPECT_EQ(c->DateOf(d.Year, d.Month, d.Day), whole->DateOf(d.Year, d.Month, d.Day)) << Iso(day);
    }
}

// --- the reference ------------------------------------------------------------
//
// The sky by another path: ERFA's series put together here without the
// calendar's shortcuts (no table, no sun orbit, no root search), the sun
// with a fixed aberration of 20.4955" at 1 au and the IAU 2000B nutation;
// each event's JST day found by looking at the JST midnights around a mean
// estimate, where the sign of the angle changes. Only the time scale
// (TT - UTC) is the calendar's: it is the model of the clock, not of the sky.

constexpr double kAberrationAu = 20.49552 / 3600; // degrees at 1 au

double TtOf(double mjdUtc)
{
    return mjdUtc + TtMinusUtc(mjdUtc) / kSecondsPerDay;
}

double Longitude(double rotation[3][3], double v[3])
{
    double e[3];
    eraRxp(rotation, v, e);
    return std::atan2(e[1], e[0]) * ERFA_DR2D;
}

double Wrap(double degrees) // to [-180, 180)
{
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

struct ReferenceSky {
    double Sun;        // apparent longitude
    double Elongation; // moon minus sun, [-180, 180)
};

ReferenceSky SkyAt(double mjdUtc, bool withMoon)
{
    const double tt = TtOf(mjdUtc);
    double heliocentric[2][3], barycentric[2][3], rotation[3][3];
    eraEpv00(ERFA_DJM0, tt, heliocentric, barycentric);
    eraEcm06(ERFA_DJM0, tt, rotation);
    double toSun[3];
    for (int i = 0; i < 3; ++i)
        toSun[i] = -heliocentric[0][i];
    const double sun = Longitude(rotation, toSun) - kAberrationAu / eraPm(toSun);
    double dpsi = 0, deps = 0;
    eraNut00b(ERFA_DJM0, tt, &dpsi, &deps);
    ReferenceSky sky{Wrap(sun + dpsi * ERFA_DR2D), 0};
    if (withMoon) {
        double moon[2][3];
        eraMoon98(ERFA_DJM0, tt, moon);
        sky.Elongation = Wrap(Longitude(rotation, moon[0]) - sun);
    }
    return sky;
}

double JstMidnight(int32_t dayValue)
{
    return dayValue - kJstOffsetDays;
}

struct ReferenceEvent {
    int32_t Day = 0;
    double Angle = 0; // the longitude reached (中気), 0 for a new moon
};

// The JST day on which f (an angle) passes from below zero to zero or
// above, searched among the midnights around a day.
template <typename F> std::optional<int32_t> CrossingDay(F f, int32_t around, int reach)
{
    std::optional<int32_t> found;
    double before = f(JstMidnight(around - reach));
    for (int32_t day = around - reach; day < around + reach; ++day) {
        const double after = f(JstMidnight(day + 1));
        if (before < 0 && after >= 0 && after - before < 90) {
            if (found)
                return std::nullopt; // two crossings: not the event looked for
            found = day;
        }
        before = after;
    }
    return found;
}

struct Reference {
    std::vector<int32_t> NewMoons;
    std::map<int32_t, double> MajorTerms; // day -> longitude
};

constexpr double kMeanLunation = 29.530588861;
constexpr double kMeanNewMoonUtc = 51549.7765; // 2000-01-06 18:38 UTC, a mean new moon
constexpr double kTropicalYear = 365.24219;
constexpr double kMeanEquinoxUtc = 51625.2; // 2000-03-22, the mean sun at 0 degrees

Reference MakeReference(int32_t firstDay, int32_t lastDay)
{
    Reference r;
    const auto elongation = [](double utc) { return SkyAt(utc, true).Elongation; };
    for (int64_t n = static_cast<int64_t>(std::floor((firstDay - kMeanNewMoonUtc) / kMeanLunation));
         kMeanNewMoonUtc + n * kMeanLunation < lastDay + kMeanLunation; ++n) {
        const double mean = kMeanNewMoonUtc + n * kMeanLunation + kJstOffsetDays;
        const std::optional<int32_t> day = CrossingDay(elongation, static_cast<int32_t>(std::floor(mean)), 2);
        if (!day) {
            ADD_FAILURE() << "no new moon near " << Iso(static_cast<int32_t>(mean));
            return {};
        }
        r.NewMoons.push_back(*day);
    }
    for (int64_t n = static_cast<int64_t>(std::floor((firstDay - kMeanEquinoxUtc) / kTropicalYear * 12));
         kMeanEquinoxUtc + n * kTropicalYear / 12 < lastDay + 31; ++n) {
        const double angle = 30.0 * static_cast<double>(((n % 12) + 12) % 12);
        const double mean = kMeanEquinoxUtc + n * kTropicalYear / 12 + kJstOffsetDays;
        const auto offset = [angle](double utc) { return Wrap(SkyAt(utc, false).Sun - angle); };
        // The true sun runs up to two and a half days from the mean one.
        const std::optional<int32_t> day = CrossingDay(offset, static_cast<int32_t>(std::floor(mean)), 4);
        if (!day) {
            ADD_FAILURE() << "no 中気 of " << angle << " near " << Iso(static_cast<int32_t>(mean));
            return {};
        }
        r.MajorTerms[*day] = angle;
    }
    return r;
}

// The 中気 of a longitude names month ((longitude / 30 + 1) mod 12) + 1:
// 春分 (0) month 2, 冬至 (270) month 11, 大寒 (300) month 12, 雨水 (330) month 1.
int32_t MonthOfMajorTerm(double angle)
{
    return (static_cast<int32_t>(angle / 30) + 1) % 12 + 1;
}

struct ReferenceMonth {
    int32_t First = 0;
    int32_t End = 0;
    std::vector<double> Terms;
    int32_t Number = 0;
    bool Leap = false;
};

// The rules applied to the reference's new moons and 中気, month by month.
std::vector<ReferenceMonth> ReferenceMonths(const Reference& r)
{
    std::vector<ReferenceMonth> months;
    for (size_t i = 0; i + 1 < r.NewMoons.size(); ++i) {
        ReferenceMonth m{r.NewMoons[i], r.NewMoons[i + 1], {}, 0, false};
        for (auto t = r.MajorTerms.lower_bound(m.First); t != r.MajorTerms.end() && t->first < m.End; ++t)
            m.Terms.push_back(t->second);
        months.push_back(m);
    }
    std::vector<size_t> elevenths;
    for (size_t i = 0; i < months.size(); ++i) {
        for (double t : months[i].Terms) {
            if (t == 270)
                elevenths.push_back(i);
        }
    }
    for (size_t s = 0; s + 1 < elevenths.size(); ++s) {
        const size_t from = elevenths[s], to = elevenths[s + 1];
        bool leapDue = to - from == 13;
        EXPECT_TRUE(to - from == 12 || to - from == 13) << Iso(months[from].First);
        int32_t number = 11;
        months[from].Number = 11;
        for (size_t i = from + 1; i < to; ++i) {
            if (leapDue && months[i].Terms.empty()) {
                months[i].Number = number;
                months[i].Leap = true;
                leapDue = false;
            } else {
                number = number == 12 ? 1 : number + 1;
                months[i].Number = number;
            }
        }
    }
    return months;
}

// How far an instant lies from the nearest JST midnight, in minutes.
double MinutesFromMidnight(double mjdUtc)
{
    const double jst = mjdUtc + kJstOffsetDays;
    return std::fabs(jst - std::round(jst)) * 1440;
}

// Events closer than this to midnight may fall on either day by either
// path (the two differ by seconds); a difference there is not a fault.
constexpr double kToleranceMinutes = 2;

TEST(LunarCalendar, EveryDayOf1900To2200AgainstTheReference)
{
    const std::optional<LunarCalendar> c = LunarCalendar::ForYears(kLunarFirstYear, kLunarLastYear);
    ASSERT_TRUE(c);
    const int32_t firstDay = DateToDayValue(kLunarFirstYear, 1, 1);
    const int32_t lastDay = DateToDayValue(kLunarLastYear, 12, 31);
    const Reference r = MakeReference(firstDay - 400, lastDay + 400);
    ASSERT_FALSE(r.NewMoons.empty());
    const std::vector<ReferenceMonth> months = ReferenceMonths(r);

    // The calendar's own instants near midnight, by JST day.
    std::set<int32_t> closeDays;
    for (int32_t year = kTabledFirstYear; year <= kTabledLastYear; ++year) {
        const YearSky sky = *TabledYearSky(year);
        for (const SkyEvent& e : sky.Terms) {
            if (MinutesFromMidnight(e.MjdUtc) < kToleranceMinutes)
                closeDays.insert(static_cast<int32_t>(std::lround(e.MjdUtc + kJstOffsetDays)));
        }
    }
    for (int64_t k = LunationNear(firstDay - 400.0);; ++k) {
        const std::optional<SkyEvent> e = TabledNewMoon(k);
        if (!e || e->MjdUtc > lastDay + 400)
            break;
        if (MinutesFromMidnight(e->MjdUtc) < kToleranceMinutes)
            closeDays.insert(static_cast<int32_t>(std::lround(e->MjdUtc + kJstOffsetDays)));
    }

    int checked = 0, excused = 0;
    size_t m = 0;
    for (int32_t day = firstDay; day <= lastDay; ++day) {
        while (m < months.size() && months[m].End <= day)
            ++m;
        ASSERT_LT(m, months.size());
        ASSERT_NE(months[m].Number, 0) << Iso(day);
        const LunarDate expected{months[m].Number, day - months[m].First + 1, months[m].Leap};
        const CivilDay d = DayValueToDate(day);
        const std::optional<LunarDate> actual = c->DateOf(d.Year, d.Month, d.Day);
        ASSERT_TRUE(actual) << Iso(day);
        ++checked;
        if (*actual == expected)
            continue;
        // Excused only when an event of the sky within a year around lies
        // on a midnight: it may move a month's start or its leap.
        const auto near = closeDays.lower_bound(day - 400);
        if (near != closeDays.end() && *near <= day + 400) {
            ++excused;
            continue;
        }
        ADD_FAILURE() << Iso(day) << ": " << Text(*actual) << ", the reference " << Text(expected);
        return;
    }
    EXPECT_EQ(checked, lastDay - firstDay + 1);
    EXPECT_EQ(excused, 0) << "days whose month hangs on an instant at midnight";
}

// Months are numbered by the 中気 they hold: wherever a month holds exactly
// one, its number is that 中気's, except within a year of a month that
// holds two, where counting in order and the 中気 part (1900-2200: five
// years).
TEST(LunarCalendar, MonthsCarryTheNumberOfTheirMajorTerm)
{
    const std::optional<LunarCalendar> c = LunarCalendar::ForYears(kLunarFirstYear, kLunarLastYear);
    ASSERT_TRUE(c);
    std::map<int32_t, int32_t> numberOn;
    for (int32_t year = kTabledFirstYear; year <= kTabledLastYear; ++year) {
        const YearSky sky = *TabledYearSky(year);
        for (int i = 1; i < kSolarTermCount; i += 2) {
            const JstTime t = sky.Terms[i].Jst();
            numberOn[DateToDayValue(t.Year, t.Month, t.Day)] = MonthOfMajorTerm(SolarTermLongitude(i));
        }
    }
    const std::vector<LunarMonth>& months = c->Months();
    std::vector<std::vector<int32_t>> held(months.size());
    std::vector<int64_t> doubles;
    for (size_t i = 0; i < months.size(); ++i) {
        const int32_t end = i + 1 < months.size() ? months[i + 1].FirstDay : c->End();
        for (auto t = numberOn.lower_bound(months[i].FirstDay); t != numberOn.end() && t->first < end; ++t)
            held[i].push_back(t->second);
        if (held[i].size() > 1)
            doubles.push_back(static_cast<int64_t>(i));
    }
    std::set<int> yearsOff;
    for (size_t i = 0; i < months.size(); ++i) {
        if (months[i].Leap) {
            EXPECT_TRUE(held[i].empty()) << Iso(months[i].FirstDay) << " is leap but holds a 中気";
            continue;
        }
        if (held[i].size() != 1 || held[i].front() == months[i].Number)
            continue;
        yearsOff.insert(DayValueToDate(months[i].FirstDay).Year);
        const bool nearDouble = std::any_of(doubles.begin(), doubles.end(), [&](int64_t d) {
            return std::abs(d - static_cast<int64_t>(i)) < 12;
        });
        EXPECT_TRUE(nearDouble) << Iso(months[i].FirstDay) << " is numbered against its 中気";
    }
    EXPECT_EQ(yearsOff, (std::set<int>{1985, 2033, 2053, 2167, 2185}));
}

} // namespace
