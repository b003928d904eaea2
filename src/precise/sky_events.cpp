#include "precise/sky_events.h"

#include "calc/dates.h"
#include "precise/delta_t.h"
#include "precise/vector_state.h"

#include <algorithm>
#include <cmath>

namespace precise {
namespace {

constexpr double kMjd2000 = 51544.5;
constexpr double kDegree = 0.017453292519943295;
constexpr double kMinutesPerDay = 1440;
constexpr int64_t kMinutesPerDayInt = 1440;
constexpr double kSolarMotion = 0.9856474; // degrees a day, mean
constexpr double kSynodicMonth = 29.530588861;
constexpr double kFirstNewMoonTt = 51549.59766; // 2000-01-06, lunation 0
constexpr double kLunationsPerCentury = 1236.85;

// Searches: a zero to 0.09 s, and no closer than 0.001 degrees in value
// (a leap second moves the sun by 0.00001 degrees).
constexpr RootOptions kSkyRoot{1e-6, 1e-3, 60};
// The first step out from an estimate: from 1900 to 2200 the sun's
// estimate is off by 32 minutes at worst, the moon's by 9.
constexpr double kSunStep = 0.02;
constexpr double kMoonStep = 0.01;
// How far a full evaluation of the sun is reused for the solar terms
// (sky.h): 0.013", 0.3 s of the sun's motion.
constexpr double kTermReach = 0.05;
// The phase estimates stay within 0.007 days of the truth from 1900 to
// 2200 (the tests check every lunation); phases estimated farther than
// this outside a span are not searched.
constexpr double kPhaseEstimateMargin = 0.1;

double Normalize(double degrees)
{
    double r = std::fmod(degrees, 360);
    return r < 0 ? r + 360 : r;
}

// The sun's apparent longitude from the short series of the Astronomical
// Almanac (about 0.01 degrees): only to start the search.
double RoughSunLongitude(double mjdTt)
{
    const double n = mjdTt - kMjd2000;
    const double mean = 280.460 + kSolarMotion * n;
    const double g = (357.528 + 0.9856003 * n) * kDegree;
    return Normalize(mean + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g));
}

double TtToUtcApprox(double mjdTt)
{
    return mjdTt - TtMinusUtc(mjdTt) / kSecondsPerDay;
}

SkyEvent FromRoot(const RootResult& r)
{
    return {r.Status, r.X, r.Value};
}

} // namespace

JstTime ToJst(double mjdUtc)
{
    // Whole minutes first, and a microsecond's allowance, so that an instant
    // given as a round minute is not read as the minute before.
    const int64_t minutes = static_cast<int64_t>(std::floor((mjdUtc + kJstOffsetDays) * kMinutesPerDay + 1e-6));
    int64_t day = minutes / kMinutesPerDayInt;
    int64_t minuteOfDay = minutes % kMinutesPerDayInt;
    if (minuteOfDay < 0) {
        minuteOfDay += kMinutesPerDayInt;
        --day;
    }
    const CivilDay c = DayValueToDate(static_cast<double>(day));
    return {c.Year, c.Month, c.Day, static_cast<int32_t>(minuteOfDay / 60), static_cast<int32_t>(minuteOfDay % 60)};
}

// --- the sun ----------------------------------------------------------------

double SolarTermLongitude(int index)
{
    return Normalize(285 + 15.0 * index);
}

double EstimatedSolarLongitudeInYear(int32_t year, double degrees)
{
    const double startUtc = DateToDayValue(year, 1, 1) - kJstOffsetDays;
    double t = UtcToTt(startUtc);
    t += Normalize(degrees - RoughSunLongitude(t)) / kSolarMotion;
    for (int i = 0; i < 3; ++i)
        t += std::remainder(degrees - RoughSunLongitude(t), 360.0) / kSolarMotion;
    return TtToUtcApprox(t);
}

SkyEvent SolarLongitudeNear(double degrees, double mjdUtcEstimate, SunTrack& track)
{
    const auto offset = [&](double utc) { return std::remainder(track.Degrees(UtcToTt(utc)) - degrees, 360.0); };
    return FromRoot(FindRootNear(offset, mjdUtcEstimate, kSunStep, kSkyRoot));
}

SkyEvent SolarLongitudeInYear(int32_t year, double degrees)
{
    ClearUpperVectorState();
    SunTrack track(kTermReach);
    return SolarLongitudeNear(degrees, EstimatedSolarLongitudeInYear(year, degrees), track);
}

bool YearSky::Complete() const
{
    for (const SkyEvent& e : Terms) {
        if (!e.Ok())
            return false;
    }
    return Nyubai.Ok() && Hangesho.Ok() && Doyo.Ok();
}

YearSky ComputeYearSky(int32_t year)
{
    ClearUpperVectorState();
    YearSky sky;
    sky.Year = year;
    SunTrack track(kTermReach);
    const auto find = [&](double degrees) {
        return SolarLongitudeNear(degrees, EstimatedSolarLongitudeInYear(year, degrees), track);
    };
    for (int i = 0; i < kSolarTermCount; ++i)
        sky.Terms[i] = find(SolarTermLongitude(i));
    sky.Nyubai = find(kNyubaiLongitude);
    sky.Hangesho = find(kHangeshoLongitude);
    sky.Doyo = find(kDoyoLongitude);
    sky.SunEvaluations = track.Evaluations();
    return sky;
}

