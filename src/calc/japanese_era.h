#pragma once
// The Japanese era (元号) of a date and its year in the era (和暦), from
// 明治 on: 明治 from 1868-10-23, 大正 from 1912-07-30, 昭和 from 1926-12-25,
// 平成 from 1989-01-08, 令和 from 2019-05-01 (proleptic Gregorian dates).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TKEraYear {
    std::u16string_view Era; // "令和"
    int32_t Year = 0;        // 1 for the era's first year
};

// The era in force on a date and the year of it; nothing before 明治.
std::optional<TKEraYear> EraYearOf(int32_t year, int32_t month, int32_t day);

// "令和8年", the first year "令和元年"; before 明治 the plain "1850年".
std::u16string EraYearText(int32_t year, int32_t month, int32_t day);
