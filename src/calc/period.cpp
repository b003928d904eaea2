/*
 * Implements the date rules of a TKPeriod value. WeekStart and WeekdayAt place days within a week
 * using the period's own first weekday. Stepped and Clamped move and bound the date, always
 * cutting the day to the target month's length, and Neighbours combines them for the navigation.
 */
#include "calc/period.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMonday = 1;
constexpr int kSunday = 7;
constexpr int kMonthsPerYear = 12;
constexpr int kDaysPerWeek = 7;

int SaturatedInt(int64_t value)
{
    // Clamping to int range prevents a year step from overflowing.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The day cut to the days of its month (at least the 1st).
CivilDay WithinMonth(CivilDay date)
{
    // The upper bound is at least 1 so that std::clamp's low ≤ high precondition holds even when
    // DaysInMonth returns less.
    date.Day = std::clamp(date.Day, 1, std::max(DaysInMonth(date.Year, date.Month), 1));
    return date;
}

// The weekday number (1 Monday ... 7 Sunday) a week begins on.
int FirstWeekday(TKWeekStart start)
{
    return start == TKWeekStart::wsSunday ? kSunday : kMonday;
}

}  // namespace

CivilDay TKPeriod::WeekStart() const
{
    const int weekday = WeekdayOf(date_.Year, date_.Month, date_.Day);
    // For example, with a Wednesday (3) and a Sunday start (7), (3 − 7 + 7) % 7 = 3 days back.
    // With a Monday start it is 2 days back.
    return AddDays(date_, -((weekday - FirstWeekday(weekStart_) + kDaysPerWeek) % kDaysPerWeek));
}

int TKPeriod::WeekdayAt(int64_t position) const
{
    // C++ % keeps the sign, so this maps negative positions into 0 … 6. For example, −1 becomes 6,
    // which is Saturday for a Sunday start.
    const int64_t offset = (position % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
    return static_cast<int>((FirstWeekday(weekStart_) - 1 + offset) % kDaysPerWeek) + 1;
}

TKPeriod TKPeriod::Clamped(const TKYearRange& years) const
{
    CivilDay date = date_;
    // Year and month are clamped before the day because the day limit depends on both.
    date.Year = std::clamp(date.Year, years.First, years.Last);
    date.Month = std::clamp(date.Month, 1, kMonthsPerYear);
    return WithDate(WithinMonth(date));
}

TKPeriod TKPeriod::Stepped(TKPeriodUnit unit, int n) const
{
    CivilDay date = date_;
    switch (unit) {
    case TKPeriodUnit::puYear:
        // For example, 29 February 2024 plus one year becomes 28 February 2025.
        date.Year = SaturatedInt(int64_t{date.Year} + n);
        return WithDate(WithinMonth(date));
    case TKPeriodUnit::puMonth: {
        const int64_t months = int64_t{date.Month} - 1 + n;
        // This is floor division. For January with n = −1, months is −1, years is −1 and the month
        // becomes 12.
        const int64_t years = months >= 0 ? months / kMonthsPerYear : -((kMonthsPerYear - 1 - months) / kMonthsPerYear);
        date.Year = SaturatedInt(date.Year + years);
        date.Month = static_cast<int>(months - years * kMonthsPerYear + 1);
        return WithDate(WithinMonth(date));
    }
    // Weeks step from the week's first day, so the result is always a week start.
    case TKPeriodUnit::puWeek: return WithDate(AddDays(WeekStart(), int64_t{kDaysPerWeek} * n));
    }
    return *this;
}

TKPeriod TKPeriod::StartOf(TKPeriodUnit unit) const
{
    switch (unit) {
    case TKPeriodUnit::puYear: return WithDate({date_.Year, 1, 1});
    case TKPeriodUnit::puMonth: return WithDate({date_.Year, date_.Month, 1});
    case TKPeriodUnit::puWeek: return WithDate(WeekStart());
    }
    return *this;
}

std::vector<TKPeriod> TKPeriod::Neighbours(const TKYearRange& years) const
{
    const TKPeriodUnit unit = StepUnit(type_);
    std::vector<TKPeriod> periods;
    for (const int step : {1, -1}) {
        const TKPeriod p = Stepped(unit, step).Clamped(years);
        // A step that clamps back to this same period is left out, so at the edge of the years
        // fewer than two neighbours are produced.
        if (p != *this)
            periods.push_back(p);
    }
    for (TKCalendarType type : kCalendarTypes)
        if (type != type_)
            periods.push_back(WithType(type));
    return periods;
}

TKPeriodUnit TKPeriod::StepUnit(TKCalendarType type)
{
    switch (type) {
    case TKCalendarType::ktYear: return TKPeriodUnit::puYear;
    case TKCalendarType::ktWeek: return TKPeriodUnit::puWeek;
    case TKCalendarType::ktMonth:
    case TKCalendarType::ktSchedule: break;
    }
    // The month, the schedule and any value outside the enum step by months.
    return TKPeriodUnit::puMonth;
}
