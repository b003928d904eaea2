#pragma once
// Large iCalendar files made on the spot, for the benchmarks and the bounds
// tests: a long-kept calendar as calendar programs export it, and files of
// the smallest events a reader must still take one by one.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace large_calendar {

enum class Shape {
    // Fifteen years of meetings with time zones, descriptions, attendees
    // and alarms; all-day events; weekly series with exceptions and changed
    // occurrences.
    shKeptForYears,
    // The smallest events, each on a day of 2026.
    shTinyEvents,
    // The smallest events, each repeating daily without end.
    shDailyRules,
};

inline QByteArray Header()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Large//EN\r\n"
           "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\n"
           "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
           "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
           "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
           "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
}

inline QByteArray Stamp(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// Event i of a calendar kept since 2012.
inline QByteArray KeptEvent(int i)
{
    constexpr int kDaysKept = 16 * 365;
    constexpr int kSpread = 7919;  // a prime: the days are spread, not in order
    const QDate day = QDate(2012, 1, 1).addDays((static_cast<qint64>(i) * kSpread) % kDaysKept);
    const QByteArray n = QByteArray::number(i);
    const QByteArray common = "UID:" + n + "-5f2a9c1e-7b3d-4e8f-a1b2-c3d4e5f60718@example.org\r\n"
                              "DTSTAMP:20250101T090000Z\r\nCREATED:20240101T090000Z\r\n"
                              "LAST-MODIFIED:20250101T090000Z\r\nSEQUENCE:0\r\n";
    QByteArray e = "BEGIN:VEVENT\r\n" + common;
    switch (i % 10) {
    case 6:
    case 7:
        e += "SUMMARY:休暇 " + n + "\r\nDTSTART;VALUE=DATE:" + Stamp(day) + "\r\nDTEND;VALUE=DATE:" +
             Stamp(day.addDays(1 + i % 3)) + "\r\nTRANSP:TRANSPARENT\r\n";
        break;
    case 8:
        e += "SUMMARY:Weekly sync " + n + "\r\nDTSTART;TZID=W. Europe Standard Time:" + Stamp(day) +
             "T100000\r\nDTEND;TZID=W. Europe Standard Time:" + Stamp(day) +
             "T103000\r\nRRULE:FREQ=WEEKLY;UNTIL=" + Stamp(day.addDays(365)) +
             "T235959Z;BYDAY=MO,TH\r\nEXDATE;TZID=W. Europe Standard Time:" + Stamp(day.addDays(14)) + "T100000\r\n";
        break;
    case 9: {
        // A changed occurrence of the series just before.
        const QDate series = QDate(2012, 1, 1).addDays((static_cast<qint64>(i - 1) * kSpread) % kDaysKept);
        e.replace("UID:" + n + "-", "UID:" + QByteArray::number(i - 1) + "-");
        e += "SUMMARY:Weekly sync (moved)\r\nRECURRENCE-ID;TZID=W. Europe Standard Time:" +
             Stamp(series.addDays(7)) + "T100000\r\nDTSTART;TZID=W. Europe Standard Time:" +
             Stamp(series.addDays(8)) + "T140000\r\nDTEND;TZID=W. Europe Standard Time:" +
             Stamp(series.addDays(8)) + "T143000\r\n";
        break;
    }
    default:
        e += "SUMMARY:Project meeting " + n + "\r\nDTSTART;TZID=Europe/Berlin:" + Stamp(day) +
             "T093000\r\nDTEND;TZID=Europe/Berlin:" + Stamp(day) +
             "T103000\r\nLOCATION:Room 4.12\\, second floor\r\n"
             "DESCRIPTION:Agenda: the figures of the last quarter\\, the plans for the n\r\n"
             " ext one\\, and whatever else comes up. Please bring your notes and the r\r\n"
             " eport.\\nJoin by phone: +49 30 1234567\r\n"
             "ORGANIZER;CN=Anna Schmidt:mailto:anna@example.org\r\n"
             "ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN=Ben\r\n"
             " Ito:mailto:ben@example.org\r\n"
             "ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=OPT-PARTICIPANT;PARTSTAT=NEEDS-ACTION;CN=C\r\n"
             " laire Martin:mailto:claire@example.org\r\n"
             "STATUS:CONFIRMED\r\nTRANSP:OPAQUE\r\n"
             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n";
        break;
    }
    return e + "END:VEVENT\r\n";
}

inline QByteArray TinyEvent(int i, Shape shape)
{
    const QByteArray day = Stamp(QDate(2026, 1, 1).addDays(i % 365));
    QByteArray e = "BEGIN:VEVENT\r\nSUMMARY:" + QByteArray::number(i) + "\r\nDTSTART;VALUE=DATE:" + day + "\r\n";
    if (shape == Shape::shDailyRules)
        e += "RRULE:FREQ=DAILY\r\n";
    return e + "END:VEVENT\r\n";
}

// A calendar of the shape of about bytes bytes.
inline QByteArray Make(Shape shape, qsizetype bytes)
{
    QByteArray ics = Header();
    ics.reserve(bytes + 4096);
    const QByteArray end = "END:VCALENDAR\r\n";
    for (int i = 0; ics.size() + end.size() < bytes; ++i)
        ics += shape == Shape::shKeptForYears ? KeptEvent(i) : TinyEvent(i, shape);
    return ics + end;
}

}  // namespace large_calendar
