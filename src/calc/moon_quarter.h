#pragma once
// The principal phases of the moon, in the order of a lunation; the table's
// series and the precise sky number them alike.

#include <cstdint>

enum class TKMoonQuarter : int32_t { mqNew, mqFirstQuarter, mqFull, mqLastQuarter };

// A quarter as the lists number it: 1 new ... 4 last quarter.
constexpr int32_t MoonQuarterNumber(TKMoonQuarter quarter)
{
    return static_cast<int32_t>(quarter) + 1;
}
