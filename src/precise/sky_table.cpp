#include "precise/sky_table.h"

#include <array>

namespace precise {
namespace {

// An event of the table: the search converged at MjdUtc (the generator
// stops the build otherwise).
struct TabledEvent {
    double MjdUtc;
    double Residual;
};

// The events of a year in YearSky's order: the 24 solar terms, then 入梅,
// 半夏生 and 土用.
constexpr int kEventsPerYear = kSolarTermCount + 3;
using TabledYear = std::array<TabledEvent, kEventsPerYear>;

#include "sky_table_data.inc"

static_assert(kYearCount == kTabledLastYear - kTabledFirstYear + 1, "the generator's years are the table's");

SkyEvent Event(const TabledEvent& e)
{
    return {RootStatus::Converged, e.MjdUtc, e.Residual};
}

} // namespace

std::optional<YearSky> TabledYearSky(int32_t year)
{
    if (year < kTabledFirstYear || year > kTabledLastYear)
        return std::nullopt;
    const TabledYear& row = kYears[year - kTabledFirstYear];
    YearSky sky;
    sky.Year = year;
    for (int i = 0; i < kSolarTermCount; ++i)
        sky.Terms[i] = Event(row[i]);
    sky.Nyubai = Event(row[kSolarTermCount]);
    sky.Hangesho = Event(row[kSolarTermCount + 1]);
    sky.Doyo = Event(row[kSolarTermCount + 2]);
    return sky;
}

std::optional<SkyEvent> TabledNewMoon(int64_t lunation)
{
    if (lunation < kFirstLunation || lunation >= kFirstLunation + kNewMoonCount)
        return std::nullopt;
    return Event(kNewMoons[lunation - kFirstLunation]);
}

YearSky YearSkyOf(int32_t year)
{
    if (std::optional<YearSky> sky = TabledYearSky(year))
        return *sky;
    return ComputeYearSky(year);
}

SkyEvent NewMoonOf(int64_t lunation)
{
    if (std::optional<SkyEvent> moon = TabledNewMoon(lunation))
        return *moon;
    return NewMoon(lunation);
}

} // namespace precise
