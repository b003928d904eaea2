/*
 * Collects the lines a day cell shows. TKMonthOldCalendar works out each day's 六曜 and old-calendar
 * date once per month. DayTexts appends the holiday, solar term, seasonal day and museum day
 * records found for the day, then the old calendar's lines, then the user's own and subscribed
 * entries. Each kind is added only while its document switch equals 1.
 */
#include "document/day_texts.h"

#include "calc/dates.h"
#include "precise/lunar_calendar.h"

TKMonthOldCalendar::TKMonthOldCalendar(const precise::LunarCalendar* calendar, int32_t year, int32_t month)
    : year_(year), month_(month)
{
    if (!calendar)
        return;
    // Both vectors end with one entry per day of the month or with none, so the size of rokuyo_ is
    // the day count that Match checks against.
    const int32_t count = DaysInMonth(year, month);
    rokuyo_.reserve(static_cast<size_t>(count));
    lunar_.reserve(static_cast<size_t>(count));
    for (int32_t day = 1; day <= count; ++day) {
        const std::optional<precise::LunarDate> date = calendar->DateOf(year, month, day);
        if (!date) {
            // A span that does not hold the whole month: no lines rather
            // than some days with and some without.
            rokuyo_.clear();
            lunar_.clear();
            return;
        }
        TKHDay rokuyo;
        rokuyo.Kind = TKDayKind::dkRokuyo;
        rokuyo.Text.SetText(std::u16string(precise::RokuyoText(precise::RokuyoOf(*date))));
        rokuyo_.push_back(std::move(rokuyo));
        TKHDay lunar;
        lunar.Kind = TKDayKind::dkLunarDate;
        lunar.Text.SetText(precise::LunarDateText(*date));
        lunar_.push_back(std::move(lunar));
    }
}

void TKMonthOldCalendar::Match(const TKDocument& document, int32_t day, TKDayMatches& out) const
{
    // A month without lines (no calendar, or a span not holding the month) has size 0, so every
    // day returns here.
    if (day < 1 || day > static_cast<int32_t>(rokuyo_.size()))
        return;
    const size_t i = static_cast<size_t>(day - 1);
    // The cap is checked before each push, so with one slot left only the 六曜 line is added.
    if (document.DispRokuyo == 1 && static_cast<int>(out.size()) < kMaxDayLines)
        out.push_back({&rokuyo_[i], TKMatchKind::mkOldCalendar, static_cast<int>(i)});
    if (document.DispLunar == 1 && static_cast<int>(out.size()) < kMaxDayLines)
        out.push_back({&lunar_[i], TKMatchKind::mkOldCalendar, static_cast<int>(i)});
}

TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const TKMonthEntries& month, int32_t day,
                      const TKMonthOldCalendar* oldCalendar)
{
    TKDayMatches lines;
    const auto add = [&](const TKHDayList& list, TKDayCategory category) {
        // Each FindDay call adds at most one line, so each switch contributes at most one record.
        if (const std::optional<TKDayMatch> found = TKHol::FindDay(list, month.Month(), category, day))
            lines.push_back(*found);
    };
    if (document.DispPublicDay == 1)
        add(days.PublicDays, TKDayCategory::dcHoliday);
    if (document.DispSeason24 == 1)
        add(days.PublicDays, TKDayCategory::dcSolarTerm);
    if (document.DispSeasonETC == 1)
        add(days.PublicDays, TKDayCategory::dcSeasonalDay);
    if (document.DispTobikan == 1)
        add(days.TobikanDays, TKDayCategory::dcMuseumDay);
    // The computed lines first, as the others; the user's own entries last,
    // so that a cell too small for all still shows what the calendar says.
    if (oldCalendar)
        oldCalendar->Match(document, day, lines);
    if (document.DispPrivateDay == 1) {
        month.Match(day, 0, lines);
        document.SubscribedDays.Match(CivilDay{month.Year(), month.Month(), day}, lines);
    }
    return lines;
}

TKDayMatches DayTexts(const TKHol& days, const TKDocument& document, const CivilDay& date)
{
    // Builds a temporary TKMonthEntries for the date's month and passes no old calendar, so this
    // form never yields 六曜 or date lines.
    return DayTexts(days, document, TKMonthEntries(document.PrivateDays, TKMatchKind::mkPrivate, date.Year, date.Month),
                    date.Day);
}
