#pragma once
// Moon phases: the principal phases of a month, found by hourly sampling of
// series for the sun's and the moon's ecliptic longitudes. (Being built.)

#include <array>
#include <cstdint>

struct MoonPhase {
    int32_t Kind = 0;  // 1 new, 2 first quarter, 3 full, 4 last quarter; 0 empty
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;   // local hour 0-24 of the chosen sample
    double Age = 0;     // moon age in days at that hour
    double Error = 2.0; // degrees from the exact phase angle
};

// Room for every phase a month's sampled span can produce.
constexpr int kMoonTableSize = 8;
using MoonTable = std::array<MoonPhase, kMoonTableSize>;

// Fills the records of a month; unused records have Kind 0.
void MonthPhases(int32_t year, int32_t month, MoonTable& records);
