// pelto-render import as a user runs it: producers' calendars imported and
// exported again give the days and texts they had; a document exported and
// imported into a new one gives its own; a refused import leaves the
// document byte for byte as it was. The days are expanded by an independent
// library (python3-icalendar, recurring-ical-events).
#include "cli/options.h"
#include "document/kdocument.h"
#include "persist/document_file.h"
#include "print_qt.h"
#include "render_fixture.h"
#include "rule_entries.h"
#include "test_files.h"

namespace {

// Fixture exports from five calendar producers, read from tests/ical/fixtures.
const QStringList kProducers{"thunderbird.ics", "google.ics", "apple.ics", "kde.ics", "outlook.ics"};

class Import : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Both the value and whether TZ was set at all are kept, so TearDown can leave an unset TZ
        // unset rather than empty.
        saved_ = qgetenv("TZ");
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        // Timed events show on the days of this zone, in the tool and in
        // the expansion alike.
        qputenv("TZ", "Asia/Tokyo");
        // Probes once for the two Python libraries. If python3 cannot start or the imports fail,
        // python_ becomes false and the tests that expand days skip.
        QProcess p;
        p.start("/usr/bin/python3", {"-c", "import icalendar, recurring_ical_events"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            python_ = false;
    }

    void TearDown() override
    {
        // Restores the saved TZ, or removes it if it was not set before SetUp.
        hadZone_ ? qputenv("TZ", saved_) : qunsetenv("TZ");
        RenderTest::TearDown();
    }

    // ics_days.py's lines for a file: the days of its events (or of its
    // entries only) in the years.
    QStringList Days(const QString& file, int first, int last, const QString& category = {})
    {
        // The script gets the file, the first and last year and the zone; a category, when given,
        // is passed as one more argument.
        QStringList args{PELTO_SOURCE_DIR "/tests/ical/ics_days.py", file, QString::number(first),
                         QString::number(last), "Asia/Tokyo"};
        if (!category.isEmpty())
            args << category;
        QProcess p;
        p.start("/usr/bin/python3", args);
        // Allows up to two minutes for the expansion; a failure shows the script's stderr.
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // One day per output line, with empty lines dropped.
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The entries' days of the document's export for each year.
    QStringList ExportedEntryDays(const QString& doc, int first, int last)
    {
        QStringList lines;
        for (int year = first; year <= last; ++year) {
            // Exports one year at a time and expands each file for that year, keeping only events
            // in the entry category.
            const RunResult r = Render({"ics", "--year", QString::number(year), "--doc", doc});
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QString file = Work(QStringLiteral("export%1.ics").arg(year));
            EXPECT_TRUE(WriteBytes(file, r.out));
            lines += Days(file, year, year, "entry");
        }
        // Sorted so that the order of years and events within the files does not matter to the
        // comparison.
        lines.sort();
        return lines;
    }

    QString EmptyDocument(const QString& name)
    {
        const QString path = Work(name);
        // A default-constructed TKDocument saved to the work directory gives a document with
        // nothing imported yet.
        EXPECT_TRUE(DocumentFile().Save(path, TKDocument{}).Done());
        return path;
    }

    // Stays true unless the probe in SetUp fails.
    bool python_ = true;
    QByteArray saved_;
    bool hadZone_ = false;
};

TEST_F(Import, ProducersCalendarsImportedAndExportedKeepTheirDaysAndTexts)
{
    if (!python_)
        GTEST_SKIP() << "python3-icalendar and python3-recurring-ical-events are not installed";
    // Counts, over all five producers, the imported entries whose rule year is 0, that is, entries
    // left repeating rather than pinned to a year.
    int repeating = 0;
    for (const QString& name : kProducers) {
        SCOPED_TRACE(name.toStdString());
        const QString doc = EmptyDocument(name + ".plq");
        const QString file = PELTO_SOURCE_DIR "/tests/ical/fixtures/" + name;
        // Imports only what falls in 2026 and 2027, the same span the expansion is asked for.
        const RunResult r = Render({"import", file, "--doc", doc, "--years", "2026-2027"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // The report on stdout starts with the file's path and a colon.
        EXPECT_TRUE(r.out.startsWith(file.toUtf8() + ": ")) << r.out.toStdString();
        const QStringList expected = Days(file, 2026, 2027);
        // Guards against a fixture with almost no days, which would make the comparison prove
        // little.
        ASSERT_GT(expected.size(), 10);
        // Every event in the producer's file must come back as an entry on the same days once the
        // document is exported.
        EXPECT_EQ(ExportedEntryDays(doc, 2026, 2027), expected);
        // Rules an entry can say are entries with that rule, not dates.
        TKDocument imported;
        ASSERT_TRUE(DocumentFile().Load(doc, imported).Done());
        for (const TKHDay& e : imported.PrivateDays)
            repeating += e.Rule.Year == 0 ? 1 : 0;
    }
    // The five files together must yield at least six repeating entries.
    EXPECT_GE(repeating, 6);
}

TEST_F(Import, ADocumentsExportImportedIntoANewDocumentGivesItsDaysAndTexts)
{
    if (!python_)
        GTEST_SKIP() << "python3-icalendar and python3-recurring-ical-events are not installed";
    const QString original = Work("original.plq");
    // Starts from a document that holds every kind of rule.
    ASSERT_TRUE(DocumentFile().Save(original, rules::EveryRule()).Done());
    for (const int year : {2016, 2026}) {
        SCOPED_TRACE(year);
        const RunResult exported = Render({"ics", "--year", QString::number(year), "--doc", original});
        ASSERT_EQ(exported.exitCode, 0);
        // The same file name is overwritten for each year.
        const QString file = Work("original.ics");
        ASSERT_TRUE(WriteBytes(file, exported.out));
        const QString copy = EmptyDocument(QStringLiteral("copy%1.plq").arg(year));
        const RunResult r = Render({"import", file, "--doc", copy, "--years", QString::number(year)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The entries of the first export are the expected days, and the copy must export the same
        // ones.
        const QStringList days = Days(file, year, year, "entry");
        ASSERT_GT(days.size(), 100);
        EXPECT_EQ(ExportedEntryDays(copy, year, year), days);
    }
}

TEST_F(Import, ARefusedImportLeavesTheDocumentByteForByte)
{
    TKDocument full = rules::EveryRule();
    // Fills the document until exactly three of its kTSlots slots are free.
    while (full.PrivateDays.Count() < TKHDayList::kSlots - 3)
        full.PrivateDays.Add(rules::Entry(u"filler", 2020, 1, 1, 0, 0));
    const QString doc = Work("full.plq");
    ASSERT_TRUE(DocumentFile().Save(doc, full).Done());
    const QByteArray before = ReadBytes(doc);
    const QString ics = Work("many.ics");
    // A daily event with COUNT=10 needs ten entries, more than the three free slots.
    ASSERT_TRUE(WriteBytes(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                                "DTSTAMP:20260101T000000Z\r\nSUMMARY:x\r\nDTSTART;VALUE=DATE:20260101\r\n"
                                "RRULE:FREQ=DAILY;COUNT=10\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    const RunResult r = Render({"import", ics, "--doc", doc, "--years", "2026"});
    EXPECT_EQ(r.exitCode, 1);
    // The message names both the need and the free count with the total of 500, and says nothing
    // was imported.
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("pelto-render: %1: the import needs 10 entries and the document has 3 free (of 500); "
                             "nothing was imported\n")
                  .arg(ics));
    // The saved document must be unchanged byte for byte after the refusal.
    EXPECT_EQ(ReadBytes(doc), before);

    // Two unreadable inputs: text that is no calendar, and a calendar line holding a byte that is
    // not valid UTF-8.
    for (const QByteArray& bad : {QByteArray("not a calendar\n"), QByteArray("BEGIN:VCALENDAR\r\nSUMMARY:\xff\r\n")}) {
        ASSERT_TRUE(WriteBytes(ics, bad));
        const RunResult refused = Render({"import", ics, "--doc", doc});
        EXPECT_EQ(refused.exitCode, 1);
        // Each refusal names the calendar file.
        EXPECT_TRUE(refused.err.startsWith("pelto-render: " + ics.toUtf8() + ": ")) << refused.err.toStdString();
        EXPECT_EQ(ReadBytes(doc), before);
    }
}

TEST_F(Import, UsageMistakesAreToldBeforeAnythingIsRead)
{
    const QString doc = EmptyDocument("d.plq");
    const struct {
        QStringList args;
        const char* reason;
    } cases[] = {
        {{"import", "--doc", doc}, "'import' needs the iCalendar file to read"},
        {{"import", "a.ics"}, "'import' needs the document to add to: --doc DOC"},
        {{"import", "a.ics", "--doc", doc, "--years", "2026-2036"}, "'--years' reads at most 10 years at once, not 11"},
        {{"import", "a.ics", "--doc", doc, "--years", "2027-2026"}, "'--years' runs from the first year to the last, A-B"},
        {{"import", "a.ics", "--doc", doc, "--year", "2026"}, "'--year' does not apply to 'import'"},
    };
    // Every usage mistake exits with 2 and states its reason before any file is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const RunResult r = Render(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    }
    // A missing document is a runtime failure, exit 1, and the import does not create the
    // document.
    const RunResult missing = Render({"import", "a.ics", "--doc", Work("none.plq")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFile::exists(Work("none.plq")));
}

// Calendar files shown beside the document: drawn in the pictures of both
// commands that draw, listed by the ics command, never written into the
// document; a file that cannot be read is named once and the rest drawn.
TEST_F(Import, SubscribedCalendarsAreDrawnAndListedBesideTheDocument)
{
    const QString doc = Work("d.plq");
    ASSERT_TRUE(DocumentFile().Save(doc, TKDocument::Defaults()).Done());
    const QByteArray before = ReadBytes(doc);
    const QString one = Work("one.ics");
    const QString two = Work("two.ics");
    // Builds a calendar with one weekly all-day event that has no end, so it recurs on every week
    // of the year asked.
    const auto calendar = [](const char* text, const char* day) {
        return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                          "SUMMARY:") + text + "\r\nDTSTART;VALUE=DATE:" + day + "\r\nRRULE:FREQ=WEEKLY\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n";
    };
    ASSERT_TRUE(WriteBytes(one, calendar("ヨガ", "20260105")));
    // 2026-01-07 is a Wednesday, giving 52 weekly days in 2026, like the Mondays from 2026-01-05.
    ASSERT_TRUE(WriteBytes(two, calendar("Swim", "20260107")));
    const QString missing = Work("missing.ics");

    // A missing subscription is reported on stderr but does not fail the export.
    const RunResult listed = Render({"ics", "--year", "2026", "--doc", doc, "--ics", one, "--ics", two, "--ics", missing});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(listed.err), "pelto-render: " + missing + ": No such file or directory\n");
    const QString text = QString::fromUtf8(listed.out);
    EXPECT_EQ(text.count("SUMMARY:ヨガ"), 52);  // the Mondays of 2026
    EXPECT_EQ(text.count("SUMMARY:Swim"), 52);
    // Both calendars' 104 events are tagged subscribed.
    EXPECT_EQ(text.count("CATEGORIES:subscribed"), 104);

    QByteArray pictures[3];
    const QStringList extra[3] = {{}, {"--ics", one}, {"--ics", one, "--ics", two}};
    for (int i = 0; i < 3; ++i) {
        const RunResult r = Render(QStringList{"picture", "--doc", doc, "--date", "2026-01-15", "--type", "month",
                                               "--format", "png", "-o", "-"} + extra[i]);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        pictures[i] = r.out;
    }
    // Each added calendar changes the picture: none, then one, then two.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    // A broken file spoils nothing else: the picture is the one without it.
    ASSERT_TRUE(WriteBytes(missing, "not a calendar"));
    const RunResult broken = Render({"picture", "--doc", doc, "--date", "2026-01-15", "--type", "month", "--format",
                                     "png", "-o", "-", "--ics", one, "--ics", missing});
    EXPECT_EQ(broken.exitCode, 0);
    // The broken file is skipped, so the output matches the picture with only the first calendar.
    EXPECT_EQ(broken.out, pictures[1]);
    EXPECT_EQ(QString::fromUtf8(broken.err).count(missing), 1) << broken.err.toStdString();

    // Every month of the series has Mondays.
    const RunResult series = Render({"series", "--doc", doc, "--date", "2026-01-15", "--type", "month", "--format",
                                     "png", "--dir", Work("out"), "--ics", one});
    EXPECT_EQ(series.exitCode, 0) << series.err.toStdString();
    const RunResult plain = Render({"series", "--doc", doc, "--date", "2026-01-15", "--type", "month", "--format",
                                    "png", "--dir", Work("plain")});
    ASSERT_EQ(plain.exitCode, 0);
    const QStringList written = QDir(Work("out")).entryList(QDir::Files);
    // A series of month pictures writes twelve files, and each must differ from its counterpart
    // drawn without the calendar.
    ASSERT_EQ(written.size(), 12);
    for (const QString& name : written)
        EXPECT_NE(ReadBytes(Work("out/") + name), ReadBytes(Work("plain/") + name)) << name.toStdString();
    EXPECT_EQ(ReadBytes(doc), before);

    // A document that names the file itself draws and lists it the same,
    // and a named file that is gone is said once, the rest drawn.
    const QString subscribing = Work("s.plq");
    TKDocument named = TKDocument::Defaults();
    // A subscription stored in the document pairs the file path with a color.
    named.Subscriptions = {{one.toStdU16String(), SubscriptionColor(0)}};
    ASSERT_TRUE(DocumentFile().Save(subscribing, named).Done());
    const RunResult own = Render({"picture", "--doc", subscribing, "--date", "2026-01-15", "--type", "month",
                                  "--format", "png", "-o", "-"});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    // Drawing through the document's own subscription gives the same bytes as passing the file
    // with --ics.
    EXPECT_EQ(own.out, pictures[1]);
    EXPECT_EQ(QString::fromUtf8(Render({"ics", "--year", "2026", "--doc", subscribing}).out).count("SUMMARY:ヨガ"), 52);
    named.Subscriptions.push_back({missing.toStdU16String() + u"-gone", SubscriptionColor(1)});
    ASSERT_TRUE(DocumentFile().Save(subscribing, named).Done());
    const RunResult gone = Render({"picture", "--doc", subscribing, "--date", "2026-01-15", "--type", "month",
                                   "--format", "png", "-o", "-"});
    EXPECT_EQ(gone.exitCode, 0);
    EXPECT_EQ(gone.out, pictures[1]);
    EXPECT_EQ(QString::fromUtf8(gone.err), "pelto-render: " + missing + "-gone: No such file or directory\n");

    QStringList many{"ics", "--year", "2026"};
    // One more --ics than kMaxSubscriptions must be a usage error whose message says 16.
    for (int i = 0; i < kMaxSubscriptions + 1; ++i)
        many << "--ics" << one;
    const RunResult tooMany = Render(many);
    EXPECT_EQ(tooMany.exitCode, 2);
    EXPECT_TRUE(tooMany.err.contains("'--ics' given more than 16 times")) << tooMany.err.toStdString();
    // The days command does not accept --ics and fails as a usage error.
    EXPECT_EQ(Render({"days", "--year", "2026", "--ics", one}).exitCode, 2);
}

}  // namespace
