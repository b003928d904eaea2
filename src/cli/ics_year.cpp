#include "cli/ics_year.h"

#include "calc/khol.h"
#include "document/day_texts.h"
#include "document/kdocument.h"
#include "precise/precise_calendar.h"

#include <bitset>

namespace {

constexpr int kMaxDaysInYear = 366;
using TKYearDays = std::bitset<kMaxDaysInYear>;

// An entry's rule without its text: the matchers copy every entry that
// matches a day, and an entry's text has no length limit.
TKHDay RuleOnly(const TKHDay& e)
{
    TKHDay r;
    r.Kind = e.Kind;
    r.Year = e.Year;
    r.Month = e.Month;
    r.Day = e.Day;
    r.Week = e.Week;
    r.DayWeek = e.DayWeek;
    r.Row = e.Row;
    return r;
}

// The document as the day cells see it, the entries without their texts.
TKDocument CellProbe(const TKDocument& document)
{
    TKDocument probe;
    probe.DispPublicDay = document.DispPublicDay;
    probe.DispPrivateDay = document.DispPrivateDay;
    probe.DispSeason24 = document.DispSeason24;
    probe.DispSeasonETC = document.DispSeasonETC;
    probe.DispTobikan = document.DispTobikan;
    for (const TKHDay& e : document.PrivateDays)
        probe.PrivateDays.Add(RuleOnly(e));
    return probe;
}

// The entries of the week rows (Row 1 and on) as cell entries (Row 0), so
// that one pass of the cell matcher finds them; the others never match.
TKHDayList RowProbe(const TKHDayList& entries)
{
    TKHDayList rows;
    for (const TKHDay& e : entries) {
        TKHDay r = RuleOnly(e);
        r.Row = e.Row >= 1 ? 0 : -1;
        rows.Add(r);
    }
    return rows;
}

bool WriteEntry(const TKHDay& entry, const TKYearDays& shown, int year, TKIcsWriter& writer)
{
    const QDate first(year, 1, 1);
    const int days = first.daysInYear();
    int start = 0;
    while (start < days && !shown[start])
        ++start;
    const QString text = QString::fromStdU16String(entry.Text.Text());
    if (start == days || text.trimmed().isEmpty())
        return true;

    if (const std::optional<TKIcsRule> rule = RepetitionOf(entry, year)) {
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

std::optional<TKIcsRule> RepetitionOf(const TKHDay& e, int year)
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
        rule.Freq = Frequency::frWeekly;
    }
    return rule;
}

bool WriteYearCalendar(TKHol& hol, const TKDocument& document, int year, TKIcsWriter& writer, TKIcsRows withRows)
{
    const TKDocument cells = CellProbe(document);
    const TKHDayList rows = RowProbe(document.PrivateDays);
    std::vector<TKYearDays> shown(static_cast<size_t>(document.PrivateDays.Count()));

    // The document's calendar; every year it covers is computed whole (its
    // tests hold each year to that), so the result needs no check here.
    MakeCalendarYear(hol, document.CalendarMode, year);
    const QDate first(year, 1, 1);
    for (int i = 0; i < first.daysInYear(); ++i) {
        const QDate date = first.addDays(i);
        hol.ClearDays(hol.DayMatches);
        CollectDayTexts(hol, cells, year, date.month(), date.day());
        for (const TKHDay& m : hol.DayMatches) {
            if (m.MatchKind == kmkPrivate) {
                shown[static_cast<size_t>(m.SourceIndex)].set(static_cast<size_t>(i));
            } else if (!writer.Add(TKIcsEvent{date, m.Kind, QString::fromStdU16String(m.Text.Text())})) {
                hol.ClearDays(hol.DayMatches);
                return false;
            }
        }
        hol.ClearDays(hol.DayMatches);
        if (withRows == TKIcsRows::irCellsOnly)
            continue;
        hol.MatchPrivateDays(rows, year, date.day(), date.month());
        for (const TKHDay& m : hol.DayMatches)
            shown[static_cast<size_t>(m.SourceIndex)].set(static_cast<size_t>(i));
    }
    hol.ClearDays(hol.DayMatches);

    for (int slot = 0; slot < document.PrivateDays.Count(); ++slot) {
        if (!WriteEntry(document.PrivateDays[slot], shown[static_cast<size_t>(slot)], year, writer))
            return false;
    }
    return true;
}
