// What the program writes, held against reviewed files: the day and moon
// lists, the iCalendar output, a first start's document and the default
// pictures. Every change of output shows as a diff of tests/golden/data.
//
// Regenerate after an intended change with `make golden` (the tests then
// write the files instead of comparing them) and review the diff.
#include "persist/document_file.h"
#include "document/kdocument.h"
#include "rule_entries.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(PELTO_SOURCE_DIR "/tests/golden/data/");

bool Updating()
{
    return qEnvironmentVariableIsSet("PELTO_UPDATE_GOLDEN");
}

class GoldenTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }

    // The tool in a private home, as in the end-to-end tests.
    QByteArray Render(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home_.path());
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home_.path());
        p.start(PELTO_RENDER, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    QString Home(const QString& name) const { return home_.filePath(name); }

    // Compares bytes with a golden file, or writes it when regenerating.
    void ExpectBytes(const QByteArray& actual, const QString& name)
    {
        QFile f(kData + name);
        if (Updating()) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
            f.write(actual);
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << name.toStdString()
                                                 << " (make golden writes it)";
        const QByteArray expected = f.readAll();
        if (expected == actual)
            return;
        // The first differing line says more than two blobs.
        const QList<QByteArray> a = actual.split('\n');
        const QList<QByteArray> e = expected.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
            const QByteArray al = i < a.size() ? a[i] : QByteArray("<end>");
            const QByteArray el = i < e.size() ? e[i] : QByteArray("<end>");
            if (al != el) {
                ADD_FAILURE() << name.toStdString() << " line " << i + 1 << "\n  expected: " << el.toStdString()
                              << "\n  actual:   " << al.toStdString();
                return;
            }
        }
        ADD_FAILURE() << name.toStdString() << " differs";
    }

    // Compares a picture pixel for pixel with a golden PNG.
    void ExpectPicture(const QString& path, const QString& name)
    {
        const QImage actual = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(actual.isNull()) << path.toStdString();
        if (Updating()) {
            ASSERT_TRUE(actual.save(kData + name, "PNG", 9)) << name.toStdString();
            return;
        }
        const QImage expected = QImage(kData + name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << "missing golden picture " << name.toStdString()
                                        << " (make golden writes it)";
        ASSERT_EQ(actual.size(), expected.size()) << name.toStdString();
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    ADD_FAILURE() << name.toStdString() << ": first different pixel at (" << x << ", " << y
                                  << "): expected " << std::hex << expected.pixel(x, y) << ", actual "
                                  << actual.pixel(x, y);
                    return;
                }
            }
        }
    }

    QTemporaryDir home_;
};

// The readable lists, and the raw columns scripts read, which stay as
// they were.
TEST_F(GoldenTest, DaysOfASpreadOfYears)
{
    for (const char* year : {"1980", "2015", "2016", "2020", "2026", "2100"}) {
        ExpectBytes(Render({"days", "--calendar", "table", "--year", year}), QStringLiteral("days-%1.txt").arg(year));
        ExpectBytes(Render({"days", "--calendar", "table", "--year", year, "--raw"}),
                    QStringLiteral("days-%1.tsv").arg(year));
    }
}

TEST_F(GoldenTest, MoonsOfASpreadOfYears)
{
    for (const char* year : {"2015", "2016", "2020", "2100"}) {
        QByteArray readable;
        QByteArray raw;
        for (int month = 1; month <= 12; ++month) {
            const QByteArray head = QByteArray("# ") + year + "-" + QByteArray::number(month) + "\n";
            const QStringList args{"moons", "--calendar", "table", "--year", year, "--month", QString::number(month)};
            readable += head + Render(args);
            raw += head + Render(args + QStringList{"--raw"});
        }
        ExpectBytes(readable, QStringLiteral("moons-%1.txt").arg(year));
        ExpectBytes(raw, QStringLiteral("moons-%1.tsv").arg(year));
    }
}

// The lists for programs: --format tsv is --raw, byte for byte; CSV and
// JSON records of the same days and phases.
TEST_F(GoldenTest, ListsForPrograms)
{
    EXPECT_EQ(Render({"days", "--year", "2016", "--format", "tsv"}), Render({"days", "--year", "2016", "--raw"}));
    EXPECT_EQ(Render({"moons", "--year", "2016", "--month", "3", "--format", "TSV"}),
              Render({"moons", "--year", "2016", "--month", "3", "--raw"}));
    for (const char* format : {"csv", "json"}) {
        ExpectBytes(Render({"days", "--calendar", "table", "--year", "2016", "--format", format}),
                    QStringLiteral("days-2016.%1").arg(format));
        ExpectBytes(Render({"moons", "--calendar", "table", "--year", "2016", "--month", "1", "--format", format}),
                    QStringLiteral("moons-2016-01.%1").arg(format));
    }
}

