// The user-entry matchers: which entries of a document's lists a drawn cell
// shows. Which dates an entry falls on is its rule's (TKDayRule); the
// schedule picture's columns stand for years, months or weekday positions.
#include "calc/dates.h"
#include "calc/khol.h"

#include <bit>

TKMonthEntries::TKMonthEntries(const TKHDayList& entries, TKMatchKind source, int32_t year, int32_t month)
    : entries_(&entries), source_(source), year_(year), month_(month)
{
    for (int slot = 0; slot < entries.Count(); ++slot) {
        for (uint32_t days = entries[slot].Rule.DaysIn(year, month); days != 0; days &= days - 1)
            slots_[static_cast<size_t>(std::countr_zero(days))].push_back(slot);
    }
}

namespace {

constexpr int32_t kLastYearForm = 1;
constexpr int32_t kLastMonthForm = 5;
constexpr int32_t kWeekdayForm = 6;
constexpr int32_t kEraYearForm = 7;
constexpr int32_t kEraMonthForm = 8;

}  // namespace

TKScheduleColumns ScheduleColumnsOf(int32_t dateTextKind)
{
    // Forms below 0 have always been taken as years.
    if (dateTextKind <= kLastYearForm || dateTextKind == kEraYearForm)
        return TKScheduleColumns::scYears;
    if (dateTextKind <= kLastMonthForm || dateTextKind == kEraMonthForm)
        return TKScheduleColumns::scMonths;
    if (dateTextKind == kWeekdayForm)
        return TKScheduleColumns::scWeekdays;
    return TKScheduleColumns::scOther;
}

TKScheduleUnit ScheduleUnitOf(TKScheduleColumns columns)
{
    return columns == TKScheduleColumns::scYears ? TKScheduleUnit::suYears : TKScheduleUnit::suMonths;
}

void TKMonthEntries::Match(int32_t day, int32_t row, TKDayMatches& out) const
{
    if (day < 1 || day >= static_cast<int32_t>(slots_.size()))
        return;
    for (int slot : slots_[static_cast<size_t>(day)]) {
        if (static_cast<int>(out.size()) >= kMaxDayLines)
            return;
        const TKHDay& e = (*entries_)[slot];
        if (e.Rule.Row == row)
            out.push_back({&e, source_, slot});
    }
}

TKDayMatches MatchRowDays(const TKHDayList& entries, const CivilDay& date, int32_t row)
{
    TKDayMatches matches;
    for (int slot = 0; slot < entries.Count() && static_cast<int>(matches.size()) < kMaxDayLines; ++slot) {
        const TKHDay& e = entries[slot];
        if (e.Rule.Row == row && e.Rule.Matches(date))
            matches.push_back({&e, TKMatchKind::mkPrivate, slot});
    }
    return matches;
}

TKDayMatches MatchPrivateDays(const TKHDayList& entries, const CivilDay& date)
{
    return MatchRowDays(entries, date, 0);
}

TKDayMatches MatchScheduleDays(const TKHDayList& entries, const TKPeriod& period, int32_t col, TKScheduleUnit unit,
                               int32_t row)
{
    const int32_t year = period.Year();
    const int32_t month = period.Month();
    TKDayMatches matches;
    // Wide arithmetic: a column far from the current one must not overflow.
    const int64_t offset = static_cast<int64_t>(col) - 1;
    if (unit == TKScheduleUnit::suYears) {
        // Columns are years; only entries of one fixed year can match.
        const int64_t targetYear = static_cast<int64_t>(year) + offset;
        for (int slot = 0; slot < entries.Count(); ++slot) {
            const TKDayRule& r = entries[slot].Rule;
            if (r.Year != 0 && r.Year == targetYear && r.Row == row)
                matches.push_back({&entries[slot], TKMatchKind::mkSchedule, slot});
        }
        return matches;
    }

    // Columns are months from the current one, or weekday positions.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1 + offset;
    const int64_t yearShift = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    const int64_t targetYear = static_cast<int64_t>(year) + yearShift;
    const int64_t targetMonth = monthIndex - yearShift * 12 + 1;
    // Columns before the first stand for no weekday.
    const int64_t week = offset / 7 + 1;
    const int64_t weekday = offset >= 0 ? period.WeekdayAt(offset) : 0;
    for (int slot = 0; slot < entries.Count(); ++slot) {
        const TKDayRule& r = entries[slot].Rule;
        if (r.Row != row)
            continue;
        bool match = false;
        if (r.DayWeek == 0) {
            match = (r.Year != 0 ? r.Year : targetYear) == targetYear &&
                    (r.Month != 0 ? r.Month : targetMonth) == targetMonth;
        } else if (r.DayWeek > 0) {
            match = (r.Week != 0 ? r.Week : week) == week && r.DayWeek == weekday;
        }
        if (match)
            matches.push_back({&entries[slot], TKMatchKind::mkSchedule, slot});
    }
    return matches;
}
