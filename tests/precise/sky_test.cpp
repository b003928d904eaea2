// The sky against published instants, and the shortcuts against the full
// evaluations they stand for.
#include "fixture_reader.h"

#include "calc/dates.h"
#include "calc/kseason.h"
#include "precise/delta_t.h"
#include "precise/sky_events.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <gtest/gtest.h>

using namespace precise;

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kArcsecond = 1.0 / 3600;

double JstToUtc(const fixtures::Date& d, const std::string& hhmm)
{
    const int minutes = std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
    return DateToDayValue(d.Year, d.Month, d.Day) + minutes * kMinute - kJstOffsetDays;
}

// The lunation whose phase lies nearest an instant.
int64_t LunationNear(double mjdUtc, int quarter)
{
    int64_t k = static_cast<int64_t>(std::floor((mjdUtc - 51549.6) / 29.530588861));
    for (int64_t candidate : {k - 1, k, k + 1}) {
        if (std::fabs(EstimatedPhaseTt(candidate, quarter) - mjdUtc) < 3)
            return candidate;
    }
    return k;
}

TEST(Sky, PublishedInstantsWithinTwoMinutes)
{
    const auto rows = fixtures::Rows("sky_instants.txt");
    ASSERT_GE(rows.size(), 12u);
    for (const auto& row : rows) {
        const double published = JstToUtc(fixtures::ParseDate(row.at(2)), row.at(3));
        SkyEvent found;
        if (row.at(0) == "sun") {
            found = SolarLongitudeInYear(fixtures::ParseDate(row.at(2)).Year, std::stod(row.at(1)));
        } else {
            const int quarter = std::stoi(row.at(1));
            SunOrbit sun;
            found = PhaseInstant(LunationNear(published, quarter), quarter, sun);
        }
        ASSERT_TRUE(found.Ok()) << row.at(0) << " " << row.at(2);
        EXPECT_NEAR(found.MjdUtc, published, 2 * kMinute) << row.at(0) << " " << row.at(2);
        EXPECT_EQ(found.Jst().Day, fixtures::ParseDate(row.at(2)).Day) << row.at(0) << " " << row.at(2);
    }
}

TEST(Sky, EverySolarTermOf2026And2027OnItsPublishedDay)
{
    const auto rows = fixtures::Rows("solar_terms_2026_2027.txt");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kSolarTermCount));
    const YearSky years[] = {ComputeYearSky(2026), ComputeYearSky(2027)};
    for (int i = 0; i < kSolarTermCount; ++i) {
        EXPECT_EQ(rows[i].at(0), fixtures::Utf8(TKSeason::TermName(i)));
        for (int y = 0; y < 2; ++y) {
            const fixtures::Date published = fixtures::ParseDate(rows[i].at(1 + y));
            const JstTime found = years[y].Terms[i].Jst();
            EXPECT_EQ(found.Year, 2026 + y);
            EXPECT_EQ(std::make_pair(found.Month, found.Day), std::make_pair(published.Month, published.Day))
                << rows[i].at(0) << " " << 2026 + y;
        }
    }
}

TEST(Sky, EveryYearOfTheRangeIsFound)
{
    for (int year = 1900; year <= 2200; ++year) {
        const YearSky sky = ComputeYearSky(year);
        ASSERT_TRUE(sky.Complete()) << year;
        // One full evaluation of the sun per event: every estimate was
        // close enough.
        EXPECT_EQ(sky.SunEvaluations, kSolarTermCount + 3) << year;
        for (int i = 0; i < kSolarTermCount; ++i) {
            EXPECT_EQ(sky.Terms[i].Jst().Year, year) << year << " " << i;
            if (i > 0) {
                const double gap = sky.Terms[i].MjdUtc - sky.Terms[i - 1].MjdUtc;
                EXPECT_TRUE(gap > 14.7 && gap < 15.8) << year << " " << i;
            }
        }
    }
}

TEST(Sky, PhaseEstimatesStayWithinTheirMargin)
{
    // Every lunation from 1900 to 2200, so that the search never needs to
    // look beyond the margin PhasesBetween allows.
    double worst = 0;
    for (int64_t k = -1237; k <= 2476; ++k) {
        SunOrbit sun;
        for (int q = 0; q < kQuarters; ++q) {
            const double estimate = EstimatedPhaseTt(k, q);
            const SkyEvent e = PhaseInstant(k, q, sun);
            ASSERT_TRUE(e.Ok()) << k << " " << q;
            worst = std::max(worst, std::fabs(e.MjdUtc + TtMinusUtc(e.MjdUtc) / kSecondsPerDay - estimate));
        }
    }
    EXPECT_LT(worst, 0.01);
}

