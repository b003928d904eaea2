#pragma once
// Documents with the user's entries by every rule an entry can have: a
// date, yearly, monthly, weekly, the n-th weekday, week rows, and rules
// that never match. The texts say the rule, so a listing reads as a
// description of itself.

#include "calc/khol.h"
#include "document/kdocument.h"

namespace rules {

inline TKHDay Entry(const char16_t* text, int32_t year, int32_t month, int32_t day, int32_t week, int32_t dayWeek,
                    int32_t row = 0)
{
    TKHDay e;
    e.Kind = TKDayKind::dkUserEntry;
    e.Text = kvar(text);
    e.Rule = {year, month, day, week, dayWeek, row};
    e.Color = 0x808080;
    e.BackColor = 0xFFFFFF;
    return e;
}

// The first start's document (with its four Monday rows) and one entry of
// each rule, museum days on.
inline TKDocument EveryRule()
{
    TKDocument d = TKDocument::Defaults();
    d.DispTobikan = 1;
    for (const TKHDay& e : {
             Entry(u"date 2016-03-14", 2016, 3, 14, 0, 0),
             Entry(u"date 2015-03-14", 2015, 3, 14, 0, 0),
             Entry(u"date 2016-02-30 (none)", 2016, 2, 30, 0, 0),
             Entry(u"yearly 02-29", 0, 2, 29, 0, 0),
             Entry(u"yearly 12-25, 聖夜; \\ 祝", 0, 12, 25, 0, 0),
             Entry(u"monthly 31", 0, 0, 31, 0, 0),
             Entry(u"monthly 30", 0, 0, 30, 0, 0),
             Entry(u"monthly 10 (the day wins over Wednesday)", 0, 0, 10, 0, 3),
             Entry(u"2016 monthly 15", 2016, 0, 15, 0, 0),
             Entry(u"weekly Monday", 0, 0, 0, 0, 1),
             Entry(u"weekly Monday", 0, 0, 0, 0, 1),
             Entry(u"March Fridays", 0, 3, 0, 0, 5),
             Entry(u"2016 Sundays", 2016, 0, 0, 0, 7),
             Entry(u"second Monday", 0, 0, 0, 2, 1),
             Entry(u"fifth Thursday", 0, 0, 0, 5, 4),
             Entry(u"November's fourth Thursday", 0, 11, 0, 4, 4),
             Entry(u"2016 first Mondays", 2016, 0, 0, 1, 1),
             Entry(u"2016-11 fourth Thursday", 2016, 11, 0, 4, 4),
             Entry(u"row 3 Wednesdays", 0, 0, 0, 0, 3, 3),
             Entry(u"row 1 on the 20th", 0, 0, 20, 0, 0, 1),
             Entry(u"row 7 fourth Friday of June", 0, 6, 0, 4, 5, 7),
             Entry(u"sixth Monday (none)", 0, 0, 0, 6, 1),
             Entry(u"no rule (none)", 0, 0, 0, 0, 0),
             Entry(u"month 13 (none)", 0, 13, 1, 0, 0),
             Entry(u"weekday 8 (none)", 0, 0, 0, 0, 8),
             Entry(u"row -1 (none)", 0, 0, 0, 0, 2, -1),
         })
        d.PrivateDays.Add(e);
    return d;
}

// Every slot a Monday entry: a day cell lists at most 500 texts, so on a
// Monday that is also a holiday or a solar term the last entries are not
// shown; their rule then needs exceptions.
inline TKDocument FullMondays()
{
    TKDocument d = TKDocument::Defaults();
    d.PrivateDays.Clear();
    for (int i = 0; i < TKHDayList::kSlots; ++i)
        d.PrivateDays.Add(Entry(i + 1 < TKHDayList::kSlots ? u"Monday" : u"last Monday", 0, 0, 0, 0, 1));
    return d;
}

}  // namespace rules
