#include "precise/sky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace precise {
namespace {

// The speed of light in au a day.
constexpr double kLightAuPerDay = ERFA_DAYSEC / ERFA_AULT;
// The mean equinox of date moves along the ecliptic by the general
// precession in longitude, 5028.796195" a Julian century (IAU 2006): the
// rotation of the frame adds to the rates of longitudes of date.
constexpr double kPrecessionDegreesPerDay = 5028.796195 / 36525 / 3600;

// Largest second derivative of the sun's longitude and largest drift of
// the nutation in longitude, for SunTrack's bound.
constexpr double kSunAccelerationBound = 2.5; // "/d2
constexpr double kNutationDriftBound = 0.2;   // "/d

double Normalize(double degrees)
{
    double r = std::fmod(degrees, 360);
    return r < 0 ? r + 360 : r;
}

// The longitude of an ICRS-aligned direction and the rate of a position
// moving with a velocity, referred to the mean ecliptic and equinox of date.
Longitude OfDate(double mjdTt, double direction[3], double position[3], double velocity[3])
{
    double toEcliptic[3][3];
    eraEcm06(ERFA_DJM0, mjdTt, toEcliptic);
    double d[3], p[3], v[3];
    eraRxp(toEcliptic, direction, d);
    eraRxp(toEcliptic, position, p);
    eraRxp(toEcliptic, velocity, v);
    const double planar = p[0] * p[0] + p[1] * p[1];
    const double rate = (p[0] * v[1] - p[1] * v[0]) / planar * ERFA_DR2D + kPrecessionDegreesPerDay;
    return {Normalize(std::atan2(d[1], d[0]) * ERFA_DR2D), rate};
}

} // namespace

Longitude SunLongitude(double mjdTt)
{
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(ERFA_DJM0, mjdTt, heliocentric, barycentric);
    double toSun[3], sunVelocity[3];
    for (int i = 0; i < 3; ++i) {
        toSun[i] = -heliocentric[0][i];
        sunVelocity[i] = -heliocentric[1][i];
    }
    double distance = 0, direction[3];
    eraPn(toSun, &distance, direction);
    double observer[3];
    for (int i = 0; i < 3; ++i)
        observer[i] = barycentric[1][i] / kLightAuPerDay;
    const double bm1 = std::sqrt(1 - eraPdp(observer, observer));
    double seen[3];
    eraAb(direction, observer, distance, bm1, seen);
    // The aberration changes by less than a milliarcsecond a day: the rate
    // is the geometric one.
    return OfDate(mjdTt, seen, toSun, sunVelocity);
}

Longitude MoonLongitude(double mjdTt)
{
    double pv[2][3];
    eraMoon98(ERFA_DJM0, mjdTt, pv);
    const double lightTime = eraPm(pv[0]) / kLightAuPerDay;
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = pv[0][i] - pv[1][i] * lightTime;
    return OfDate(mjdTt, seen, seen, pv[1]);
}

double NutationInLongitude(double mjdTt)
{
    double dpsi = 0, deps = 0;
    eraNut06a(ERFA_DJM0, mjdTt, &dpsi, &deps);
    return dpsi * ERFA_DR2D;
}

Longitude ApparentSunLongitude(double mjdTt)
{
    Longitude sun = SunLongitude(mjdTt);
    sun.Degrees = Normalize(sun.Degrees + NutationInLongitude(mjdTt));
    return sun;
}

double NutationTrack::Degrees(double mjdTt)
{
    double dpsi = 0, deps = 0;
    eraNut00b(ERFA_DJM0, mjdTt, &dpsi, &deps);
    const double approximate = dpsi * ERFA_DR2D;
    if (!anchored_ || std::fabs(mjdTt - anchorTime_) > kAnchorReachDays) {
        anchored_ = true;
        anchorTime_ = mjdTt;
        offset_ = NutationInLongitude(mjdTt) - approximate;
    }
    return approximate + offset_;
}

double SunTrackErrorBound(bool withNutation, double reachDays)
{
    return kSunAccelerationBound * reachDays * reachDays / 2 + (withNutation ? kNutationDriftBound * reachDays : 0);
}

SunTrack::SunTrack(bool withNutation, double reachDays) : withNutation_(withNutation), reach_(reachDays) {}

double SunTrack::Degrees(double mjdTt)
{
    const Sample* nearest = nullptr;
    for (const Sample& s : samples_) {
        if (!nearest || std::fabs(s.Time - mjdTt) < std::fabs(nearest->Time - mjdTt))
            nearest = &s;
    }
    if (!nearest || std::fabs(nearest->Time - mjdTt) > reach_) {
        Longitude sun = SunLongitude(mjdTt);
        if (withNutation_)
            sun.Degrees = Normalize(sun.Degrees + nutation_.Degrees(mjdTt));
        samples_.push_back({mjdTt, sun});
        return samples_.back().Value.Degrees;
    }
    return Normalize(nearest->Value.Degrees + nearest->Value.Rate * (mjdTt - nearest->Time));
}

} // namespace precise
