#pragma once
// iCalendar (RFC 5545) output of day texts, written as it is made: all-day
// events, one for a single day and one with its repetition rule for an
// entry that repeats, so that the output grows with the document and not
// with the number of days an entry shows on.

#include "calc/day_kind.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct TKIcsEvent {
    QDate Date;
    TKDayKind Kind = TKDayKind::dkNone;  // the day record's kind: holiday, solar term, user entry, ...
    QString Text;
};

// A repetition RRULE can state, read as RFC 5545 reads it for the days of
// one year: every Weekday (of Month), the Ordinal-th Weekday of every month
// (or of Month), or MonthDay of every month (or of Month). Dates such as
// 31 April are skipped, not moved.
struct TKIcsRule {
    enum class Frequency { frWeekly, frMonthly, frYearly };
    Frequency Freq = Frequency::frWeekly;
    int Month = 0;     // BYMONTH 1-12; 0: every month
    int MonthDay = 0;  // BYMONTHDAY 1-31; 0: by weekday
    int Weekday = 0;   // BYDAY 1 Monday ... 7 Sunday
    int Ordinal = 0;   // 1-5: the n-th Weekday of the month; 0: each one

    bool Matches(const QDate& date) const;
    // The RRULE value ending on until: "FREQ=MONTHLY;UNTIL=20161231;BYDAY=2MO".
    QString Text(const QDate& until) const;
};

// A repeating all-day event: the days Rule gives from Start to Until, less
// Except. Start is one of the rule's days.
struct TKIcsRepeating {
    QDate Start;
    QDate Until;
    TKDayKind Kind = TKDayKind::dkNone;
    QString Text;
    TKIcsRule Rule;
    std::vector<QDate> Except;
};

// The word for a day record's kind, as CATEGORIES and the day list say it:
// holiday, substitute, citizens, museum, entry, solar-term, seasonal, rokuyo,
// lunar.
QString KindWord(TKDayKind kind);

// TEXT value escaping: backslash, semicolon, comma and line breaks are
// escaped; other control characters, which TEXT cannot carry, are dropped.
QString IcsEscapeText(const QString& text);

// One content line in UTF-8, folded so that no line exceeds 75 octets
// (continuations start with a space) and no UTF-8 sequence is split,
// each physical line ended by CR LF.
QByteArray IcsFoldLine(const QByteArray& line);

// A UID that stays the same from run to run for the same date, kind and
// text; occurrence tells apart identical texts on the same day.
QString IcsUid(const TKIcsEvent& event, int occurrence = 1);

// Writes a calendar through a sink, event by event: nothing is kept but a
// short key per event for telling identical events apart. After a sink
// failed, everything returns false and nothing more is written.
class TKIcsWriter {
public:
    using Sink = std::function<bool(const QByteArray&)>;
    // stamp is the DTSTAMP of every event (UTC).
    TKIcsWriter(Sink sink, const QDateTime& stamp);

    // The calendar's head; name becomes X-WR-CALNAME unless it is empty.
    bool Begin(const QString& name);
    bool Add(const TKIcsEvent& event);
    bool Add(const TKIcsRepeating& event);
    bool End();

private:
    bool Line(const QString& text);
    bool Head(const QDate& start, TKDayKind kind, const QString& text);
    bool Tail(TKDayKind kind, const QString& text);

    Sink sink_;
    QString stamp_;
    bool ok_ = true;
    QHash<QByteArray, int> seen_;  // digest of date, kind and text -> events so far
};

// The whole calendar of single-day events in memory (small lists, tests).
QByteArray IcsCalendar(const std::vector<TKIcsEvent>& events, const QDateTime& stamp);
