#pragma once
// Solar terms and seasonal days: the sun's apparent ecliptic longitude from
// a short series, the day it reaches a given longitude, and the per-term
// linear formula for the 24 solar terms. No state: every result depends
// only on the arguments.

#include <array>
#include <cstdint>

struct TKMonthDay {
    int32_t Month = 0;
    int32_t Day = 0;
};

class TKSeason {
public:
    static constexpr int kTermCount = 24;

    // Julian day count of a calendar date (Julian before the 1582 reform,
    // Gregorian after); day 0 is the day before the 1st.
    double DayNumber(double year, int32_t month, double day) const;
    // Degrees in [0, 360) at t days after 1 January 2000.
    double LongitudeSeries(double t) const;
    // LongitudeSeries with nutation and aberration, in [0, 360).
    double ApparentLongitude(double t) const;
    // Day offset within the year (1 = 1 January) at which the apparent
    // longitude reaches `longitude` degrees.
    double TermTime(int32_t year, double longitude) const;
    // A day offset of TermTime as a month and day of the year.
    TKMonthDay OffsetToMonthDay(int32_t year, double offset) const;
    // Day of month of each solar term, in table order (two per month).
    std::array<int32_t, kTermCount> SolarTermDays(int32_t year) const;

    // Name and month of a row of the solar-term table.
    static const char16_t* TermName(int index);
    static int32_t TermMonth(int index) { return index / 2 + 1; }
};
