// The table made at build time is the live computation, bit for bit, for
// every tabled year and new moon.
#include "calc/dates.h"
#include "precise/delta_t.h"
#include "precise/sky_table.h"

#include <gtest/gtest.h>

namespace {

using precise::SkyEvent;

// EXPECT_EQ on doubles demands exact equality with no tolerance for the instant and the residual
// alike.
void ExpectSame(const SkyEvent& tabled, const SkyEvent& live, const std::string& what)
{
    EXPECT_EQ(tabled.Status, live.Status) << what;
    EXPECT_EQ(tabled.MjdUtc, live.MjdUtc) << what;
    EXPECT_EQ(tabled.Residual, live.Residual) << what;
}

TEST(SkyTable, EveryYearIsTheLiveComputation)
{
    for (int32_t year = precise::kTabledFirstYear; year <= precise::kTabledLastYear; ++year) {
        const std::optional<precise::YearSky> tabled = precise::TabledYearSky(year);
        ASSERT_TRUE(tabled) << year;
        const precise::YearSky live = precise::ComputeYearSky(year);
        ASSERT_TRUE(live.Complete()) << year;
        EXPECT_EQ(tabled->Year, year);
        for (int i = 0; i < precise::kSolarTermCount; ++i)
            ExpectSame(tabled->Terms[i], live.Terms[i], std::to_string(year) + " term " + std::to_string(i));
        ExpectSame(tabled->Nyubai, live.Nyubai, std::to_string(year) + " 入梅");
        ExpectSame(tabled->Hangesho, live.Hangesho, std::to_string(year) + " 半夏生");
        ExpectSame(tabled->Doyo, live.Doyo, std::to_string(year) + " 土用");
    }
}

TEST(SkyTable, EveryNewMoonIsTheLiveComputation)
{
    // Converts JST midnight at the start and end of the tabled years to UTC day values by
    // subtracting the JST offset.
    const double first = DateToDayValue(precise::kTabledFirstYear, 1, 1) - precise::kJstOffsetDays;
    const double last = DateToDayValue(precise::kTabledLastYear, 12, 31) + 1 - precise::kJstOffsetDays;
    // Takes one extra lunation on each side so that the new moons just outside the span are
    // checked too; the last two expectations confirm they fall before the first day and after the
    // last.
    const int64_t from = precise::LunationNear(first) - 1;
    const int64_t until = precise::LunationNear(last) + 1;
    for (int64_t k = from; k <= until; ++k) {
        const std::optional<SkyEvent> tabled = precise::TabledNewMoon(k);
        ASSERT_TRUE(tabled) << k;
        ExpectSame(*tabled, precise::NewMoon(k), "lunation " + std::to_string(k));
    }
    // The table's ends: the first and the last day are inside it.
    EXPECT_LT(precise::TabledNewMoon(from)->MjdUtc, first);
    EXPECT_GT(precise::TabledNewMoon(until)->MjdUtc, last);
}

TEST(SkyTable, OutsideTheTableTheSkyIsComputed)
{
    EXPECT_FALSE(precise::TabledYearSky(precise::kTabledFirstYear - 1));
    EXPECT_FALSE(precise::TabledYearSky(precise::kTabledLastYear + 1));
    // A year past the table still gets a complete sky, and SunEvaluations above zero shows it was
    // computed rather than looked up.
    const precise::YearSky outside = precise::YearSkyOf(precise::kTabledLastYear + 1);
    EXPECT_TRUE(outside.Complete());
    EXPECT_GT(outside.SunEvaluations, 0);
    // A lunation in 2300 lies beyond the table, so only NewMoonOf yields it.
    const int64_t beyond = precise::LunationNear(DateToDayValue(2300, 1, 1));
    EXPECT_FALSE(precise::TabledNewMoon(beyond));
    EXPECT_TRUE(precise::NewMoonOf(beyond).Ok());
}

} // namespace