TEST(Sky, LongitudesAgreeWithIndependentReferences)
{
    // Meeus, Astronomical Algorithms, example 25.b (VSOP87): the sun's
    // apparent longitude on 1992-10-13 0h TD is 199 deg 54' 21.818".
    const double sun = ApparentSunLongitude(48908).Degrees;
    EXPECT_NEAR(sun, 199 + 54.0 / 60 + 21.818 / 3600, 0.5 * kArcsecond);
    // Example 47.a: the moon on 1992-04-12 0h TD, 133.162655 degrees on the
    // mean ecliptic of date (eraMoon98 is the same series).
    EXPECT_NEAR(MoonLongitude(48724).Degrees, 133.162655, 2 * kArcsecond);
    // The ecliptic of date is eraEqec06's: the sun's direction through it.
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(ERFA_DJM0, 61000, heliocentric, barycentric);
    double toSun[3] = {-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
    double ra = 0, dec = 0, lon = 0, lat = 0;
    eraC2s(toSun, &ra, &dec);
    eraEqec06(ERFA_DJM0, 61000, ra, dec, &lon, &lat);
    // SunLongitude adds the aberration, 20.4898" / R backwards.
    const double aberration = 20.4898 / eraPm(toSun);
    EXPECT_NEAR(SunLongitude(61000).Degrees, eraAnp(lon) * ERFA_DR2D - aberration * kArcsecond, 0.05 * kArcsecond);
}

TEST(Sky, ShortcutsStayWithinTheirBounds)
{
    for (double start : {15385.0, 51544.5, 61041.0, 88000.0, 124000.0}) {
        // The sun near one full evaluation.
        const double reach = 0.3;
        SunTrack track(reach);
        track.Degrees(start);
        const double bound = SunTrackErrorBound(reach);
        for (int i = -6; i <= 6; ++i) {
            const double offset = i * reach / 6.01;
            const double full = ApparentSunLongitude(start + offset).Degrees;
            EXPECT_LE(std::fabs(std::remainder(track.Degrees(start + offset) - full, 360.0)) * 3600, bound)
                << start << " " << offset;
        }
        EXPECT_EQ(track.Evaluations(), 1);

        // The nutation over a year from its anchor.
        NutationTrack nutation;
        for (double offset = 0; offset <= 366; offset += 7.3) {
            EXPECT_NEAR(nutation.Degrees(start + offset), NutationInLongitude(start + offset), 0.005 * kArcsecond)
                << start << " " << offset;
        }
    }
}

TEST(Sky, TheSunsOrbitStaysWithinItsBound)
{
    // Every 97 days from 1900 to 2200, the whole reach either side.
    double worst = 0;
    for (double anchor = 15030; anchor <= 124000; anchor += 97.7) {
        SunOrbit sun;
        sun.Anchor(anchor);
        for (double t = anchor - SunOrbit::kReachDays; t <= anchor + SunOrbit::kReachDays; t += 0.61) {
            const double off = std::remainder(sun.Degrees(t, MoonOfDate(t)) - SunLongitude(t).Degrees, 360.0);
            worst = std::max(worst, std::fabs(off) * 3600);
        }
        ASSERT_EQ(sun.Evaluations(), 1);
    }
    EXPECT_LE(worst, SunOrbit::kErrorBound);
    // Beyond its reach it makes another evaluation rather than stretch.
    SunOrbit sun;
    sun.Anchor(61000);
    sun.Degrees(61000 + SunOrbit::kReachDays + 1, MoonOfDate(61000 + SunOrbit::kReachDays + 1));
    EXPECT_EQ(sun.Evaluations(), 2);
}

TEST(Sky, TheClock)
{
    // Espenak and Meeus at their own epochs.
    EXPECT_NEAR(EspenakMeeusDeltaT(DateToDayValue(1900, 1, 1)), -2.79, 0.01);
    EXPECT_NEAR(EspenakMeeusDeltaT(DateToDayValue(1950, 1, 1)), 29.07, 0.01);
    // TT - UTC with the leap seconds: 42.184 s from 1972, 69.184 s from 2017.
    EXPECT_DOUBLE_EQ(TtMinusUtc(DateToDayValue(1972, 1, 1)), 42.184);
    EXPECT_DOUBLE_EQ(TtMinusUtc(DateToDayValue(2016, 12, 31)), 68.184);
    EXPECT_DOUBLE_EQ(TtMinusUtc(DateToDayValue(2025, 12, 31) + 0.5), 69.184);
    // No step where the table hands over to the polynomials, nor at 1972
    // more than a tenth of a second.
    EXPECT_NEAR(TtMinusUtc(DateToDayValue(2026, 1, 1)), 69.184, 0.001);
    EXPECT_NEAR(TtMinusUtc(DateToDayValue(1971, 12, 31) + 0.999), 42.184, 0.1);
    // And it keeps growing.
    EXPECT_GT(TtMinusUtc(DateToDayValue(2100, 1, 1)), TtMinusUtc(DateToDayValue(2050, 1, 1)));
    EXPECT_NEAR(UtcToTt(61041) - 61041, 69.184 / 86400, 1e-9);
}

TEST(Sky, JstDaysAndHours)
{
    // 2026-03-20 14:46 UTC is 23:46 in Japan, 15:00 UTC is the next day.
    const double base = DateToDayValue(2026, 3, 20);
    const JstTime late = ToJst(base + (14 * 60 + 46) * kMinute);
    EXPECT_EQ(late.Day, 20);
    EXPECT_EQ(late.Hour, 23);
    EXPECT_EQ(late.Minute, 46);
    const JstTime next = ToJst(base + 15 * 60 * kMinute);
    EXPECT_EQ(next.Day, 21);
    EXPECT_EQ(next.Hour, 0);
    const JstTime newYear = ToJst(DateToDayValue(2026, 12, 31) + 15.5 * 60 * kMinute);
    EXPECT_EQ(newYear.Year, 2027);
    EXPECT_EQ(newYear.Month, 1);
    EXPECT_EQ(newYear.Day, 1);
}

} // namespace
