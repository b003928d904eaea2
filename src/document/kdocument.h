#pragma once
// TKDocument: everything a ".plq" file holds, as one value. The window, the
// dialogs and the command-line tool copy it, compare it and hand it back;
// the engine draws the document it is given, and persistence reads and
// writes it.

#include "calc/calendar_mode.h"
#include "calc/calendar_type.h"
#include "calc/khol.h"
#include "calc/period.h"
#include "calc/week_start.h"
#include "document/kclitem.h"
#include "document/subscriptions.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

class TKDocument {
public:
    // The window position a document gets when it has none.
    static constexpr int32_t kDefaultTop = 100;
    static constexpr int32_t kDefaultLeft = 200;

    // The layouts by calendar type (TypeIndex).
    std::array<kclitems, kCalendarTypeCount> Layouts;

    // Display switches (1 on) and the print flag.
    int32_t DispPublicDay = 1;
    int32_t DispPrivateDay = 1;
    int32_t DispSeason24 = 1;
    int32_t DispSeasonETC = 1;
    int32_t DispTobikan = 0;
    int32_t DispToday = 0;
    int32_t PrintAllPage = 1;
    // The old calendar's lines in the day cells: the 六曜 and the date (旧暦).
    // Off unless asked for; a file holds them only when on.
    int32_t DispRokuyo = 0;
    int32_t DispLunar = 0;

    // The type the document was saved showing, and opens on.
    TKCalendarType CalendarType = TKCalendarType::ktMonth;
    // Which calendar the days come from: the precise one of each year's law
    // and the real sky (the default: the holidays of today's law), or the
    // fixed table, right for 2016-2018 only, for whoever wants it.
    TKCalendarMode CalendarMode = kDefaultCalendarMode;
    // The weekday the pictures' weeks begin on ("週の始まり").
    TKWeekStart WeekStart = kDefaultWeekStart;

    // The main window's position, limited by the screen when loaded.
    int32_t WindowTop = kDefaultTop;
    int32_t WindowLeft = kDefaultLeft;

    // The user's entries: day cells and week rows, and the schedule picture.
    TKHDayList PrivateDays;
    TKHDayList ScheduleDays;

    // The calendar files shown beside the entries (at most
    // kMaxSubscriptions); a file holds them only when there are some.
    std::vector<TKSubscription> Subscriptions;
    // Their events of the years around the one shown, read from the files
    // by whoever shows the document; never stored in it.
    TKSubscribedDays SubscribedDays;

    // The document of a first start: the four default layouts and the four
    // standard entries; everything else at its field defaults.
    static TKDocument Defaults();

    // The period the document shows on a date: its type, its week start.
    TKPeriod PeriodOf(const CivilDay& date) const { return TKPeriod(CalendarType, date, WeekStart); }

    kclitems& Layout(TKCalendarType type) { return Layouts[TypeIndex(type)]; }
    const kclitems& Layout(TKCalendarType type) const { return Layouts[TypeIndex(type)]; }
    kclitems& CurrentLayout() { return Layout(CalendarType); }
    const kclitems& CurrentLayout() const { return Layout(CalendarType); }

    // The DayText colour pair a user's entry takes unless it names its own.
    static constexpr int kEntryColorSlot = 2;

    // 9:00, 12:00, 15:00 and 18:00 on Mondays in week rows 2 to 5, in the
    // month layout's third DayText colour pair.
    void AddStandardEntries();

    bool operator==(const TKDocument&) const = default;
};

// Readable documents in test failures: every field, one per line.
void PrintTo(const TKDocument& document, std::ostream* os);
