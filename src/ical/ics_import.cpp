/*
 * Turns the events of an iCalendar file into the document's own entries. Each item is first tried
 * as entry rules for every year, then year by year; otherwise it becomes one dated entry per day.
 * A candidate rule is kept only if the document's own day matcher gives exactly the item's dates;
 * a shared cache of rule days runs that matcher. PlanIcsImport builds the result without touching
 * the document and skips entries it already holds. ApplyIcsImport then adds the whole plan, or
 * none of it when there are too few free slots.
 */
#include "ical/ics_import.h"

#include "document/kdocument.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <tuple>

namespace {

constexpr int kDaysInWeek = 7;
// The most weekdays of a month an entry rule can name (a fifth Monday).
constexpr int kMaxWeekOrdinal = 5;

// The kinds of day a Pelto calendar lists besides the entries (CATEGORIES,
// as the tool's ics command words them): the document computes them again.
bool IsComputedCategory(const QString& categories)
{
    // Matched against the whole CATEGORIES value, case included, so an item with two categories or
    // another spelling is still imported as an entry.
    static const QStringList computed{"holiday", "substitute", "citizens", "solar-term", "seasonal", "museum"};
    return computed.contains(categories);
}

bool IsPeltoCalendar(const TKIcsCalendar& calendar)
{
    return calendar.Producer.contains(QLatin1String("//Pelto "));
}

TKHDay Entry(const std::u16string& text, int year, int month, int day, int week, int dayWeek)
{
    TKHDay e;
    e.Kind = TKDayKind::dkUserEntry;
    e.Text = kvar(text);
    e.Rule.Year = year;
    e.Rule.Month = month;
    e.Rule.Day = day;
    e.Rule.Week = week;
    e.Rule.DayWeek = dayWeek;
    e.Color = kImportedEntryColor;
    e.BackColor = kImportedEntryBackColor;
    return e;
}

// Candidate rules for a repetition, not yet checked.
std::vector<TKHDay> Candidates(const TKIcsRepeat& r, const std::u16string& text)
{
    using Frequency = TKIcsRepeat::Frequency;
    // An entry rule holds at most one month and one day of the month, and a start date is needed
    // to fill in what the repetition leaves out.
    if (r.Months.size() > 1 || r.MonthDays.size() > 1 || !r.Start.isValid())
        return {};
    // A day counted from the month's end, or a day of the month joined with weekdays, has no entry
    // rule.
    if (!r.MonthDays.empty() && (r.MonthDays.front() < 1 || !r.Weekdays.empty()))
        return {};
    const int month = r.Months.empty() ? 0 : r.Months.front();
    // A timed event may fall on another day here than where it was made:
    // every weekday moves with it, a day of the month cannot.
    if (r.Shift != 0 && (!r.MonthDays.empty() ||
                         std::any_of(r.Weekdays.begin(), r.Weekdays.end(),
                                     [](const TKIcsRepeat::WeekdayOf& w) { return w.Ordinal != 0; })))
        return {};
    // Shifts a weekday numbered 1 to 7 and wraps it round. Weekday 7 shifted by 1 gives (7 - 1 + 1
    // + 7) % 7 + 1 = 1, and weekday 1 shifted by -1 gives 7.
    const auto moved = [&r](int weekday) { return (weekday - 1 + r.Shift + kDaysInWeek) % kDaysInWeek + 1; };
    std::vector<TKHDay> entries;
    if (!r.MonthDays.empty()) {
        if (r.Freq == Frequency::frWeekly)
            return {};
        entries.push_back(Entry(text, 0, month, r.MonthDays.front(), 0, 0));
        return entries;
    }
    if (r.Weekdays.empty()) {
        switch (r.Freq) {
        // With no month given, a yearly repetition takes its month from the start: one started on
        // 3 March gives Month 3, Day 3.
        case Frequency::frYearly: entries.push_back(Entry(text, 0, month ? month : r.Start.month(), r.Start.day(), 0, 0)); break;
        case Frequency::frMonthly: entries.push_back(Entry(text, 0, month, r.Start.day(), 0, 0)); break;
        case Frequency::frWeekly: entries.push_back(Entry(text, 0, month, 0, 0, r.Start.dayOfWeek())); break;
        case Frequency::frDaily:
            for (int d = 1; d <= kDaysInWeek; ++d)
                entries.push_back(Entry(text, 0, month, 0, 0, d));
            break;
        }
        return entries;
    }
    for (const TKIcsRepeat::WeekdayOf& w : r.Weekdays) {
        // An ordinal counts within the month: a monthly rule's, or a yearly
        // one's limited to one month.
        const bool withinMonth = r.Freq == Frequency::frMonthly || (r.Freq == Frequency::frYearly && month != 0);
        // One weekday that cannot be said rejects the whole set, not just that day.
        if (w.Ordinal < 0 || w.Ordinal > kMaxWeekOrdinal || (w.Ordinal != 0 && !withinMonth))
            return {};
        entries.push_back(Entry(text, 0, month, 0, w.Ordinal, moved(w.Weekday)));
    }
    return entries;
}

}  // namespace

