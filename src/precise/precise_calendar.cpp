/*
 * Builds the precise calendar's year records and month phases from the sky search, with small
 * caches in front. MakePreciseYear adds the holidays of the rules in force, the solar terms, the
 * seasonal days and the museum days to a TKHol; PreciseMonthPhases fills a MoonTable from the
 * phases around a month. TKPreciseCalendar wraps both as a TKCalendar, and CalendarOf chooses
 * between it and the table calendar.
 */
#include "precise/precise_calendar.h"

#include "calc/dates.h"
#include "calc/kseason.h"
#include "precise/delta_t.h"
#include "precise/public_holidays.h"
#include "precise/sky_events.h"
#include "precise/sky_table.h"

#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using precise::SkyEvent;
using precise::YearSky;

// 節分 is the day before 立春; counting 立春 as the first, the 88th night is 87 days on and the 210th
// day 209 days on.
constexpr double kDaysFromStartOfSpringToSetsubun = -1;
constexpr double kDaysFromStartOfSpringToHachijuhachiya = 87;
constexpr double kDaysFromStartOfSpringToNihyakutoka = 209;

// The last few results, oldest dropped first: navigation moves a year or a
// month at a time and comes back, and a redraw asks again for the same.
template <typename Key, typename Value, size_t Capacity> class RecentResults {
public:
    // Looks the key up under the lock, computes outside it so other lookups need not wait on a
    // search, then stores the result and returns a copy.
    template <typename Compute> Value Get(const Key& key, Compute compute)
    {
        {
            std::lock_guard lock(mutex_);
            for (const auto& [k, v] : entries_) {
                if (k == key)
                    return v;
            }
        }
        Value value = compute();
        std::lock_guard lock(mutex_);
        // Hits do not move an entry, so the first stored is the first dropped, whatever was asked
        // since.
        if (entries_.size() >= Capacity)
            entries_.erase(entries_.begin());
        entries_.emplace_back(key, value);
        return value;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<Key, Value>> entries_;
};

YearSky CachedYearSky(int32_t year)
{
    // Keeps up to 16 years of sky results.
    static RecentResults<int32_t, YearSky, 16> cache;
    return cache.Get(year, [year] { return precise::YearSkyOf(year); });
}

struct MonthResult {
    MoonTable Table{};
    bool Complete = false;
};

MonthResult ComputeMonthPhases(int32_t year, int32_t month)
{
    MonthResult result;
    // JST midnight starting the day before the 1st, to JST midnight ending
    // the day after the last.
    const double first = DateToDayValue(year, month, 1) - 1 - precise::kJstOffsetDays;
    // The last day's value plus two is the JST midnight ending the day after the last day, again
    // moved to UTC.
    const double until = DateToDayValue(year, month, DaysInMonth(year, month)) + 2 - precise::kJstOffsetDays;
    std::vector<precise::MoonEvent> events;
    // Complete turns false when the search failed or when more events came than the table has
    // slots; the extra events are dropped.
    result.Complete = precise::PhasesBetween(first, until, events);
    size_t slot = 0;
    for (const precise::MoonEvent& e : events) {
        if (slot >= result.Table.size()) {
            result.Complete = false;
            break;
        }
        const precise::JstTime jst = e.Event.Jst();
        MoonPhase& p = result.Table[slot++];
        p.Quarter = e.Quarter;
        p.Year = jst.Year;
        p.Month = jst.Month;
        p.Day = jst.Day;
        p.Hour = jst.Hour;
        p.Age = e.Age;
        // Only the size of the residual is kept, not its sign.
        p.Error = std::fabs(e.Event.Residual);
    }
    return result;
}

// The record carries only the month and day of the event's JST date; its year field is 0.
void AddSkyRecord(TKHol& hol, TKDayKind kind, const SkyEvent& event, const char16_t* text)
{
    const precise::JstTime jst = event.Jst();
    hol.Add(hol.PublicDays, kind, {0, jst.Month, jst.Day, 0, 0, 0}, kvar(text));
}

TKHol MakePreciseYear(int32_t year)
{
    TKHol hol;
    hol.Year = year;
    if (!PreciseYearSupported(year)) {
        hol.Complete = false;
        return hol;
    }

    const YearSky sky = CachedYearSky(year);
    // A failed search for one event only leaves its record out; Complete reports it.
    hol.Complete = sky.Complete();

    // The equinox holidays stand on the JST days of the true equinoxes.
    precise::EquinoxDays equinoxes;
    // Only the day is kept; the month follows from the term.
    if (const SkyEvent& e = sky.Terms[precise::kSpringEquinoxTerm]; e.Ok())
        equinoxes.Spring = e.Jst().Day;
    if (const SkyEvent& e = sky.Terms[precise::kAutumnEquinoxTerm]; e.Ok())
        equinoxes.Autumn = e.Jst().Day;
    bool springHoliday = false, autumnHoliday = false;
    for (const precise::HolidayDay& h : precise::HolidaysOfYear(precise::BuiltInHolidayRules(), year, equinoxes)) {
        hol.Add(hol.PublicDays, h.Kind, h.Rule, kvar(h.Text.c_str()));
        // A holiday on an equinox in month 3 is the spring one, any other the autumn one.
        if (h.OnEquinox)
            (h.Rule.Month == 3 ? springHoliday : autumnHoliday) = true;
    }

    // Every solar term but an equinox whose holiday already names the day.
    for (int i = 0; i < precise::kSolarTermCount; ++i) {
        if ((i == precise::kSpringEquinoxTerm && springHoliday) || (i == precise::kAutumnEquinoxTerm && autumnHoliday))
            continue;
        if (sky.Terms[i].Ok())
            AddSkyRecord(hol, TKDayKind::dkSolarTerm, sky.Terms[i], TKSeason::TermName(i));
    }

    // The seasonal days in the table calendar's order: three by the sun's
    // longitude, three counted from the true 立春.
    const auto bySun = [&](const SkyEvent& e, const char16_t* text) {
        if (e.Ok())
            AddSkyRecord(hol, TKDayKind::dkSeasonalDay, e, text);
    };
    const SkyEvent& spring = sky.Terms[precise::kStartOfSpringTerm];
    const auto fromSpring = [&](double days, const char16_t* text) {
        if (!spring.Ok())
            return;
        const precise::JstTime s = spring.Jst();
        // Day-value arithmetic crosses month ends: 立春 on 2-4 gives 節分 2-3 and 八十八夜 5-2 (5-1 in a
        // leap year).
        const CivilDay d = DayValueToDate(DateToDayValue(s.Year, s.Month, s.Day) + days);
        hol.Add(hol.PublicDays, TKDayKind::dkSeasonalDay, {0, d.Month, d.Day, 0, 0, 0}, kvar(text));
    };
    bySun(sky.Doyo, u"土用");
    fromSpring(kDaysFromStartOfSpringToSetsubun, u"節分");
    fromSpring(kDaysFromStartOfSpringToHachijuhachiya, u"八十八夜");
    bySun(sky.Nyubai, u"入梅");
    bySun(sky.Hangesho, u"半夏生");
    fromSpring(kDaysFromStartOfSpringToNihyakutoka, u"二百十日");

    MakeTobikanDays(hol, year);
    return hol;
}

bool PreciseMonthPhases(int32_t year, int32_t month, MoonTable& table)
{
    // Cleared first, so every false return leaves an empty table.
    table = MoonTable{};
    if (!PreciseYearSupported(year) || month < 1 || month > 12)
        return false;
    // Keeps up to 48 months of phases.
    static RecentResults<int32_t, MonthResult, 48> cache;
    // year * 12 + month - 1 is distinct per month: 2000-12 gives 24011 and 2001-01 24012.
    const MonthResult result = cache.Get(year * 12 + month - 1, [&] { return ComputeMonthPhases(year, month); });
    table = result.Table;
    return result.Complete;
}

class TKPreciseCalendar : public TKCalendar {
public:
    TKCalendarMode Mode() const override { return TKCalendarMode::cmPrecise; }
    TKHol MakeYear(int32_t year) const override { return MakePreciseYear(year); }
    bool MonthPhases(int32_t year, int32_t month, MoonTable& table) const override
    {
        return PreciseMonthPhases(year, month, table);
    }
};

} // namespace

bool PreciseYearSupported(int32_t year)
{
    return CalendarYears(TKCalendarMode::cmPrecise).Contains(year);
}

const TKCalendar& PreciseCalendar()
{
    // One instance for the program, so the reference returned stays valid.
    static const TKPreciseCalendar calendar;
    return calendar;
}

const TKCalendar& CalendarOf(TKCalendarMode mode)
{
    // Any mode but cmPrecise gets the table calendar.
    return mode == TKCalendarMode::cmPrecise ? PreciseCalendar() : TableCalendar();
}
