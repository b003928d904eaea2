#pragma once
// The day store: every text a calendar picture shows on a day is one TKHDay
// record in one of five fixed-capacity lists.

#include "calc/kseason.h"
#include "base/kvar.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Entry kinds.
enum : int32_t {
    kdSubstituteHoliday = 17,
    kdCitizensHoliday = 18,
    kdMuseumDay = 19,
    kdUserEntry = 20,
    kdSubscribedEvent = 21,  // an event of a calendar file shown beside the document, never in it
    kdSolarTerm = 24,
    kdSeasonalDay = 25,
};

// The background of a subscribed calendar's events; their text takes the
// calendar's colour.
constexpr int32_t kSubscribedBackColor = 0xFFFFFF;

// FindDay categories: which records a look-up accepts.
enum : int32_t {
    kgHoliday = 1,      // national, substitute and citizens' holidays
    kgSolarTerm = 2,
    kgSeasonalDay = 3,
    kgMuseumDay = 4,
    kgAnyEntry = 5,     // any record with a kind
};

// Match kinds of DayMatches copies: the list a copy came from.
enum : int32_t { kmkPublic = 0, kmkPrivate = 1, kmkMuseum = 2, kmkSchedule = 4, kmkSubscribed = 8 };

struct TKHDay {
    int32_t Kind = 0;
    kvar Text{u""};
    int32_t Year = 0;     // 0: every year
    int32_t Month = 0;    // 0: every month
    int32_t Day = 0;      // 0: given by Week and DayWeek
    int32_t Week = 0;     // occurrence of DayWeek in the month; 0: every one
    int32_t DayWeek = 0;  // 1 Monday ... 7 Sunday; 0: none
    int32_t Row = 0;      // week-calendar or schedule row; 0: inside day cells
    int32_t Color = 0;
    int32_t BackColor = 0;
    int32_t MatchKind = 0;    // DayMatches copies only: 0 public, 1 private, 2 museum, 4 schedule
    int32_t SourceIndex = 0;  // DayMatches copies only: slot of the source record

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
    friend class TKHol;
    std::vector<TKHDay> days_;
};

// The colour slots of the month layout's DayText element that computed
// records and the standard entries take: 0 terms and seasonal days,
// 1 holidays, 2 museum days.
struct TKDayTextColors {
    int32_t Color[3] = {0x808080, 0x0000FF, 0x808080};
    int32_t BackColor[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

class TKHol {
public:
    TKHol();

    // The computed lists of the year made, and the match list. The user's
    // own entries (PrivateDays, ScheduleDays) belong to the document; the
    // matchers are given them.
    TKHDayList PublicDays;    // holidays, solar terms, seasonal days of the year made
    TKHDayList TobikanDays;   // museum closing days of the year made
    TKHDayList DayMatches;    // copies of what applies to the cell being drawn
    TKSeason Season;

    // Shown when a list is full (text, caption). The window routes it to a
    // message box and the command-line tool to standard error; a store
    // built alone stays silent.
    std::function<void(const std::u16string& text, const std::u16string& caption)> Warn;
    // Where MakeYear takes its colours from; the record defaults without one.
    std::function<TKDayTextColors()> DayTextColors;

    int AddDay(TKHDayList& list, int32_t kind, int32_t year, int32_t month, int32_t day, int32_t week,
               int32_t dayWeek, int32_t row, int32_t color, int32_t backColor, const kvar& text);
    int AddMatch(const TKHDay& entry, int32_t matchKind, int32_t sourceIndex);
    void ClearDays(TKHDayList& list);
    int CopyDays(const TKHDayList& source, TKHDayList& target);
    void RemoveDay(TKHDayList& list, int index);
    // The text of the first record of the category on (month, day), copied
    // into DayMatches; the empty text when there is none.
    std::u16string FindDay(const TKHDayList& list, int32_t month, int32_t category, int32_t day);

    // Rebuilds PublicDays and TobikanDays for a year.
    void MakeYear(int32_t year);

    // User-entry matchers: append the matching entries of a document's
    // PrivateDays or ScheduleDays to DayMatches.
    void MatchPrivateDays(const TKHDayList& privateDays, int32_t year, int32_t day, int32_t month);
    void MatchRowDays(const TKHDayList& privateDays, int32_t year, int32_t month, int32_t day, int32_t row);
    void MatchScheduleDays(const TKHDayList& scheduleDays, int32_t year, int32_t month, int32_t col, int32_t unit,
                           int32_t row);

    // Events of calendar files shown beside the document's entries (kind
    // kdSubscribedEvent, in their calendar's colour), by day: a file holds
    // any number, where the document's lists hold 500.
    void AddSubscribedDay(int32_t year, int32_t month, int32_t day, int32_t color, const std::u16string& text);
    void ClearSubscribedDays() { subscribed_.clear(); }
    // Appends the events of the day to DayMatches.
    void MatchSubscribedDays(int32_t year, int32_t month, int32_t day);

    // The colours MakeYear gives its records, and its museum step: another
    // calendar that fills PublicDays itself takes both from here.
    TKDayTextColors CurrentColors() const;
    void MakeTobikanDays(int32_t year, const TKDayTextColors& colors);

private:
    std::map<int64_t, std::vector<TKHDay>> subscribed_;
    void AddNationalHolidays(int32_t year, const TKDayTextColors& colors);
    void AddSubstituteHolidays(int32_t year, const TKDayTextColors& colors);
    void AddCitizensHolidays(int32_t year, const TKDayTextColors& colors);
    void AddSolarTerms(int32_t year, const TKDayTextColors& colors);
    void AddSeasonDays(int32_t year, const TKDayTextColors& colors);
};
