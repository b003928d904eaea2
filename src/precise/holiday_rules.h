#pragma once
// The holiday law as data: the rules of holiday_rules.txt (compiled in), each
// with the days it is in force. The file's header explains the format.

#include "calc/day_kind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace precise {

enum class RuleType {
    Fixed,     // the same month and day every year
    NthMonday, // the Week-th Monday of Month
    Equinox,   // the day of the true equinox in Month (3 or 9)
    Once,      // the single day From
    NextDay,   // substitute: the day after a holiday on a Sunday
    NextFree,  // substitute: the first following day that is no holiday
    Between,   // citizens' holiday: a day between two holidays
};

struct HolidayRule {
    TKDayKind Kind = TKDayKind::dkNone;
    RuleType Type = RuleType::Fixed;
    int32_t Month = 0;
    int32_t Day = 0;  // Fixed
    int32_t Week = 0; // NthMonday
    int64_t From = 0; // first and last day in force, as day values (MJD)
    int64_t Until = 0;
    std::u16string Name;
    int Line = 0; // line of the rules text, for messages

    bool InForce(int64_t dayValue) const { return dayValue >= From && dayValue <= Until; }
    bool IsDerived() const
    {
        return Type == RuleType::NextDay || Type == RuleType::NextFree || Type == RuleType::Between;
    }
};

struct HolidayRuleSet {
    std::vector<HolidayRule> Rules; // in the order of the text
    std::u16string Error;           // empty when the text was read whole
    int ErrorLine = 0;

    bool Ok() const { return Error.empty(); }
};

// Reads a rules text. Any malformed line makes the whole text fail, with
// the line and what is wrong with it; no rules are returned then.
HolidayRuleSet ParseHolidayRules(std::u16string_view text);

// The text of holiday_rules.txt as built into the program.
std::u16string_view EmbeddedHolidayRules();
// The built-in rules, read once. A built-in text that does not read is a
// build defect: it throws std::logic_error naming the line.
const std::vector<HolidayRule>& BuiltInHolidayRules();

} // namespace precise
