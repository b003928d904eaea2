#pragma once
// The sun and the moon as seen from the centre of the Earth, from ERFA:
// eraEpv00 for the Earth, eraMoon98 for the Moon, the IAU 2006 ecliptic of
// date (the rotation eraEqec06 applies, eraEcm06) and the IAU 2006/2000A
// nutation (eraNut06a). Times are modified Julian days of TT; longitudes
// are degrees in [0, 360), rates degrees a day.
//
// eraEpv00 is fitted to 1900-2100; to 2200 its error grows slowly and stays
// far below what the unknown future delta T does to the instants there.
//
// Longitudes are referred to the mean ecliptic and equinox of date; the
// apparent longitude adds the nutation in longitude. For the moon's phases
// only the difference of the two longitudes counts, and the nutation drops
// out of it.

#include <vector>

namespace precise {

struct Longitude {
    double Degrees = 0;
    double Rate = 0; // degrees a day
};

// The moon's longitude with eraMoon98's geometric position and velocity
// (GCRS, au, au a day) it came from.
struct MoonState {
    Longitude Lon;
    double Pv[2][3] = {};
};

// The sun: the geometric direction from the Earth, with the annual
// aberration (eraAb with the Earth's barycentric velocity). The sun's own
// light-time displacement (some 0.007") is left out.
Longitude SunLongitude(double mjdTt);
// The moon: eraMoon98's geometric position moved back by the light time
// (about 1.3 s, 0.7"); the annual aberration of a body moving with the
// Earth cancels against its light-time shift and is not applied.
Longitude MoonLongitude(double mjdTt);
MoonState MoonOfDate(double mjdTt);
// The nutation in longitude, degrees.
double NutationInLongitude(double mjdTt);
// SunLongitude plus the nutation: the sun's apparent longitude.
Longitude ApparentSunLongitude(double mjdTt);

// The nutation in longitude for many times of a year at the cost of few
// full evaluations: eraNut06a at an anchor, and from there the change of
// the 77-term IAU 2000B series (eraNut00b), twenty times cheaper. The two
// series part by less than 0.004" from 1900 to 2200, and their difference
// drifts by less than 0.004" within a year of the anchor, which is the
// most this adds (0.1 s of the sun's motion).
class NutationTrack {
public:
    double Degrees(double mjdTt);

private:
    static constexpr double kAnchorReachDays = 366;
    bool anchored_ = false;
    double anchorTime_ = 0;
    double offset_ = 0; // eraNut06a - eraNut00b at the anchor, degrees
};

// The sun's apparent longitude near times already evaluated, from the
// full evaluation nearest in time and its rate: an evaluation costs tens
// of microseconds, and a root search asks for many nearby times. Within
// the reach the linear step is exact to
//   |d2L/dt2| reach^2 / 2 <= 2.5"/d2 * reach^2 / 2
// (the orbit's eccentricity gives 2.0"/d2, the Earth's monthly swing about
// the Earth-Moon barycentre 0.3"/d2), plus the nutation's drift, at most
// 0.2" a day, times the reach.
class SunTrack {
public:
    // `reachDays`: how far a full evaluation is reused.
    explicit SunTrack(double reachDays);

    double Degrees(double mjdTt);
    // Full evaluations made so far.
    int Evaluations() const { return static_cast<int>(samples_.size()); }

private:
    struct Sample {
        double Time;
        Longitude Value;
    };
    double reach_;
    std::vector<Sample> samples_;
    NutationTrack nutation_;
};

// The largest error SunTrack adds within a reach, in arcseconds.
double SunTrackErrorBound(double reachDays);

// The sun's longitude (SunLongitude, without the nutation) over weeks from
// one full evaluation, for the moon's phases, which evaluate the moon
// anyway. The Earth-Moon barycentre (eraEpv00's Earth plus 1/82.3 of
// eraMoon98's moon) is carried along its Kepler orbit about the sun from
// the nearest full evaluation; the Earth's monthly swing about it comes
// from the moon at the time asked. What the orbit leaves out, the planets'
// pull, moves the sun by less than 0.25" within 17 days (0.22" is the worst
// the tests find from 1900 to 2200): half a second of a phase, against
// eraMoon98's own 3" (6 s) mean error.
class SunOrbit {
public:
    static constexpr double kReachDays = 17;
    static constexpr double kErrorBound = 0.25; // arcseconds

    // `moon`: MoonOfDate at the same time.
    double Degrees(double mjdTt, const MoonState& moon);
    // Makes the full evaluation at a time chosen to serve a whole span.
    void Anchor(double mjdTt);
    // Full evaluations made so far.
    int Evaluations() const { return static_cast<int>(orbits_.size()); }

private:
    struct Orbit {
        double Time;
        double Position[3];                                      // the barycentre about the sun, au
        double Velocity[3];                                      // au a day
        double SunMotion[3];                                     // the sun's own barycentric velocity, au a day
        double Radius;                                           // |Position|
        double SemiMajorAxis, MeanMotion, Eccentricity, Anomaly; // eccentric anomaly at Time
    };
    const Orbit& Nearest(double mjdTt);
    std::vector<Orbit> orbits_;
};

} // namespace precise
