#pragma once
// The day store: every text a calendar picture shows on a day is one TKHDay
// record in a list. A TKHol holds the computed days of one year (made by a
// calendar, calc/calendar.h); the user's entries are a document's lists.
// Looking a day up changes nothing: the queries return what they find.

#include "base/kvar.h"
#include "calc/day_kind.h"
#include "calc/day_rule.h"
#include "calc/period.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct TKHDay {
    TKDayKind Kind = TKDayKind::dkNone;
    kvar Text{u""};
    TKDayRule Rule;
    int32_t Color = 0;      // an entry's own text colour; computed records leave both 0
    int32_t BackColor = 0;  // (render gives their lines the layout's colours)

    // Field by field; the text by its kind and value.
    bool operator==(const TKHDay& o) const;
};

// A list of at most 500 records; the occupied slots always form a prefix,
// so a slot index is a position in the vector.
class TKHDayList {
public:
    static constexpr int kSlots = 500;

    int Count() const { return static_cast<int>(days_.size()); }
    bool Full() const { return Count() >= kSlots; }
    bool Empty() const { return days_.empty(); }
    // The record in a slot, or null for an empty slot.
    TKHDay* Slot(int index) { return index >= 0 && index < Count() ? &days_[index] : nullptr; }
    const TKHDay* Slot(int index) const { return index >= 0 && index < Count() ? &days_[index] : nullptr; }
    TKHDay& operator[](int index) { return days_[index]; }
    const TKHDay& operator[](int index) const { return days_[index]; }
    auto begin() { return days_.begin(); }
    auto end() { return days_.end(); }
    auto begin() const { return days_.begin(); }
    auto end() const { return days_.end(); }

    // Appends a copy of the record; the new slot, or -1 when the list is full.
    int Add(const TKHDay& day);
    void Clear() { days_.clear(); }
    // Removes a slot; the later records move up one. Nothing for a slot
    // that is not occupied.
    void Remove(int index);

    bool operator==(const TKHDayList& o) const { return days_ == o.days_; }

private:
    std::vector<TKHDay> days_;
};

// One line a day shows: a record and where it lies, so that a click on the
// line finds it. The record is the list's own, valid while that list is
// unchanged.
struct TKDayMatch {
    const TKHDay* Day = nullptr;
    TKMatchKind Source = TKMatchKind::mkPublic;  // the list that holds it
    int Index = 0;                               // its slot there
};
using TKDayMatches = std::vector<TKDayMatch>;
// The most lines one day (or one cell's row) lists: a list's capacity.
// The matchers add none beyond it; those lines are simply not drawn.
inline constexpr int kMaxDayLines = TKHDayList::kSlots;

// The computed days of one year.
class TKHol {
public:
    int32_t Year = 0;
    TKHDayList PublicDays;   // holidays, solar terms, seasonal days
    TKHDayList TobikanDays;  // museum closing days
    // A record found its list full and is missing: the caller tells the
    // user ("これ以上、予定を追加できません！").
    bool Full = false;
    // Every record of the year was made (the precise calendar: every search
    // of the sky succeeded, and the year is one it covers).
    bool Complete = true;

    // The first record of a list (in slot order) on (month, day) that
    // belongs to a category; nothing when there is none. The year is not
    // compared.
    static std::optional<TKDayMatch> FindDay(const TKHDayList& list, int32_t month, TKDayCategory category,
                                             int32_t day);
    // A national, substitute or citizens' holiday on (month, day).
    bool IsHoliday(int32_t month, int32_t day) const;

    // Appends a record made while the year is computed; a full list sets Full.
    void Add(TKHDayList& list, TKDayKind kind, const TKDayRule& rule, const kvar& text);
};

// The user's entries that fall on each day of one month, in list order: a
// month's day cells ask this once instead of every entry for every day.
class TKMonthEntries {
public:
    TKMonthEntries(const TKHDayList& entries, TKMatchKind source, int32_t year, int32_t month);

    int32_t Year() const { return year_; }
    int32_t Month() const { return month_; }
    // Appends the entries of a day whose Row is row (0: the day cells),
    // while out holds fewer than kMaxDayLines.
    void Match(int32_t day, int32_t row, TKDayMatches& out) const;

private:
    const TKHDayList* entries_;
    TKMatchKind source_;
    int32_t year_;
    int32_t month_;
    std::array<std::vector<int>, 32> slots_;  // by day of month
};

// The user-entry matchers of single days: the entries of a date whose Row
// is row (MatchPrivateDays: the day cells, row 0; MatchRowDays: a row of the
// week picture).
TKDayMatches MatchPrivateDays(const TKHDayList& entries, const CivilDay& date);
TKDayMatches MatchRowDays(const TKHDayList& entries, const CivilDay& date, int32_t row);

// The entries of a cell of the schedule picture of period: column col
// (1-based) and row of the picture that starts at the period's year and
// month. Columns are years (unit ssYears) or months from that month, or
// weekday positions for the entries with a weekday (ssMonths): columns 1 to
// 7 the first week, from the period's first weekday, 8 to 14 the second.
enum class TKScheduleUnit { suYears, suMonths };

// What the schedule picture's columns stand for, by the date form of its
// Week element (DateTextKind): years (forms 0 and 1, and 7, the era year),
// months (forms 2 to 5, and 8, the era year and month) or weekday
// positions (form 6). Another stored form labels no column and matches the
// columns as months.
enum class TKScheduleColumns { scYears, scMonths, scWeekdays, scOther };
TKScheduleColumns ScheduleColumnsOf(int32_t dateTextKind);
// The unit the columns' entries are matched by.
TKScheduleUnit ScheduleUnitOf(TKScheduleColumns columns);
TKDayMatches MatchScheduleDays(const TKHDayList& entries, const TKPeriod& period, int32_t col, TKScheduleUnit unit,
                               int32_t row);
