#pragma once
// What a day record is (its kind), which list a day's line came from (its
// match kind) and which records a look-up accepts (its category).

#include <cstdint>

// The kinds of day records. The national holidays are the kinds 1 to 16,
// one for each holiday of the table in its order (the precise calendar's
// one-off days of imperial ceremonies take 16); 22 and 23 are not used. A
// document may hold any kind for an entry of its own: it keeps it.
enum class TKDayKind : int32_t {
    dkNone = 0,
    dkFirstNationalHoliday = 1,
    dkLastNationalHoliday = 16,
    dkSubstituteHoliday = 17,
    dkCitizensHoliday = 18,
    dkMuseumDay = 19,
    dkUserEntry = 20,
    dkSubscribedEvent = 21,  // an event of a calendar file shown beside the document, never stored in it
    dkSolarTerm = 24,
    dkSeasonalDay = 25,
    dkRokuyo = 26,     // a day's 六曜, by the old calendar
    dkLunarDate = 27,  // a day's date in the old calendar (旧暦)
};

// The kind of the n-th national holiday of the table (1 ... 16).
constexpr TKDayKind NationalHolidayKind(int32_t n)
{
    return static_cast<TKDayKind>(n);
}
// A national, substitute or citizens' holiday: the kinds that make a day a holiday.
constexpr bool IsHolidayKind(TKDayKind kind)
{
    return kind >= TKDayKind::dkFirstNationalHoliday && kind <= TKDayKind::dkCitizensHoliday;
}
constexpr bool IsNationalHolidayKind(TKDayKind kind)
{
    return kind >= TKDayKind::dkFirstNationalHoliday && kind <= TKDayKind::dkLastNationalHoliday;
}
// A kind as files and lists number it, and back.
constexpr int32_t DayKindNumber(TKDayKind kind)
{
    return static_cast<int32_t>(kind);
}
constexpr TKDayKind DayKindFromNumber(int32_t number)
{
    return static_cast<TKDayKind>(number);
}

// The list a day's line came from: the computed days (holidays, solar
// terms, seasonal days), the user's entries of the day cells and week rows,
// the museum days, the schedule picture's entries, the old calendar's lines
// of the month drawn (六曜 and 旧暦, computed as well), the events of the
// calendar files the document subscribes to.
enum class TKMatchKind { mkPublic, mkPrivate, mkMuseum, mkSchedule, mkOldCalendar, mkSubscribed };

// Which records a look-up accepts.
enum class TKDayCategory {
    dcHoliday,      // national, substitute and citizens' holidays
    dcSolarTerm,
    dcSeasonalDay,
    dcMuseumDay,
    dcAnyEntry,     // any record with a kind
};
