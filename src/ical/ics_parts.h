#pragma once
// The outline of an iCalendar text: where each calendar's components and
// own lines are, found from the BEGIN and END lines alone. libical parses
// what is inside; the outline lets the reader hand it one component at a
// time (and only the lines it reads), instead of building the whole file
// into one tree.

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The logical lines of a span of the text as libical's parser sees them: a
// line ends at LF (a CR before it does not belong to it), and a line that
// begins with a space or a tab continues the one before.
class TKIcsLines {
public:
    TKIcsLines(const QByteArray& text, qsizetype begin, qsizetype end);

    // On to the next line; false after the last.
    bool Next();
    qsizetype Begin() const { return begin_; }  // the line's first byte
    qsizetype End() const { return end_; }      // after its last line break, continuations included
    // The property name in upper case: up to the first ';' or ':'.
    QByteArray Name() const;
    // Whether the property name is this one (given in upper case); cheaper
    // than Name() for the lines of a large file.
    bool IsNamed(QByteArrayView upper) const;
    // The value unfolded: after the first ':' outside quotes, at most limit bytes.
    QByteArray Value(qsizetype limit) const;

private:
    // The line unfolded, at most limit bytes.
    QByteArray Unfolded(qsizetype limit) const;
    // Where the name ends when it is not folded; -1 when it is.
    qsizetype PlainNameEnd() const;

    const QByteArray& text_;
    qsizetype pos_;
    qsizetype stop_;
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
};

// One component directly inside a calendar: its kind (upper case, as
// "VEVENT") and its bytes from its BEGIN line to after its END line.
struct TKIcsPart {
    QByteArray Kind;
    qsizetype Begin = 0;
    qsizetype End = 0;
};

struct TKIcsOutline {
    std::vector<TKIcsPart> Parts;           // in the file's order
    std::vector<TKIcsPart> OwnLines;        // the calendar's own properties (Kind: the name)
};

// The calendars of the text (BEGIN:VCALENDAR ... END:VCALENDAR), in order.
// A calendar or component the text ends inside reaches to the end.
std::vector<TKIcsOutline> OutlineIcs(const QByteArray& text);
