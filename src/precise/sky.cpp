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
// The sun's gravity for the Earth-Moon barycentre, au3/d2: the Gaussian
// constant squared, with the barycentre's mass (1/328900.56 of the sun's).
constexpr double kSunGravity = 0.01720209895 * 0.01720209895 * (1 + 1 / 328900.56);
// The moon's share of the Earth-Moon mass, 1 / (1 + 81.3005691): the Earth
// sits this fraction of the moon's distance from their barycentre.
constexpr double kMoonMassFraction = 1 / (1 + 81.3005691);
// Newton steps on Kepler's equation from the first-order start: the
// eccentricity 0.017 leaves nothing after three.
constexpr int kKeplerIterations = 4;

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

MoonState MoonOfDate(double mjdTt)
{
    MoonState moon;
    eraMoon98(ERFA_DJM0, mjdTt, moon.Pv);
    const double lightTime = eraPm(moon.Pv[0]) / kLightAuPerDay;
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = moon.Pv[0][i] - moon.Pv[1][i] * lightTime;
    moon.Lon = OfDate(mjdTt, seen, seen, moon.Pv[1]);
    return moon;
}

Longitude MoonLongitude(double mjdTt)
{
    return MoonOfDate(mjdTt).Lon;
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

double SunTrackErrorBound(double reachDays)
{
    return kSunAccelerationBound * reachDays * reachDays / 2 + kNutationDriftBound * reachDays;
}

SunTrack::SunTrack(double reachDays) : reach_(reachDays) {}

double SunTrack::Degrees(double mjdTt)
{
    const Sample* nearest = nullptr;
    for (const Sample& s : samples_) {
        if (!nearest || std::fabs(s.Time - mjdTt) < std::fabs(nearest->Time - mjdTt))
            nearest = &s;
    }
    if (!nearest || std::fabs(nearest->Time - mjdTt) > reach_) {
        Longitude sun = SunLongitude(mjdTt);
        sun.Degrees = Normalize(sun.Degrees + nutation_.Degrees(mjdTt));
        samples_.push_back({mjdTt, sun});
        return samples_.back().Value.Degrees;
    }
    return Normalize(nearest->Value.Degrees + nearest->Value.Rate * (mjdTt - nearest->Time));
}

void SunOrbit::Anchor(double mjdTt)
{
    double heliocentric[2][3], barycentric[2][3], moon[2][3];
    eraEpv00(ERFA_DJM0, mjdTt, heliocentric, barycentric);
    eraMoon98(ERFA_DJM0, mjdTt, moon);
    Orbit o{};
    o.Time = mjdTt;
    for (int i = 0; i < 3; ++i) {
        o.Position[i] = heliocentric[0][i] + kMoonMassFraction * moon[0][i];
        o.Velocity[i] = heliocentric[1][i] + kMoonMassFraction * moon[1][i];
        o.SunMotion[i] = barycentric[1][i] - heliocentric[1][i];
    }
    // The elements of the two-body orbit through that position and velocity.
    const double r = eraPm(o.Position);
    o.Radius = r;
    o.SemiMajorAxis = 1 / (2 / r - eraPdp(o.Velocity, o.Velocity) / kSunGravity);
    o.MeanMotion = std::sqrt(kSunGravity / (o.SemiMajorAxis * o.SemiMajorAxis * o.SemiMajorAxis));
    const double eCos = 1 - r / o.SemiMajorAxis;
    const double eSin = eraPdp(o.Position, o.Velocity) / std::sqrt(kSunGravity * o.SemiMajorAxis);
    o.Eccentricity = std::hypot(eCos, eSin);
    o.Anomaly = std::atan2(eSin, eCos);
    orbits_.push_back(o);
}

const SunOrbit::Orbit& SunOrbit::Nearest(double mjdTt)
{
    const Orbit* nearest = nullptr;
    for (const Orbit& o : orbits_) {
        if (!nearest || std::fabs(o.Time - mjdTt) < std::fabs(nearest->Time - mjdTt))
            nearest = &o;
    }
    if (nearest && std::fabs(nearest->Time - mjdTt) <= kReachDays)
        return *nearest;
    Anchor(mjdTt);
    return orbits_.back();
}

double SunOrbit::Degrees(double mjdTt, const MoonState& moon)
{
    const Orbit& o = Nearest(mjdTt);
    // Kepler's equation for the eccentric anomaly, then the position and
    // velocity by the f and g functions of the anomaly's change.
    const double e = o.Eccentricity;
    const double mean = o.Anomaly - e * std::sin(o.Anomaly) + o.MeanMotion * (mjdTt - o.Time);
    double anomaly = mean + e * std::sin(mean);
    for (int i = 0; i < kKeplerIterations; ++i)
        anomaly -= (anomaly - e * std::sin(anomaly) - mean) / (1 - e * std::cos(anomaly));
    const double change = anomaly - o.Anomaly;
    const double a = o.SemiMajorAxis;
    const double r0 = o.Radius;
    const double f = 1 - a / r0 * (1 - std::cos(change));
    const double g = (mjdTt - o.Time) - (change - std::sin(change)) / o.MeanMotion;
    double barycentre[3];
    for (int i = 0; i < 3; ++i)
        barycentre[i] = f * o.Position[i] + g * o.Velocity[i];
    const double r = eraPm(barycentre);
    const double fDot = -std::sqrt(kSunGravity * a) / (r * r0) * std::sin(change);
    const double gDot = 1 - a / r * (1 - std::cos(change));

    // The Earth beside the barycentre, and its barycentric velocity for the
    // aberration.
    double toSun[3], observer[3];
    for (int i = 0; i < 3; ++i) {
        toSun[i] = kMoonMassFraction * moon.Pv[0][i] - barycentre[i];
        observer[i] =
            (fDot * o.Position[i] + gDot * o.Velocity[i] - kMoonMassFraction * moon.Pv[1][i] + o.SunMotion[i]) /
            kLightAuPerDay;
    }
    double distance = 0, direction[3];
    eraPn(toSun, &distance, direction);
    const double bm1 = std::sqrt(1 - eraPdp(observer, observer));
    double seen[3];
    eraAb(direction, observer, distance, bm1, seen);
    double toEcliptic[3][3], d[3];
    eraEcm06(ERFA_DJM0, mjdTt, toEcliptic);
    eraRxp(toEcliptic, seen, d);
    return Normalize(std::atan2(d[1], d[0]) * ERFA_DR2D);
}

} // namespace precise