// The precise calendar: the year of the accession (its four one-off
// days), the year the program opens on, and its moon phases.
TEST_F(GoldenTest, PreciseDaysAndMoons)
{
    for (const char* year : {"2019", "2026"})
        ExpectBytes(Render({"days", "--calendar", "precise", "--year", year}),
                    QStringLiteral("days-precise-%1.txt").arg(year));
    QByteArray moons;
    for (int month = 1; month <= 12; ++month) {
        moons += "# 2026-" + QByteArray::number(month) + "\n";
        moons += Render({"moons", "--calendar", "precise", "--year", "2026", "--month", QString::number(month)});
    }
    ExpectBytes(moons, QStringLiteral("moons-precise-2026.txt"));
}

// The old calendar's lines: 2033 and 2034 (the leap month 11 from
// 2033-12-22) and 2026, with the precise calendar's days.
TEST_F(GoldenTest, OldCalendarDays)
{
    for (const char* year : {"2026", "2033", "2034"})
        ExpectBytes(Render({"days", "--calendar", "precise", "--year", year, "--with", "rokuyo,lunar"}),
                    QStringLiteral("days-lunar-%1.txt").arg(year));
}

// Without --calendar or a document: the precise calendar, the same bytes as
// asking for it, and a month picture of it.
TEST_F(GoldenTest, ThePreciseCalendarIsTheDefault)
{
    EXPECT_EQ(Render({"days", "--year", "2026"}), Render({"days", "--calendar", "precise", "--year", "2026"}));
    EXPECT_EQ(Render({"moons", "--year", "2026", "--month", "12"}),
              Render({"moons", "--calendar", "precise", "--year", "2026", "--month", "12"}));
    Render({"picture", "--date", "2026-12-15", "--today", "2026-12-15", "--type", "month", "--format", "png", "-o",
            Home("month-precise-2026-12.png")});
    ExpectPicture(Home("month-precise-2026-12.png"), QStringLiteral("month-precise-2026-12.png"));
}

// The old calendar's lines (六曜 and 旧暦) in a month picture of the
// precise calendar, and a schedule picture whose columns are era years and
// months, across the change from 平成 to 令和.
TEST_F(GoldenTest, OldCalendarAndEraPictures)
{
    TKDocument lines = TKDocument::Defaults();
    lines.DispRokuyo = 1;
    lines.DispLunar = 1;
    ASSERT_TRUE(DocumentFile().Save(Home("lines.plq"), lines).Done());
    Render({"picture", "--doc", Home("lines.plq"), "--calendar", "precise", "--date", "2026-12-15", "--today",
            "2026-12-15", "--type", "month", "--format", "png", "-o", Home("month-old-calendar-2026-12.png")});
    ExpectPicture(Home("month-old-calendar-2026-12.png"), QStringLiteral("month-old-calendar-2026-12.png"));

    TKDocument era = TKDocument::Defaults();
    constexpr int32_t kEraYearAndMonth = 8;
    era.Layout(TKCalendarType::ktSchedule).Week().DateTextKind = kEraYearAndMonth;
    ASSERT_TRUE(DocumentFile().Save(Home("era.plq"), era).Done());
    Render({"picture", "--doc", Home("era.plq"), "--calendar", "precise", "--date", "2019-03-15", "--today",
            "2019-03-15", "--type", "schedule", "--format", "png", "-o", Home("schedule-era-2019-03.png")});
    ExpectPicture(Home("schedule-era-2019-03.png"), QStringLiteral("schedule-era-2019-03.png"));
}

TEST_F(GoldenTest, IcsOf2016)
{
    QString ics = QString::fromUtf8(Render({"ics", "--calendar", "table", "--year", "2016"}));
    // The stamp is the moment of writing; everything else is fixed.
    ics.replace(QRegularExpression(QStringLiteral("DTSTAMP:[0-9TZ]+")), QStringLiteral("DTSTAMP:<masked>"));
    ExpectBytes(ics.toUtf8(), QStringLiteral("2016.ics"));
}

