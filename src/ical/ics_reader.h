#pragma once
// Reads an iCalendar file (RFC 5545) into plain values: the days each event
// falls on within a range of years, in the user's time zone, and the text
// it shows. libical parses, expands the repetition rules and converts the
// time zones; nothing here knows of documents or drawing.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The years a reading covers, both included.
struct TKIcsYears {
    int First = 0;
    int Last = 0;

    QDate FirstDay() const { return QDate(First, 1, 1); }
    QDate LastDay() const { return QDate(Last, 12, 31); }
    bool operator==(const TKIcsYears&) const = default;
};

// A repetition as the event states it, for an event simple enough that a
// rule of a few parts may say its days: a single RRULE without INTERVAL
// above 1 or BYSETPOS, each occurrence on one day. Bounded when COUNT,
// UNTIL, RDATE, EXDATE or a changed occurrence make its days differ from
// the rule's somewhere. Whoever maps it to rules of its own still checks
// the result against Days.
struct TKIcsRepeat {
    enum class Frequency { frDaily, frWeekly, frMonthly, frYearly };
    struct WeekdayOf {
        int Ordinal = 0;  // 1-53 or -1..-53: the n-th (from the end) in the period; 0 every one
        int Weekday = 0;  // 1 Monday ... 7 Sunday
        bool operator==(const WeekdayOf&) const = default;
    };
    Frequency Freq = Frequency::frYearly;
    std::vector<int> Months;         // BYMONTH
    std::vector<int> MonthDays;      // BYMONTHDAY, negative from the month's end
    std::vector<WeekdayOf> Weekdays; // BYDAY
    QDate Start;                     // the first occurrence's local day
    int Shift = 0;                   // days the user's local day is after the event's own (-1, 0, 1)
    bool Bounded = false;
    bool operator==(const TKIcsRepeat&) const = default;
};

// One text of one event and the days it shows on within the years read.
struct TKIcsItem {
    std::u16string Text;           // SUMMARY; a timed event's local start time first ("9:30 会議")
    std::vector<QDate> Days;       // ascending, each once
    std::optional<TKIcsRepeat> Repeat;
    QString Categories;            // CATEGORIES as written, comma-separated
};

struct TKIcsCalendar {
    QString Producer;               // PRODID
    std::vector<TKIcsItem> Items;   // in the file's order of events
    QStringList Warnings;           // what was left out and why, each naming the file
    QString Error;                  // the file could not be read at all; nothing else is set

    bool Failed() const { return !Error.isEmpty(); }
};

// The largest file read: more is refused, not read in part.
constexpr qint64 kMaxIcsFileBytes = 16 * 1024 * 1024;

// The time zone timed events are shown in: an Olson name ("Asia/Tokyo"),
// or empty for the user's (TZ, then the system's).
struct TKIcsZone {
    QByteArray Name;
};

// Reads the file at path; messages name it as given.
TKIcsCalendar ReadIcsFile(const QString& path, TKIcsYears years, const TKIcsZone& zone = {});
// Reads bytes that came from the file called name.
TKIcsCalendar ReadIcsBytes(const QByteArray& bytes, const QString& name, TKIcsYears years,
                           const TKIcsZone& zone = {});
