/*
 * Tests a day rule against dates, one date at a time (Matches) or a whole month as bits (DaysIn),
 * and converts between a rule's fields, the entry dialog's types and the fixed-width text kept in
 * documents. DaysIn makes the same tests in the same order as Matches, so the two agree.
 */
#include "calc/day_rule.h"

#include "base/number_text.h"
#include "base/numbers.h"

#include <string>

namespace {

constexpr int kDaysPerWeek = 7;

bool IsDate(const CivilDay& date)
{
    return date.Month >= 1 && date.Month <= 12 && date.Day >= 1 && date.Day <= DaysInMonth(date.Year, date.Month);
}

// A fixed-width field of the rule text; a field reaching past the text's end, or one that is not a
// number, reads as 0.
int32_t Part(std::u16string_view text, size_t position, size_t width)
{
    if (text.size() < position + width)
        return 0;
    return ParseWholeInt(text.substr(position, width)).value_or(0);
}

}  // namespace

bool TKDayRule::Matches(const CivilDay& date) const
{
    // The year and the month first: a rule of another month needs no
    // weekday.
    if ((Year != 0 && Year != date.Year) || (Month != 0 && Month != date.Month))
        return false;
    if (Day != 0)
        return Day == date.Day;
    // When there is no such occurrence, NthWeekday gives the month's length + 1, which no date's
    // day equals.
    if (Week != 0)
        return NthWeekday(date.Year, date.Month, DayWeek, Week) == date.Day;
    // DayWeek 0 matches nothing here, since WeekdayOf gives only 1 to 7.
    return date.Month >= 1 && date.Month <= 12 && WeekdayOf(date.Year, date.Month, date.Day) == DayWeek;
}

uint32_t TKDayRule::DaysIn(int year, int month) const
{
    const int length = DaysInMonth(year, month);
    if (length == 0 || (Year != 0 && Year != year) || (Month != 0 && Month != month))
        return 0;
    // Day 31 needs bit 31, which still fits in 32 bits; an out-of-range day, such as Day 31 in
    // April or NthWeekday's length + 1, gives no bit.
    const auto bit = [length](int64_t day) { return day >= 1 && day <= length ? uint32_t{1} << day : 0u; };
    if (Day != 0)
        return bit(Day);
    if (Week != 0)
        return bit(NthWeekday(year, month, DayWeek, Week));
    if (DayWeek < 1 || DayWeek > kDaysPerWeek)
        return 0;
    uint32_t days = 0;
    // The first DayWeek of the month, e.g. Monday (1) in a month that starts on a Wednesday (3): 1
    // + (1 - 3 + 7) % 7 = 6.
    for (int day = 1 + (DayWeek - WeekdayOf(year, month, 1) + kDaysPerWeek) % kDaysPerWeek; day <= length;
         day += kDaysPerWeek)
        days |= bit(day);
    return days;
}

TKEntryType TKDayRule::Type() const
{
    TKEntryType type = TKEntryType::etDate;
    // Each later test overrides the earlier ones, e.g. Year 2024, Month 0, Day 5 is monthly, and
    // any rule with Day 0 is weekly.
    if (Year == 0)
        type = TKEntryType::etYearly;
    if (Month == 0)
        type = TKEntryType::etMonthly;
    if (Day == 0)
        type = TKEntryType::etWeekly;
    return type;
}

TKDayRule TKDayRule::OfType(TKEntryType type, const CivilDay& date)
{
    TKDayRule rule;
    switch (type) {
    case TKEntryType::etDate:
        rule.Year = date.Year;
        rule.Month = date.Month;
        rule.Day = date.Day;
        break;
    case TKEntryType::etYearly:
        rule.Month = date.Month;
        rule.Day = date.Day;
        break;
    case TKEntryType::etMonthly: rule.Day = date.Day; break;
    case TKEntryType::etWeekly:
        // Day 15, for example, is occurrence (15 - 1) / 7 + 1 = 3 of its weekday.
        if (IsDate(date)) {
            rule.Week = OccurrenceInMonth(date.Day);
            rule.DayWeek = WeekdayOf(date.Year, date.Month, date.Day);
        }
        break;
    }
    return rule;
}

std::u16string FormatDayRule(const TKDayRule& rule, int32_t extra)
{
    // For example, 2024-05-03 with every other field 0 gives "20240503000000".
    return ZeroPad(rule.Year, 4) + ZeroPad(rule.Month, 2) + ZeroPad(rule.Day, 2) + ZeroPad(rule.Week, 1) +
           ZeroPad(rule.DayWeek, 1) + ZeroPad(rule.Row, 2) + ZeroPad(extra, 2);
}

TKDayRule ParseDayRule(std::u16string_view text)
{
    TKDayRule rule;
    // The positions follow FormatDayRule's layout; the last two characters (the extra) are
    // skipped.
    rule.Year = Part(text, 0, 4);
    rule.Month = Part(text, 4, 2);
    rule.Day = Part(text, 6, 2);
    rule.Week = Part(text, 8, 1);
    rule.DayWeek = Part(text, 9, 1);
    rule.Row = Part(text, 10, 2);
    return rule;
}
