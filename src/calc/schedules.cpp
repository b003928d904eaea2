// The user-entry matchers: which entries of a document's PrivateDays or
// ScheduleDays a drawn cell shows. A 0 in Year or Month stands for the current one; a 0 in
// Day means the day is given by the Week/DayWeek rule.
#include "calc/dates.h"
#include "calc/khol.h"

namespace {

// An entry resolved against the current year and month: the date it falls
// on there, or the day 0 (which no day matches) when it does not.
struct ResolvedDate {
    int32_t Year;
    int32_t Month;
    int32_t Day;
};

ResolvedDate Resolve(const TKHDay& e, int32_t currentYear, int32_t currentMonth, int32_t evaluatedDay)
{
    ResolvedDate r{e.Year != 0 ? e.Year : currentYear, e.Month != 0 ? e.Month : currentMonth, 0};
    if (e.Day != 0)
        r.Day = e.Day;
    else if (e.Week != 0)
        r.Day = NthWeekday(r.Year, r.Month, e.DayWeek, e.Week);
    else if (r.Month >= 1 && r.Month <= 12 && WeekdayOf(r.Year, r.Month, evaluatedDay) == e.DayWeek)
        r.Day = evaluatedDay;
    return r;
}

bool Falls(const TKHDay& e, int32_t year, int32_t month, int32_t day)
{
    // The year and month are compared first: an entry of another month
    // needs no weekday scan.
    if ((e.Year != 0 ? e.Year : year) != year || (e.Month != 0 ? e.Month : month) != month)
        return false;
    const ResolvedDate r = Resolve(e, year, month, day);
    return r.Day != 0 && r.Day == day;
}

}  // namespace

void TKHol::MatchPrivateDays(const TKHDayList& privateDays, int32_t year, int32_t day, int32_t month)
{
    for (int slot = 0; slot < privateDays.Count(); ++slot) {
        const TKHDay& e = privateDays[slot];
        if (e.Row == 0 && Falls(e, year, month, day))
            AddMatch(e, kmkPrivate, slot);
    }
}

namespace {

int64_t DayKey(int32_t year, int32_t month, int32_t day)
{
    constexpr int64_t kDaysKey = 100;
    return (static_cast<int64_t>(year) * kDaysKey + month) * kDaysKey + day;
}

}  // namespace

void TKHol::AddSubscribedDay(int32_t year, int32_t month, int32_t day, int32_t color, const std::u16string& text)
{
    TKHDay e;
    e.Kind = kdSubscribedEvent;
    e.Text = kvar(text);
    e.Year = year;
    e.Month = month;
    e.Day = day;
    e.Color = color;
    e.BackColor = kSubscribedBackColor;
    subscribed_[DayKey(year, month, day)].push_back(std::move(e));
}

void TKHol::MatchSubscribedDays(int32_t year, int32_t month, int32_t day)
{
    const auto it = subscribed_.find(DayKey(year, month, day));
    if (it == subscribed_.end())
        return;
    for (size_t i = 0; i < it->second.size(); ++i) {
        if (AddMatch(it->second[i], kmkSubscribed, static_cast<int32_t>(i)) < 0)
            break;
    }
}

void TKHol::MatchRowDays(const TKHDayList& privateDays, int32_t year, int32_t month, int32_t day, int32_t row)
{
    for (int slot = 0; slot < privateDays.Count(); ++slot) {
        const TKHDay& e = privateDays[slot];
        if (e.Row == row && Falls(e, year, month, day))
            AddMatch(e, kmkPrivate, slot);
    }
}

void TKHol::MatchScheduleDays(const TKHDayList& scheduleDays, int32_t year, int32_t month, int32_t col, int32_t unit,
                              int32_t row)
{
    // Wide arithmetic: a column far from the current one must not overflow.
    const int64_t offset = static_cast<int64_t>(col) - 1;
    if (unit == 0) {
        // Columns are years; only entries of one fixed year can match.
        const int64_t targetYear = static_cast<int64_t>(year) + offset;
        for (int slot = 0; slot < scheduleDays.Count(); ++slot) {
            const TKHDay& e = scheduleDays[slot];
            if (e.Year != 0 && e.Year == targetYear && e.Row == row)
                AddMatch(e, kmkSchedule, slot);
        }
        return;
    }

    // Columns are months from the current one, or weekday positions.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1 + offset;
    const int64_t yearShift = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    const int64_t targetYear = static_cast<int64_t>(year) + yearShift;
    const int64_t targetMonth = monthIndex - yearShift * 12 + 1;
    const int64_t week = offset / 7 + 1;
    const int64_t weekday = offset % 7 + 1;
    for (int slot = 0; slot < scheduleDays.Count(); ++slot) {
        const TKHDay& e = scheduleDays[slot];
        if (e.Row != row)
            continue;
        bool match = false;
        if (e.DayWeek == 0) {
            match = (e.Year != 0 ? e.Year : targetYear) == targetYear &&
                    (e.Month != 0 ? e.Month : targetMonth) == targetMonth;
        } else if (e.DayWeek > 0) {
            match = (e.Week != 0 ? e.Week : week) == week && e.DayWeek == weekday;
        }
        if (match)
            AddMatch(e, kmkSchedule, slot);
    }
}
