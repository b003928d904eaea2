/*
 * Checks the iCalendar export helpers layer by layer. Escaping and folding are tested on raw
 * strings, UIDs on event fields, whole calendars through IcsCalendar, and the streaming
 * TKIcsWriter through a sink callback that can refuse a write. The last two tests turn private-day
 * rules into TKIcsRule repetitions with RepetitionOf. They compare the rule's text with the
 * expected RRULE and, day by day over 2015 and 2016, compare its days with those MatchPrivateDays
 * picks for the same entry.
 */
#include "calc/khol.h"
#include "cli/ics.h"
#include "cli/ics_year.h"
#include "document/kdocument.h"
#include "print_qt.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(Ics, TextEscapesTheCharactersThatSeparateValues)
{
    struct Case {
        QString in, out;
    };
    // The escape "\x07" and "\x7f" end their literals because 'd' and 'e' are hex digits and a
    // longer escape would swallow them. Comma, semicolon and backslash each gain a backslash, and
    // LF, CRLF and a lone CR each become one literal \n. Tab is kept while BEL and DEL are
    // dropped, and colon and double quote pass unchanged.
    const Case cases[] = {
        {"元日", "元日"},
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"line1\nline2\r\nline3\rline4", "line1\\nline2\\nline3\\nline4"},
        {"tab\tbell\x07" "del\x7f" "end", "tab\tbelldelend"},
        {"colon: \"quoted\"", "colon: \"quoted\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IcsEscapeText(c.in), c.out);
}

TEST(Ics, FoldsAt75OctetsWithoutSplittingCharacters)
{
    // 3-byte characters after a 9-byte name: a naive cut at 75 would land
    // inside a character.
    const QByteArray line = QStringLiteral("SUMMARY:%1").arg(QString(60, QChar(0x6625))).toUtf8();
    const QByteArray folded = IcsFoldLine(line);
    ASSERT_TRUE(folded.endsWith("\r\n"));
    // The final CRLF is dropped before splitting on LF, so every piece but the last should still
    // end in the CR that the loop checks and removes.
    const QList<QByteArray> physical = folded.left(folded.size() - 2).split('\n');
    QByteArray joined;
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray l = physical[i];
        ASSERT_TRUE(l.endsWith('\r') || i == physical.size() - 1);
        if (l.endsWith('\r'))
            l.chop(1);
        // The limit is counted in octets after the CR is removed, and it includes the leading
        // space of continuation lines.
        EXPECT_LE(l.size(), 75) << i;
        if (i > 0) {
            // Each continuation line starts with exactly one space, which unfolding removes before
            // joining.
            ASSERT_TRUE(l.startsWith(' '));
            l.remove(0, 1);
        }
        // Decoding and re-encoding changes the bytes only when a piece begins or ends inside a
        // multi-byte character.
        EXPECT_TRUE(QString::fromUtf8(l).toUtf8() == l) << "line " << i << " splits a character";
        joined += l;
    }
    // The 180 octets of the 60 characters alone cannot fit in two lines of at most 75.
    EXPECT_GT(physical.size(), 2);
    // The joined text equals the input, so folding only inserted CRLF plus space and lost nothing.
    EXPECT_EQ(joined, line);
}

TEST(Ics, ShortLinesAreLeftWholeAndExactly75OctetsFit)
{
    EXPECT_EQ(IcsFoldLine("VERSION:2.0"), "VERSION:2.0\r\n");
    const QByteArray full(75, 'x');
    EXPECT_EQ(IcsFoldLine(full), full + "\r\n");
    // For 76 octets the cut falls after the 75th, and the single leftover octet goes on a
    // continuation line behind its space.
    EXPECT_EQ(IcsFoldLine(full + "y"), full + "\r\n y\r\n");
    // Even empty input gets its line terminator.
    EXPECT_EQ(IcsFoldLine(""), "\r\n");
}

