// Importing a calendar into a document's entries: a rule one entry can say
// becomes that entry, the rest dated entries; all of it fits or nothing is
// added; a second import adds nothing.
#include "calc/khol.h"
#include "document/kdocument.h"
#include "document/day_texts.h"
#include "ical/ics_import.h"
#include "ical/ics_subscribe.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const TKIcsYears kYears{2026, 2027};
const TKIcsZone kTokyo{"Asia/Tokyo"};

// Builds a whole calendar in CR LF lines: each event string is split on '|' into its own property
// lines and wrapped in a VEVENT. UIDs count from 1 in each call, so two calls with the same events
// give the same bytes; ASecondImportAddsNothing depends on that.
QByteArray Ics(const QStringList& events, const char* producer = "-//Test//Test//EN")
{
    QStringList lines{"BEGIN:VCALENDAR", "VERSION:2.0", QStringLiteral("PRODID:%1").arg(producer)};
    int uid = 0;
    for (const QString& e : events) {
        // The DTSTAMP is fixed so the bytes stay the same from run to run.
        lines << "BEGIN:VEVENT" << QStringLiteral("UID:%1").arg(++uid) << "DTSTAMP:20260101T000000Z";
        lines << e.split('|');
        lines << "END:VEVENT";
    }
    // The empty last item makes the join end with CR LF after END:VCALENDAR.
    lines << "END:VCALENDAR" << "";
    return lines.join("\r\n").toUtf8();
}

// A read error is reported but not fatal, so the plan is still made from whatever was read. The
// default document is empty, so no entry counts as already present.
TKIcsImportPlan Plan(const QByteArray& ics, const TKDocument& document = {})
{
    const TKIcsCalendar calendar = ReadIcsBytes(ics, "cal.ics", kYears, kTokyo);
    EXPECT_FALSE(calendar.Failed()) << calendar.Error.toStdString();
    return PlanIcsImport(calendar, document, kYears);
}

// The five rule fields the tests compare. The defaulted == lets EXPECT_EQ compare whole vectors,
// and PrintTo shows them readably when a check fails.
struct Rule {
    int Year, Month, Day, Week, DayWeek;
    bool operator==(const Rule&) const = default;
};

// Keeps the plan's order, so the expected vectors must list rules in the order the plan makes
// them.
std::vector<Rule> Rules(const TKIcsImportPlan& plan)
{
    std::vector<Rule> rules;
    for (const TKHDay& e : plan.Entries)
        rules.push_back({e.Rule.Year, e.Rule.Month, e.Rule.Day, e.Rule.Week, e.Rule.DayWeek});
    return rules;
}

// Defined in the same namespace as Rule, so googletest finds it by argument-dependent lookup.
void PrintTo(const Rule& r, std::ostream* os)
{
    *os << r.Year << '/' << r.Month << '/' << r.Day << " w" << r.Week << " d" << r.DayWeek;
}

// In the expected rules a zero field is one the entry leaves open. Weekdays are numbered Monday 1
// to Sunday 7, as the cases show: 2SU gives Week 2 with DayWeek 7, and MO,WE gives 1 and 3. A
// monthly rule without BYMONTHDAY takes its day from DTSTART (31), and each BYDAY value becomes
// its own entry.
TEST(IcsImport, RulesAnEntryCanSayBecomeOneEntry)
{
    struct Case {
        const char* event;
        std::vector<Rule> rules;
    };
    const Case cases[] = {
        {"DTSTART;VALUE=DATE:19900412|RRULE:FREQ=YEARLY", {{0, 4, 12, 0, 0}}},
        {"DTSTART;VALUE=DATE:20200510|RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU", {{0, 5, 0, 2, 7}}},
        {"DTSTART;VALUE=DATE:20250127|RRULE:FREQ=MONTHLY;BYMONTHDAY=27", {{0, 0, 27, 0, 0}}},
        {"DTSTART;VALUE=DATE:20250131|RRULE:FREQ=MONTHLY", {{0, 0, 31, 0, 0}}},
        {"DTSTART;VALUE=DATE:20251204|RRULE:FREQ=MONTHLY;BYDAY=1TH,3TH", {{0, 0, 0, 1, 4}, {0, 0, 0, 3, 4}}},
        {"DTSTART;VALUE=DATE:20251229|RRULE:FREQ=WEEKLY", {{0, 0, 0, 0, 1}}},
        {"DTSTART;VALUE=DATE:20251229|RRULE:FREQ=WEEKLY;BYDAY=MO,WE", {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 3}}},
        // 20:00 on Mondays in Phoenix (no summer time) is 12:00 on Tuesdays in Tokyo.
        {"DTSTART;TZID=America/Phoenix:20251229T200000|RRULE:FREQ=WEEKLY;BYDAY=MO", {{0, 0, 0, 0, 2}}},
        {"DTSTART;VALUE=DATE:20260105", {{2026, 1, 5, 0, 0}}},
    };
    // Each case is a separate one-event file, so each plan holds only that case's entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const TKIcsImportPlan plan = Plan(Ics({QStringLiteral("SUMMARY:x|") + c.event}));
        EXPECT_EQ(Rules(plan), c.rules);
        // Every imported entry, rule or dated, is a user entry on row 0 in the fixed import
        // colours.
        for (const TKHDay& e : plan.Entries) {
            EXPECT_EQ(e.Kind, TKDayKind::dkUserEntry);
            EXPECT_EQ(e.Rule.Row, 0);
            EXPECT_EQ(e.Color, kImportedEntryColor);
            EXPECT_EQ(e.BackColor, kImportedEntryBackColor);
        }
    }
}

