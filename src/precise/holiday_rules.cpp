/*
 * Reads the holiday rules text line by line into HolidayRule values. Tokens cuts a line into words
 * after dropping any '#' comment, ParseRule checks the words and throws a LineError naming the
 * first fault, and ParseHolidayRules numbers the lines, keeps the rules in text order and turns
 * the first LineError into the set's Error and ErrorLine with no rules. BuiltInHolidayRules reads
 * the embedded text once and keeps the result for the program's life.
 */
#include "precise/holiday_rules.h"

#include "calc/dates.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace precise {
namespace {

// A fifth Monday is the most a month can hold, so Week runs 1 to 5.
constexpr int32_t kMaxWeek = 5;
// Dates of the rules stay in a range where day values are exact.
constexpr int32_t kFirstRuleYear = 1;
constexpr int32_t kLastRuleYear = 9999;

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Splits on spaces, tabs and carriage returns, so a CRLF line reads like an LF one. A blank or
// comment-only line gives no tokens, which the caller skips. E.g. "1 fixed 1-1 1948-07-20 - 元日 #
// note" gives six tokens.
std::vector<std::u16string_view> Tokens(std::u16string_view line)
{
    if (const size_t hash = line.find(u'#'); hash != std::u16string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::u16string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// One to four ASCII digits with no sign, so the value is 0 to 9999 and cannot overflow; "", "+1",
// "１" and "12345" give nothing.
std::optional<int32_t> Number(std::u16string_view text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int32_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "A-B" as two numbers.
std::optional<std::pair<int32_t, int32_t>> Pair(std::u16string_view text)
{
    // Splits at the first dash only: "1-2-3" fails because "2-3" is not a number.
    const size_t dash = text.find(u'-');
    if (dash == std::u16string_view::npos)
        return std::nullopt;
    const auto a = Number(text.substr(0, dash));
    const auto b = Number(text.substr(dash + 1));
    if (!a || !b)
        return std::nullopt;
    return std::pair{*a, *b};
}

// "YYYY-MM-DD" as a day value.
std::optional<int64_t> Date(std::u16string_view text)
{
    // Fixed width only: "2000-1-1" is rejected. DaysInMonth takes the year, so 02-29 passes only
    // in a leap year.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const auto y = Number(text.substr(0, 4));
    const auto m = Number(text.substr(5, 2));
    const auto d = Number(text.substr(8, 2));
    if (!y || !m || !d || *y < kFirstRuleYear || *y > kLastRuleYear || *m < 1 || *m > 12 || *d < 1 ||
        *d > DaysInMonth(*y, *m))
        return std::nullopt;
    return static_cast<int64_t>(DateToDayValue(*y, *m, *d));
}

// Each byte becomes one UTF-16 unit, which is only right for ASCII; the LineError messages are all
// ASCII.
std::u16string Widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

struct LineError {
    std::string Message;
};

// Expects at least one token, which ParseHolidayRules ensures. next counts the tokens used so far
// (2, or 3 with an argument), and exactly three must follow: from, until, name.
HolidayRule ParseRule(const std::vector<std::u16string_view>& t)
{
    // kind, rule (with its argument for fixed, monday and equinox), from, until, name
    HolidayRule rule;
    const auto kind = Number(t[0]);
    if (!kind)
        throw LineError{"the kind is not a number"};
    // Any number is accepted here; whether the kind fits the rule is checked at the end.
    rule.Kind = DayKindFromNumber(*kind);
    if (t.size() < 2)
        throw LineError{"the rule is missing"};

    const std::u16string_view type = t[1];
    size_t next = 2;
    if (type == u"fixed" || type == u"monday") {
        if (t.size() <= next)
            throw LineError{"the rule needs its month and day or week"};
        const auto pair = Pair(t[next++]);
        if (!pair)
            throw LineError{"the rule's argument is not M-D"};
        rule.Month = pair->first;
        if (rule.Month < 1 || rule.Month > 12)
            throw LineError{"no such month"};
        if (type == u"fixed") {
            rule.Type = RuleType::Fixed;
            rule.Day = pair->second;
            // Checked against 2000, a leap year, so a fixed rule may name 2-29.
            if (rule.Day < 1 || rule.Day > DaysInMonth(2000, rule.Month))
                throw LineError{"no such day in the month"};
        } else {
            rule.Type = RuleType::NthMonday;
            rule.Week = pair->second;
            if (rule.Week < 1 || rule.Week > kMaxWeek)
                throw LineError{"the Monday's number must be 1 to 5"};
        }
    } else if (type == u"equinox") {
        rule.Type = RuleType::Equinox;
        // The equinox argument is a bare month number, not M-D.
        const auto month = t.size() > next ? Number(t[next++]) : std::nullopt;
        if (!month || (*month != 3 && *month != 9))
            throw LineError{"an equinox is in month 3 or 9"};
        rule.Month = *month;
    } else if (type == u"once") {
        rule.Type = RuleType::Once;
    } else if (type == u"next-day") {
        rule.Type = RuleType::NextDay;
    } else if (type == u"next-free") {
        rule.Type = RuleType::NextFree;
    } else if (type == u"between") {
        rule.Type = RuleType::Between;
    } else {
        throw LineError{"unknown rule"};
    }

    if (t.size() != next + 3)
        throw LineError{"expected: kind rule from until name"};
    const auto from = Date(t[next]);
    if (!from)
        throw LineError{"the first day is not a date YYYY-MM-DD"};
    rule.From = *from;
    // "-" leaves the rule open-ended: Until at the largest int64_t keeps InForce true for every
    // later day.
    if (t[next + 1] == u"-") {
        rule.Until = std::numeric_limits<int64_t>::max();
    } else {
        const auto until = Date(t[next + 1]);
        if (!until)
            throw LineError{"the last day is not a date YYYY-MM-DD or -"};
        rule.Until = *until;
    }
    // From equal to Until is allowed: a rule in force for one day.
    if (rule.Until < rule.From)
        throw LineError{"the rule ends before it begins"};
    rule.Name = std::u16string(t[next + 2]);

    // A single day's rule takes its Month and Day from its own date, so it carries them like a
    // fixed rule.
    if (rule.Type == RuleType::Once) {
        if (rule.Until != rule.From)
            throw LineError{"a single day's rule begins and ends on that day"};
        const CivilDay day = DayValueToDate(static_cast<double>(rule.From));
        rule.Month = day.Month;
        rule.Day = day.Day;
    }
    // Derived rules need their own kinds (17, 18); every other rule needs a national holiday kind,
    // and IsDerived keeps the derived ones out of that last check.
    const bool substitute = rule.Type == RuleType::NextDay || rule.Type == RuleType::NextFree;
    if (substitute && rule.Kind != TKDayKind::dkSubstituteHoliday)
        throw LineError{"a substitute holiday has kind 17"};
    if (rule.Type == RuleType::Between && rule.Kind != TKDayKind::dkCitizensHoliday)
        throw LineError{"a citizens' holiday has kind 18"};
    if (!rule.IsDerived() && !IsNationalHolidayKind(rule.Kind))
        throw LineError{"a holiday has a kind from 1 to 16"};
    return rule;
}

} // namespace

// start <= size lets a last line without '\n' be read; text ending in '\n', or empty text, adds
// one empty line that is skipped. Line numbers count every line, blank and comment ones included.
HolidayRuleSet ParseHolidayRules(std::u16string_view text)
{
    HolidayRuleSet set;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        ++lineNumber;
        const auto tokens = Tokens(text.substr(start, end - start));
        if (!tokens.empty()) {
            try {
                HolidayRule rule = ParseRule(tokens);
                rule.Line = lineNumber;
                set.Rules.push_back(std::move(rule));
            } catch (const LineError& e) {
                // Dropping the rules read so far keeps a failed text from giving any rules.
                set.Rules.clear();
                set.Error = Widen(e.Message);
                set.ErrorLine = lineNumber;
                return set;
            }
        }
        start = end + 1;
    }
    return set;
}

const std::vector<HolidayRule>& BuiltInHolidayRules()
{
    // A function-local static is initialised once even with several threads; if the lambda throws,
    // the static stays uninitialised and the next call parses again and throws again.
    static const std::vector<HolidayRule> rules = [] {
        HolidayRuleSet set = ParseHolidayRules(EmbeddedHolidayRules());
        if (!set.Ok()) {
            std::string message = "holiday_rules.txt line " + std::to_string(set.ErrorLine) + ": ";
            // Narrowing each unit back to char is exact because the message came from Widen of
            // ASCII text.
            for (char16_t c : set.Error)
                message += static_cast<char>(c);
            throw std::logic_error(message);
        }
        return std::move(set.Rules);
    }();
    return rules;
}

} // namespace precise