TEST(Ics, UidsAreStableAndTellEventsApart)
{
    const TKIcsEvent a{QDate(2016, 1, 1), DayKindFromNumber(1), "元日"};
    // Equal fields give equal UIDs, so exporting again keeps each event's identity.
    EXPECT_EQ(IcsUid(a), IcsUid(TKIcsEvent{QDate(2016, 1, 1), DayKindFromNumber(1), "元日"}));
    EXPECT_NE(IcsUid(a), IcsUid(TKIcsEvent{QDate(2017, 1, 1), DayKindFromNumber(1), "元日"}));
    EXPECT_NE(IcsUid(a), IcsUid(TKIcsEvent{QDate(2016, 1, 1), DayKindFromNumber(20), "元日"}));
    EXPECT_NE(IcsUid(a), IcsUid(TKIcsEvent{QDate(2016, 1, 1), DayKindFromNumber(1), "元旦"}));
    EXPECT_NE(IcsUid(a), IcsUid(a, 2));
    EXPECT_TRUE(IcsUid(a).endsWith("@pelto"));
}

TEST(Ics, CalendarHoldsOneAllDayEventPerText)
{
    // Two identical events plus one on the last date QDate can hold.
    const std::vector<TKIcsEvent> events{
        {QDate(2016, 12, 31), DayKindFromNumber(20), "大晦日, 掃除"},
        {QDate(2016, 12, 31), DayKindFromNumber(20), "大晦日, 掃除"},  // the same text twice keeps both
        {QDate(9999, 12, 31), DayKindFromNumber(20), "end"},
    };
    // A fixed UTC stamp makes every DTSTAMP predictable as 20160506T070809Z.
    const QByteArray ics = IcsCalendar(events, QDateTime(QDate(2016, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    EXPECT_TRUE(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    EXPECT_TRUE(ics.endsWith("END:VCALENDAR\r\n"));
    // Every LF in the output belongs to a CRLF.
    EXPECT_EQ(ics.count("\n"), ics.count("\r\n"));
    EXPECT_EQ(ics.count("BEGIN:VEVENT\r\n"), 3);
    EXPECT_EQ(ics.count("DTSTAMP:20160506T070809Z\r\n"), 3);
    // DTEND is the day after DTSTART, so it is exclusive; 20161231 ends on 20170101, across the
    // year.
    EXPECT_EQ(ics.count("DTSTART;VALUE=DATE:20161231\r\nDTEND;VALUE=DATE:20170101\r\n"), 2);
    EXPECT_EQ(ics.count(QStringLiteral("SUMMARY:大晦日\\, 掃除\r\n").toUtf8()), 2);
    // The last representable day has no next day: the event ends by rule.
    EXPECT_EQ(ics.count("DTSTART;VALUE=DATE:99991231\r\nSUMMARY:end"), 1);
    // The duplicated event gets two distinct UIDs, each written exactly once.
    EXPECT_EQ(ics.count(("UID:" + IcsUid(events[0], 1) + "\r\n").toUtf8()), 1);
    EXPECT_EQ(ics.count(("UID:" + IcsUid(events[0], 2) + "\r\n").toUtf8()), 1);
}

TEST(Ics, EveryEventSaysItsKind)
{
    // One event for each of the kind numbers 1, 17, 18, 19, 20, 24 and 25; each category word
    // below must appear exactly once.
    const std::vector<TKIcsEvent> events{{QDate(2016, 1, 1), DayKindFromNumber(1), "元日"},     {QDate(2016, 3, 21), DayKindFromNumber(17), "振替休日"},
                                         {QDate(2016, 9, 21), DayKindFromNumber(18), "国民の休日"}, {QDate(2016, 1, 4), DayKindFromNumber(19), "dor休館"},
                                         {QDate(2016, 1, 5), DayKindFromNumber(20), "会議"},       {QDate(2016, 3, 20), DayKindFromNumber(24), "春分"},
                                         {QDate(2016, 2, 3), DayKindFromNumber(25), "節分"}};
    const QByteArray ics = IcsCalendar(events, QDateTime(QDate(2016, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    for (const char* word : {"holiday", "substitute", "citizens", "museum", "entry", "solar-term", "seasonal"})
        EXPECT_EQ(ics.count(QByteArray("CATEGORIES:") + word + "\r\n"), 1) << word;
    EXPECT_FALSE(ics.contains("X-WR-CALNAME"));
}

TEST(Ics, TheWriterStreamsAndStopsAtTheFirstFailedWrite)
{
    QList<QByteArray> pieces;
    // The post-decrement compares the old value, so the sink accepts six writes (room 6 down to 1)
    // and refuses every later one.
    int room = 6;
    TKIcsWriter writer(
        [&](const QByteArray& bytes) {
            if (room-- <= 0)
                return false;
            pieces << bytes;
            return true;
        },
        QDateTime(QDate(2016, 1, 1), QTime(0, 0), QTimeZone::utc()));
    EXPECT_TRUE(writer.Begin("Pelto 2016, 会議; 1"));
    // The name is escaped like any text value: comma and semicolon gain backslashes.
    EXPECT_EQ(pieces.last(), QStringLiteral("X-WR-CALNAME:Pelto 2016\\, 会議\\; 1\r\n").toUtf8());
    // The sink refuses writes after its six, so Add and then End both report failure.
    EXPECT_FALSE(writer.Add(TKIcsEvent{QDate(2016, 1, 1), DayKindFromNumber(1), "元日"}));
    EXPECT_FALSE(writer.End());
    EXPECT_EQ(pieces.size(), 6);  // nothing after the failure
}

TEST(Ics, ARepeatingEventCarriesItsRuleAndExceptions)
{
    TKIcsRule rule;
    rule.Freq = TKIcsRule::Frequency::frWeekly;
    // Weekday 1 comes out as BYDAY=MO.
    rule.Weekday = 1;
    // The fields are the first date, the until date, the kind, the text, the rule and the excluded
    // dates.
    const TKIcsRepeating event{QDate(2016, 1, 4), QDate(2016, 12, 31), TKDayKind::dkUserEntry, "9:00", rule,
                               {QDate(2016, 1, 11), QDate(2016, 2, 1)}};
    QByteArray ics;
    TKIcsWriter writer(
        [&](const QByteArray& bytes) {
            ics += bytes;
            return true;
        },
        QDateTime(QDate(2016, 1, 1), QTime(0, 0), QTimeZone::utc()));
    writer.Add(event);
    EXPECT_TRUE(ics.contains("DTSTART;VALUE=DATE:20160104\r\nDTEND;VALUE=DATE:20160105\r\n"));
    EXPECT_TRUE(ics.contains("RRULE:FREQ=WEEKLY;UNTIL=20161231;BYDAY=MO\r\n"));
    // All exceptions go on one EXDATE line as comma-separated date values.
    EXPECT_TRUE(ics.contains("EXDATE;VALUE=DATE:20160111,20160201\r\n"));
    // The UID is the one a single event with the same first date and text would get with kind
    // number 20.
    EXPECT_TRUE(ics.contains(("UID:" + IcsUid({QDate(2016, 1, 4), DayKindFromNumber(20), "9:00"}) + "\r\n").toUtf8()));
}

// Builds a user entry whose rule holds year, month, day, week and weekday in that order; the cases
// below use zero where a field is left open.
TKHDay Entry(int year, int month, int day, int week, int dayWeek)
{
    TKHDay e;
    e.Kind = TKDayKind::dkUserEntry;
    e.Rule = {year, month, day, week, dayWeek, 0};
    return e;
}

struct RuleCase {
    TKHDay entry;
    const char* rule;  // for 2016; empty: a single date or none
};

// Each case gives the RRULE text expected for 2016. Single dates, even from another year, and
// impossible rules give an empty string because RepetitionOf yields nothing for them.
const RuleCase kRuleCases[] = {
    {Entry(2016, 3, 14, 0, 0), ""},                                       // a date
    {Entry(2015, 3, 14, 0, 0), ""},                                       // a date of another year
    {Entry(2016, 11, 0, 4, 4), ""},                                       // the 4th Thursday of one month
    {Entry(0, 2, 29, 0, 0), "FREQ=YEARLY;UNTIL=20161231;BYMONTH=2;BYMONTHDAY=29"},
    {Entry(0, 0, 31, 0, 0), "FREQ=MONTHLY;UNTIL=20161231;BYMONTHDAY=31"},
    {Entry(0, 0, 10, 0, 3), "FREQ=MONTHLY;UNTIL=20161231;BYMONTHDAY=10"},  // the day wins over the weekday
    {Entry(2016, 0, 15, 0, 0), "FREQ=MONTHLY;UNTIL=20161231;BYMONTHDAY=15"},
    {Entry(0, 0, 0, 0, 1), "FREQ=WEEKLY;UNTIL=20161231;BYDAY=MO"},
    {Entry(0, 3, 0, 0, 5), "FREQ=WEEKLY;UNTIL=20161231;BYMONTH=3;BYDAY=FR"},
    {Entry(2016, 0, 0, 0, 7), "FREQ=WEEKLY;UNTIL=20161231;BYDAY=SU"},
    {Entry(0, 0, 0, 2, 1), "FREQ=MONTHLY;UNTIL=20161231;BYDAY=2MO"},
    {Entry(0, 0, 0, 5, 4), "FREQ=MONTHLY;UNTIL=20161231;BYDAY=5TH"},
    {Entry(0, 11, 0, 4, 4), "FREQ=YEARLY;UNTIL=20161231;BYMONTH=11;BYDAY=4TH"},
    {Entry(0, 0, 0, 6, 1), ""},   // a sixth Monday never comes
    {Entry(0, 0, 0, 0, 0), ""},   // no rule at all
    {Entry(0, 13, 1, 0, 0), ""},  // no such month
    {Entry(0, 0, 32, 0, 0), ""},  // no such day
    {Entry(0, 0, 0, 0, 8), ""},   // no such weekday
    {Entry(0, 0, -3, 0, 0), ""},
};

TEST(Ics, EntriesBecomeTheRulesICalendarStates)
{
    for (const RuleCase& c : kRuleCases) {
        const std::optional<TKIcsRule> rule = RepetitionOf(c.entry.Rule, 2016);
        // Text receives 2016-12-31 as the until date, which appears as UNTIL=20161231.
        const QString text = rule ? rule->Text(QDate(2016, 12, 31)) : QString();
        const TKDayRule& r = c.entry.Rule;
        EXPECT_EQ(text, QString::fromLatin1(c.rule))
            << r.Year << "-" << r.Month << "-" << r.Day << " w" << r.Week << " d" << r.DayWeek;
    }
}

// The rule's days are the days the day cells show the entry on, for a leap
// year and a common one.
TEST(Ics, RulesGiveTheDaysTheCellsShow)
{
    // 2015 is a common year and 2016 a leap year, so the February 29 rule is checked where that
    // day is missing and where it exists.
    for (const int year : {2015, 2016}) {
        for (const RuleCase& c : kRuleCases) {
            const std::optional<TKIcsRule> rule = RepetitionOf(c.entry.Rule, year);
            // Cases without a repetition have no rule to compare.
            if (!rule)
                continue;
            TKHDayList list;
            list.Add(c.entry);
            for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
                // A day must match the rule exactly when MatchPrivateDays finds the one entry on
                // it.
                EXPECT_EQ(rule->Matches(d), MatchPrivateDays(list, {year, d.month(), d.day()}).size() == 1)
                    << d.toString(Qt::ISODate).toStdString() << " " << rule->Text(QDate(year, 12, 31)).toStdString();
            }
        }
    }
}

}  // namespace