// Each event uses something a single entry's rule cannot say. The plan should then hold no
// repeating entry, only one dated entry per day the reader expanded.
TEST(IcsImport, EverythingElseBecomesDatedEntriesOfTheYearsAsked)
{
    const char* const events[] = {
        "DTSTART;VALUE=DATE:20260101|RRULE:FREQ=WEEKLY;INTERVAL=2",     // INTERVAL
        "DTSTART;VALUE=DATE:20260101|RRULE:FREQ=MONTHLY;COUNT=5",        // COUNT
        "DTSTART;VALUE=DATE:20260101|RRULE:FREQ=MONTHLY;UNTIL=20260601",  // UNTIL
        "DTSTART;VALUE=DATE:20260130|RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
        "DTSTART;VALUE=DATE:20260105|RRULE:FREQ=WEEKLY|EXDATE;VALUE=DATE:20260112",
        "DTSTART;VALUE=DATE:20260105|RRULE:FREQ=YEARLY|RDATE;VALUE=DATE:20260301",
        "DTSTART;VALUE=DATE:20260105|DTEND;VALUE=DATE:20260108|RRULE:FREQ=YEARLY",  // three days each
        "DTSTART;VALUE=DATE:20260706|RRULE:FREQ=WEEKLY",  // begins within the years: not before
        "DTSTART;VALUE=DATE:20260131|RRULE:FREQ=MONTHLY;BYDAY=-1SA",  // the last Saturday
    };
    for (const char* event : events) {
        SCOPED_TRACE(event);
        // A single year, so the dated entries are those of 2026 alone.
        const TKIcsYears year{2026, 2026};
        const TKIcsCalendar calendar = ReadIcsBytes(Ics({QStringLiteral("SUMMARY:x|") + event}), "c", year, kTokyo);
        // A named document: clang 14 crashes on a braced temporary here.
        const TKDocument document;
        const TKIcsImportPlan plan = PlanIcsImport(calendar, document, year);
        ASSERT_EQ(calendar.Items.size(), 1u);
        EXPECT_EQ(plan.Repeating, 0);
        // Asserted rather than expected, so the indexed loop below stays within Days.
        ASSERT_EQ(plan.Entries.size(), calendar.Items[0].Days.size());
        for (size_t i = 0; i < plan.Entries.size(); ++i) {
            const TKHDay& e = plan.Entries[i];
            // Entries match the reader's days index by index, so the plan keeps the reader's
            // order.
            EXPECT_EQ(QDate(e.Rule.Year, e.Rule.Month, e.Rule.Day), calendar.Items[0].Days[i]);
            EXPECT_EQ(e.Rule.Week, 0);
            EXPECT_EQ(e.Rule.DayWeek, 0);
        }
    }
}

