#include "cli/ics.h"
#include "print_qt.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(Ics, TextEscapesTheCharactersThatSeparateValues)
{
    struct Case {
        QString in, out;
    };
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
    const QList<QByteArray> physical = folded.left(folded.size() - 2).split('\n');
    QByteArray joined;
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray l = physical[i];
        ASSERT_TRUE(l.endsWith('\r') || i == physical.size() - 1);
        if (l.endsWith('\r'))
            l.chop(1);
        EXPECT_LE(l.size(), 75) << i;
        if (i > 0) {
            ASSERT_TRUE(l.startsWith(' '));
            l.remove(0, 1);
        }
        EXPECT_TRUE(QString::fromUtf8(l).toUtf8() == l) << "line " << i << " splits a character";
        joined += l;
    }
    EXPECT_GT(physical.size(), 2);
    EXPECT_EQ(joined, line);
}

TEST(Ics, ShortLinesAreLeftWholeAndExactly75OctetsFit)
{
    EXPECT_EQ(IcsFoldLine("VERSION:2.0"), "VERSION:2.0\r\n");
    const QByteArray full(75, 'x');
    EXPECT_EQ(IcsFoldLine(full), full + "\r\n");
    EXPECT_EQ(IcsFoldLine(full + "y"), full + "\r\n y\r\n");
    EXPECT_EQ(IcsFoldLine(""), "\r\n");
}

TEST(Ics, UidsAreStableAndTellEventsApart)
{
    const TKIcsEvent a{QDate(2016, 1, 1), 1, "元日"};
    EXPECT_EQ(IcsUid(a), IcsUid(TKIcsEvent{QDate(2016, 1, 1), 1, "元日"}));
    EXPECT_NE(IcsUid(a), IcsUid(TKIcsEvent{QDate(2017, 1, 1), 1, "元日"}));
    EXPECT_NE(IcsUid(a), IcsUid(TKIcsEvent{QDate(2016, 1, 1), 20, "元日"}));
    EXPECT_NE(IcsUid(a), IcsUid(TKIcsEvent{QDate(2016, 1, 1), 1, "元旦"}));
    EXPECT_NE(IcsUid(a), IcsUid(a, 2));
    EXPECT_TRUE(IcsUid(a).endsWith("@pelto"));
}

TEST(Ics, CalendarHoldsOneAllDayEventPerText)
{
    const std::vector<TKIcsEvent> events{
        {QDate(2016, 12, 31), 20, "大晦日, 掃除"},
        {QDate(2016, 12, 31), 20, "大晦日, 掃除"},  // the same text twice keeps both
        {QDate(9999, 12, 31), 20, "end"},
    };
    const QByteArray ics = IcsCalendar(events, QDateTime(QDate(2016, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    EXPECT_TRUE(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    EXPECT_TRUE(ics.endsWith("END:VCALENDAR\r\n"));
    EXPECT_EQ(ics.count("\n"), ics.count("\r\n"));
    EXPECT_EQ(ics.count("BEGIN:VEVENT\r\n"), 3);
    EXPECT_EQ(ics.count("DTSTAMP:20160506T070809Z\r\n"), 3);
    EXPECT_EQ(ics.count("DTSTART;VALUE=DATE:20161231\r\nDTEND;VALUE=DATE:20170101\r\n"), 2);
    EXPECT_EQ(ics.count(QStringLiteral("SUMMARY:大晦日\\, 掃除\r\n").toUtf8()), 2);
    // The last representable day has no next day: the event ends by rule.
    EXPECT_EQ(ics.count("DTSTART;VALUE=DATE:99991231\r\nSUMMARY:end"), 1);
    EXPECT_EQ(ics.count(("UID:" + IcsUid(events[0], 1) + "\r\n").toUtf8()), 1);
    EXPECT_EQ(ics.count(("UID:" + IcsUid(events[0], 2) + "\r\n").toUtf8()), 1);
}

}  // namespace
