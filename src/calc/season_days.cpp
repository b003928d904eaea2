// Steps of MakeYear: the solar terms from their linear formulas and the six
// seasonal days, three found by the sun's longitude and three counted from
// the first day of spring.
#include "base/numbers.h"
#include "calc/dates.h"
#include "calc/kseason.h"
#include "calc/table_calendar.h"

namespace {

// The equinox terms stand on the equinox holidays instead.
constexpr int kSpringEquinoxTerm = 5;
constexpr int kAutumnEquinoxTerm = 17;
constexpr int kStartOfSpringTerm = 2;

// Seasonal days found by the sun's longitude are dated from the crossing
// moved back by this fixed fraction of a day (about three hours).
constexpr double kLocalShift = 0.1252;

}  // namespace

void AddSolarTerms(TKHol& days, int32_t year)
{
    const auto termDays = TKSeason().SolarTermDays(year);
    for (int i = 0; i < TKSeason::kTermCount; ++i) {
        if (i == kSpringEquinoxTerm || i == kAutumnEquinoxTerm)
            continue;
        days.Add(days.PublicDays, TKDayKind::dkSolarTerm, {0, TKSeason::TermMonth(i), termDays[i], 0, 0, 0},
                 kvar(TKSeason::TermName(i)));
    }
}

void AddSeasonDays(TKHol& days, int32_t year)
{
    const TKSeason season;
    const int32_t spring = season.SolarTermDays(year)[kStartOfSpringTerm];
    const double r = DateToMjd(year, 2, spring);

    const auto add = [&](int32_t month, int32_t day, const char16_t* text) {
        days.Add(days.PublicDays, TKDayKind::dkSeasonalDay, {0, month, day, 0, 0, 0}, kvar(text));
    };
    const auto bySun = [&](double longitude, const char16_t* text) {
        const TKMonthDay md = season.OffsetToMonthDay(year, season.TermTime(year, longitude) - kLocalShift);
        add(md.Month, md.Day, text);
    };
    const auto fromSpring = [&](double days, const char16_t* text) {
        const MjdDate date = MjdToDate(r + days);
        add(TruncToInt32(date.Month), TruncToInt32(date.Day), text);
    };

    bySun(117, u"土用");
    fromSpring(-1, u"節分");
    fromSpring(87, u"八十八夜");
    bySun(80, u"入梅");
    bySun(100, u"半夏生");
    fromSpring(209, u"二百十日");
}
