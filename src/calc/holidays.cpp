// National holidays of a year: one fixed table, the equinox formulas, the
// Monday holidays, then substitute and citizens' holidays.
#include "calc/dates.h"
#include "calc/khol.h"

namespace {

struct HolidayRule {
    int32_t Kind;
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

}  // namespace

void TKHol::MakeYear(int32_t year)
{
    const TKDayTextColors colors = CurrentColors();
    ClearDays(PublicDays);
    AddNationalHolidays(year, colors);
    AddSubstituteHolidays(year, colors);
    AddCitizensHolidays(year, colors);
    AddSolarTerms(year, colors);
    AddSeasonDays(year, colors);
    MakeTobikanDays(year, colors);
}

void TKHol::AddNationalHolidays(int32_t year, const TKDayTextColors& colors)
{
    for (const HolidayRule& h : kHolidays)
        AddDay(PublicDays, h.Kind, 0, h.Month, h.Day, h.Week, h.DayWeek, 0, colors.Color[1], colors.BackColor[1],
               kvar(h.Text));

    bool springDone = false, autumnDone = false;
    for (TKHDay& d : PublicDays) {
        if (d.Kind == kSpringEquinox && !springDone) {
            d.Day = EquinoxDay(year, 20.8431);
            springDone = true;
        } else if (d.Kind == kAutumnEquinox && !autumnDone) {
            d.Day = EquinoxDay(year, 23.2488);
            autumnDone = true;
        }
    }
    for (TKHDay& d : PublicDays) {
        if (d.Week > 0)
            d.Day = NthWeekday(year, d.Month, d.DayWeek, d.Week);
    }
}

void TKHol::AddSubstituteHolidays(int32_t year, const TKDayTextColors& colors)
{
    // Records added here are skipped (Kind 17) but count as holidays for the
    // later ones; the list grows while it is walked, so index by slot.
    for (int slot = 0; slot < PublicDays.Count(); ++slot) {
        const TKHDay d = PublicDays[slot];
        if (d.Kind >= kdSubstituteHoliday || SundayFirstWeekday(year, d.Month, d.Day) != 1)
            continue;
        const int32_t last = DaysInMonth(year, d.Month);
        for (int32_t day = d.Day + 1; day <= last; ++day) {
            if (FindDay(PublicDays, d.Month, kgHoliday, day).empty()) {
                AddDay(PublicDays, kdSubstituteHoliday, 0, d.Month, day, 0, 0, 0, colors.Color[1],
                       colors.BackColor[1], kvar(u"振替休日"));
                break;
            }
        }
    }
}

void TKHol::AddCitizensHolidays(int32_t year, const TKDayTextColors& colors)
{
    for (int slot = 0; slot < PublicDays.Count(); ++slot) {
        const TKHDay d = PublicDays[slot];
        if (d.Kind >= kdSubstituteHoliday)
            continue;
        if (FindDay(PublicDays, d.Month, kgHoliday, d.Day + 2).empty())
            continue;
        const int32_t between = d.Day + 1;
        if (SundayFirstWeekday(year, d.Month, between) == 1 || !FindDay(PublicDays, d.Month, kgHoliday, between).empty())
            continue;
        AddDay(PublicDays, kdCitizensHoliday, 0, d.Month, between, 0, 0, 0, colors.Color[1], colors.BackColor[1],
               kvar(u"国民の休日"));
    }
}