const std::vector<QDate>& TKIcsRuleDays::Of(const std::vector<TKHDay>& rules, TKIcsYears years)
{
    std::vector<Rule> key;
    for (const TKHDay& e : rules)
        key.emplace_back(e.Rule.Year, e.Rule.Month, e.Rule.Day, e.Rule.Week, e.Rule.DayWeek);
    // The key is the rules' fields together with the year range. Map nodes do not move, so the
    // returned reference lasts as long as the store.
    auto [it, added] = known_.try_emplace({std::move(key), {years.First, years.Last}});
    if (!added)
        return it->second;
    // The days as the pictures' matcher finds them, a month at a time.
    for (int year = years.First; year <= years.Last; ++year) {
        for (int month = 1; month <= 12; ++month) {
            uint32_t days = 0;
            // DaysIn gives a mask with bit n set for day n, and the rules' masks are joined with
            // or.
            for (const TKHDay& e : rules)
                days |= e.Rule.DaysIn(year, month);
            // Each pass takes the lowest set bit as the day and then clears it: 0b1010 gives the
            // 1st, then the 3rd. Years, months and days all rise, so the dates come out sorted.
            for (; days != 0; days &= days - 1)
                it->second.push_back(QDate(year, month, std::countr_zero(days)));
        }
    }
    return it->second;
}

std::vector<TKHDay> RuleEntries(const TKIcsItem& item, TKIcsYears years, bool everyYear)
{
    TKIcsRuleDays known;
    return RuleEntries(known, item, years, everyYear);
}

std::vector<TKHDay> RuleEntries(TKIcsRuleDays& known, const TKIcsItem& item, TKIcsYears years, bool everyYear)
{
    // A bounded repetition cannot be one rule for every year, and a rule for one year needs a
    // single-year range.
    if (!item.Repeat || (everyYear && item.Repeat->Bounded) || (!everyYear && years.First != years.Last))
        return {};
    std::vector<TKHDay> candidates = Candidates(*item.Repeat, item.Text);
    if (candidates.empty())
        return {};
    for (TKHDay& e : candidates)
        e.Rule.Year = everyYear ? 0 : years.First;
    // The rules must give exactly the event's days: the matcher the
    // pictures use decides.
    const std::vector<QDate>& ruled = known.Of(candidates, years);
    // item.Days must be sorted for these searches. std::equal with four iterators also needs the
    // two counts to match.
    const auto from = std::lower_bound(item.Days.begin(), item.Days.end(), years.FirstDay());
    const auto to = std::upper_bound(from, item.Days.end(), years.LastDay());
    if (!std::equal(ruled.begin(), ruled.end(), from, to))
        return {};
    return candidates;
}

