/*
 * Turns day texts into iCalendar content lines. Helpers make DATE values, escape TEXT, fold lines
 * and derive UIDs. TKIcsWriter sends each folded line to its sink through Line, which stops
 * calling the sink after the first failure. An event is written as Head (UID, DTSTAMP, DTSTART,
 * DTEND), then for a repeating one RRULE and EXDATE, then Tail (SUMMARY, CATEGORIES, TRANSP, END).
 * Begin comes before the events and End after them; seen_ counts identical events so that each
 * gets its own UID.
 */
#include "cli/ics.h"

#include "base/version.h"

#include <QCryptographicHash>

namespace {

// The last year a DATE value (four digits) can hold.
constexpr int kLastIcsYear = 9999;

// Zero-padded YYYYMMDD: 5 February 2016 gives "20160205". The field width of arg is a minimum, so
// a year past 9999 gives more than four digits.
QString IcsDate(const QDate& date)
{
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// "YYYYMMDD|kind|text", the kind as DayKindNumber gives it; the separators keep date, kind and
// text apart in the digest.
QByteArray EventKey(const QDate& date, TKDayKind kind, const QString& text)
{
    return IcsDate(date).toUtf8() + '|' + QByteArray::number(DayKindNumber(kind)) + '|' + text.toUtf8();
}

const char* const kWeekdays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

}  // namespace

// Freq is not consulted here. A set Month filters first; a MonthDay then decides alone; otherwise
// the weekday must match, and Ordinal, when set, the week of the month.
bool TKIcsRule::Matches(const QDate& date) const
{
    if (Month != 0 && date.month() != Month)
        return false;
    if (MonthDay != 0)
        return date.day() == MonthDay;
    if (Weekday == 0 || date.dayOfWeek() != Weekday)
        return false;
    // The n-th weekday of the month from the day: days 1 to 7 give 1, 8 to 14 give 2, so 15 gives
    // (15 - 1) / 7 + 1 = 3.
    return Ordinal == 0 || (date.day() - 1) / 7 + 1 == Ordinal;
}

QString TKIcsRule::Text(const QDate& until) const
{
    // Indexed by the Frequency value, so the strings follow the enum's order: weekly, monthly,
    // yearly.
    static const char* const frequencies[] = {"WEEKLY", "MONTHLY", "YEARLY"};
    QString text = QStringLiteral("FREQ=%1;UNTIL=%2")
                       .arg(QLatin1String(frequencies[static_cast<int>(Freq)]), IcsDate(until));
    if (Month != 0)
        text += QStringLiteral(";BYMONTH=%1").arg(Month);
    // MonthDay takes precedence over the weekday, as in Matches; a Weekday outside 1 to 7 adds no
    // BYDAY. Yearly, Month 5, MonthDay 3, until 31 December 2016 gives
    // "FREQ=YEARLY;UNTIL=20161231;BYMONTH=5;BYMONTHDAY=3".
    if (MonthDay != 0)
        text += QStringLiteral(";BYMONTHDAY=%1").arg(MonthDay);
    else if (Weekday >= 1 && Weekday <= 7)
        text += QStringLiteral(";BYDAY=%1%2")
                    .arg(Ordinal != 0 ? QString::number(Ordinal) : QString(), QLatin1String(kWeekdays[Weekday - 1]));
    return text;
}

// National-holiday kinds are tested before the switch, so each of them says "holiday"; a kind the
// switch does not name says "other".
QString KindWord(TKDayKind kind)
{
    if (IsNationalHolidayKind(kind))
        return QStringLiteral("holiday");
    switch (kind) {
    case TKDayKind::dkSubstituteHoliday: return QStringLiteral("substitute");
    case TKDayKind::dkCitizensHoliday: return QStringLiteral("citizens");
    case TKDayKind::dkMuseumDay: return QStringLiteral("museum");
    case TKDayKind::dkUserEntry: return QStringLiteral("entry");
    case TKDayKind::dkSubscribedEvent: return QStringLiteral("subscribed");
    case TKDayKind::dkSolarTerm: return QStringLiteral("solar-term");
    case TKDayKind::dkSeasonalDay: return QStringLiteral("seasonal");
    case TKDayKind::dkRokuyo: return QStringLiteral("rokuyo");
    case TKDayKind::dkLunarDate: return QStringLiteral("lunar");
    default: return QStringLiteral("other");
    }
}

// A CR LF pair becomes a single "\n", as does a lone CR or LF; tab is kept; other characters below
// 0x20 and DEL are dropped. "a,b\r\nc" gives "a\,b\nc".
QString IcsEscapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case ';': out += QLatin1String("\\;"); break;
        case ',': out += QLatin1String("\\,"); break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
            break;
        case '\n': out += QLatin1String("\\n"); break;
        default:
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
                break;
            out += c;
        }
    }
    return out;
}

// The first physical line holds up to 75 bytes, each continuation a space and up to 74 more. 100
// ASCII bytes give 75 bytes and CR LF, then a space, 25 bytes and CR LF. An empty line still gives
// one CR LF, as the loop runs once. The reserve counts three bytes (CR, LF, space) per 74 bytes
// and the last CR LF.
QByteArray IcsFoldLine(const QByteArray& line)
{
    constexpr qsizetype kMaxOctets = 75;
    QByteArray out;
    out.reserve(line.size() + line.size() / (kMaxOctets - 1) * 3 + 2);
    qsizetype pos = 0;
    bool first = true;
    while (true) {
        // A continuation line's leading space counts toward its 75 octets.
        const qsizetype room = first ? kMaxOctets : kMaxOctets - 1;
        qsizetype end = std::min(pos + room, line.size());
        // Never cut inside a UTF-8 sequence: back up to its first byte.
        while (end < line.size() && end > pos && (static_cast<uchar>(line[end]) & 0xC0) == 0x80)
            --end;
        if (!first)
            out += ' ';
        out.append(line.constData() + pos, end - pos);
        out += "\r\n";
        pos = end;
        first = false;
        if (pos >= line.size())
            break;
    }
    return out;
}

