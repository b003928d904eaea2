// The iCalendar output held against the day-by-day truth: each event's
// days, expanded from its RRULE and EXDATE by an independent library
// (python3-icalendar with dateutil), are exactly the days the pictures show
// the text on. And a document of a few huge repeating entries gives an
// output of about its own size, in bounded memory.
#include "calc/calendar.h"
#include "calc/khol.h"
#include "document/day_texts.h"
#include "document/kdocument.h"
#include "persist/document_file.h"
#include "precise/precise_calendar.h"
#include "print_qt.h"
#include "render_fixture.h"
#include "rule_entries.h"

#include <set>
#include <sys/resource.h>

namespace {

// The word each kind is listed by (CATEGORIES).
QString Word(int32_t kind)
{
    if (kind >= 1 && kind <= 16)
        return "holiday";
    switch (kind) {
    case 17: return "substitute";
    case 18: return "citizens";
    case 19: return "museum";
    case 20: return "entry";
    case 24: return "solar-term";
    case 25: return "seasonal";
    default: return "other";
    }
}

// One line per text and day, as the pictures show them: the day cells'
// texts, then the texts of each week row of the day's column.
QStringList OneEventPerDay(const TKDocument& document, int year)
{
    const TKHol hol = CalendarOf(document.CalendarMode).MakeYear(year);
    std::set<int32_t> rows;
    for (const TKHDay& e : document.PrivateDays) {
        if (e.Rule.Row >= 1)
            rows.insert(e.Rule.Row);
    }
    QStringList lines;
    auto take = [&](const QDate& date, const TKDayMatches& matches) {
        for (const TKDayMatch& m : matches)
            lines << date.toString(Qt::ISODate) + '\t' + Word(DayKindNumber(m.Day->Kind)) + '\t' +
                         QString::fromStdU16String(m.Day->Text.Text());
    };
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
        const CivilDay day{year, date.month(), date.day()};
        take(date, DayTexts(hol, document, day));
        for (const int32_t row : rows)
            take(date, MatchRowDays(document.PrivateDays, day, row));
    }
    lines.sort();
    return lines;
}

class IcsRules : public RenderTest {
protected:
    // The tool's calendar of the document, and the lines its events expand to.
    QStringList Expanded(const TKDocument& document, int year, QByteArray* ics = nullptr)
    {
        const QString doc = Work("doc.plq");
        EXPECT_TRUE(DocumentFile().Save(doc, document).Done());
        const RunResult r = Render({"ics", "--year", QString::number(year), "--doc", doc, "--week-rows"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile out(Work("out.ics"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(r.out);
        out.close();
        if (ics)
            *ics = r.out;
        QProcess p;
        p.start(python_, {QStringLiteral(PELTO_SOURCE_DIR "/tests/cli/ics_expand.py"), Work("out.ics")});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    void SetUp() override
    {
        RenderTest::SetUp();
        python_ = DebianPython();
        if (python_.isEmpty())
            GTEST_SKIP() << "python3 with icalendar and dateutil (Debian python3-icalendar) is not installed";
    }

    QString python_;
};

TEST_F(IcsRules, EveryRuleExpandsToTheDaysThePicturesShow)
{
    const TKDocument document = rules::EveryRule();
    for (const int year : {2015, 2016, 2100}) {
        SCOPED_TRACE(year);
        QByteArray ics;
        const QStringList expanded = Expanded(document, year, &ics);
        const QStringList truth = OneEventPerDay(document, year);
        ASSERT_GT(truth.size(), 400);
        EXPECT_EQ(expanded, truth);
        // Every entry that repeats is written once: fewer events than days.
        EXPECT_LT(ics.count("BEGIN:VEVENT"), 150);
        EXPECT_GE(ics.count("RRULE:"), 15);
    }
}

TEST_F(IcsRules, DaysACellCannotListBecomeExceptions)
{
    const TKDocument document = rules::FullMondays();
    QByteArray ics;
    EXPECT_EQ(Expanded(document, 2016, &ics), OneEventPerDay(document, 2016));
    // 11 January 2016 is a Monday holiday: the cell lists the holiday and
    // 499 entries, so the last entry is not shown that day.
    EXPECT_TRUE(ics.contains("EXDATE;VALUE=DATE:20160111")) << ics.right(2000).toStdString();
    EXPECT_EQ(ics.count("RRULE:FREQ=WEEKLY;UNTIL=20161231;BYDAY=MO\r\n"), TKHDayList::kSlots);
}

// Seven weekly entries of 570,000 characters each: 16 MB of document that
// asked for 685 MB of output and 2 GB of memory when every day repeated
// the text. The limits are an order of magnitude above what it takes.
TEST_F(RenderTest, HugeRepeatingEntriesGiveAnOutputOfTheirOwnSize)
{
    constexpr int kEntries = 7;
    constexpr int kCharacters = 570000;
    const QString unit = QStringLiteral("予定のテキスト, schedule text; ");
    QString text;
    while (text.size() < kCharacters)
        text += unit;
    text.truncate(kCharacters);
    QByteArray hex;
    hex.reserve(kCharacters * 4);
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() & 0xFF, 16).rightJustified(2, '0') +
               QByteArray::number(c.unicode() >> 8, 16).rightJustified(2, '0');
    // A document without a byte-order mark is read as UTF-8: one byte a
    // hex digit, so the whole stays under the 16 MiB a document may have.
    QByteArray doc = "Pelto=0.3\r\n";
    for (int i = 1; i <= kEntries; ++i)
        doc += "SM" + QByteArray::number(i) + "=\\120\\2000000000" + QByteArray::number(i) +
               "0000\\30\\416777215\\5" + hex + "\r\n";
    ASSERT_GT(doc.size(), 15'000'000);
    QFile file(Work("huge.plq"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(doc);
    file.close();

    const RunResult r = Render({"ics", "--year", "2016", "--doc", Work("huge.plq")});
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count("RRULE:FREQ=WEEKLY;UNTIL=20161231;BYDAY="), kEntries);
    EXPECT_LT(r.out.size(), doc.size());
    constexpr long kMaxResidentKb = 500 * 1024;
    EXPECT_LT(usage.ru_maxrss, kMaxResidentKb);
    RecordProperty("max_rss_kb", static_cast<int>(usage.ru_maxrss));
    RecordProperty("output_bytes", static_cast<int>(r.out.size()));
}

}  // namespace
