// The table calendar: the national holidays of a year from one fixed table,
// the equinox formulas, the Monday holidays, then substitute and citizens'
// holidays; the solar terms, seasonal days and museum days after them.
#include "calc/calendar.h"
#include "calc/dates.h"
#include "calc/table_calendar.h"

namespace {

struct HolidayRule {
    int32_t Number;  // its kind among the national holidays
    const char16_t* Text;
    int32_t Month;
    int32_t Day;  // 0 for the Monday holidays, resolved later
    int32_t Week;
    int32_t DayWeek;
};

// In the order the records are added: FindDay returns the first match.
constexpr HolidayRule kHolidays[] = {
    {1, u"元日", 1, 1, 0, 0},
    {2, u"成人の日", 1, 0, 2, 1},
    {3, u"建国記念の日", 2, 11, 0, 0},
    {4, u"春分の日", 3, 21, 0, 0},
    {5, u"昭和の日", 4, 29, 0, 0},
    {6, u"憲法記念日", 5, 3, 0, 0},
    {7, u"みどりの日", 5, 4, 0, 0},
    {8, u"こどもの日", 5, 5, 0, 0},
    {9, u"海の日", 7, 0, 3, 1},
    {10, u"山の日", 8, 11, 0, 0},
    {11, u"敬老の日", 9, 0, 3, 1},
    {12, u"秋分の日", 9, 23, 0, 0},
    {13, u"体育の日", 10, 0, 2, 1},
    {14, u"文化の日", 11, 3, 0, 0},
    {15, u"勤労感謝の日", 11, 23, 0, 0},
    {16, u"天皇誕生日", 12, 23, 0, 0},
};

constexpr int32_t kSpringEquinox = 4;
constexpr int32_t kAutumnEquinox = 12;

// Both truncations are toward zero, also for years before 1980.
int32_t EquinoxDay(int32_t year, double base)
{
    const double d = static_cast<double>(year) - 1980;
    return static_cast<int32_t>(d * 0.242194 + base) - static_cast<int32_t>(d * 0.25);
}

void AddNationalHolidays(TKHol& days, int32_t year)
{
    for (const HolidayRule& h : kHolidays)
        days.Add(days.PublicDays, NationalHolidayKind(h.Number), {0, h.Month, h.Day, h.Week, h.DayWeek, 0},
                 kvar(h.Text));

    bool springDone = false, autumnDone = false;
    for (TKHDay& d : days.PublicDays) {
        if (d.Kind == NationalHolidayKind(kSpringEquinox) && !springDone) {
            d.Rule.Day = EquinoxDay(year, 20.8431);
            springDone = true;
        } else if (d.Kind == NationalHolidayKind(kAutumnEquinox) && !autumnDone) {
            d.Rule.Day = EquinoxDay(year, 23.2488);
            autumnDone = true;
        }
    }
    for (TKHDay& d : days.PublicDays) {
        if (d.Rule.Week > 0)
            d.Rule.Day = NthWeekday(year, d.Rule.Month, d.Rule.DayWeek, d.Rule.Week);
    }
}

bool IsSunday(int32_t year, int32_t month, int32_t day)
{
    return SundayFirstWeekday(year, month, day) == 1;
}

void AddSubstituteHolidays(TKHol& days, int32_t year)
{
    // Records added here are skipped (their kind) but count as holidays for
    // the later ones; the list grows while it is walked, so index by slot.
    for (int slot = 0; slot < days.PublicDays.Count(); ++slot) {
        const TKDayRule d = days.PublicDays[slot].Rule;
        if (!IsNationalHolidayKind(days.PublicDays[slot].Kind) || !IsSunday(year, d.Month, d.Day))
            continue;
        const int32_t last = DaysInMonth(year, d.Month);
        for (int32_t day = d.Day + 1; day <= last; ++day) {
            if (!days.IsHoliday(d.Month, day)) {
                days.Add(days.PublicDays, TKDayKind::dkSubstituteHoliday, {0, d.Month, day, 0, 0, 0}, kvar(u"振替休日"));
                break;
            }
        }
    }
}

void AddCitizensHolidays(TKHol& days, int32_t year)
{
    for (int slot = 0; slot < days.PublicDays.Count(); ++slot) {
        const TKDayRule d = days.PublicDays[slot].Rule;
        if (!IsNationalHolidayKind(days.PublicDays[slot].Kind) || !days.IsHoliday(d.Month, d.Day + 2))
            continue;
        const int32_t between = d.Day + 1;
        if (IsSunday(year, d.Month, between) || days.IsHoliday(d.Month, between))
            continue;
        days.Add(days.PublicDays, TKDayKind::dkCitizensHoliday, {0, d.Month, between, 0, 0, 0}, kvar(u"国民の休日"));
    }
}

class TKTableCalendar : public TKCalendar {
public:
    TKCalendarMode Mode() const override { return TKCalendarMode::cmTable; }

    TKHol MakeYear(int32_t year) const override
    {
        TKHol days;
        days.Year = year;
        AddNationalHolidays(days, year);
        AddSubstituteHolidays(days, year);
        AddCitizensHolidays(days, year);
        AddSolarTerms(days, year);
        AddSeasonDays(days, year);
        MakeTobikanDays(days, year);
        return days;
    }

    bool MonthPhases(int32_t year, int32_t month, MoonTable& table) const override
    {
        ::MonthPhases(year, month, table);
        return true;
    }
};

}  // namespace

const TKCalendar& TableCalendar()
{
    static const TKTableCalendar calendar;
    return calendar;
}