// An entry of every rule: each one event with its rule, or single days.
TEST_F(GoldenTest, IcsOfEveryRule)
{
    ASSERT_TRUE(DocumentFile().Save(Home("rules.plq"), rules::EveryRule()).Done());
    QString ics = QString::fromUtf8(
        Render({"ics", "--calendar", "table", "--year", "2016", "--doc", Home("rules.plq"), "--week-rows"}));
    ics.replace(QRegularExpression(QStringLiteral("DTSTAMP:[0-9TZ]+")), QStringLiteral("DTSTAMP:<masked>"));
    ExpectBytes(ics.toUtf8(), QStringLiteral("rules-2016.ics"));
}

// A calendar program's file imported into a first start's document, and
// the same file listed and drawn beside it, in Japan's time.
TEST_F(GoldenTest, ImportedAndSubscribedCalendars)
{
    qputenv("TZ", "Asia/Tokyo");
    const QString google = QStringLiteral(PELTO_SOURCE_DIR "/tests/ical/fixtures/google.ics");
    Render({"init", Home("imported.plq")});
    Render({"import", google, "--doc", Home("imported.plq"), "--years", "2026"});
    QFile imported(Home("imported.plq"));
    ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
    ExpectBytes(imported.readAll(), QStringLiteral("imported-google-2026.plq"));

    QString ics = QString::fromUtf8(Render({"ics", "--year", "2026", "--ics", google}));
    ics.replace(QRegularExpression(QStringLiteral("DTSTAMP:[0-9TZ]+")), QStringLiteral("DTSTAMP:<masked>"));
    ExpectBytes(ics.toUtf8(), QStringLiteral("subscribed-google-2026.ics"));

    Render({"picture", "--date", "2026-01-15", "--today", "2026-01-15", "--type", "month", "--format", "png", "--ics",
            google, "-o", Home("month-subscribed-2026-01.png")});
    ExpectPicture(Home("month-subscribed-2026-01.png"), QStringLiteral("month-subscribed-2026-01.png"));
    qunsetenv("TZ");
}

TEST_F(GoldenTest, FirstStartDocument)
{
    Render({"init", Home("default.plq")});
    QFile f(Home("default.plq"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ExpectBytes(f.readAll(), QStringLiteral("default.plq"));
}

TEST_F(GoldenTest, DefaultPictures)
{
    for (const char* date : {"2016-01-15", "2020-12-15"}) {
        for (const char* type : {"month", "year", "week", "schedule"}) {
            const QString name = QStringLiteral("%1-%2.png").arg(type, QString::fromLatin1(date).left(7));
            Render({"picture", "--calendar", "table", "--date", date, "--today", date, "--type", type, "--format",
                    "png", "-o", Home(name)});
            ExpectPicture(Home(name), name);
        }
    }
}

// Weeks from Sunday in the four pictures: the week across the new year
// (Sunday 27 December 2026 to 2 January 2027), the month and the year of
// December 2026, and a schedule whose columns are weekdays, from Sunday,
// with entries of every Sunday and of the second Monday.
TEST_F(GoldenTest, SundayFirstPictures)
{
    TKDocument weekdays = TKDocument::Defaults();
    kclitems& schedule = weekdays.Layout(TKCalendarType::ktSchedule);
    schedule.Week().DateTextKind = 6;
    schedule.Week().Count = 14;  // two weeks of columns
    schedule.FitCells(TKCalendarType::ktSchedule);
    weekdays.ScheduleDays.Add(rules::Entry(u"礼拝", 0, 0, 0, 0, 7, 1));
    weekdays.ScheduleDays.Add(rules::Entry(u"定例会", 0, 0, 0, 2, 1, 2));
    ASSERT_TRUE(DocumentFile().Save(Home("weekdays.plq"), weekdays).Done());
    for (const char* type : {"month", "year", "week", "schedule"}) {
        const QString name = QStringLiteral("%1-sunday-2026-12.png").arg(QLatin1String(type));
        QStringList args{"picture", "--week-start", "sunday", "--date", "2026-12-30", "--today", "2026-12-30",
                         "--type", type, "--format", "png", "-o", Home(name)};
        if (QByteArray(type) == "schedule")
            args << "--doc" << Home("weekdays.plq");
        Render(args);
        ExpectPicture(Home(name), name);
    }
}

}  // namespace
