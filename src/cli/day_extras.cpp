/*
 * Builds the --with lines for one year by walking each day from January 1 and asking a single
 * LunarCalendar for its old-calendar date. For each day it adds a 六曜 line and then a lunar-date
 * line, as far as they are asked for.
 */
#include "cli/day_extras.h"

#include "calc/khol.h"
#include "precise/lunar_calendar.h"

std::optional<std::vector<TKIcsEvent>> DayExtras(const CliDayExtras& with, int year)
{
    std::vector<TKIcsEvent> lines;
    // When neither is asked for, the result is an empty list rather than a failure, and no
    // calendar is built.
    if (!with.Any())
        return lines;
    // One span for the year: its months are computed once.
    const std::optional<precise::LunarCalendar> calendar = precise::LunarCalendar::ForYears(year, year);
    if (!calendar)
        return std::nullopt;
    const QDate first(year, 1, 1);
    for (QDate date = first; date.year() == year; date = date.addDays(1)) {
        const std::optional<precise::LunarDate> lunar = calendar->DateOf(year, date.month(), date.day());
        // One day without a lunar date fails the whole year.
        if (!lunar)
            return std::nullopt;
        if (with.Rokuyo) {
            const std::u16string_view text = precise::RokuyoText(precise::RokuyoOf(*lunar));
            lines.push_back({date, TKDayKind::dkRokuyo, QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))});
        }
        if (with.Lunar)
            lines.push_back({date, TKDayKind::dkLunarDate, QString::fromStdU16String(precise::LunarDateText(*lunar))});
    }
    return lines;
}
