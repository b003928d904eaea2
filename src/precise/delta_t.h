#pragma once
// The clock: civil time (JST is UTC + 9 h) against Terrestrial Time, the
// time scale the ephemerides run on.
//
// TT - UTC in seconds:
// - from 1972 through 2025, 32.184 s + TAI - UTC, the leap seconds of ERFA's
//   table (eraDat): civil time is UTC there, and UT1 stays within 0.9 s of it;
// - before 1972, the polynomials of Espenak and Meeus for delta T = TT - UT
//   (NASA, "Five Millennium Canon of Solar Eclipses", 2006), civil time
//   then being mean solar time; they meet the leap-second table at 1972
//   within 0.1 s;
// - from 2026, those polynomials again, moved to continue the table's last
//   value without a step: they run some 6 s ahead of the observed delta T by
//   2025, and a prediction cannot do better than follow their slope.

namespace precise {

// Modified Julian days: 51544.5 is 2000-01-01 12:00.
constexpr double kSecondsPerDay = 86400;
// JST runs nine hours ahead of UTC.
constexpr double kJstOffsetDays = 9.0 / 24;

// Delta T of Espenak and Meeus at a (UT) modified Julian day, in seconds.
double EspenakMeeusDeltaT(double mjd);
// TT - UTC in seconds at a UTC modified Julian day (the model above).
double TtMinusUtc(double mjdUtc);
// The TT modified Julian day of a UTC one.
double UtcToTt(double mjdUtc);

} // namespace precise
