#pragma once
// iCalendar (RFC 5545) output of day texts: one all-day event per text.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

struct TKIcsEvent {
    QDate Date;
    int32_t Kind = 0;  // the day record's kind: holiday, solar term, user entry, ...
    QString Text;
};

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

// The whole calendar. stamp is the DTSTAMP of every event (UTC).
QByteArray IcsCalendar(const std::vector<TKIcsEvent>& events, const QDateTime& stamp);