TEST(IcsImport, ARepetitionThatEndsOrSkipsIsARuleOfEachYearItFillsWhole)
{
    // Mondays from 5 January 2026 to the end of 2027, less 12 January 2026:
    // 51 dated entries in 2026, one rule of 2027.
    const TKIcsImportPlan plan =
        Plan(Ics({"SUMMARY:x|DTSTART;VALUE=DATE:20260105|RRULE:FREQ=WEEKLY;UNTIL=20271231|EXDATE;VALUE=DATE:20260112"}));
    // The year 2027 is filled whole: UNTIL is 31 December 2027, after its last Monday on the 27th,
    // and nothing is excluded there. So 2027 becomes a single rule with Year 2027 and DayWeek 1.
    // In 2026 the 52 Mondays from 5 January to 28 December, less 12 January, give the 51 dated
    // entries.
    ASSERT_EQ(plan.Entries.size(), 52u);
    EXPECT_EQ(plan.Repeating, 1);
    EXPECT_EQ(Rules(plan).back(), (Rule{2027, 0, 0, 0, 1}));
    EXPECT_EQ(Rules(plan).front(), (Rule{2026, 1, 5, 0, 0}));
}

TEST(IcsImport, TheImportFitsOrNothingIsAdded)
{
    TKDocument document;
    // Leaves exactly five free slots. The message below shows kSlots as 500.
    for (int i = 0; i < TKHDayList::kSlots - 5; ++i) {
        TKHDay e;
        e.Kind = TKDayKind::dkUserEntry;
        e.Text = kvar(u"old");
        e.Rule.Year = 2020;
        e.Rule.Month = 1;
        e.Rule.Day = 1;
        document.PrivateDays.Add(e);
    }
    // A copy, so the check after the refused import can show the document is unchanged.
    const TKDocument before = document;
    // Ten Mondays of 2026: ten dated entries, five free slots.
    const TKIcsImportPlan plan =
        Plan(Ics({"SUMMARY:x|DTSTART;VALUE=DATE:20260105|RRULE:FREQ=WEEKLY;COUNT=10"}), document);
    // Ten entries are needed and only five slots are free, so nothing is added.
    const TKIcsImportResult refused = ApplyIcsImport(document, plan, "cal.ics");
    EXPECT_FALSE(refused.Done);
    EXPECT_EQ(refused.Needed, 10);
    EXPECT_EQ(refused.Free, 5);
    EXPECT_EQ(refused.Message,
              "cal.ics: the import needs 10 entries and the document has 5 free (of 500); nothing was imported");
    EXPECT_EQ(document, before);

    // Planned against the unchanged document. Five entries fill it exactly, so Count reaches
    // kSlots.
    const TKIcsImportPlan five =
        Plan(Ics({"SUMMARY:x|DTSTART;VALUE=DATE:20260105|RRULE:FREQ=WEEKLY;COUNT=5"}), document);
    const TKIcsImportResult done = ApplyIcsImport(document, five, "cal.ics");
    EXPECT_TRUE(done.Done);
    EXPECT_EQ(document.PrivateDays.Count(), TKHDayList::kSlots);
    EXPECT_EQ(done.Message, "cal.ics: 5 entries imported (0 repeating, 5 dated)");
}

TEST(IcsImport, ASecondImportAddsNothing)
{
    // Rent is a monthly rule from 2025, and Trip spans 3 to 5 August (DTEND is exclusive).
    const QByteArray ics = Ics({"SUMMARY:Rent|DTSTART;VALUE=DATE:20250127|RRULE:FREQ=MONTHLY",
                                "SUMMARY:Trip|DTSTART;VALUE=DATE:20260803|DTEND;VALUE=DATE:20260806",
                                "SUMMARY:Trip|DTSTART;VALUE=DATE:20260803"});  // the same text twice on a day
    TKDocument document;
    ASSERT_TRUE(ApplyIcsImport(document, Plan(ics, document), "c").Done);
    EXPECT_EQ(document.PrivateDays.Count(), 5);
    // The second plan is made against the document the first import filled. It finds every entry
    // already there, so it adds nothing and counts all five as Already.
    const TKIcsImportPlan again = Plan(ics, document);
    EXPECT_TRUE(again.Entries.empty());
    EXPECT_EQ(again.Already, 5);
}

