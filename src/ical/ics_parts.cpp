/*
 * Reads iCalendar text one logical line at a time without copying it; a newline followed by a
 * space or tab continues the line. For the current line, TKIcsLines gives its name, a name test
 * that ignores case, and its value, unfolding the line only when a fold is present. OutlineIcs
 * uses it to find each top-level VCALENDAR, the calendar's own lines, and the byte ranges of its
 * direct components.
 */
#include "ical/ics_parts.h"

#include <algorithm>
#include <cstring>

namespace {

// Names and kinds longer than this are none the reader looks for.
constexpr qsizetype kMaxNameBytes = 100;

bool IsFold(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

TKIcsLines::TKIcsLines(const QByteArray& text, qsizetype begin, qsizetype end) : text_(text), pos_(begin), stop_(end)
{
}

bool TKIcsLines::Next()
{
    if (pos_ >= stop_)
        return false;
    const char* data = text_.constData();
    begin_ = pos_;
    qsizetype p = pos_;
    while (true) {
        // Each newline ends the line unless the next byte is a space or tab. A last line with no
        // newline runs to stop_, and the range keeps its line break.
        const void* lf = std::memchr(data + p, '\n', static_cast<size_t>(stop_ - p));
        if (!lf) {
            p = stop_;
            break;
        }
        p = static_cast<const char*>(lf) - data + 1;
        if (p >= stop_ || !IsFold(data[p]))
            break;
    }
    end_ = pos_ = p;
    return true;
}

QByteArray TKIcsLines::Unfolded(qsizetype limit) const
{
    QByteArray line;
    const char* data = text_.constData();
    for (qsizetype p = begin_; p < end_ && line.size() < limit; ++p) {
        const char c = data[p];
        if (c == '\r' && p + 1 < end_ && data[p + 1] == '\n')
            continue;
        if (c == '\n') {
            // A continuation's first space or tab is not part of the line.
            if (p + 1 < end_ && IsFold(data[p + 1]))
                ++p;
            continue;
        }
        line += c;
    }
    return line;
}

qsizetype TKIcsLines::PlainNameEnd() const
{
    const char* data = text_.constData();
    qsizetype p = begin_;
    while (p < end_ && p - begin_ < kMaxNameBytes && data[p] != ';' && data[p] != ':' && data[p] != '\n')
        ++p;
    // Returns -1 when the scan meets a newline that is not the line's last byte: the name is
    // folded and must be unfolded. A CR before the final newline stays in the range, and trimmed()
    // removes it later.
    return p < end_ && data[p] == '\n' && p + 1 < end_ ? -1 : p;
}

QByteArray TKIcsLines::Name() const
{
    // Most lines are not folded within their name: those are cut out as
    // they are.
    const qsizetype plainEnd = PlainNameEnd();
    QByteArray name;
    if (plainEnd < 0) {
        name = Unfolded(kMaxNameBytes);
        qsizetype n = 0;
        while (n < name.size() && name[n] != ';' && name[n] != ':')
            ++n;
        name.truncate(n);
    } else {
        name = QByteArray(text_.constData() + begin_, plainEnd - begin_);
    }
    // "dtstart;TZID=x" gives "DTSTART"; a name longer than 100 bytes is cut there.
    return std::move(name).trimmed().toUpper();
}

bool TKIcsLines::IsNamed(QByteArrayView upper) const
{
    const qsizetype plainEnd = PlainNameEnd();
    // upper must be in capitals, because the folded path compares it with the uppercased Name();
    // the plain path compares in place and ignores case.
    if (plainEnd < 0)
        return Name() == upper;
    QByteArrayView name(text_.constData() + begin_, plainEnd - begin_);
    name = name.trimmed();
    return name.size() == upper.size() && qstrnicmp(name.data(), upper.data(), upper.size()) == 0;
}

QByteArray TKIcsLines::Value(qsizetype limit) const
{
    const char* data = text_.constData();
    qsizetype last = end_;
    while (last > begin_ && (data[last - 1] == '\n' || data[last - 1] == '\r'))
        --last;
    // Only a newline before the line's own break means a fold. The whole line is then unfolded, so
    // no byte of the value is lost.
    const bool folded = std::memchr(data + begin_, '\n', static_cast<size_t>(last - begin_)) != nullptr;
    // The value may be as long as the line; the name and parameters before
    // it do not count against the limit.
    const QByteArray unfolded = folded ? Unfolded(end_ - begin_) : QByteArray();
    const char* line = folded ? unfolded.constData() : data + begin_;
    const qsizetype size = folded ? unfolded.size() : last - begin_;
    bool quoted = false;
    for (qsizetype i = 0; i < size; ++i) {
        // A colon inside double quotes belongs to a parameter: in X;ALTREP="cid:a":text the value
        // is "text".
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return QByteArray(line + i + 1, std::min(limit, size - i - 1));
    }
    return {};
}

std::vector<TKIcsOutline> OutlineIcs(const QByteArray& text)
{
    std::vector<TKIcsOutline> calendars;
    TKIcsLines lines(text, 0, text.size());
    // 0 outside any component, 1 in a calendar's own lines, more inside
    // its components.
    qsizetype depth = 0;
    bool inCalendar = false;
    TKIcsPart part;
    while (lines.Next()) {
        if (lines.IsNamed("BEGIN")) {
            const QByteArray kind = lines.Value(kMaxNameBytes).trimmed().toUpper();
            if (depth == 0) {
                // Only a top-level VCALENDAR opens a calendar. Any other top-level component is
                // skipped along with its contents, while depth still counts its nesting.
                inCalendar = kind == "VCALENDAR";
                if (inCalendar)
                    calendars.emplace_back();
            } else if (depth == 1 && inCalendar) {
                part = TKIcsPart{kind, lines.Begin(), lines.End()};
            }
            ++depth;
        } else if (lines.IsNamed("END")) {
            // An END closes the innermost component, whatever it names.
            if (depth == 0)
                continue;
            --depth;
            // Back at depth 1, a direct component has closed. Its range runs to the end of its END
            // line, and any deeper components lie inside it.
            if (depth == 1 && inCalendar) {
                part.End = lines.End();
                calendars.back().Parts.push_back(part);
            } else if (depth == 0) {
                inCalendar = false;
            }
        } else if (depth == 1 && inCalendar) {
            calendars.back().OwnLines.push_back(TKIcsPart{lines.Name(), lines.Begin(), lines.End()});
        }
    }
    // A component still open at the end of the text is kept, running to the end of the text.
    if (inCalendar && depth > 1) {
        part.End = text.size();
        calendars.back().Parts.push_back(part);
    }
    return calendars;
}
