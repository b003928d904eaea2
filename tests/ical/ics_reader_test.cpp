// Reading iCalendar files: every producer's shape read to the days an
// independent expansion (python3-icalendar, recurring-ical-events, zoneinfo)
// gives, the features one by one, and hostile files with a clear message in
// bounded work.
#include "ical/ics_reader.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two years, so several counts below span 730 days.
const TKIcsYears kYears{2026, 2027};
// Timed events are shown on Tokyo's local day unless a test passes another zone.
const TKIcsZone kTokyo{"Asia/Tokyo"};

QString Fixture(const QString& name)
{
    return QStringLiteral(PELTO_SOURCE_DIR "/tests/ical/fixtures/") + name;
}

// "YYYY-MM-DD<TAB>text" per day and text, sorted: the form ics_days.py writes.
QStringList Lines(const TKIcsCalendar& calendar)
{
    // One line per day and text, sorted with repeats removed. Item order does not matter, and
    // identical events on one day count once; the count checks below rely on this.
    QStringList lines;
    for (const TKIcsItem& item : calendar.Items) {
        for (const QDate& d : item.Days)
            lines << d.toString(Qt::ISODate) + '\t' + QString::fromStdU16String(item.Text);
    }
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

// An iCalendar text from its lines, CR LF ended.
QByteArray Ics(const QStringList& lines)
{
    // The empty last item ends the text with CR LF after END:VCALENDAR.
    return (QStringList{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Test//Test//EN"} + lines +
            QStringList{"END:VCALENDAR", ""})
        .join("\r\n")
        .toUtf8();
}

// The counter is static, so every event built in this test program gets its own UID. Events
// wrapped here each make a whole calendar, so joining two gives a file of two calendars.
QByteArray Event(const QStringList& lines)
{
    static int uid = 0;
    return Ics(QStringList{"BEGIN:VEVENT", QStringLiteral("UID:test-%1").arg(++uid), "DTSTAMP:20260101T000000Z"} +
               lines + QStringList{"END:VEVENT"});
}

// The name test.ics is the one warnings begin with.
TKIcsCalendar Read(const QByteArray& bytes, TKIcsYears years = kYears)
{
    return ReadIcsBytes(bytes, "test.ics", years, kTokyo);
}

// Returns the interpreter only if it can import all three modules within 30 seconds; otherwise it
// returns empty, and the comparison test skips.
QString Python()
{
    QProcess p;
    p.start("/usr/bin/python3", {"-c", "import icalendar, recurring_ical_events, zoneinfo"});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
               ? QStringLiteral("/usr/bin/python3")
               : QString();
}

class ProducerFiles : public testing::TestWithParam<const char*> {};

TEST_P(ProducerFiles, ReadToTheDaysAnIndependentExpansionGives)
{
    const QString python = Python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-icalendar and python3-recurring-ical-events are not installed";
    const QString file = Fixture(GetParam());
    // Each file is expanded in two zones, so a day that moves with the zone shows in both.
    for (const char* zone : {"Asia/Tokyo", "America/New_York"}) {
        SCOPED_TRACE(zone);
        QProcess p;
        // The script takes the file, the first and last year, and the zone, and prints the same
        // lines Lines makes.
        p.start(python, {PELTO_SOURCE_DIR "/tests/ical/ics_days.py", file, "2026", "2027", zone});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // SkipEmptyParts drops the empty string after the final newline.
        const QStringList expected = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const TKIcsCalendar calendar = ReadIcsFile(file, kYears, TKIcsZone{zone});
        ASSERT_FALSE(calendar.Failed()) << calendar.Error.toStdString();
        EXPECT_TRUE(calendar.Warnings.isEmpty()) << calendar.Warnings.join('\n').toStdString();
        // More than ten lines, so an empty or broken expansion on the script's side cannot pass as
        // agreement.
        ASSERT_GT(expected.size(), 10);
        EXPECT_EQ(Lines(calendar), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ical, ProducerFiles,
                         testing::Values("thunderbird.ics", "google.ics", "apple.ics", "kde.ics", "outlook.ics"));

TEST(IcsReader, ProducerFilesSayWhatTheirAuthorsMeant)
{
    // A few days checked by hand, in Tokyo.
    const TKIcsCalendar tb = ReadIcsFile(Fixture("thunderbird.ics"), kYears, kTokyo);
    const QStringList t = Lines(tb);
    EXPECT_FALSE(t.contains("2026-01-06\t17:30 Teamsitzung"));            // EXDATE
    EXPECT_FALSE(t.contains("2026-01-15\t17:30 Teamsitzung"));            // moved ...
    EXPECT_TRUE(t.contains("2026-01-16\t22:00 Teamsitzung (verschoben)"));  // ... here
    EXPECT_TRUE(t.contains("2026-04-14\t16:30 Teamsitzung"));             // summer time in Berlin
    for (const char* day : {"2026-08-03", "2026-08-07"})                  // DTEND exclusive
        EXPECT_TRUE(t.contains(QStringLiteral("%1\tUrlaub").arg(day)));
    EXPECT_FALSE(t.contains("2026-08-08\tUrlaub"));
    EXPECT_TRUE(t.contains("2026-03-21\t6:00 Spätschicht"));   // 22:00 Berlin is 6:00 the next day
    // In Berlin the night shift lasts into the next day.
    const QStringList berlin = Lines(ReadIcsFile(Fixture("thunderbird.ics"), kYears, TKIcsZone{"Europe/Berlin"}));
    EXPECT_TRUE(berlin.contains("2026-03-20\t22:00 Spätschicht"));
    EXPECT_TRUE(berlin.contains("2026-03-21\tSpätschicht"));
    EXPECT_TRUE(t.contains("2026-04-12\tGeburtstag Anna"));
    EXPECT_TRUE(t.contains("2027-04-12\tGeburtstag Anna"));

    const QStringList g = Lines(ReadIcsFile(Fixture("google.ics"), kYears, kTokyo));
    EXPECT_TRUE(g.contains("2026-03-30\t9:30 朝会"));   // UNTIL in UTC, the last Monday
    EXPECT_FALSE(g.contains("2026-04-06\t9:30 朝会"));
    EXPECT_EQ(g.filter("月末の飲み会").size(), 6);        // COUNT
    EXPECT_TRUE(g.filter("中止").isEmpty());               // STATUS:CANCELLED

    const QStringList k = Lines(ReadIcsFile(Fixture("kde.ics"), kYears, kTokyo));
    EXPECT_TRUE(k.contains("2026-10-14\t8:30 健康診断"));  // RDATE
    EXPECT_TRUE(k.contains("2026-05-10\t母の日"));
    EXPECT_FALSE(k.contains("2026-05-23\tヨガ"));           // a cancelled occurrence
    EXPECT_TRUE(k.contains("2026-05-30\tヨガ"));

    const QStringList o = Lines(ReadIcsFile(Fixture("outlook.ics"), kYears, kTokyo));
    EXPECT_FALSE(o.contains("2026-04-14\t1:00 Sync with Berlin"));  // EXDATE with two values
    EXPECT_TRUE(o.contains("2026-03-11\t16:00 Sync with Berlin (early)"));
    EXPECT_EQ(o.filter("四半期レビュー").size(), 8);
}

TEST(IcsReader, PlainRepetitionsAreToldApartFromOthers)
{
    const TKIcsCalendar kde = ReadIcsFile(Fixture("kde.ics"), kYears, kTokyo);
    std::map<std::u16string, bool> plain;
    for (const TKIcsItem& item : kde.Items)
        plain[item.Text] = item.Repeat && !item.Repeat->Bounded;
    EXPECT_TRUE(plain[u"燃えないゴミ"]);
    EXPECT_TRUE(plain[u"家賃"]);
    EXPECT_TRUE(plain[u"母の日"]);
    EXPECT_FALSE(plain[u"8:30 健康診断"]);  // RDATE
    EXPECT_FALSE(plain[u"ヨガ"]);          // UNTIL and a changed occurrence
}

TEST(IcsReader, TimedEventsShowOnTheUsersLocalDay)
{
    const QByteArray ics = Event({"SUMMARY:Call", "DTSTART:20260301T160000Z", "DTEND:20260301T170000Z"});
    // 16:00 UTC is 1:00 the next day in Tokyo (UTC+9), but still 16:00 in London, which is on UTC
    // before summer time.
    EXPECT_EQ(Lines(ReadIcsBytes(ics, "t", kYears, TKIcsZone{"Asia/Tokyo"})), QStringList{"2026-03-02\t1:00 Call"});
    EXPECT_EQ(Lines(ReadIcsBytes(ics, "t", kYears, TKIcsZone{"Europe/London"})), QStringList{"2026-03-01\t16:00 Call"});
    // A floating time is the user's own.
    EXPECT_EQ(Lines(Read(Event({"SUMMARY:Lunch", "DTSTART:20260301T120500"}))), QStringList{"2026-03-01\t12:05 Lunch"});
    // An Olson name without VTIMEZONE is known all the same.
    EXPECT_EQ(Lines(Read(Event({"SUMMARY:NY", "DTSTART;TZID=America/New_York:20260301T200000"}))),
              QStringList{"2026-03-02\t10:00 NY"});
}

TEST(IcsReader, TheUsersZoneIsTzThenTheSystems)
{
    const QByteArray ics = Event({"SUMMARY:Call", "DTSTART:20260301T160000Z"});
    // The old TZ is put back before any check runs, so a failed check cannot leave the changed TZ
    // to later tests.
    const QByteArray saved = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Asia/Tokyo");
    const QStringList tokyo = Lines(ReadIcsBytes(ics, "t", kYears));
    // A TZ libical has no name for: the C library's local time.
    qputenv("TZ", "XST-9");
    const QStringList posix = Lines(ReadIcsBytes(ics, "t", kYears));
    had ? qputenv("TZ", saved) : qunsetenv("TZ");
    EXPECT_EQ(tokyo, QStringList{"2026-03-02\t1:00 Call"});
    EXPECT_EQ(posix, QStringList{"2026-03-02\t1:00 Call"});
}

TEST(IcsReader, RulesOfEveryKindExpandWithinTheYearsAsked)
{
    struct Case {
        const char* rule;
        int days;  // in 2026 and 2027, from DTSTART 2026-01-01 (a Thursday), which is always one
    };
    // For example, MO,FR gives 52 Mondays and 52 Fridays in 2026, then 52 Mondays and 53 Fridays
    // in 2027: 209, plus the Thursday DTSTART makes 210. BYSETPOS=1 gives 24 because DTSTART is
    // already January's first weekday. UNTIL gives the five Thursdays of January.
    const Case cases[] = {
        {"FREQ=DAILY", 730},
        {"FREQ=DAILY;INTERVAL=10", 73},
        {"FREQ=WEEKLY;BYDAY=MO,FR", 210},
        {"FREQ=MONTHLY;BYMONTHDAY=31", 15},
        {"FREQ=MONTHLY;BYDAY=-1SU", 25},
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1", 24},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", 1},  // only DTSTART: no 29 February in these years
        {"FREQ=YEARLY;COUNT=1000000000", 2},
        {"FREQ=WEEKLY;UNTIL=20260131", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const TKIcsCalendar calendar =
            Read(Event({"SUMMARY:x", "DTSTART;VALUE=DATE:20260101", QStringLiteral("RRULE:") + c.rule}));
        ASSERT_FALSE(calendar.Failed());
        EXPECT_EQ(Lines(calendar).size(), c.days);
    }
}

TEST(IcsReader, EventsStartingLongBeforeAreReadFromTheYearsAsked)
{
    // From 1 January of year 1, every day of 2026 is reached: 365.
    const TKIcsCalendar calendar =
        Read(Event({"SUMMARY:Daily", "DTSTART;VALUE=DATE:00010101", "RRULE:FREQ=DAILY"}), {2026, 2026});
    EXPECT_EQ(Lines(calendar).size(), 365);
    // The first day of the years asked is one of them (1 January 2026 is
    // a Thursday), whether the rule ends or not.
    for (const char* rule : {"RRULE:FREQ=WEEKLY;BYDAY=MO,TH", "RRULE:FREQ=WEEKLY;BYDAY=MO,TH;UNTIL=20260301T000000Z"}) {
        SCOPED_TRACE(rule);
        const QStringList thursdays =
            Lines(Read(Event({"SUMMARY:Sync", "DTSTART;TZID=Europe/Berlin:20201231T100000", rule}), {2026, 2026}));
        ASSERT_FALSE(thursdays.isEmpty());
        EXPECT_EQ(thursdays.front(), "2026-01-01\t18:00 Sync");
    }
    // Occurrences lasting years, from long before: each day of the year
    // once, in one item.
    const TKIcsCalendar spans = Read(
        Event({"SUMMARY:Term", "DTSTART;VALUE=DATE:19000101", "DTEND;VALUE=DATE:19100101", "RRULE:FREQ=WEEKLY"}),
        {2026, 2026});
    // Weekly occurrences lasting ten years overlap, so every day would be covered many times.
    // Checked on the item itself, not through Lines, each day must appear exactly once.
    ASSERT_EQ(spans.Items.size(), 1u);
    EXPECT_EQ(spans.Items[0].Days.size(), 365u);
}

struct Hostile {
    const char* name;
    QByteArray bytes;
    // An error message must contain this text.
    const char* error;  // part of the message; empty: read with a warning or nothing
};

TEST(IcsReader, HostileFilesGetAClearMessageNamingTheFile)
{
    const Hostile cases[] = {
        {"not iCalendar", "Hello, world\n", "not an iCalendar file"},
        {"empty", "", "not an iCalendar file"},
        {"invalid UTF-8", Ics({"BEGIN:VEVENT", "SUMMARY:@", "END:VEVENT"}).replace("@", "\xff\xfe"),
         "not UTF-8 text (line 5)"},
        {"overlong UTF-8", Ics({"SUMMARY:@"}).replace("@", "\xc0\xaf"), "not UTF-8"},
        {"a lone surrogate", Ics({"SUMMARY:@"}).replace("@", "\xed\xa0\x80"), "not UTF-8"},
        {"cut short", Ics({}) + "\xe3\x81", "not UTF-8"},
        {"NUL", QByteArray("BEGIN:VCALENDAR\r\n\0\r\nEND:VCALENDAR\r\n", 33), "NUL"},
    };
    for (const Hostile& h : cases) {
        SCOPED_TRACE(h.name);
        const TKIcsCalendar calendar = ReadIcsBytes(h.bytes, "bad.ics", kYears, kTokyo);
        // Each case must fail as a whole, with an error that begins with the file's name.
        ASSERT_TRUE(calendar.Failed());
        EXPECT_TRUE(calendar.Error.startsWith("bad.ics: ")) << calendar.Error.toStdString();
        EXPECT_TRUE(calendar.Error.contains(h.error)) << calendar.Error.toStdString();
    }
}

TEST(IcsReader, ABrokenEventIsLeftOutAndNamedTheRestIsRead)
{
    // The first event's date has only seven digits, and the third has no DTSTART. Only the middle
    // one is valid.
    const QByteArray ics = Ics({"BEGIN:VEVENT", "UID:1", "SUMMARY:Broken", "DTSTART;VALUE=DATE:2026013",
                                "END:VEVENT", "BEGIN:VEVENT", "UID:2", "SUMMARY:Fine", "DTSTART;VALUE=DATE:20260105",
                                "END:VEVENT", "BEGIN:VEVENT", "UID:3", "SUMMARY:No start", "END:VEVENT"});
    const TKIcsCalendar calendar = Read(ics);
    ASSERT_FALSE(calendar.Failed());
    EXPECT_EQ(Lines(calendar), QStringList{"2026-01-05\tFine"});
    // One warning per event left out, in file order.
    ASSERT_EQ(calendar.Warnings.size(), 2);
    EXPECT_TRUE(calendar.Warnings[0].startsWith("test.ics: event 'Broken' is left out")) << calendar.Warnings[0].toStdString();
    EXPECT_TRUE(calendar.Warnings[1].contains("'No start'"));
}

TEST(IcsReader, UnboundedRepetitionsAreFollowedOnlyThroughTheYearsAsked)
{
    // Each would never end, or run a billion times; read they are bounded
    // by the years asked and by the work allowed per rule.
    const QStringList rules = {"FREQ=SECONDLY", "FREQ=SECONDLY;COUNT=1000000000", "FREQ=MINUTELY;BYHOUR=3",
                               "FREQ=DAILY;COUNT=1000000000", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
                               "FREQ=YEARLY;BYYEARDAY=367", "FREQ=WEEKLY;BYMONTH=2;BYMONTHDAY=29",
                               "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31;BYSETPOS=1",
                               "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29;BYHOUR=1;BYMINUTE=1;BYSECOND=1",
                               "FREQ=YEARLY;BYDAY=MO;COUNT=1000000000"};
    for (const QString& rule : rules) {
        SCOPED_TRACE(rule.toStdString());
        // Every rule starts in 2000, long before the year read, so each must be followed to 2026
        // within the work allowed.
        const TKIcsCalendar calendar =
            Read(Event({"SUMMARY:x", "DTSTART:20000101T000000Z", QStringLiteral("RRULE:") + rule}), {2026, 2026});
        ASSERT_FALSE(calendar.Failed());
        EXPECT_LE(Lines(calendar).size(), 365);
    }
    // Without COUNT the seconds are skipped a day at a time: every day.
    EXPECT_EQ(Lines(Read(Event({"SUMMARY:x", "DTSTART:20000101T000000", "RRULE:FREQ=SECONDLY"}), {2026, 2026})).size(),
              365);
    // With COUNT every second is counted, until the work allowed is done.
    const TKIcsCalendar counted =
        Read(Event({"SUMMARY:x", "DTSTART:20000101T000000", "RRULE:FREQ=SECONDLY;COUNT=1000000000"}), {2026, 2026});
    ASSERT_EQ(counted.Warnings.size(), 1);
    EXPECT_TRUE(counted.Warnings[0].contains("repeats too often")) << counted.Warnings[0].toStdString();
}

TEST(IcsReader, ATimeZoneThatChangesEverySecondIsLeftOut)
{
    // Both parts of the zone repeat every second and switch between the same two offsets.
    const QByteArray ics = Ics({"BEGIN:VTIMEZONE", "TZID:Loop", "BEGIN:STANDARD", "DTSTART:16010101T000000",
                                "TZOFFSETFROM:+0100", "TZOFFSETTO:+0200", "RRULE:FREQ=SECONDLY", "END:STANDARD",
                                "BEGIN:DAYLIGHT", "DTSTART:16010101T000000", "TZOFFSETFROM:+0200",
                                "TZOFFSETTO:+0100", "RRULE:FREQ=SECONDLY", "END:DAYLIGHT", "END:VTIMEZONE",
                                "BEGIN:VEVENT", "UID:1", "SUMMARY:Meet", "DTSTART;TZID=Loop:20260105T100000",
                                "END:VEVENT"});
    const TKIcsCalendar calendar = Read(ics);
    ASSERT_FALSE(calendar.Failed());
    // The unknown zone's time is read as a local one.
    EXPECT_EQ(Lines(calendar), QStringList{"2026-01-05\t10:00 Meet"});
    ASSERT_EQ(calendar.Warnings.size(), 1);
    EXPECT_TRUE(calendar.Warnings[0].contains("time zone 'Loop'"));
}

TEST(IcsReader, AFileTooLargeIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.ics");
    // The limit's size on top of the header, so the file is larger than the limit by the header's
    // length.
    QByteArray bytes = Ics({});
    bytes.append(QByteArray(kMaxIcsFileBytes, 'x'));
    ASSERT_TRUE(WriteBytes(path, bytes));
    const TKIcsCalendar calendar = ReadIcsFile(path, kYears, kTokyo);
    ASSERT_TRUE(calendar.Failed());
    EXPECT_EQ(calendar.Error, path + ": too large for a calendar (more than 16 MB)");
    // A file that does not exist fails with an error that also starts with its path.
    const TKIcsCalendar missing = ReadIcsFile(dir.filePath("none.ics"), kYears, kTokyo);
    EXPECT_TRUE(missing.Error.startsWith(dir.filePath("none.ics") + ": "));
}

TEST(IcsReader, ManyCalendarsInOneFileAreAllRead)
{
    const QByteArray one = Event({"SUMMARY:A", "DTSTART;VALUE=DATE:20260105"});
    const QByteArray two = Event({"SUMMARY:B", "DTSTART;VALUE=DATE:20260106"});
    // Event wraps each one in its own VCALENDAR, so these bytes are two calendars, one after the
    // other.
    EXPECT_EQ(Lines(Read(one + two)), (QStringList{"2026-01-05\tA", "2026-01-06\tB"}));
}

TEST(IcsReader, BytesWithoutATerminatorAreReadToTheirEndOnly)
{
    // Bytes borrowed from a larger buffer (as a fuzzer or a mapped file
    // hands them) end where their size says, not at the next NUL.
    const QByteArray one = Event({"SUMMARY:A", "DTSTART;VALUE=DATE:20260105"});
    const QByteArray both = one + Event({"SUMMARY:B", "DTSTART;VALUE=DATE:20260106"});
    // fromRawData does not copy, so the bytes of the second event follow in memory but lie outside
    // this array.
    const QByteArray borrowed = QByteArray::fromRawData(both.constData(), one.size());
    EXPECT_EQ(Lines(Read(borrowed)), QStringList{"2026-01-05\tA"});
    // Cut two bytes further, the final CR LF after END:VCALENDAR is gone, and the event is still
    // read.
    const QByteArray cut = QByteArray::fromRawData(both.constData(), one.size() - 2);
    EXPECT_EQ(Lines(Read(cut)), QStringList{"2026-01-05\tA"});
}

TEST(IcsReader, EachEventIsReadByItsOwnLinesWhateverTheirCaseOrFolding)
{
    // Names in any case, folded anywhere; an alarm's own start and text
    // are not the event's; lines nothing here reads are passed over.
    const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
                           "begin:vevent\r\nuid:1\r\nsummary:Lower\r\ndtstart;value=date:20260105\r\n"
                           "DESCRIPTION:a long text\\, folded\r\n  over lines\r\n"
                           "BEGIN:VALARM\r\nACTION:DISPLAY\r\nSUMMARY:Alarm\r\nDTSTART:20260301T000000Z\r\n"
                           "TRIGGER:-PT15M\r\nEND:VALARM\r\nend:vevent\r\n"
                           "BEG\r\n IN:VEVENT\r\nUID:2\r\nSUMM\r\n ARY:Fol\r\n ded\r\nDT\r\n\tSTART;VALUE=DATE:2026\r\n 0106\r\n"
                           "END:VEV\r\n ENT\r\nEND:VCALENDAR\r\n";
    const TKIcsCalendar calendar = Read(ics);
    ASSERT_FALSE(calendar.Failed()) << calendar.Error.toStdString();
    EXPECT_EQ(Lines(calendar), (QStringList{"2026-01-05\tLower", "2026-01-06\tFolded"}));
    EXPECT_TRUE(calendar.Warnings.isEmpty()) << calendar.Warnings.join('\n').toStdString();
}

TEST(IcsReader, EventsOutsideTheYearsAreLeftUnreadButTheirChangesStillCount)
{
    // The series has Mondays 5, 12 and 19 January in 2026. Its changed occurrence moves the 12th
    // to the 13th even though it comes first in the file. Span keeps only 1 January 2026, because
    // DTEND is exclusive. Back's second occurrence, 11 January 2010, is moved to 7 January 2026.
    const QByteArray ics = Ics({
        // A changed occurrence before the series it changes.
        "BEGIN:VEVENT", "UID:s", "RECURRENCE-ID;VALUE=DATE:20260112", "SUMMARY:Moved", "DTSTART;VALUE=DATE:20260113",
        "END:VEVENT",
        "BEGIN:VEVENT", "UID:s", "SUMMARY:Series", "DTSTART;VALUE=DATE:20200106", "RRULE:FREQ=WEEKLY;UNTIL=20260120",
        "END:VEVENT",
        // Long past, and a span from long before into the years.
        "BEGIN:VEVENT", "UID:old", "SUMMARY:Old", "DTSTART;VALUE=DATE:20100101", "END:VEVENT",
        "BEGIN:VEVENT", "UID:span", "SUMMARY:Span", "DTSTART;VALUE=DATE:20231230", "DTEND;VALUE=DATE:20260102",
        "END:VEVENT",
        // An occurrence moved from long ago into the years.
        "BEGIN:VEVENT", "UID:back", "SUMMARY:Back", "DTSTART;VALUE=DATE:20100104", "RRULE:FREQ=WEEKLY;COUNT=2",
        "END:VEVENT",
        "BEGIN:VEVENT", "UID:back", "RECURRENCE-ID;VALUE=DATE:20100111", "SUMMARY:Back", "DTSTART;VALUE=DATE:20260107",
        "END:VEVENT",
    });
    const TKIcsCalendar calendar = Read(ics, {2026, 2026});
    EXPECT_EQ(Lines(calendar), (QStringList{"2026-01-01\tSpan", "2026-01-05\tSeries", "2026-01-07\tBack",
                                            "2026-01-13\tMoved", "2026-01-19\tSeries"}));
    // The series comes first, as in the file.
    ASSERT_GE(calendar.Items.size(), 2u);
    EXPECT_EQ(calendar.Items[0].Text, u"Series");
}

TEST(IcsReader, FilesOfManyOrHugeEventsAreReadWithinBounds)
{
    // The calendar's closing line is removed so events can be added inside it; it is added back
    // after the loop.
    QByteArray many = Ics({}).replace("END:VCALENDAR\r\n", "");
    // The events are identical and have no UID, so Lines shows their day only once, and the
    // expected count is 1.
    for (int i = 0; i < 41000; ++i)
        many += "BEGIN:VEVENT\r\nSUMMARY:e\r\nDTSTART;VALUE=DATE:20260105\r\nEND:VEVENT\r\n";
    many += "END:VCALENDAR\r\n";
    QStringList rules;
    for (int i = 0; i < 20; ++i)
        rules << "RRULE:FREQ=YEARLY";
    QStringList exdates;
    // Each line is 28 bytes with CR LF, so 50000 of them make about 1.4 MB, over the 1 MB an event
    // may take.
    for (int i = 0; i < 50000; ++i)
        exdates << "EXDATE;VALUE=DATE:20260106";
    QStringList zones;
    // Each zone has a distinct TZID. The warning expected below says ten of them are left out.
    for (int i = 0; i < 210; ++i) {
        zones << "BEGIN:VTIMEZONE" << QStringLiteral("TZID:Z%1").arg(i) << "BEGIN:STANDARD" << "DTSTART:16010101T000000"
              << "TZOFFSETFROM:+0100" << "TZOFFSETTO:+0100" << "END:STANDARD" << "END:VTIMEZONE";
    }
    const struct {
        const char* name;
        QByteArray bytes;
        const char* warning;
        qsizetype days;  // of the event on 5 January (or all)
    } cases[] = {
        {"many events", many, "more than 40000 events within the years asked", 1},
        {"many rules", Event(QStringList{"SUMMARY:e", "DTSTART;VALUE=DATE:20260105"} + rules),
         "more than 16 repetition rules", 2},
        {"a huge event",
         Event(QStringList{"SUMMARY:huge", "DTSTART;VALUE=DATE:20260106", "RRULE:FREQ=DAILY"} + exdates) +
             Event({"SUMMARY:e", "DTSTART;VALUE=DATE:20260105"}),
         "an event larger than 1 MB is left out", 1},
        {"many zones", Ics(zones + QStringList{"BEGIN:VEVENT", "SUMMARY:e", "DTSTART;VALUE=DATE:20260105", "END:VEVENT"}),
         "10 time zones are left out", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TKIcsCalendar calendar = Read(c.bytes);
        ASSERT_FALSE(calendar.Failed()) << calendar.Error.toStdString();
        // Exactly one such warning, so a limit is reported once and not for each event it drops.
        EXPECT_TRUE(calendar.Warnings.filter(c.warning).size() == 1) << calendar.Warnings.join('\n').toStdString();
        EXPECT_EQ(Lines(calendar).size(), c.days) << Lines(calendar).join('\n').toStdString();
    }
}

}  // namespace