TEST(IcsImport, APeltoCalendarsComputedDaysAreLeftToTheDocument)
{
    const QStringList events{"SUMMARY:元日|CATEGORIES:holiday|DTSTART;VALUE=DATE:20260101",
                             "SUMMARY:立春|CATEGORIES:solar-term|DTSTART;VALUE=DATE:20260204",
                             "SUMMARY:会議|CATEGORIES:entry|DTSTART;VALUE=DATE:20260105"};
    // This producer id marks the program's own files. Its holiday and solar-term events are
    // counted as Computed and skipped, and only the one marked entry is planned.
    const TKIcsImportPlan pelto = Plan(Ics(events, "-//Dunmerle//Pelto 0.3.0//JA"));
    EXPECT_EQ(pelto.Entries.size(), 1u);
    EXPECT_EQ(pelto.Computed, 2);
    // From anyone else a holiday is the user's own event.
    EXPECT_EQ(Plan(Ics(events)).Entries.size(), 3u);
}

TEST(IcsSubscription, AFilesEventsAreTheDaysOwnInTheFilesColourAndFollowTheEntriesSwitch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cal.ics");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Ics({"SUMMARY:Yoga|DTSTART;VALUE=DATE:20260105|RRULE:FREQ=WEEKLY", "SUMMARY:Trip|DTSTART;VALUE=DATE:20260105"}));
    file.close();
    // The two files below need different colours, so the colour check in texts shows which file a
    // day came from.
    EXPECT_NE(SubscriptionColor(0), SubscriptionColor(1));
    TKDocument document = TKDocument::Defaults();
    // Cleared so the last check shows that subscribed days never enter the document's own entries.
    document.PrivateDays.Clear();
    // A file that is not there is named, and the others are still read.
    const std::vector<TKSubscription> files{{dir.filePath("none.ics").toStdU16String(), SubscriptionColor(0)},
                                            {path.toStdU16String(), SubscriptionColor(1)}};
    // The missing file is listed first; its one problem must not stop the second file from being
    // read.
    TKSubscribedRead read = ReadSubscriptions(files, {2026, 2026}, kTokyo);
    ASSERT_EQ(read.Problems.size(), 1);
    EXPECT_TRUE(read.Problems[0].startsWith(dir.filePath("none.ics") + ": "));
    document.SubscribedDays = std::move(read.Days);

    TKHol days;
    // Checks that each match on the day comes from the subscription in the second file's colour,
    // and returns the texts in order.
    const auto texts = [&](int month, int day) {
        std::vector<std::u16string> found;
        for (const TKDayMatch& m : DayTexts(days, document, CivilDay{2026, month, day})) {
            EXPECT_EQ(m.Day->Kind, TKDayKind::dkSubscribedEvent);
            EXPECT_EQ(m.Source, TKMatchKind::mkSubscribed);
            EXPECT_EQ(m.Day->Color, SubscriptionColor(1));
            found.push_back(m.Day->Text.AsText());
        }
        return found;
    };
    // 5 January 2026 is a Monday, so the weekly Yoga and the one-day Trip fall together, in file
    // order.
    EXPECT_EQ(texts(1, 5), (std::vector<std::u16string>{u"Yoga", u"Trip"}));
    // 28 December 2026 is the year's last Monday.
    EXPECT_EQ(texts(12, 28), (std::vector<std::u16string>{u"Yoga"}));
    // 6 January is a Tuesday, and neither event falls on it.
    EXPECT_TRUE(texts(1, 6).empty());
    // Outside the years read: nothing.
    EXPECT_TRUE(DayTexts(days, document, CivilDay{2027, 1, 4}).empty());
    // The switch for private days hides subscribed days as well.
    document.DispPrivateDay = 0;
    EXPECT_TRUE(texts(1, 5).empty());
    // Never in the document's entries.
    EXPECT_EQ(document.PrivateDays.Count(), 0);
}

TEST(IcsSubscription, AFileThatIsNoFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.ics");
    // The pipe has no writer, so a read that waited for data would wait here.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A pipe nobody writes to reads as empty at once; a folder or a device
    // is no calendar.
    for (const QString& path : {fifo, dir.path(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        // Each path is tried on its own. Each must give exactly one problem, naming that path, and
        // no days.
        const TKSubscribedRead read = ReadSubscriptions({{path.toStdU16String(), 0}}, {2026, 2026}, kTokyo);
        ASSERT_EQ(read.Problems.size(), 1);
        EXPECT_TRUE(read.Problems[0].startsWith(path + ": "));
        EXPECT_TRUE(read.Days.Empty());
    }
}

}  // namespace