// --- the moon ---------------------------------------------------------------

double EstimatedPhaseTt(int64_t lunation, int quarter)
{
    const double k = static_cast<double>(lunation) + quarter / 4.0;
    const double t = k / kLunationsPerCentury;
    const double e = 1 - 0.002516 * t - 0.0000074 * t * t;
    const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t * t) * kDegree;     // the sun's anomaly
    const double mm = (201.5643 + 385.81693528 * k + 0.0107582 * t * t) * kDegree; // the moon's
    const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t * t) * kDegree;  // its latitude argument
    double jde = 2451550.09766 + kSynodicMonth * k + 0.00015437 * t * t;
    switch (quarter) {
    case 0:
        jde += -0.40720 * std::sin(mm) + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mm) +
               0.01039 * std::sin(2 * f) + 0.00739 * e * std::sin(mm - m) - 0.00514 * e * std::sin(mm + m);
        break;
    case 2:
        jde += -0.40614 * std::sin(mm) + 0.17302 * e * std::sin(m) + 0.01614 * std::sin(2 * mm) +
               0.01043 * std::sin(2 * f) + 0.00734 * e * std::sin(mm - m) - 0.00515 * e * std::sin(mm + m);
        break;
    default: {
        const double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mm);
        jde += -0.62801 * std::sin(mm) + 0.17172 * e * std::sin(m) - 0.01183 * e * std::sin(mm + m) +
               0.00862 * std::sin(2 * mm) + 0.00804 * std::sin(2 * f) + 0.00454 * e * std::sin(mm - m) +
               (quarter == 1 ? w : -w);
        break;
    }
    }
    return jde - 2400000.5;
}

SkyEvent PhaseInstant(int64_t lunation, int quarter, SunOrbit& sun)
{
    const double angle = 90.0 * quarter;
    const auto offset = [&](double utc) {
        const double tt = UtcToTt(utc);
        const MoonState moon = MoonOfDate(tt);
        return std::remainder(moon.Lon.Degrees - sun.Degrees(tt, moon) - angle, 360.0);
    };
    return FromRoot(FindRootNear(offset, TtToUtcApprox(EstimatedPhaseTt(lunation, quarter)), kMoonStep, kSkyRoot));
}

int64_t LunationNear(double mjdUtc)
{
    return static_cast<int64_t>(std::llround((UtcToTt(mjdUtc) - kFirstNewMoonTt) / kSynodicMonth));
}

SkyEvent NewMoon(int64_t lunation)
{
    ClearUpperVectorState();
    SunOrbit sun;
    sun.Anchor(EstimatedPhaseTt(lunation, 0));
    return PhaseInstant(lunation, 0, sun);
}

bool PhasesBetween(double fromUtc, double untilUtc, std::vector<MoonEvent>& events)
{
    struct Found {
        int64_t Lunation;
        MoonEvent Event;
    };
    std::vector<Found> found;
    ClearUpperVectorState();
    // One orbit of the sun for the span, more only for a new moon far
    // before it.
    SunOrbit sun;
    sun.Anchor(UtcToTt((fromUtc + untilUtc) / 2));
    bool complete = true;
    const int64_t first = static_cast<int64_t>(std::floor((fromUtc - kFirstNewMoonTt) / kSynodicMonth)) - 1;
    for (int64_t k = first;; ++k) {
        if (TtToUtcApprox(EstimatedPhaseTt(k, 0)) > untilUtc + kPhaseEstimateMargin)
            break;
        for (int q = 0; q < kQuarters; ++q) {
            const double estimate = TtToUtcApprox(EstimatedPhaseTt(k, q));
            if (estimate < fromUtc - kPhaseEstimateMargin || estimate > untilUtc + kPhaseEstimateMargin)
                continue;
            const SkyEvent e = PhaseInstant(k, q, sun);
            if (!e.Ok()) {
                complete = false;
                continue;
            }
            if (e.MjdUtc >= fromUtc && e.MjdUtc < untilUtc)
                found.push_back({k, {static_cast<TKMoonQuarter>(q), e, 0}});
        }
    }

    // The age counts from the lunation's new moon, which may precede the
    // span: then it is searched once for all the phases of its lunation.
    std::vector<std::pair<int64_t, SkyEvent>> newMoons;
    for (const Found& f : found) {
        if (f.Event.Quarter == TKMoonQuarter::mqNew)
            newMoons.emplace_back(f.Lunation, f.Event.Event);
    }
    for (Found& f : found) {
        if (f.Event.Quarter == TKMoonQuarter::mqNew)
            continue;
        auto start =
            std::find_if(newMoons.begin(), newMoons.end(), [&](const auto& n) { return n.first == f.Lunation; });
        if (start == newMoons.end())
            start = newMoons.insert(newMoons.end(), {f.Lunation, PhaseInstant(f.Lunation, 0, sun)});
        if (!start->second.Ok()) {
            complete = false;
            continue;
        }
        f.Event.Age = f.Event.Event.MjdUtc - start->second.MjdUtc;
    }

    events.clear();
    for (const Found& f : found)
        events.push_back(f.Event);
    return complete;
}

} // namespace precise
