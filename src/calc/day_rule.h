#pragma once
// TKDayRule: the date rule of a day record, six fields where 0 means every
// year, every month, a day given by the weekday rule, every occurrence. The
// one home of what the fields mean: which dates a rule falls on, the type
// the entry dialog shows it as, and its text form in documents.

#include "calc/dates.h"

#include <cstdint>
#include <string>
#include <string_view>

// The schedule entry dialog's four types, patterns of the rule's fields:
// "日付" a date, "毎年" every year, "毎月" every month, "毎週" by weekday.
enum class TKEntryType : int32_t { etDate, etYearly, etMonthly, etWeekly };

struct TKDayRule {
    int32_t Year = 0;     // 0: every year
    int32_t Month = 0;    // 1 ... 12; 0: every month
    int32_t Day = 0;      // 1 ... 31; 0: given by Week and DayWeek
    int32_t Week = 0;     // occurrence of DayWeek in the month; 0: every one
    int32_t DayWeek = 0;  // 1 Monday ... 7 Sunday; 0: none
    int32_t Row = 0;      // row of the week or schedule picture; 0: inside day cells

    // Whether the rule falls on a date (the row plays no part): the year and
    // the month where the rule names them, then its day, else the Week-th
    // DayWeek of the month, else every DayWeek.
    bool Matches(const CivilDay& date) const;
    // The days of a month the rule falls on, as bits (bit d for day d):
    // Matches for every day of the month at once.
    uint32_t DaysIn(int year, int month) const;

    // The type the entry dialog shows: a date, replaced by yearly without a
    // year, monthly without a month, weekly without a day (the last that
    // holds wins).
    TKEntryType Type() const;
    // The fields a type sets for a date: the date, its month and day, its
    // day, or its weekday and that weekday's occurrence in the month
    // (nothing of a date that is not one). The row stays 0.
    static TKDayRule OfType(TKEntryType type, const CivilDay& date);

    bool operator==(const TKDayRule&) const = default;
};

// The rule's 14 characters in a document: year (4 digits), month, day (2
// each), week, weekday (1 each), row (2), extra (2), each zero-padded and
// keeping its last digits when wider.
std::u16string FormatDayRule(const TKDayRule& rule, int32_t extra = 0);
// The fields back from their positions (the extra is not read); a part
// that is not a number, or that the text is too short to hold, is 0.
TKDayRule ParseDayRule(std::u16string_view text);
