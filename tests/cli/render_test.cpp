// The command-line tool end to end: commands, files, messages, exit codes.
#include "print_qt.h"
#include "render_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Lines(const QByteArray& out)
{
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

TEST_F(RenderTest, HelpAndVersion)
{
    const RunResult help = Render({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: pelto-render"));
    for (const char* command : {"picture", "series", "days", "moons", "ics", "init"})
        EXPECT_TRUE(help.out.contains(command)) << command;
    const RunResult version = Render({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "pelto-render 0.3.0\n");
}

TEST_F(RenderTest, UsageErrorsExitWith2AndWriteNothing)
{
    const QStringList cases[] = {
        {},
        {"picture", "--date", "2016-13-01", "-o", "x.bmp"},
        {"picture", "--type", "decade", "-o", "x.bmp"},
        {"series", "--date", "10000-01-01"},
        {"days", "--year", "0"},
        {"moons", "--year", "2016", "--month", "13"},
        {"frobnicate"},
    };
    for (const QStringList& args : cases) {
        const RunResult r = Render(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        const QStringList lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("pelto-render: "));
        EXPECT_TRUE(lines[1].contains("--help"));
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(' ').toStdString();
}

TEST_F(RenderTest, PictureIsAnOrdinaryBitmapOfTheBoardSize)
{
    const RunResult r = Render({"picture", "--date", "2016-01-15", "--today", "2016-01-15", "-o", "jan.bmp"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(Work("jan.bmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(54);
    EXPECT_EQ(head.left(2), "BM");
    EXPECT_EQ(static_cast<uchar>(head[28]), 24);  // bits per pixel
    const QImage image(Work("jan.bmp"));
    ASSERT_FALSE(image.isNull());
    // A4 landscape at 96 dpi less the hidden title: 1046 x 687.
    EXPECT_EQ(image.size(), QSize(1046, 687));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);   // the white board
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x808080u);   // the weekday row's frame

    // Format from the name, or forced.
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "-o", "jan.png"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "--format", "png", "-o", "forced.bmp"}).exitCode, 0);
    for (const char* name : {"jan.png", "forced.bmp"}) {
        QFile png(Work(name));
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        EXPECT_EQ(png.read(4), "\x89PNG") << name;
        EXPECT_EQ(QImage(Work(name)), image.convertToFormat(QImage(Work(name)).format())) << name;
    }
}

TEST_F(RenderTest, TypesGiveTheirOwnPictures)
{
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "--type", "week", "-o", "w.bmp"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "--type", "year", "-o", "y.bmp"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "--type", "month", "-o", "m.bmp"}).exitCode, 0);
    const QImage week(Work("w.bmp"));
    EXPECT_EQ(week.pixel(0, 0) & 0xFFFFFF, 0xD0D0D0u);  // the week layout's grey board
    EXPECT_NE(QImage(Work("y.bmp")), QImage(Work("m.bmp")));
}

TEST_F(RenderTest, TodayFrameOnlyWhenTheDocumentAsksAndNeverInSeries)
{
    const QString doc = DocumentWith("today.plq", "DispToday=0", "DispToday=1");
    auto picture = [&](const QString& docPath, const QString& today, const QString& name) {
        QStringList args{"picture", "--date", "2016-01-15", "--today", today, "--type", "month", "-o", name};
        if (!docPath.isEmpty())
            args << "--doc" << docPath;
        EXPECT_EQ(Render(args).exitCode, 0);
        return QImage(Work(name));
    };
    const QImage framed = picture(doc, "2016-01-20", "framed.bmp");
    const QImage plain = picture(doc, "2016-03-20", "plain.bmp");
    EXPECT_NE(framed, plain);
    EXPECT_EQ(picture(QString(), "2016-01-20", "default.bmp"), picture(QString(), "2016-03-20", "default2.bmp"));

    const RunResult r = Render({"series", "--doc", doc, "--date", "2016-01-15", "--today", "2016-01-20", "--type", "month"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(Work("qm201601.bmp")), plain);
}

struct SeriesCase {
    const char* type;
    const char* date;
    const char* base;  // empty: the default prefix
    QStringList names;
};

TEST_F(RenderTest, SeriesWritesThePicturesOfThePeriodWithTheirNames)
{
    const SeriesCase cases[] = {
        {"week", "2016-05-17", "", {"qw20160425.bmp", "qw20160502.bmp", "qw20160509.bmp", "qw20160516.bmp", "qw20160523.bmp", "qw20160530.bmp"}},
        {"week", "2017-01-20", "", {"qw20161226.bmp", "qw20170102.bmp", "qw20170109.bmp", "qw20170116.bmp", "qw20170123.bmp", "qw20170130.bmp"}},
        {"week", "2016-02-03", "wk", {"wk20160201.bmp", "wk20160208.bmp", "wk20160215.bmp", "wk20160222.bmp", "wk20160229.bmp"}},
        {"month", "2016-07-09", "plan", {"plan201601.bmp", "plan201602.bmp", "plan201603.bmp", "plan201604.bmp", "plan201605.bmp", "plan201606.bmp",
                                        "plan201607.bmp", "plan201608.bmp", "plan201609.bmp", "plan201610.bmp", "plan201611.bmp", "plan201612.bmp"}},
        {"year", "2016-07-09", "", {"qy2016.bmp"}},
        {"schedule", "2016-07-09", "", {"qs201607.bmp"}},
    };
    for (const SeriesCase& c : cases) {
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        // An existing file of the series is overwritten.
        {
            QFile old(out.filePath(c.names.front()));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QStringList args{"series", "--type", c.type, "--date", c.date, "--dir", out.path()};
        if (*c.base)
            args << "--base" << c.base;
        const RunResult r = Render(args);
        ASSERT_EQ(r.exitCode, 0) << c.type << " " << r.err.toStdString();
        QStringList expected;
        for (const QString& name : c.names)
            expected << out.filePath(name);
        EXPECT_EQ(Lines(r.out), expected) << c.type << " " << c.date;
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), c.names) << c.type << " " << c.date;
        for (const QString& path : expected)
            EXPECT_EQ(QImage(path).size(), QSize(1046, 687)) << path.toStdString();
    }
    // Without --dir the current folder takes the pictures.
    const RunResult here = Render({"series", "--type", "year", "--date", "2020-03-01", "--format", "png"});
    ASSERT_EQ(here.exitCode, 0) << here.err.toStdString();
    EXPECT_EQ(WorkFiles(), QStringList{"qy2020.png"});
}

TEST_F(RenderTest, WeekPicturesOfTheYearEdgesDoNotFail)
{
    for (const char* date : {"0001-01-01", "9999-12-31"}) {
        const RunResult r = Render({"series", "--type", "week", "--date", date});
        EXPECT_EQ(r.exitCode, 0) << date << " " << r.err.toStdString();
        const RunResult p = Render({"picture", "--type", "year", "--date", date, "-o", "edge.bmp"});
        EXPECT_EQ(p.exitCode, 0) << date << " " << p.err.toStdString();
    }
}

TEST_F(RenderTest, FailuresNameTheFileAndLeaveNothingBehind)
{
    QFile blocker(Work("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile binary(Work("binary.plq"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    static const char elf[] = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\xff\xfe\0\0";
    binary.write(elf, sizeof elf - 1);
    binary.close();
    struct Case {
        QStringList args;
        QString named;
    };
    const Case cases[] = {
        {{"picture", "-o", Work("plain-file/sub/x.bmp")}, Work("plain-file/sub/x.bmp")},
        {{"picture", "-o", Work("missing/x.bmp")}, Work("missing/x.bmp")},
        {{"series", "--dir", Work("missing")}, Work("missing")},
        {{"series", "--dir", Work("plain-file")}, Work("plain-file")},
        {{"picture", "--doc", Work("nothing.plq"), "-o", Work("y.bmp")}, Work("nothing.plq")},
        {{"days", "--year", "2016", "--doc", Work("missing")}, Work("missing")},
        {{"init", Work("missing/new.plq")}, Work("missing/new.plq")},
        {{"init", Work("")}, Work("")},
        {{"ics", "--year", "2016", "--doc", Work("binary.plq")}, Work("binary.plq")},
        {{"picture", "--doc", Work("binary.plq"), "-o", Work("z.bmp")}, Work("binary.plq")},
    };
    for (const Case& c : cases) {
        const RunResult r = Render(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.named)) << r.err.toStdString();
        EXPECT_EQ(Lines(r.err).size(), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(WorkFiles(), (QStringList{"binary.plq", "plain-file"}));
    EXPECT_FALSE(QDir(home_.path()).exists("Documents/Dunmerle"));
}

TEST_F(RenderTest, AFullStandardOutputIsAFailure)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const QStringList& args : {QStringList{"days", "--year", "2016"}, QStringList{"ics", "--year", "2016"}}) {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.setStandardOutputFile("/dev/full");
        p.start(PELTO_RENDER, args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(p.readAllStandardError().contains("standard output")) << args.join(' ').toStdString();
    }
}

TEST_F(RenderTest, DaysListsTheComputedRecordsOfTheYear)
{
    const RunResult r = Render({"days", "--year", "2016"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    int tobikan = 0;
    int previousSlot = -1;
    QString previousList = "public";
    for (const QString& line : lines) {
        const QStringList f = line.split('\t');
        ASSERT_EQ(f.size(), 6) << line.toStdString();
        ASSERT_TRUE(f[0] == "public" || f[0] == "tobikan");
        if (f[0] != previousList) {
            EXPECT_EQ(f[0], "tobikan");  // the public list comes first
            previousSlot = -1;
            previousList = f[0];
        }
        EXPECT_EQ(f[1].toInt(), previousSlot + 1);  // slot order
        previousSlot = f[1].toInt();
        tobikan += f[0] == "tobikan";
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("public\t0\t1\t1\t1\t元日"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^public\\t\\d+\\t1[78]\\t"))).size() >= 1);
    EXPECT_EQ(tobikan, 24);
    // The last year is computed as well.
    EXPECT_EQ(Render({"days", "--year", "9999"}).exitCode, 0);
}

TEST_F(RenderTest, MoonsListsThePhasesOfTheMonth)
{
    const RunResult r = Render({"moons", "--year", "2016", "--month", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    ASSERT_GE(lines.size(), 4);
    QStringList kindDay;
    for (const QString& line : lines) {
        const QStringList f = line.split('\t');
        ASSERT_EQ(f.size(), 7) << line.toStdString();
        EXPECT_NE(f[1], "0");
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d{3}$").match(f[6]).hasMatch()) << line.toStdString();
        kindDay << f[1] + ":" + f[2] + "-" + f[3] + "-" + f[4];
    }
    // New moon on 10 January 2016, full moon on the 24th (Japan time).
    EXPECT_TRUE(kindDay.contains("1:2016-1-10")) << kindDay.join(' ').toStdString();
    EXPECT_TRUE(kindDay.contains("3:2016-1-24")) << kindDay.join(' ').toStdString();
    for (const char* year : {"1", "9999"})
        EXPECT_EQ(Render({"moons", "--year", year, "--month", "12"}).exitCode, 0) << year;
}

QString HexText(const QString& text)
{
    QString hex;
    for (const QChar c : text)
        hex += QStringLiteral("%1%2").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).arg(c.unicode() >> 8, 2, 16, QLatin1Char('0'));
    return hex;
}

QString DebianPython()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (candidate.isEmpty())
            continue;
        QProcess p;
        p.start(candidate, {"-c", "import icalendar"});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return {};
}

TEST_F(RenderTest, IcsIsAValidCalendarOfEveryDayText)
{
    // An entry in the day cells (Row 0) with characters that need escaping,
    // one in a week row (not shown in day cells), and the museum days on.
    const QString text = QStringLiteral("会議, 東京; a\\b");
    QFile doc(Work("ics.plq"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write(("Pelto=0.3\r\nSM1=\\120\\220160314000000\\30\\416777215\\5" + HexText(text) +
               "\r\nSM2=\\120\\220160315000200\\30\\416777215\\5" + HexText("row") +
               "\r\nDispTobikan=1\r\n").toUtf8());
    doc.close();

    const RunResult r = Render({"ics", "--year", "2016", "--doc", Work("ics.plq")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray& ics = r.out;
    EXPECT_EQ(ics.count('\n'), ics.count("\r\n"));
    for (const QByteArray& line : ics.split('\n'))
        EXPECT_LE(line.size(), 76) << line.toStdString();  // 75 octets + CR
    EXPECT_TRUE(ics.contains(QStringLiteral("SUMMARY:会議\\, 東京\\; a\\\\b\r\n").toUtf8()));
    EXPECT_FALSE(ics.contains("SUMMARY:row"));

    // The same run twice gives the same UIDs.
    const RunResult again = Render({"ics", "--year", "2016", "--doc", Work("ics.plq")});
    const QRegularExpression uid("UID:[^\r]*");
    QStringList first, second;
    for (auto it = uid.globalMatch(QString::fromUtf8(ics)); it.hasNext();)
        first << it.next().captured();
    for (auto it = uid.globalMatch(QString::fromUtf8(again.out)); it.hasNext();)
        second << it.next().captured();
    EXPECT_EQ(first, second);
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), first.size());

    const QString python = DebianPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with the icalendar module (Debian python3-icalendar) is not installed";
    QFile file(Work("out.ics"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ics);
    file.close();
    const char* script = R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for e in cal.walk('VEVENT'):
    s = e.decoded('dtstart'); n = e.decoded('dtend')
    assert (n - s).days == 1 and not hasattr(s, 'hour'), e
    print(s.isoformat() + '\t' + str(e.get('summary')))
)";
    QProcess p;
    p.start(python, {"-c", script, Work("out.ics")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList events = Lines(p.readAllStandardOutput());
    EXPECT_EQ(events.size(), ics.count("BEGIN:VEVENT"));
    EXPECT_TRUE(events.contains(QStringLiteral("2016-01-01\t元日")));
    EXPECT_TRUE(events.contains(QStringLiteral("2016-03-14\t") + text));
    EXPECT_EQ(events.filter(QRegularExpression("^2016-03-14\t")).size() >= 1, true);
    // Holidays, solar terms, seasonal days and museum days are all there.
    EXPECT_GE(events.size(), 16 + 24 + 6 + 24);
}

TEST_F(RenderTest, InitWritesTheFirstStartDocument)
{
    const RunResult r = Render({"init", "first.plq"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(Work("first.plq"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xff\xfe"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Pelto=0.3");
    EXPECT_EQ(lines.filter(QRegularExpression("^SM\\d+=")).size(), 4);
    EXPECT_EQ(lines.size(), 1 + 4 + 10 + 1044);
    // Loading it gives exactly the defaults' picture.
    ASSERT_EQ(Render({"picture", "--date", "2016-01-11", "--type", "week", "-o", "a.bmp"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--doc", "first.plq", "--date", "2016-01-11", "--type", "week", "-o", "b.bmp"}).exitCode, 0);
    EXPECT_EQ(QImage(Work("a.bmp")), QImage(Work("b.bmp")));
}

}  // namespace