TKIcsImportPlan PlanIcsImport(const TKIcsCalendar& calendar, const TKDocument& document, TKIcsYears years)
{
    TKIcsImportPlan plan;
    // The document's entries by rule and text: an entry it holds already is
    // not added again, so that a second import of a file adds nothing.
    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::u16string>;
    const auto keyOf = [](const TKHDay& e) {
        const TKDayRule& r = e.Rule;
        return Key{r.Year, r.Month, r.Day, r.Week, r.DayWeek, r.Row, e.Text.Text()};
    };
    std::map<Key, int> held;
    for (const TKHDay& e : document.PrivateDays)
        ++held[keyOf(e)];
    const auto add = [&](const TKHDay& e) {
        auto it = held.find(keyOf(e));
        // Each held copy absorbs one matching entry and is counted as Already: with one copy held
        // and two in the file, the second is added.
        if (it != held.end() && it->second > 0) {
            --it->second;
            ++plan.Already;
            return false;
        }
        plan.Entries.push_back(e);
        return true;
    };

    const bool pelto = IsPeltoCalendar(calendar);
    TKIcsRuleDays known;
    for (const TKIcsItem& item : calendar.Items) {
        if (pelto && IsComputedCategory(item.Categories)) {
            ++plan.Computed;
            continue;
        }
        // When rules for every year fit, they replace all of the item's dates and the year loop is
        // skipped.
        const std::vector<TKHDay> rules = RuleEntries(known, item, years, true);
        if (!rules.empty()) {
            for (const TKHDay& e : rules)
                plan.Repeating += add(e) ? 1 : 0;
            continue;
        }
        // Year by year: a rule of the year where one says its days in fewer
        // entries than their dates, else the dates.
        for (int year = years.First; year <= years.Last; ++year) {
            const TKIcsYears one{year, year};
            const auto from = std::lower_bound(item.Days.begin(), item.Days.end(), one.FirstDay());
            const auto to = std::upper_bound(from, item.Days.end(), one.LastDay());
            // A year with one date or none stays dated, since a rule would not be shorter.
            const std::vector<TKHDay> yearRules = to - from > 1 ? RuleEntries(known, item, one, false) : std::vector<TKHDay>{};
            // A year rule is used only when it needs fewer entries than dates. Fifty-two Mondays
            // become one rule, but a Monday and a Thursday stay two dated entries rather than two
            // rules.
            if (!yearRules.empty() && static_cast<ptrdiff_t>(yearRules.size()) < to - from) {
                for (const TKHDay& e : yearRules)
                    plan.Repeating += add(e) ? 1 : 0;
                continue;
            }
            // Dated entries carry their year, so they show in that year only, and they do not
            // count toward Repeating.
            for (auto d = from; d != to; ++d)
                add(Entry(item.Text, d->year(), d->month(), d->day(), 0, 0));
        }
    }
    return plan;
}

TKIcsImportResult ApplyIcsImport(TKDocument& document, const TKIcsImportPlan& plan, const QString& name)
{
    TKIcsImportResult result;
    result.Needed = static_cast<int>(plan.Entries.size());
    result.Free = TKHDayList::kSlots - document.PrivateDays.Count();
    // All or nothing: with 10 needed and 8 free, the document is left as it was.
    if (result.Needed > result.Free) {
        result.Message = QStringLiteral("%1: the import needs %2 entries and the document has %3 free (of %4); "
                                        "nothing was imported")
                             .arg(name)
                             .arg(result.Needed)
                             .arg(result.Free)
                             .arg(TKHDayList::kSlots);
        return result;
    }
    for (const TKHDay& e : plan.Entries)
        document.PrivateDays.Add(e);
    result.Done = true;
    // Dated entries are the rest: 10 added with 3 repeating reports 7 dated.
    result.Message = QStringLiteral("%1: %2 entries imported (%3 repeating, %4 dated)")
                         .arg(name)
                         .arg(result.Needed)
                         .arg(plan.Repeating)
                         .arg(result.Needed - plan.Repeating);
    if (plan.Already > 0)
        result.Message += QStringLiteral("; %1 already in the document").arg(plan.Already);
    return result;
}

TKIcsFileImport ImportIcsFile(TKDocument& document, const QString& path, TKIcsYears years, const TKIcsZone& zone)
{
    TKIcsFileImport imported;
    const TKIcsCalendar calendar = ReadIcsFile(path, years, zone);
    if (calendar.Failed()) {
        imported.Error = calendar.Error;
        return imported;
    }
    imported.Warnings = calendar.Warnings;
    // The plan is made against the document before anything is added, so entries it already holds
    // count as Already.
    imported.Result = ApplyIcsImport(document, PlanIcsImport(calendar, document, years), path);
    return imported;
}
