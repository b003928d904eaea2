/*
 * Writes a year's iCalendar events from the computed days and the document's entries.
 * WriteYearCalendar walks every date once, writing each computed day's text at once and recording
 * for each entry slot the days it shows on in a bitset indexed by day of year, 0 being 1 January;
 * with week rows it also adds the days each row entry's rule gives. Afterwards WriteEntry writes
 * each slot once: one repeating event when RepetitionOf gives a rule and every shown day is a day
 * of that rule, else one event per shown day.
 */
#include "cli/ics_year.h"

#include "calc/khol.h"
#include "document/day_texts.h"
#include "document/kdocument.h"

#include <bit>
#include <bitset>

namespace {

constexpr int kMaxDaysInYear = 366;
using TKYearDays = std::bitset<kMaxDaysInYear>;

// From the first shown day on, the rule fits when every shown day is one of its days; a rule day
// that is not shown becomes an EXDATE. An entry on every Monday but one shown Monday less gives
// one event with one EXDATE; a shown day outside the rule falls back to single events.
bool WriteEntry(const TKHDay& entry, const TKYearDays& shown, int year, TKIcsWriter& writer)
{
    const QDate first(year, 1, 1);
    const int days = first.daysInYear();
    int start = 0;
    while (start < days && !shown[start])
        ++start;
    const QString text = QString::fromStdU16String(entry.Text.Text());
    // Nothing shown, or a text of blanks only, writes nothing and still counts as success.
    if (start == days || text.trimmed().isEmpty())
        return true;

    // UNTIL is 31 December, so a rule written here never reaches into the next year.
    if (const std::optional<TKIcsRule> rule = RepetitionOf(entry.Rule, year)) {
        TKIcsRepeating event{first.addDays(start), QDate(year, 12, 31), entry.Kind, text, *rule, {}};
        bool fits = true;
        for (int i = start; i < days && fits; ++i) {
            const QDate date = first.addDays(i);
            const bool ruled = rule->Matches(date);
            fits = ruled || !shown[i];
            if (ruled && !shown[i])
                event.Except.push_back(date);
        }
        if (fits)
            return writer.Add(event);
    }
    for (int i = start; i < days; ++i) {
        if (shown[i] && !writer.Add(TKIcsEvent{first.addDays(i), entry.Kind, text}))
            return false;
    }
    return true;
}

}  // namespace

// A set Year other than year gives nothing; Year 0 repeats every year and Month 0 every month. A
// set Year and Month with a Day or Week is one date, so no rule. Year 0, Month 5, Day 3 gives
// yearly BYMONTH=5 BYMONTHDAY=3; Year 2016, Month 0, Day 10 gives monthly BYMONTHDAY=10, kept in
// 2016 by UNTIL.
std::optional<TKIcsRule> RepetitionOf(const TKDayRule& e, int year)
{
    if (e.Year != 0 && e.Year != year)
        return std::nullopt;
    if (e.Month < 0 || e.Month > 12)
        return std::nullopt;
    const bool repeats = e.Year == 0 || e.Month == 0 || (e.Day == 0 && e.Week == 0);
    if (!repeats)
        return std::nullopt;
    using Frequency = TKIcsRule::Frequency;
    TKIcsRule rule;
    rule.Month = e.Month;
    rule.Freq = e.Month != 0 ? Frequency::frYearly : Frequency::frMonthly;
    // The same precedence as the matchers: a day of the month first, then
    // the n-th weekday, then every such weekday.
    if (e.Day != 0) {
        if (e.Day < 1 || e.Day > 31)
            return std::nullopt;
        rule.MonthDay = e.Day;
    } else if (e.Week != 0) {
        if (e.Week < 1 || e.Week > 5 || e.DayWeek < 1 || e.DayWeek > 7)
            return std::nullopt;
        rule.Ordinal = e.Week;
        rule.Weekday = e.DayWeek;
    } else {
        if (e.DayWeek < 1 || e.DayWeek > 7)
            return std::nullopt;
        rule.Weekday = e.DayWeek;
        // Every such weekday is weekly whatever the month; a set Month stays as BYMONTH and
        // narrows the weeks to that month.
        rule.Freq = Frequency::frWeekly;
    }
    return rule;
}

// shown has one bitset per entry slot, indexed by the match's Index; dayOfYear runs on across the
// months from 0 for 1 January.
bool WriteYearCalendar(const TKHol& days, const TKDocument& document, int year, TKIcsWriter& writer, TKIcsRows rows)
{
    std::vector<TKYearDays> shown(static_cast<size_t>(document.PrivateDays.Count()));
    const QDate first(year, 1, 1);
    int dayOfYear = 0;
    for (int month = 1; month <= 12; ++month) {
        const TKMonthEntries entries(document.PrivateDays, TKMatchKind::mkPrivate, year, month);
        for (int day = 1; day <= DaysInMonth(year, month); ++day, ++dayOfYear) {
            const QDate date = first.addDays(dayOfYear);
            for (const TKDayMatch& m : DayTexts(days, document, entries, day)) {
                if (m.Source == TKMatchKind::mkPrivate)
                    shown[static_cast<size_t>(m.Index)].set(static_cast<size_t>(dayOfYear));
                else if (!writer.Add(TKIcsEvent{date, m.Day->Kind, QString::fromStdU16String(m.Day->Text.Text())}))
                    return false;
            }
        }
        if (rows == TKIcsRows::irCellsOnly)
            continue;
        // The entries of the week rows, which every week picture draws.
        const int monthStart = dayOfYear - DaysInMonth(year, month);
        for (int slot = 0; slot < document.PrivateDays.Count(); ++slot) {
            const TKDayRule& rule = document.PrivateDays[slot].Rule;
            if (rule.Row < 1)
                continue;
            // Bit k of DaysIn stands for day k of the month; bits &= bits - 1 clears the lowest
            // set bit. Bits 0b110 give days 1 and 2, offsets monthStart and monthStart + 1.
            for (uint32_t bits = rule.DaysIn(year, month); bits != 0; bits &= bits - 1)
                shown[static_cast<size_t>(slot)].set(static_cast<size_t>(monthStart + std::countr_zero(bits) - 1));
        }
    }

    for (int slot = 0; slot < document.PrivateDays.Count(); ++slot) {
        if (!WriteEntry(document.PrivateDays[slot], shown[static_cast<size_t>(slot)], year, writer))
            return false;
    }
    return true;
}
