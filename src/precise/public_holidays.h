#pragma once
// The holidays of one year by the rules in force on each day: the holidays
// themselves, then the substitute and citizens' holidays they make.

#include "calc/day_rule.h"
#include "precise/holiday_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace precise {

struct HolidayDay {
    TKDayKind Kind = TKDayKind::dkNone;
    // The month and day; a Monday holiday keeps its Week and DayWeek (1).
    TKDayRule Rule;
    std::u16string Text;
    bool OnEquinox = false; // placed by an equinox rule

    bool operator==(const HolidayDay&) const = default;
};

// Days of month of the true equinoxes in the year's March and September; a
// missing one places no equinox holiday.
struct EquinoxDays {
    std::optional<int32_t> Spring;
    std::optional<int32_t> Autumn;
};

// In record order: the holidays by date (rules of the same day in the order
// of the rules), then the substitute holidays by date, then the citizens'
// holidays by date.
std::vector<HolidayDay> HolidaysOfYear(const std::vector<HolidayRule>& rules, int32_t year,
                                       const EquinoxDays& equinoxes);

} // namespace precise