// The date, a hyphen, the first 24 hex digits of the SHA-1 of the event key and occurrence, then
// "@pelto": the same date, kind, text and occurrence give the same UID in every run.
QString IcsUid(const TKIcsEvent& event, int occurrence)
{
    const QByteArray key = EventKey(event.Date, event.Kind, event.Text) + '|' + QByteArray::number(occurrence);
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24);
    return IcsDate(event.Date) + QLatin1Char('-') + QString::fromLatin1(hash) + QStringLiteral("@pelto");
}

// The stamp is formatted once, in UTC, and reused as every event's DTSTAMP.
TKIcsWriter::TKIcsWriter(Sink sink, const QDateTime& stamp)
    : sink_(std::move(sink)), stamp_(stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")))
{
}

// Once a sink call has failed, ok_ stays false and no later line reaches the sink; every caller's
// result reflects the first failure.
bool TKIcsWriter::Line(const QString& text)
{
    if (ok_)
        ok_ = sink_(IcsFoldLine(text.toUtf8()));
    return ok_;
}

// The results of the single lines are not checked one by one: ok_ holds whether all of them
// reached the sink.
bool TKIcsWriter::Begin(const QString& name)
{
    Line(QStringLiteral("BEGIN:VCALENDAR"));
    Line(QStringLiteral("VERSION:2.0"));
    Line(QStringLiteral("PRODID:-//Dunmerle//Pelto " PELTO_VERSION "//JA"));
    Line(QStringLiteral("CALSCALE:GREGORIAN"));
    if (!name.isEmpty())
        Line(QStringLiteral("X-WR-CALNAME:") + IcsEscapeText(name));
    return ok_;
}

bool TKIcsWriter::End()
{
    return Line(QStringLiteral("END:VCALENDAR"));
}

// seen_ is keyed by the 20-byte SHA-1 of the event key, not the key itself; the first event of a
// key gets occurrence 1, a second identical one 2.
bool TKIcsWriter::Head(const QDate& start, TKDayKind kind, const QString& text)
{
    // Identical events on one day stay two events with two UIDs; the key
    // is a digest, so a long text is not kept.
    const QByteArray key = QCryptographicHash::hash(EventKey(start, kind, text), QCryptographicHash::Sha1);
    const int occurrence = ++seen_[key];
    Line(QStringLiteral("BEGIN:VEVENT"));
    Line(QStringLiteral("UID:") + IcsUid({start, kind, text}, occurrence));
    Line(QStringLiteral("DTSTAMP:") + stamp_);
    Line(QStringLiteral("DTSTART;VALUE=DATE:") + IcsDate(start));
    // DATE has four year digits; without DTEND an all-day event lasts one day.
    const QDate next = start.addDays(1);
    // For 31 December 9999 the next day's year has five digits, so DTEND is left out and the
    // one-day default stands.
    if (next.year() <= kLastIcsYear)
        Line(QStringLiteral("DTEND;VALUE=DATE:") + IcsDate(next));
    return ok_;
}

// The text is escaped twice, once to test for emptiness and once for the line; a text of control
// characters only also gives no SUMMARY.
bool TKIcsWriter::Tail(TKDayKind kind, const QString& text)
{
    // An empty SUMMARY is no summary (importers drop the line): none then.
    if (!IcsEscapeText(text).isEmpty())
        Line(QStringLiteral("SUMMARY:") + IcsEscapeText(text));
    Line(QStringLiteral("CATEGORIES:") + KindWord(kind));
    Line(QStringLiteral("TRANSP:TRANSPARENT"));
    return Line(QStringLiteral("END:VEVENT"));
}

// Head's result is not needed: a failure there leaves ok_ false, so Tail returns false too.
bool TKIcsWriter::Add(const TKIcsEvent& event)
{
    Head(event.Date, event.Kind, event.Text);
    return Tail(event.Kind, event.Text);
}

bool TKIcsWriter::Add(const TKIcsRepeating& event)
{
    Head(event.Start, event.Kind, event.Text);
    Line(QStringLiteral("RRULE:") + event.Rule.Text(event.Until));
    // The excepted dates go on one comma-joined line, which Line folds when it runs past 75 bytes.
    if (!event.Except.empty()) {
        QStringList dates;
        for (const QDate& date : event.Except)
            dates << IcsDate(date);
        Line(QStringLiteral("EXDATE;VALUE=DATE:") + dates.join(QLatin1Char(',')));
    }
    return Tail(event.Kind, event.Text);
}

// The sink appends to out and never fails; the empty name leaves out X-WR-CALNAME.
QByteArray IcsCalendar(const std::vector<TKIcsEvent>& events, const QDateTime& stamp)
{
    QByteArray out;
    TKIcsWriter writer(
        [&out](const QByteArray& bytes) {
            out += bytes;
            return true;
        },
        stamp);
    writer.Begin(QString());
    for (const TKIcsEvent& e : events)
        writer.Add(e);
    writer.End();
    return out;
}
