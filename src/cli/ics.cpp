#include "cli/ics.h"

#include "base/version.h"

#include <QCryptographicHash>
#include <QHash>
#include <tuple>

namespace {

QString IcsDate(const QDate& date)
{
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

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

QByteArray IcsFoldLine(const QByteArray& line)
{
    constexpr qsizetype kMaxOctets = 75;
    QByteArray out;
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
        out += line.mid(pos, end - pos);
        out += "\r\n";
        pos = end;
        first = false;
        if (pos >= line.size())
            break;
    }
    return out;
}

QString IcsUid(const TKIcsEvent& event, int occurrence)
{
    const QByteArray key = IcsDate(event.Date).toUtf8() + '|' + QByteArray::number(event.Kind) + '|' +
                           event.Text.toUtf8() + '|' + QByteArray::number(occurrence);
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24);
    return IcsDate(event.Date) + QLatin1Char('-') + QString::fromLatin1(hash) + QStringLiteral("@pelto");
}

QByteArray IcsCalendar(const std::vector<TKIcsEvent>& events, const QDateTime& stamp)
{
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QByteArray out;
    auto line = [&out](const QString& text) { out += IcsFoldLine(text.toUtf8()); };
    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//Dunmerle//Pelto " PELTO_VERSION "//JA"));
    line(QStringLiteral("CALSCALE:GREGORIAN"));
    QHash<QString, int> seen;
    for (const TKIcsEvent& e : events) {
        const QString key = IcsDate(e.Date) + QLatin1Char('|') + QString::number(e.Kind) + QLatin1Char('|') + e.Text;
        const int occurrence = ++seen[key];
        line(QStringLiteral("BEGIN:VEVENT"));
        line(QStringLiteral("UID:") + IcsUid(e, occurrence));
        line(QStringLiteral("DTSTAMP:") + dtstamp);
        line(QStringLiteral("DTSTART;VALUE=DATE:") + IcsDate(e.Date));
        // DATE has four year digits; without DTEND an all-day event lasts one day.
        const QDate next = e.Date.addDays(1);
        if (next.year() <= 9999)
            line(QStringLiteral("DTEND;VALUE=DATE:") + IcsDate(next));
        line(QStringLiteral("SUMMARY:") + IcsEscapeText(e.Text));
        line(QStringLiteral("TRANSP:TRANSPARENT"));
        line(QStringLiteral("END:VEVENT"));
    }
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}
