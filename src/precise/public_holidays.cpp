/*
 * Works out one year's public holidays from a list of rules, in three passes that share the set of
 * primary holiday days. Non-derived rules are placed on their day in the year and kept only if in
 * force on that day. Sundays among them may then yield substitute days, and single gaps between
 * two holidays may yield citizens' holidays. Each pass is sorted by day, and the three are joined
 * in that order.
 */
#include "precise/public_holidays.h"

#include "calc/dates.h"

#include <algorithm>
#include <set>

namespace precise {
namespace {

constexpr int32_t kMonday = 1;
constexpr int32_t kSunday = 7;

// Pairs a record with its day value so the passes can sort and compare days.
struct Dated {
    int64_t DayValue = 0;
    HolidayDay Day;
};

int64_t DayValueOf(int32_t year, int32_t month, int32_t day)
{
    return static_cast<int64_t>(DateToDayValue(year, month, day));
}

int32_t WeekdayOfValue(int64_t dayValue)
{
    const CivilDay c = DayValueToDate(static_cast<double>(dayValue));
    return WeekdayOf(c.Year, c.Month, c.Day);
}

// The day a date rule gives in the year, if any.
std::optional<int32_t> DayInYear(const HolidayRule& rule, int32_t year, const EquinoxDays& equinoxes)
{
    switch (rule.Type) {
    case RuleType::Fixed:
        return rule.Day;
    case RuleType::NthMonday: {
        // A Week beyond the month's last Monday gives a day past DaysInMonth, and the rule places
        // nothing that year.
        const int32_t day = NthWeekday(year, rule.Month, kMonday, rule.Week);
        return day <= DaysInMonth(year, rule.Month) ? std::optional(day) : std::nullopt;
    }
    case RuleType::Equinox:
        return rule.Month == 3 ? equinoxes.Spring : equinoxes.Autumn;
    case RuleType::Once:
        // Only the year is taken from From; the day of month is still rule.Day.
        return DayValueToDate(static_cast<double>(rule.From)).Year == year ? std::optional(rule.Day) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Returns the first rule, in list order, of the wanted kind that is in force on the day: NextDay
// or NextFree for substitutes, Between otherwise.
const HolidayRule* DerivedRuleInForce(const std::vector<HolidayRule>& rules, int64_t dayValue, bool substitute)
{
    for (const HolidayRule& r : rules) {
        const bool wanted =
            substitute ? (r.Type == RuleType::NextDay || r.Type == RuleType::NextFree) : r.Type == RuleType::Between;
        if (wanted && r.InForce(dayValue))
            return &r;
    }
    return nullptr;
}

void SortByDay(std::vector<Dated>& days)
{
    // Stable, so holidays sharing a day keep the order of their rules.
    std::stable_sort(days.begin(), days.end(), [](const Dated& a, const Dated& b) { return a.DayValue < b.DayValue; });
}

HolidayDay DerivedDay(const HolidayRule& rule, int64_t dayValue)
{
    const CivilDay c = DayValueToDate(static_cast<double>(dayValue));
    // A derived day records only its month and day, with no week or weekday.
    return {rule.Kind, {0, c.Month, c.Day, 0, 0, 0}, rule.Name};
}

} // namespace

std::vector<HolidayDay> HolidaysOfYear(const std::vector<HolidayRule>& rules, int32_t year,
                                       const EquinoxDays& equinoxes)
{
    std::vector<Dated> holidays;
    for (const HolidayRule& rule : rules) {
        // Derived rules act only through the substitute and citizens' passes.
        if (rule.IsDerived())
            continue;
        const auto day = DayInYear(rule, year, equinoxes);
        if (!day)
            continue;
        const int64_t value = DayValueOf(year, rule.Month, *day);
        // In force is tested on the placed day itself, so a rule starting mid-year counts only
        // from its start.
        if (!rule.InForce(value))
            continue;
        const bool monday = rule.Type == RuleType::NthMonday;
        holidays.push_back({value,
                            {rule.Kind, {0, rule.Month, *day, monday ? rule.Week : 0, monday ? kMonday : 0, 0},
                             rule.Name, rule.Type == RuleType::Equinox}});
    }
    SortByDay(holidays);

    // Holds only the primary holidays; substitutes are kept apart in substituteValues.
    std::set<int64_t> holidayValues;
    for (const Dated& h : holidays)
        holidayValues.insert(h.DayValue);
    const auto isHoliday = [&](int64_t value) { return holidayValues.count(value) > 0; };
    const int64_t firstOfYear = DayValueOf(year, 1, 1);
    const int64_t lastOfYear = DayValueOf(year, 12, 31);

    // Substitute holidays: the day after, or from 2007 the first day after
    // that is no holiday. One that would fall into the next year is that
    // year's business (no holiday stands on 31 December).
    std::vector<Dated> substitutes;
    std::set<int64_t> substituteValues;
    for (const Dated& h : holidays) {
        if (WeekdayOfValue(h.DayValue) != kSunday)
            continue;
        const HolidayRule* rule = DerivedRuleInForce(rules, h.DayValue, true);
        if (!rule)
            continue;
        int64_t value = h.DayValue + 1;
        // Example: with a Sunday holiday on the 3rd and holidays on the 4th and 5th, NextFree
        // walks to the 6th, while NextDay gives nothing.
        if (rule->Type == RuleType::NextFree) {
            while (isHoliday(value))
                ++value;
        } else if (isHoliday(value)) {
            continue;
        }
        // A failed insert means another Sunday holiday already produced this substitute day.
        if (value > lastOfYear || !substituteValues.insert(value).second)
            continue;
        substitutes.push_back({value, DerivedDay(*rule, value)});
    }
    SortByDay(substitutes);

    // Citizens' holidays: a day between two holidays that is no holiday, no
    // Sunday and no substitute holiday itself.
    std::vector<Dated> citizens;
    for (const Dated& h : holidays) {
        const int64_t value = h.DayValue + 1;
        // The day after h qualifies only if the next day is a holiday and it is none of holiday,
        // substitute or Sunday.
        if (value > lastOfYear || value < firstOfYear || !isHoliday(value + 1) || isHoliday(value) ||
            substituteValues.count(value) > 0 || WeekdayOfValue(value) == kSunday)
            continue;
        const HolidayRule* rule = DerivedRuleInForce(rules, value, false);
        // Two holidays on the same day lead to the same candidate one after another, so checking
        // the last entry drops the repeat.
        if (rule && (citizens.empty() || citizens.back().DayValue != value))
            citizens.push_back({value, DerivedDay(*rule, value)});
    }
    SortByDay(citizens);

    std::vector<HolidayDay> result;
    result.reserve(holidays.size() + substitutes.size() + citizens.size());
    for (const auto* list : {&holidays, &substitutes, &citizens}) {
        for (const Dated& d : *list)
            result.push_back(d.Day);
    }
    return result;
}

} // namespace precise
