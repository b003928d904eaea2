/*
 * Finds the era in force on a date by scanning the era table from newest to oldest, and counts the
 * year within that era from the era's first calendar year. That result is then written as text.
 */
#include "calc/japanese_era.h"

#include <array>
#include <tuple>

namespace {

struct TKEra {
    std::u16string_view Name;
    int32_t Year, Month, Day; // its first day
};

// Newest first: the first whose first day is on or before a date is in force.
constexpr std::array<TKEra, 5> kEras{{
    {u"令和", 2019, 5, 1},
    {u"平成", 1989, 1, 8},
    {u"昭和", 1926, 12, 25},
    {u"大正", 1912, 7, 30},
    {u"明治", 1868, 10, 23},
}};

std::u16string Number(int32_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::optional<TKEraYear> EraYearOf(int32_t year, int32_t month, int32_t day)
{
    for (const TKEra& era : kEras) {
        // The tuples compare year, then month, then day; 1989-01-07 falls before 平成 and so gives
        // 昭和 1989 - 1926 + 1 = 64.
        if (std::tuple(year, month, day) >= std::tuple(era.Year, era.Month, era.Day))
            return TKEraYear{era.Name, year - era.Year + 1};
    }
    return std::nullopt;
}

std::u16string EraYearText(int32_t year, int32_t month, int32_t day)
{
    const std::optional<TKEraYear> era = EraYearOf(year, month, day);
    // No era applies before 明治, so the Western year is shown.
    if (!era)
        return Number(year) + u"年";
    return std::u16string(era->Era) + (era->Year == 1 ? std::u16string(u"元") : Number(era->Year)) + u"年";
}
