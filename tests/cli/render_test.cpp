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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace {

// End-to-end tests of the pelto-render command-line tool. Each test starts the tool as a separate
// process, mostly through the RenderTest fixture's helpers (Render, RenderRedirected,
// RenderInShell, RenderAsUser) and sometimes with QProcess directly, then checks the exit status,
// standard output and error, and the files left in the fixture's work folder. The status rules
// checked throughout are 0 for success, 2 for a usage error that prints a message and a --help
// hint, and 1 for a run-time failure that prints one line naming the file or standard output.
// Small helpers do the rest: Lines splits output into non-empty lines, HexText encodes document
// text, ReadBytes and NativeEntries read files and folder names as raw bytes, and Poppler and
// PdfPages query PDFs. Tests that need root, setpriv, device nodes, a private mount namespace,
// python3-icalendar or pdfinfo skip themselves when these are absent.
QStringList Lines(const QByteArray& out)
{
    // SkipEmptyParts drops the empty piece after the final newline and any blank lines, so
    // "a\nb\n" gives two lines and an empty output gives an empty list; line counts elsewhere rely
    // on this.
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

TEST_F(RenderTest, HelpAndVersion)
{
    const RunResult help = Render({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The general help must begin with the usage line for a command word, and then list every
    // command.
    EXPECT_TRUE(help.out.startsWith("Usage: pelto-render COMMAND"));
    for (const char* command : {"picture", "series", "days", "moons", "ics", "init"})
        EXPECT_TRUE(help.out.contains(QByteArray("\n  ") + command + " ")) << command;
    const RunResult version = Render({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The exact bytes are compared, trailing newline included, so any extra output from --version
    // makes this check fail.
    EXPECT_EQ(version.out, "pelto-render 0.3.0\n");
}

// Each command tells its own options, and only those.
TEST_F(RenderTest, EachCommandHasItsOwnHelp)
{
    // Each case pairs a command with text its help must show (has) and options of other commands
    // it must not show (hasNot). Ranges such as "96 to 1200" and "1900 to 2200" are checked as
    // literal text of the help.
    const struct {
        const char* command;
        QStringList has;
        QStringList hasNot;
    } cases[] = {
        {"picture",
         {"-o, --output FILE", "--show-today", "--format bmp|png|pdf", "--dpi N", "96 to 1200", "--calendar table|precise",
          "--force"},
         {"--dir", "--raw"}},
        {"series", {"--dir DIR", "--base NAME", "-o, --output FILE", "pdf only", "qm2016.pdf", "--dpi N", "--calendar",
                    "--force"},
         {"--show-today", "--raw"}},
        {"days", {"--year Y", "--raw", "solar-term", "--calendar table|precise", "1980 to 2100", "1900 to 2200",
                  "--with rokuyo,lunar"},
         {"--month", "--date", "--dpi"}},
        {"moons", {"--month M", "--raw", "first-quarter", "--calendar", "1 to 9999", "1900 to 2200"},
         {"--doc", "--date", "--with"}},
        {"ics", {"--year Y", "--doc FILE", "RRULE", "--calendar", "--with rokuyo,lunar"}, {"--raw", "--date"}},
        {"init", {"--force"}, {"--doc", "--year", "--calendar"}},
    };
    for (const auto& c : cases) {
        // The second argument list puts -h after "--year 0", which is itself a usage error (see
        // UsageErrorsExitWith2AndWriteNothing). Help must therefore win over an invalid option
        // value and still exit with 0.
        for (const QStringList& args : {QStringList{c.command, "--help"}, QStringList{c.command, "--year", "0", "-h"}}) {
            const RunResult r = Render(args);
            EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
            const QString text = QString::fromUtf8(r.out);
            // The usage line names the command, which shows that each command prints its own help
            // and not the general one.
            EXPECT_TRUE(text.startsWith(QStringLiteral("Usage: pelto-render %1").arg(c.command))) << text.toStdString();
            for (const QString& part : c.has)
                EXPECT_TRUE(text.contains(part)) << c.command << " lacks " << part.toStdString();
            for (const QString& part : c.hasNot)
                EXPECT_FALSE(text.contains(part)) << c.command << " shows " << part.toStdString();
        }
    }
}

// --help and --version stand in for a result: an output that takes them
// only in part, or not at all, fails the program as it fails every command.
TEST_F(RenderTest, HelpAndVersionIntoAFullOrClosedOutputFail)
{
    const struct {
        const char* redirect;
        const char* reason;
    } outputs[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
    for (const auto& o : outputs) {
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"--version"}, QStringList{"days", "--help"}}) {
            // RenderRedirected applies the shell-style redirection given as its second argument.
            // The "days --help" run checks that a command's own help fails in the same way as the
            // general help.
            const RunResult r = RenderRedirected(args, o.redirect);
            EXPECT_EQ(r.exitCode, 1) << o.redirect << " " << args.join(' ').toStdString();
            // The whole of standard error is compared, so the failure is reported exactly once
            // with nothing else added.
            EXPECT_EQ(r.err, QByteArray("pelto-render: standard output: ") + o.reason + "\n") << r.err.toStdString();
        }
    }
}

TEST_F(RenderTest, UsageErrorsExitWith2AndWriteNothing)
{
    // Each list breaks one rule: no command at all, month 13, an unknown --type, year 10000, years
    // outside a calendar's range, an unknown command, an unknown extension, init without a file,
    // --raw given to init, and week starts other than monday or sunday.
    const QStringList cases[] = {
        {},
        {"picture", "--date", "2016-13-01", "-o", "x.bmp"},
        {"picture", "--type", "decade", "-o", "x.bmp"},
        {"series", "--date", "10000-01-01"},
        {"days", "--year", "0"},
        {"moons", "--year", "2016", "--month", "13"},
        {"frobnicate"},
        {"picture", "-o", "x.jpg"},
        {"days", "--year", "9999"},
        {"ics", "--year", "1"},
        {"picture", "--date", "1899-12-31", "-o", "x.bmp"},
        {"picture", "--calendar", "table", "--date", "1979-12-31", "-o", "x.bmp"},
        {"init"},
        {"init", "a.plq", "--raw"},
        {"picture", "--week-start", "friday", "-o", "x.bmp"},
        {"series", "--week-start", "sun"},
    };
    for (const QStringList& args : cases) {
        const RunResult r = Render(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        const QStringList lines = Lines(r.err);
        // A usage error is exactly two lines, the message and then the hint that points at --help.
        // ASSERT stops this case before the index checks below can read past the list.
        ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("pelto-render: "));
        EXPECT_TRUE(lines[1].contains("--help"));
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Several cases name -o x.bmp, yet no case may create a file in the work folder: a usage error
    // has to stop before any output is opened.
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(' ').toStdString();

    // The holiday table's years are named, and so is the way out.
    const RunResult year = Render({"days", "--calendar", "table", "--year", "9999"});
    EXPECT_TRUE(year.err.contains("'--year' is a year from 1980 to 2100, not '9999'")) << year.err.toStdString();
    const RunResult precise = Render({"days", "--year", "9999"});
    EXPECT_TRUE(precise.err.contains("'--year' is a year from 1900 to 2200, not '9999'")) << precise.err.toStdString();
    EXPECT_TRUE(year.err.contains("Try 'pelto-render days --help'")) << year.err.toStdString();
    const RunResult friday = Render({"series", "--week-start", "friday"});
    EXPECT_TRUE(friday.err.contains("'--week-start' is monday or sunday, not 'friday'")) << friday.err.toStdString();
    const RunResult jpg = Render({"picture", "-o", "x.jpg"});
    // x.jpg names no supported format, and the message points at --format as the way to choose
    // one.
    EXPECT_TRUE(jpg.err.contains("--format")) << jpg.err.toStdString();
}

TEST_F(RenderTest, PictureIsAnOrdinaryBitmapOfTheBoardSize)
{
    // --today is pinned so that the picture does not depend on the day the test runs.
    const RunResult r = Render({"picture", "--date", "2016-01-15", "--today", "2016-01-15", "-o", "jan.bmp"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(Work("jan.bmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first 54 bytes of a BMP are its 14-byte file header and its 40-byte info header; byte 28
    // lies in the info header.
    const QByteArray head = f.read(54);
    EXPECT_EQ(head.left(2), "BM");
    EXPECT_EQ(static_cast<uchar>(head[28]), 24);  // bits per pixel
    const QImage image(Work("jan.bmp"));
    ASSERT_FALSE(image.isNull());
    // A4 landscape at 96 dpi less the hidden title: 1046 x 687.
    EXPECT_EQ(image.size(), QSize(1046, 687));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);   // the white board
    // The corner pixel is white and the one diagonally inside it is grey, so the frame starts one
    // pixel in from the board's edge.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x808080u);   // the weekday row's frame

    // Format from the name, or forced.
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "-o", "jan.png"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "--format", "png", "-o", "forced.bmp"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--date", "2016-01-15", "--format", "png", "-o", "said.jpg"}).exitCode, 0);
    for (const char* name : {"jan.png", "forced.bmp", "said.jpg"}) {
        QFile png(Work(name));
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        // These are the first four bytes of the PNG signature, whatever the extension of the file
        // name.
        EXPECT_EQ(png.read(4), "\x89PNG") << name;
        // Each PNG must hold the same pixels as the BMP. Converting the BMP to the format the PNG
        // loads in makes this a comparison of pixels and not of pixel formats.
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
    // The same date must give different pictures for the year and the month type.
    EXPECT_NE(QImage(Work("y.bmp")), QImage(Work("m.bmp")));
}

TEST_F(RenderTest, TodayFrameOnlyWhenTheDocumentAsksAndNeverInSeries)
{
    // This document carries DispToday=1, the setting that asks for today's frame.
    const QString doc = DocumentWith("today.plq", "DispToday=0", "DispToday=1");
    // The lambda writes a January 2016 month picture with the given today, adds --doc only when a
    // path is given, and returns the picture read back from the work folder.
    auto picture = [&](const QString& docPath, const QString& today, const QString& name) {
        QStringList args{"picture", "--date", "2016-01-15", "--today", today, "--type", "month", "-o", name};
        if (!docPath.isEmpty())
            args << "--doc" << docPath;
        EXPECT_EQ(Render(args).exitCode, 0);
        return QImage(Work(name));
    };
    // 20 January lies inside the January picture and 20 March does not, so only the first can
    // carry a frame; the pictures differing proves that the frame was drawn.
    const QImage framed = picture(doc, "2016-01-20", "framed.bmp");
    const QImage plain = picture(doc, "2016-03-20", "plain.bmp");
    EXPECT_NE(framed, plain);
    // Without a document no frame is drawn, so pictures with different todays come out identical.
    EXPECT_EQ(picture(QString(), "2016-01-20", "default.bmp"), picture(QString(), "2016-03-20", "default2.bmp"));

    // The series uses the same document, with today inside January.
    const RunResult r = Render({"series", "--doc", doc, "--date", "2016-01-15", "--today", "2016-01-20", "--type", "month"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The series' January file must match the frameless picture, so a series never frames today,
    // even when the document asks for it.
    EXPECT_EQ(QImage(Work("qm201601.bmp")), plain);

    // --show-today frames today whatever the document says.
    auto shown = [&](const QString& docPath, const QString& name) {
        QStringList args{"picture", "--date", "2016-01-15", "--today", "2016-01-20", "--type", "month", "--show-today", "-o", name};
        if (!docPath.isEmpty())
            args << "--doc" << docPath;
        EXPECT_EQ(Render(args).exitCode, 0);
        return QImage(Work(name));
    };
    // --show-today draws the same frame as DispToday=1, with the default document and with one
    // that asks for it.
    EXPECT_EQ(shown(QString(), "shown-default.bmp"), framed);
    EXPECT_EQ(shown(doc, "shown-doc.bmp"), framed);
}

// The expected names are listed in output order; that is also the sorted order that the folder
// listing is compared against.
struct SeriesCase {
    const char* type;
    const char* date;
    const char* base;  // empty: the default prefix
    QStringList names;
};

TEST_F(RenderTest, SeriesWritesThePicturesOfThePeriodWithTheirNames)
{
    // Week series start on the Monday on or before the 1st. 1 May 2016 is a Sunday, so the first
    // week is 25 April, and six Mondays up to 30 May cover May. 1 January 2017 is a Sunday, so
    // that series starts on 26 December 2016. 1 February 2016 is a Monday, so five weeks reach the
    // leap day. A month series covers all twelve months of the date's year.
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
            // "old" is written to the series' first file before the run, so the test can check
            // that an existing file is replaced rather than refused.
            QFile old(out.filePath(c.names.front()));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QStringList args{"series", "--type", c.type, "--date", c.date, "--dir", out.path()};
        // An empty base leaves --base off, so the default prefixes qw, qy and qs are what is being
        // tested.
        if (*c.base)
            args << "--base" << c.base;
        const RunResult r = Render(args);
        ASSERT_EQ(r.exitCode, 0) << c.type << " " << r.err.toStdString();
        QStringList expected;
        for (const QString& name : c.names)
            expected << out.filePath(name);
        // Standard output lists each written path, one per line, in series order, joined to the
        // --dir as it was given.
        EXPECT_EQ(Lines(r.out), expected) << c.type << " " << c.date;
        // The listing equals the expected names exactly: the old file was replaced and no extra
        // file was left beside it.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), c.names) << c.type << " " << c.date;
        for (const QString& path : expected)
            EXPECT_EQ(QImage(path).size(), QSize(1046, 687)) << path.toStdString();
    }
    // Without --dir the current folder takes the pictures.
    const RunResult here = Render({"series", "--type", "year", "--date", "2020-03-01", "--format", "png"});
    ASSERT_EQ(here.exitCode, 0) << here.err.toStdString();
    EXPECT_EQ(WorkFiles(), QStringList{"qy2020.png"});
}

// From Sunday a series of weeks holds the weeks from the Sunday on or
// before the 1st, named by their Sundays; the document's week start is
// the default, and the option overrides it.
TEST_F(RenderTest, WeeksFromSunday)
{
    // 1 January 2016 is a Friday, so the Sunday on or before it is 27 December 2015, and six
    // Sundays up to 31 January cover the month.
    const QStringList january{"qw20151227.bmp", "qw20160103.bmp", "qw20160110.bmp",
                              "qw20160117.bmp", "qw20160124.bmp", "qw20160131.bmp"};
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const RunResult r = Render({"series", "--type", "week", "--date", "2016-01-20", "--week-start", "sunday", "--dir", out.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), january);

    // A first start's document that says Sunday, as the settings save it.
    DocumentWith("sunday.plq", "PrintAllPage=1", "PrintAllPage=1\r\nWeekStart=sunday");
    QTemporaryDir fromDocument;
    ASSERT_TRUE(fromDocument.isValid());
    ASSERT_EQ(Render({"series", "--doc", "sunday.plq", "--type", "week", "--date", "2016-01-20", "--dir", fromDocument.path()}).exitCode, 0);
    EXPECT_EQ(QDir(fromDocument.path()).entryList(QDir::Files, QDir::Name), january);

    // The same pictures from the option and from the document; Monday
    // asked for over a Sunday document gives the default picture.
    for (const char* type : {"month", "year", "week", "schedule"}) {
        // "-o -" sends each picture to standard output, so the four runs are compared byte for
        // byte; --today is pinned so that all four draw the same day.
        const QStringList common{"picture", "--type", type, "--date", "2016-01-20", "--today", "2016-01-20", "--format", "png", "-o", "-", "--force"};
        const RunResult option = Render(common + QStringList{"--week-start", "sunday"});
        const RunResult document = Render(common + QStringList{"--doc", "sunday.plq"});
        // --week-start monday, given together with a Sunday document, takes precedence over the
        // document.
        const RunResult monday = Render(common + QStringList{"--doc", "sunday.plq", "--week-start", "monday"});
        const RunResult plain = Render(common);
        ASSERT_EQ(option.exitCode, 0) << option.err.toStdString();
        EXPECT_EQ(option.out, document.out) << type;
        EXPECT_EQ(monday.out, plain.out) << type;
        if (QByteArray(type) != "schedule") {
            EXPECT_NE(option.out, plain.out) << type;  // the default schedule's columns are months
        }
    }
}

TEST_F(RenderTest, WeekPicturesOfTheYearEdgesDoNotFail)
{
    // These are the first and last days of the table calendar's years. 1 January 1980 is a
    // Tuesday, so a week series from it starts on Monday 31 December 1979, outside those years.
    for (const char* date : {"1980-01-01", "2100-12-31"}) {
        const RunResult r = Render({"series", "--type", "week", "--date", date});
        EXPECT_EQ(r.exitCode, 0) << date << " " << r.err.toStdString();
        const RunResult p = Render({"picture", "--type", "year", "--date", date, "-o", "edge.bmp"});
        EXPECT_EQ(p.exitCode, 0) << date << " " << p.err.toStdString();
    }
}

TEST_F(RenderTest, FailuresNameTheFileAndLeaveNothingBehind)
{
    // An empty regular file. Later cases use it as if it were a folder, so no path that runs
    // through it can be made.
    QFile blocker(Work("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile binary(Work("binary.plq"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // These bytes are not a readable document. sizeof counts the string literal's terminating
    // zero, and the write leaves that byte out with - 1.
    static const char elf[] = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\xff\xfe\0\0";
    binary.write(elf, sizeof elf - 1);
    binary.close();
    struct Case {
        QStringList args;
        QString named;
    };
    // Each case pairs the arguments with the path that the single message must name. For the
    // series under plain-file/sub/deeper, that is plain-file, the part of the path that is a file.
    // init on Work("") names the work folder itself.
    const Case cases[] = {
        {{"picture", "-o", Work("plain-file/sub/x.bmp")}, Work("plain-file/sub/x.bmp")},
        {{"picture", "-o", Work("missing/x.bmp")}, Work("missing/x.bmp")},
        {{"series", "--dir", Work("plain-file")}, Work("plain-file")},
        {{"series", "--dir", Work("plain-file/sub/deeper")}, Work("plain-file")},
        {{"init", Work("plain-file")}, Work("plain-file")},
        {{"picture", "--doc", Work("nothing.plq"), "-o", Work("y.bmp")}, Work("nothing.plq")},
        {{"days", "--year", "2016", "--doc", Work("missing")}, Work("missing")},
        {{"init", Work("missing/new.plq")}, Work("missing/new.plq")},
        {{"init", "--force", Work("")}, Work("")},
        {{"init", "--force", Work("plain-file/x.plq")}, Work("plain-file/x.plq")},
        {{"ics", "--year", "2016", "--doc", Work("binary.plq")}, Work("binary.plq")},
        {{"picture", "--doc", Work("binary.plq"), "-o", Work("z.bmp")}, Work("binary.plq")},
    };
    for (const Case& c : cases) {
        const RunResult r = Render(c.args);
        // Exit 1 marks a run-time failure, as opposed to the usage errors' 2.
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.named)) << r.err.toStdString();
        EXPECT_EQ(Lines(r.err).size(), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Only the two files made above remain: no failed run left a partial picture, a document or a
    // folder behind.
    EXPECT_EQ(WorkFiles(), (QStringList{"binary.plq", "plain-file"}));
    // No failed run created a Documents/Dunmerle folder under the fixture's home folder home_.
    EXPECT_FALSE(QDir(home_.path()).exists("Documents/Dunmerle"));
}

TEST_F(RenderTest, APngSeriesStopsAtItsFirstFailureWithTheFilesBeforeItWhole)
{
    // A folder in the place of the third picture's file.
    ASSERT_TRUE(QDir(work_.path()).mkpath("out/qm201603.png"));
    const RunResult r = Render({"series", "--type", "month", "--date", "2016-01-15", "--format", "png", "--dir",
                                Work("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains("qm201603.png")) << r.err.toStdString();
    // Standard output lists January and February only, so the run stopped at March and never went
    // on to April.
    EXPECT_EQ(Lines(r.out), (QStringList{Work("out/qm201601.png"), Work("out/qm201602.png")}));
    // Hidden files are listed too, so a leftover dot-file from the failed write would show up
    // here.
    EXPECT_EQ(QDir(Work("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"qm201601.png", "qm201602.png"}));
    for (const char* name : {"out/qm201601.png", "out/qm201602.png"})
        EXPECT_FALSE(QImage(Work(name)).isNull()) << name;
}

TEST_F(RenderTest, AFullStandardOutputIsAFailure)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const QStringList& args : {QStringList{"days", "--year", "2016"}, QStringList{"ics", "--year", "2016"}}) {
        QProcess p;
        p.setProcessEnvironment(Environment());
        // Standard output is opened on /dev/full directly, with no shell, so the tool's writes
        // fail with ENOSPC; the text commands must notice this and exit with 1.
        p.setStandardOutputFile("/dev/full");
        p.start(PELTO_RENDER, args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(p.readAllStandardError().contains("standard output")) << args.join(' ').toStdString();
    }
}

TEST_F(RenderTest, DaysListsTheComputedDaysByDate)
{
    const RunResult r = Render({"days", "--year", "2016"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    // Each line is a date, one of the listed kinds, spaces, and then the text. A kind outside this
    // list fails the match.
    const QRegularExpression line(QStringLiteral(
        "^(2016-\\d\\d-\\d\\d) (holiday|substitute|citizens|solar-term|seasonal|museum) +(\\S.*)$"));
    QStringList dates;
    for (const QString& l : lines) {
        const QRegularExpressionMatch m = line.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        // The text starts at index 22 on every line: 11 characters for the date and its space, the
        // kind padded to 10 (the width of "solar-term" and "substitute"), and one more space.
        EXPECT_EQ(l.indexOf(m.captured(3)), 22) << l.toStdString();  // the texts line up
        dates << m.captured(1);
    }
    // ISO dates sort as strings in date order, so comparing the list with a sorted copy checks
    // that the records come out by date.
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(dates, sorted);
    // The raw list has the same records, in its own order.
    EXPECT_EQ(lines.size(), Lines(Render({"days", "--year", "2016", "--raw"}).out).size());
    for (const char* expected : {"2016-01-01 holiday    元日", "2016-03-05 solar-term 啓蟄",
                                 "2016-03-21 substitute 振替休日", "2016-01-04 museum     dor休館",
                                 "2016-02-03 seasonal   節分"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    // 21 March (the substitute holiday) right after 20 March, not after December.
    EXPECT_EQ(lines.indexOf("2016-03-20 holiday    春分の日") + 1, lines.indexOf("2016-03-21 substitute 振替休日"));
    // 2015 has a day of the citizens kind, 22 September, which the 2016 list does not contain.
    EXPECT_TRUE(Lines(Render({"days", "--year", "2015"}).out).contains("2015-09-22 citizens   国民の休日"));
}

// Two lines a day, after the day's other records, in the same columns.
TEST_F(RenderTest, DaysWithTheOldCalendar)
{
    const RunResult plain = Render({"days", "--year", "2026"});
    const RunResult r = Render({"days", "--year", "2026", "--with", "rokuyo,lunar"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    // 2026 is not a leap year, so two lines on each of its 365 days add 730 lines to the plain
    // list.
    EXPECT_EQ(lines.size(), Lines(plain.out).size() + 2 * 365);
    const int at = lines.indexOf(QString::fromUtf8("2026-12-13 rokuyo     先負"));
    ASSERT_GE(at, 0);
    // The lunar line comes right after the rokuyo line of the same day.
    EXPECT_EQ(lines[at + 1], QString::fromUtf8("2026-12-13 lunar      11月5日"));
    // The day's own records first: 冬至 on 22 December.
    const int solstice = lines.indexOf(QString::fromUtf8("2026-12-22 solar-term 冬至"));
    ASSERT_GE(solstice, 0);
    EXPECT_EQ(lines[solstice + 1], QString::fromUtf8("2026-12-22 rokuyo     赤口"));
    EXPECT_EQ(lines[solstice + 2], QString::fromUtf8("2026-12-22 lunar      11月14日"));
    // Without --with, the list is what it was; with one word, one line a day.
    const RunResult lunar = Render({"days", "--year", "2026", "--with", "lunar"});
    // One word adds one line a day, 365 in all, and no rokuyo line appears.
    EXPECT_EQ(Lines(lunar.out).size(), Lines(plain.out).size() + 365);
    EXPECT_FALSE(lunar.out.contains("rokuyo"));
    // The same in the precise calendar, whose holidays differ.
    const RunResult precise = Render({"days", "--year", "2026", "--calendar", "precise", "--with", "lunar"});
    // The precise calendar gives the same lunar date for 13 December.
    EXPECT_TRUE(Lines(precise.out).contains(QString::fromUtf8("2026-12-13 lunar      11月5日")));
    // An unknown word is a usage error naming the words taken.
    const RunResult wrong = Render({"days", "--year", "2026", "--with", "moon"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    // The usage error lists the words that --with takes.
    EXPECT_TRUE(wrong.err.contains("'--with' takes rokuyo and lunar")) << wrong.err.toStdString();
}

TEST_F(RenderTest, IcsWithTheOldCalendarOnlyWhenAsked)
{
    const RunResult plain = Render({"ics", "--year", "2026"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // Without --with, no old-calendar categories appear.
    EXPECT_FALSE(plain.out.contains("CATEGORIES:rokuyo"));
    EXPECT_FALSE(plain.out.contains("CATEGORIES:lunar"));
    const RunResult r = Render({"ics", "--year", "2026", "--with", "rokuyo,lunar"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // There is one rokuyo and one lunar event for each of the 365 days of 2026.
    EXPECT_EQ(r.out.count("CATEGORIES:rokuyo"), 365);
    EXPECT_EQ(r.out.count("CATEGORIES:lunar"), 365);
    // Those 730 events are the only ones added to the plain calendar.
    EXPECT_EQ(r.out.count("BEGIN:VEVENT"), plain.out.count("BEGIN:VEVENT") + 2 * 365);
    // An all-day event on 13 December ends on the 14th, since DTEND names the day after the event.
    // Both the lunar and the rokuyo event have that shape.
    EXPECT_TRUE(r.out.contains("DTSTART;VALUE=DATE:20261213\r\nDTEND;VALUE=DATE:20261214\r\nSUMMARY:11月5日\r\n"));
    EXPECT_TRUE(r.out.contains("DTSTART;VALUE=DATE:20261213\r\nDTEND;VALUE=DATE:20261214\r\nSUMMARY:先負\r\n"));
}

TEST_F(RenderTest, RawDaysKeepTheColumnsOfEarlierVersions)
{
    const RunResult r = Render({"days", "--year", "2016", "--raw"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    // previousList starts as "public" so that the first line counts as a change only if it belongs
    // to the tobikan list.
    int tobikan = 0;
    int previousSlot = -1;
    QString previousList = "public";
    for (const QString& line : lines) {
        const QStringList f = line.split('\t');
        // Each raw record has exactly six tab-separated fields; the first names the list.
        ASSERT_EQ(f.size(), 6) << line.toStdString();
        ASSERT_TRUE(f[0] == "public" || f[0] == "tobikan");
        // The list may change only to tobikan, and a change resets the slot count. So the public
        // list must come entirely first, and each list's slots run 0, 1, 2 … with no gap.
        if (f[0] != previousList) {
            EXPECT_EQ(f[0], "tobikan");  // the public list comes first
            previousSlot = -1;
            previousList = f[0];
        }
        EXPECT_EQ(f[1].toInt(), previousSlot + 1);  // slot order
        previousSlot = f[1].toInt();
        tobikan += f[0] == "tobikan";
    }
    // The 元日 record must appear exactly as written, with its six fields.
    EXPECT_TRUE(lines.contains(QStringLiteral("public\t0\t1\t1\t1\t元日"))) << lines.first().toStdString();
    // At least one public record must have 17 or 18 as its third field.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^public\\t\\d+\\t1[78]\\t"))).size() >= 1);
    // 2016 has 24 tobikan records.
    EXPECT_EQ(tobikan, 24);
    // The table's last year is computed as well.
    EXPECT_EQ(Render({"days", "--year", "2100", "--raw"}).exitCode, 0);
}

TEST_F(RenderTest, MoonsListsThePhasesByDate)
{
    // These are the table calendar's phases for January 2016.
    const RunResult r = Render({"moons", "--calendar", "table", "--year", "2016", "--month", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The month's span reaches into its neighbours: 2 January's last
    // quarter, 1 February's too.
    EXPECT_EQ(Lines(r.out), (QStringList{
                                "2016-01-02 15:00 last-quarter  age 21.8",
                                "2016-01-10 11:00 new           age 0.0",
                                "2016-01-17 08:00 first-quarter age 6.9",
                                "2016-01-24 11:00 full          age 14.0",
                                "2016-02-01 12:00 last-quarter  age 22.1",
                            }));
    // The table calendar takes year 1 for moons; the help quotes a range of 1 to 9999.
    EXPECT_EQ(Render({"moons", "--calendar", "table", "--year", "1", "--month", "1"}).exitCode, 0);
    // Without --calendar, a first start's precise calendar: the true hours.
    EXPECT_TRUE(Lines(Render({"moons", "--year", "2016", "--month", "1"}).out).contains("2016-01-10 10:00 new           age 0.0"));
}

TEST_F(RenderTest, RawMoonsKeepTheColumnsOfEarlierVersions)
{
    const RunResult r = Render({"moons", "--calendar", "table", "--year", "2016", "--month", "1", "--raw"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    ASSERT_GE(lines.size(), 4);
    QStringList kindDay;
    for (const QString& line : lines) {
        const QStringList f = line.split('\t');
        // Each raw phase has seven tab-separated fields.
        ASSERT_EQ(f.size(), 7) << line.toStdString();
        // The second field is never "0".
        EXPECT_NE(f[1], "0");
        // The last field always has exactly three decimals.
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d{3}$").match(f[6]).hasMatch()) << line.toStdString();
        // Each record is reduced to kind:year-month-day from fields 1 to 4. The numbers are not
        // zero-padded, as "1:2016-1-10" shows.
        kindDay << f[1] + ":" + f[2] + "-" + f[3] + "-" + f[4];
    }
    // New moon on 10 January 2016, full moon on the 24th (Japan time).
    EXPECT_TRUE(kindDay.contains("1:2016-1-10")) << kindDay.join(' ').toStdString();
    EXPECT_TRUE(kindDay.contains("3:2016-1-24")) << kindDay.join(' ').toStdString();
    // December of the first and last years the table calendar accepts must not fail.
    for (const char* year : {"1", "9999"})
        EXPECT_EQ(Render({"moons", "--calendar", "table", "--year", year, "--month", "12", "--raw"}).exitCode, 0) << year;
}

// Encodes each UTF-16 code unit as four hex digits, low byte first: 'r' (0x0072) becomes "7200",
// and an empty text gives an empty string.
QString HexText(const QString& text)
{
    QString hex;
    for (const QChar c : text)
        hex += QStringLiteral("%1%2").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).arg(c.unicode() >> 8, 2, 16, QLatin1Char('0'));
    return hex;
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

    // --week-rows makes the tool export the entry that sits in a week row.
    const RunResult r = Render({"ics", "--year", "2016", "--doc", Work("ics.plq"), "--week-rows"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray& ics = r.out;
    // Every newline is part of a CRLF pair, as iCalendar requires.
    EXPECT_EQ(ics.count('\n'), ics.count("\r\n"));
    for (const QByteArray& line : ics.split('\n'))
        EXPECT_LE(line.size(), 76) << line.toStdString();  // 75 octets + CR
    // The comma and the semicolon gain a backslash and the backslash is doubled. The entry's
    // category is "entry".
    EXPECT_TRUE(ics.contains(QStringLiteral("SUMMARY:会議\\, 東京\\; a\\\\b\r\nCATEGORIES:entry\r\n").toUtf8()));
    // The week row's entry is there too, and the calendar has a name.
    EXPECT_TRUE(ics.contains("DTSTART;VALUE=DATE:20160315\r\nDTEND;VALUE=DATE:20160316\r\nSUMMARY:row\r\n"));
    // The calendar is named after the year and the document's base name, here ics.
    EXPECT_TRUE(ics.contains("\r\nX-WR-CALNAME:Pelto 2016 (ics)\r\n"));
    // DispTobikan=1 turns the museum days on, so all five kinds appear as categories.
    for (const char* kind : {"holiday", "substitute", "solar-term", "seasonal", "museum"})
        EXPECT_TRUE(ics.contains(QByteArray("\r\nCATEGORIES:") + kind + "\r\n")) << kind;

    // The same run twice gives the same UIDs.
    const RunResult again = Render({"ics", "--year", "2016", "--doc", Work("ics.plq"), "--week-rows"});
    // Each match runs from "UID:" up to the CR before the line end.
    const QRegularExpression uid("UID:[^\r]*");
    QStringList first, second;
    for (auto it = uid.globalMatch(QString::fromUtf8(ics)); it.hasNext();)
        first << it.next().captured();
    for (auto it = uid.globalMatch(QString::fromUtf8(again.out)); it.hasNext();)
        second << it.next().captured();
    // Both runs give the same UIDs in the same order.
    EXPECT_EQ(first, second);
    // A set of the UIDs is as large as the list, so no two events share a UID.
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), first.size());

    // When DebianPython cannot find a suitable interpreter it returns an empty string, and the
    // rest of the test is skipped.
    const QString python = DebianPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with the icalendar module (Debian python3-icalendar) is not installed";
    QFile file(Work("out.ics"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ics);
    file.close();
    // The script parses the file with icalendar. It asserts that every event spans exactly one day
    // and starts on a date with no hour, and prints each event's date and summary with a tab
    // between them. A failed assert gives a non-zero exit.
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
    // Every VEVENT in the file parses and is printed.
    EXPECT_EQ(events.size(), ics.count("BEGIN:VEVENT"));
    EXPECT_TRUE(events.contains(QStringLiteral("2016-01-01\t元日")));
    // The escaped text comes back as it was written.
    EXPECT_TRUE(events.contains(QStringLiteral("2016-03-14\t") + text));
    EXPECT_TRUE(events.contains(QStringLiteral("2016-03-15\trow")));
    // Holidays, solar terms, seasonal days and museum days are all there.
    EXPECT_GE(events.size(), 16 + 24 + 6 + 24);
}

// The week calendar's rows hold labels more than events: a first start's
// 9:00 to 18:00 every Monday are left out unless --week-rows asks; an
// entry without text is no event (and never an empty SUMMARY).
TEST_F(RenderTest, IcsLeavesOutWeekRowsAndEntriesWithoutText)
{
    const RunResult plain = Render({"ics", "--year", "2016"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const RunResult rows = Render({"ics", "--year", "2016", "--week-rows"});
    ASSERT_EQ(rows.exitCode, 0) << rows.err.toStdString();
    // These are the four labels of the first-start document's week rows.
    for (const char* label : {"9:00", "12:00", "15:00", "18:00"}) {
        const QByteArray summary = QByteArray("\r\nSUMMARY:") + label + "\r\n";
        EXPECT_FALSE(plain.out.contains(summary)) << label;
        EXPECT_TRUE(rows.out.contains(summary)) << label;
    }
    // Exactly four more events: one event for each label, not one for each Monday.
    EXPECT_EQ(rows.out.count("BEGIN:VEVENT"), plain.out.count("BEGIN:VEVENT") + 4);

    QFile doc(Work("blank.plq"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    // Three entries: an empty text on 14 March, two spaces on 16 March and "named" on 15 March.
    doc.write(("Pelto=0.3\r\nSM1=\\120\\220160314000000\\30\\416777215\\5" + HexText("") +
               "\r\nSM2=\\120\\220160316000000\\30\\416777215\\5" + HexText("  ") +
               "\r\nSM3=\\120\\220160315000000\\30\\416777215\\5" + HexText("named") + "\r\n")
                  .toUtf8());
    doc.close();
    const RunResult blank = Render({"ics", "--year", "2016", "--doc", Work("blank.plq")});
    ASSERT_EQ(blank.exitCode, 0) << blank.err.toStdString();
    // Neither the empty entry nor the blank one becomes an event.
    EXPECT_FALSE(blank.out.contains("DTSTART;VALUE=DATE:20160314\r\n"));
    EXPECT_FALSE(blank.out.contains("DTSTART;VALUE=DATE:20160316\r\n"));
    EXPECT_TRUE(blank.out.contains("DTSTART;VALUE=DATE:20160315\r\nDTEND;VALUE=DATE:20160316\r\nSUMMARY:named\r\n"));
    // No SUMMARY that holds only spaces appears anywhere in the calendar.
    EXPECT_FALSE(QRegularExpression("SUMMARY: *\r\n").match(QString::fromUtf8(blank.out)).hasMatch());
}

// --years A-B: the years one after the other in one calendar, each as
// --year gives it.
TEST_F(RenderTest, IcsOfSeveralYearsIsOneCalendar)
{
    const RunResult both = Render({"ics", "--years", "2016-2017"});
    ASSERT_EQ(both.exitCode, 0) << both.err.toStdString();
    // One VCALENDAR wraps both years.
    EXPECT_EQ(both.out.count("BEGIN:VCALENDAR"), 1);
    EXPECT_TRUE(both.out.contains("\r\nX-WR-CALNAME:Pelto 2016-2017\r\n"));
    // The range holds exactly the events of the two years run one at a time.
    const int events = Render({"ics", "--year", "2016"}).out.count("BEGIN:VEVENT") +
                       Render({"ics", "--year", "2017"}).out.count("BEGIN:VEVENT");
    EXPECT_EQ(both.out.count("BEGIN:VEVENT"), events);
    EXPECT_TRUE(both.out.contains(QStringLiteral("DTSTART;VALUE=DATE:20160101\r\nDTEND;VALUE=DATE:20160102\r\nSUMMARY:元日").toUtf8()));
    EXPECT_TRUE(both.out.contains(QStringLiteral("DTSTART;VALUE=DATE:20170101\r\nDTEND;VALUE=DATE:20170102\r\nSUMMARY:元日").toUtf8()));
    // The precise calendar's years, and a range that leaves the table's.
    EXPECT_EQ(Render({"ics", "--years", "1948-1949"}).exitCode, 0);
    // With the table calendar the range runs past 2100. The error is a usage error (exit 2) that
    // names 2101, the first year outside.
    const RunResult outside = Render({"ics", "--years", "2099-2101", "--calendar", "table"});
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_TRUE(outside.err.contains("'--years' is a year from 1980 to 2100, not '2101'")) << outside.err.toStdString();
}

// Pictures and documents into a terminal: refused (a screenful of noise
// that may leave the terminal in a strange state) unless --force.
TEST_F(RenderTest, BinaryOutputToATerminalNeedsForce)
{
    // The test opens a pseudo-terminal pair and reads the master side. The slave side is handed to
    // the tool as its standard output, by name.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    // Held open here, so that the terminal stays up between the runs (the
    // reader would otherwise see its end at once).
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    // What reaches the terminal is read as it comes, so that a large
    // picture never waits for room.
    std::atomic<qint64> received{0};
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n = 0;
        // The loop ends at end of data or at an error other than EINTR. max(n, 0) keeps the -1 of
        // an interrupted read from lowering the count.
        while ((n = read(master, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            received += std::max<ssize_t>(n, 0);
    });
    // The lambda sends standard output to the terminal, keeps standard error in the QProcess, and
    // returns the exit status with the error text.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.setWorkingDirectory(work_.path());
        p.setStandardOutputFile(terminal);
        p.start(PELTO_RENDER, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair(p.exitCode(), p.readAllStandardError());
    };
    // Three kinds of binary output are tried: a picture, a PDF series and a document.
    for (const QStringList& args : {QStringList{"picture", "-o", "-"}, QStringList{"series", "--format", "pdf", "-o", "-"},
                                    QStringList{"init", "-"}}) {
        const auto [status, err] = run(args);
        EXPECT_EQ(status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(err.contains("standard output is a terminal; redirect it to a file or a pipe, or give --force"))
            << err.toStdString();
    }
    // None of the refused runs wrote anything to the terminal.
    EXPECT_EQ(received, 0);
    // Text is for terminals; --force writes the bytes all the same.
    EXPECT_EQ(run({"days", "--year", "2016"}).first, 0);
    EXPECT_EQ(run({"picture", "-o", "-", "--force", "--date", "2016-01-15"}).first, 0);
    EXPECT_EQ(run({"init", "-", "--force"}).first, 0);
    // Closing the slave after the last run lets the reader's loop end, so join returns. The master
    // is closed only after join, so the thread never reads from a closed descriptor.
    close(slave);
    reader.join();
    close(master);
    // The forced picture and document, together with the days list, brought more than 10000 bytes.
    EXPECT_GT(received, 10000);
}

TEST_F(RenderTest, InitWritesTheFirstStartDocument)
{
    // A relative name is written into the working folder, which is where Work reads it from.
    const RunResult r = Render({"init", "first.plq"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(Work("first.plq"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The document begins with the UTF-16 little-endian byte order mark.
    ASSERT_TRUE(bytes.startsWith("\xff\xfe"));
    // The bytes after the two-byte mark are read as UTF-16 code units, two bytes each.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Lines end in CRLF.
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Pelto=0.3");
    // The first-start document holds four SM entries.
    EXPECT_EQ(lines.filter(QRegularExpression("^SM\\d+=")).size(), 4);
    // That makes 1059 lines in all, counted without empty ones.
    EXPECT_EQ(lines.size(), 1 + 4 + 10 + 1044);
    // Loading it gives exactly the defaults' picture.
    ASSERT_EQ(Render({"picture", "--date", "2016-01-11", "--type", "week", "-o", "a.bmp"}).exitCode, 0);
    ASSERT_EQ(Render({"picture", "--doc", "first.plq", "--date", "2016-01-11", "--type", "week", "-o", "b.bmp"}).exitCode, 0);
    EXPECT_EQ(QImage(Work("a.bmp")), QImage(Work("b.bmp")));
}

// A file's bytes, the name given to the system as it is.
QByteArray ReadBytes(const QByteArray& name)
{
    // A file that cannot be opened reads as empty.
    std::ifstream in(name.toStdString(), std::ios::binary);
    // istreambuf_iterator copies every byte, zeros and CRs included, so the comparisons below are
    // byte-exact.
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The names in a folder as the system has them, bytes and all.
QList<QByteArray> NativeEntries(const QByteArray& folder)
{
    // On POSIX, native() is the raw byte string of the name. Sorting makes the result independent
    // of the order the directory lists its entries in.
    QList<QByteArray> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.toStdString())))
        names << QByteArray::fromStdString(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RenderTest, InitKeepsAnExistingDocumentUnlessForced)
{
    QFile mine(Work("mine.plq"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    // This document is not the first-start one, so a replacement would show in its bytes.
    mine.write("Pelto=0.3\r\nCalendarType=2\r\n");
    mine.close();
    const RunResult refused = Render({"init", "mine.plq"});
    EXPECT_EQ(refused.exitCode, 1);
    // The refusal names the file and tells the user how to replace it; the exit status is 1, not a
    // usage error.
    EXPECT_EQ(refused.err, "pelto-render: mine.plq: the file exists; --force replaces it\n");
    // The refused run left the earlier bytes untouched.
    EXPECT_EQ(ReadBytes(QFile::encodeName(Work("mine.plq"))), "Pelto=0.3\r\nCalendarType=2\r\n");

    // Mode 0600 is set before the forced run, so the test can check which permissions the replaced
    // file ends up with.
    ASSERT_TRUE(QFile::setPermissions(Work("mine.plq"), QFile::ReadOwner | QFile::WriteOwner));
    const RunResult forced = Render({"init", "--force", "mine.plq"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    ASSERT_EQ(Render({"init", "fresh.plq"}).exitCode, 0);
    // The forced file equals a fresh init byte for byte.
    EXPECT_EQ(ReadBytes(QFile::encodeName(Work("mine.plq"))), ReadBytes(QFile::encodeName(Work("fresh.plq"))));
    // The replaced file keeps its own permissions; nothing else is left.
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(Work("mine.plq")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Only the two documents remain, with no leftover temporary file.
    EXPECT_EQ(WorkFiles(), (QStringList{"fresh.plq", "mine.plq"}));
}

// Replacing a user's document keeps its owner and group: the superuser's
// init --force leaves nobody's private document readable by nobody.
TEST_F(RenderTest, InitForcedOverAUsersDocumentKeepsItsOwner)
{
    // chown to another user needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "a document of another user needs root to make";
    ASSERT_EQ(Render({"init", "theirs.plq"}).exitCode, 0);
    const QByteArray name = QFile::encodeName(Work("theirs.plq"));
    // The document is handed to uid and gid 65534 with mode 0600 before root replaces it.
    ASSERT_EQ(chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(chmod(name.constData(), 0600), 0);
    const RunResult r = Render({"init", "--force", "theirs.plq"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The replacement succeeds without any warning on standard error.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    struct stat st {};
    ASSERT_EQ(stat(name.constData(), &st), 0);
    // Owner, group and mode are all those of the replaced file.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// An ordinary user's picture over a read-only file is refused with the
// system's reason, as a shell's `>` refuses it, unless --force; a file in a
// folder the user may not write names the folder.
TEST_F(RenderTest, AReadOnlyFileIsRefusedUnlessForcedAndARefusingFolderIsNamed)
{
    ASSERT_EQ(Render({"init", "doc.plq"}).exitCode, 0);
    for (const char* name : {"cal.png", "qm201601.bmp"}) {
        QFile file(Work(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        if (geteuid() == 0) {
            ASSERT_EQ(chown(QFile::encodeName(Work(name)).constData(), 65534, 65534), 0);
        }
        // Both files become read-only for owner, group and others, 0444.
        ASSERT_TRUE(QFile::setPermissions(Work(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    RunResult r;
    // RenderAsUser returns false when it cannot run the tool as another user, and the test is then
    // skipped.
    if (!RenderAsUser({"picture", "--date", "2016-01-15", "-o", "cal.png"}, r))
        GTEST_SKIP() << "setpriv (util-linux) is not installed";
    EXPECT_EQ(r.exitCode, 1);
    // The message is the file's name and the system's reason, as a shell's redirection would give
    // it; the file keeps "old".
    EXPECT_EQ(r.err, "pelto-render: cal.png: Permission denied\n");
    EXPECT_EQ(ReadBytes(QFile::encodeName(Work("cal.png"))), "old");
    // A series is refused at its first file in the same way.
    ASSERT_TRUE(RenderAsUser({"series", "--date", "2016-01-15", "--type", "month"}, r));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "pelto-render: qm201601.bmp: Permission denied\n");
    EXPECT_EQ(ReadBytes(QFile::encodeName(Work("qm201601.bmp"))), "old");

    // --force replaces the read-only file.
    ASSERT_TRUE(RenderAsUser({"picture", "--date", "2016-01-15", "-o", "cal.png", "--force"}, r));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(Work("cal.png")).size(), QSize(1046, 687));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(Work("cal.png")).constData(), &st), 0);
    // The new picture keeps the 0444 mode of the file it replaced.
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    ASSERT_TRUE(QDir(work_.path()).mkdir("locked"));
    QFile mine(Work("locked/cal.png"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    // In Qt's flags, 0x6666 gives read and write to owner, user, group and other, and 0x5555 gives
    // read and execute only. So the file is writable but the folder it is in is not.
    ASSERT_TRUE(QFile::setPermissions(Work("locked/cal.png"), QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(Work("locked"), QFileDevice::Permissions(0x5555)));
    ASSERT_TRUE(RenderAsUser({"picture", "--date", "2016-01-15", "-o", "locked/cal.png"}, r));
    EXPECT_EQ(r.exitCode, 1);
    // The message names the path and then the folder, with a trailing slash, as the reason.
    EXPECT_EQ(r.err, "pelto-render: locked/cal.png: locked/: Permission denied\n");
    // Write permission is given back so that the fixture can remove the folder.
    QFile::setPermissions(Work("locked"), QFileDevice::Permissions(0x7777));
}

TEST_F(RenderTest, DashIsStandardOutput)
{
    ASSERT_EQ(Render({"init", "first.plq"}).exitCode, 0);
    // init - writes the same bytes to standard output that it writes to a file.
    const RunResult doc = Render({"init", "-"});
    ASSERT_EQ(doc.exitCode, 0) << doc.err.toStdString();
    EXPECT_EQ(doc.out, ReadBytes(QFile::encodeName(Work("first.plq"))));

    const QStringList picture{"picture", "--date", "2016-01-15", "--type", "year"};
    ASSERT_EQ(Render(picture + QStringList{"-o", "year.png"}).exitCode, 0);
    ASSERT_EQ(Render(picture + QStringList{"-o", "year.bmp"}).exitCode, 0);
    const RunResult png = Render(picture + QStringList{"--format", "png", "-o", "-"});
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    EXPECT_EQ(png.out, ReadBytes(QFile::encodeName(Work("year.png"))));
    // "-" has no extension, so without --format the picture goes out as BMP, matching year.bmp.
    const RunResult bmp = Render(picture + QStringList{"--output", "-"});
    EXPECT_EQ(bmp.out, ReadBytes(QFile::encodeName(Work("year.bmp"))));
    // The runs that wrote to standard output left no file behind.
    EXPECT_EQ(WorkFiles(), (QStringList{"first.plq", "year.bmp", "year.png"}));

    const RunResult full = RenderRedirected(picture + QStringList{"-o", "-"}, ">/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "pelto-render: standard output: No space left on device\n");
    // The PNG encoder's failure is ours to tell, once: no library chatter.
    const RunResult fullPng = RenderRedirected(picture + QStringList{"--format", "png", "-o", "-"}, ">/dev/full");
    EXPECT_EQ(fullPng.exitCode, 1);
    EXPECT_EQ(fullPng.err, "pelto-render: standard output: No space left on device\n");
    // /dev/full named as the output file gets a message that names that path rather than standard
    // output.
    const RunResult device = Render(picture + QStringList{"--format", "png", "-o", "/dev/full"});
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.err, "pelto-render: /dev/full: No space left on device\n");
}

TEST_F(RenderTest, SeriesMakesItsFolderWithItsParents)
{
    // The nested folders are made, parents included.
    const RunResult r = Render({"series", "--type", "year", "--date", "2016-05-01", "--dir", "out/2016/pictures"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The printed path keeps the relative --dir as it was given.
    EXPECT_EQ(r.out, "out/2016/pictures/qy2016.bmp\n");
    EXPECT_EQ(QImage(Work("out/2016/pictures/qy2016.bmp")).size(), QSize(1046, 687));
    // An existing folder is fine, with or without a trailing slash.
    EXPECT_EQ(Render({"series", "--type", "year", "--date", "2016-05-01", "--dir", "out/"}).out, "out/qy2016.bmp\n");
}

// Names that are not UTF-8 (a Latin-1 "café", a stray 0xFF) reach the file
// system as they were typed, in every direction: read, written, made,
// printed and named in messages.
TEST_F(RenderTest, FileNamesAreKeptByteForByte)
{
    // The shell's printf turns octal 351 and 377 into the single bytes 0xE9 and 0xFF. So d is
    // "caf\xe9-\xff" and e is "\xff", and the tool gets them undecoded.
    const QString names = QStringLiteral("d=$(printf 'caf\\351-\\377'); e=$(printf '\\377'); ");
    // exec "$0" replaces the shell with the tool, passing the names as raw argument bytes.
    const RunResult init = RenderInShell(names + "exec \"$0\" init \"$d.plq\"", {});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    const QByteArray doc = "caf\xe9-\xff.plq";
    // The only entry is the byte-exact document name.
    EXPECT_EQ(NativeEntries(WorkBytes("")), QList<QByteArray>{doc});
    // The byte order mark shows that init wrote a document under that name.
    EXPECT_TRUE(ReadBytes(WorkBytes(doc)).startsWith("\xff\xfe"));

    const RunResult picture =
        RenderInShell(names + "exec \"$0\" picture --doc \"$d.plq\" --type week --date 2016-01-11 -o \"$d.png\"", {});
    ASSERT_EQ(picture.exitCode, 0) << picture.err.toStdString();
    EXPECT_TRUE(ReadBytes(WorkBytes("caf\xe9-\xff.png")).startsWith("\x89PNG"));

    const RunResult ics = RenderInShell(names + "exec \"$0\" ics --year 2016 --doc \"$d.plq\"", {});
    ASSERT_EQ(ics.exitCode, 0) << ics.err.toStdString();
    // The calendar's name shows each non-UTF-8 byte of the document name as U+FFFD, while file
    // names elsewhere stay as bytes.
    EXPECT_TRUE(ics.out.contains(QStringLiteral("X-WR-CALNAME:Pelto 2016 (caf\uFFFD-\uFFFD)\r\n").toUtf8()));

    const RunResult series =
        RenderInShell(names + "exec \"$0\" series --doc \"$d.plq\" --type year --date 2016-01-11 --dir \"$d/$e\"", {});
    ASSERT_EQ(series.exitCode, 0) << series.err.toStdString();
    // The series makes the folder d/e and prints the path with its raw bytes.
    EXPECT_EQ(series.out, "caf\xe9-\xff/\xff/qy2016.bmp\n");
    EXPECT_FALSE(ReadBytes(WorkBytes("caf\xe9-\xff/\xff/qy2016.bmp")).isEmpty());

    // A document by that name, and a missing one, named right in messages.
    const RunResult missing = RenderInShell("exec \"$0\" days --year 2016 --doc \"$(printf 'no\\351.plq')\"", {});
    EXPECT_EQ(missing.exitCode, 1);
    // The missing document's name comes back in the message with its 0xE9 byte intact.
    EXPECT_EQ(missing.err, "pelto-render: no\xe9.plq: no such document\n");
    // The file is made under an ASCII name and then renamed with std::rename, which takes the raw
    // bytes of the new name.
    QFile bad(QFile::decodeName(WorkBytes("ok.plq")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 100 zero bytes do not make a readable document.
    bad.write(QByteArray(100, '\0'));
    bad.close();
    ASSERT_EQ(std::rename(WorkBytes("ok.plq").constData(), WorkBytes("bad\xe9.plq").constData()), 0);
    const RunResult unreadable = RenderInShell("exec \"$0\" days --year 2016 --doc \"$(printf 'bad\\351.plq')\"", {});
    EXPECT_EQ(unreadable.exitCode, 1);
    // The message begins with the raw name; the reason that follows it is not checked.
    EXPECT_TRUE(unreadable.err.startsWith("pelto-render: bad\xe9.plq: ")) << unreadable.err.toStdString();
    EXPECT_EQ(Lines(unreadable.err).size(), 1);

    // Besides the non-UTF-8 document, folder and picture, only bad\xe9.plq is present; the missing
    // document's run made nothing.
    EXPECT_EQ(NativeEntries(WorkBytes("")),
              (QList<QByteArray>{"bad\xe9.plq", "caf\xe9-\xff", "caf\xe9-\xff.plq", "caf\xe9-\xff.png"}));
}

// A device or a FIFO at the name is written in place, never replaced by a
// file; a full one says so. Made here, so no real device is at stake.
TEST_F(RenderTest, DevicesAreWrittenInPlace)
{
    const QByteArray full = QFile::encodeName(Work("full"));
    const QByteArray null = QFile::encodeName(Work("null"));
    // Making character devices needs privilege; when mknod fails, the test skips and gives the
    // system's reason.
    if (mknod(full.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        mknod(null.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    // A file system mounted nodev lets device nodes be made but not opened, so opening one is
    // tried before the test relies on it.
    if (QFile device(Work("null")); !device.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "device nodes do not open here (a nodev file system)";
    const QStringList picture{"picture", "--date", "2016-01-15"};
    const RunResult toNull = Render(picture + QStringList{"-o", "null"});
    // Writing a picture to the null node succeeds.
    EXPECT_EQ(toNull.exitCode, 0) << toNull.err.toStdString();
    const RunResult toFull = Render(picture + QStringList{"-o", "full"});
    EXPECT_EQ(toFull.exitCode, 1);
    // Writing to the full node fails with ENOSPC, and the message names the node.
    EXPECT_EQ(toFull.err, "pelto-render: full: No space left on device\n");
    const RunResult init = Render({"init", "--force", "full"});
    // init --force also writes into the node and reports the same failure.
    EXPECT_EQ(init.err, "pelto-render: full: No space left on device\n");
    for (const QByteArray& node : {full, null}) {
        struct stat st {};
        // lstat looks at the name itself: each one must still be a character device, not a regular
        // file put in its place.
        ASSERT_EQ(lstat(node.constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << node.toStdString();
    }
    // No other entry was created beside the nodes.
    EXPECT_EQ(NativeEntries(WorkBytes("")), (QList<QByteArray>{"full", "null"}));
}

// A disk that fills part-way: the system's reason and the file's name, the
// older file as it was and no temporary file left. A small file system of
// its own in a private mount namespace, where the system allows one.
TEST_F(RenderTest, AFullDiskIsReportedWithTheSystemsReason)
{
    QDir(work_.path()).mkpath("disk");
    // This is a probe in a namespace that is thrown away afterwards. A non-zero result means that
    // unshare or the tmpfs mount is not allowed here.
    const QString mount = QStringLiteral("unshare -m /bin/sh -c 'mount -t tmpfs -o size=16k tmpfs disk' 2>/dev/null");
    if (QProcess::execute("/bin/sh", {"-c", "cd " + work_.path() + " && " + mount}) != 0)
        GTEST_SKIP() << "no private mount namespace here";
    // In a new mount namespace the script mounts a 16 KiB tmpfs on disk and seeds x.bmp and x.plq
    // with "old". It runs the tool with the case's arguments and keeps its status, then lists the
    // folder and prints both files before exiting with that status.
    const QString script = QStringLiteral(
        "exec unshare -m /bin/sh -c '"
        "mount -t tmpfs -o size=16k tmpfs disk && printf old > disk/x.bmp && printf old > disk/x.plq && "
        "\"$0\" \"$@\"; rc=$?; ls -A disk; cat disk/x.bmp disk/x.plq; exit $rc' \"$0\" \"$@\"");
    const struct {
        QStringList args;
        const char* name;
    } cases[] = {
        {{"picture", "--date", "2016-01-15", "-o", "disk/x.bmp"}, "disk/x.bmp"},
        {{"init", "--force", "disk/x.plq"}, "disk/x.plq"},
        {{"series", "--type", "year", "--date", "2016-01-15", "--dir", "disk"}, "disk/qy2016.bmp"},
    };
    for (const auto& c : cases) {
        const RunResult r = RenderInShell(script, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, QByteArray("pelto-render: ") + c.name + ": No space left on device\n");
        // ls -A shows only x.bmp and x.plq, with no qy2016.bmp and no temporary file. cat prints
        // "old" twice with no newline, so both earlier files survived.
        EXPECT_EQ(r.out, "x.bmp\nx.plq\noldold") << c.args.join(' ').toStdString();
    }
}

}  // namespace

namespace {

// What a command-line helper of poppler (pdfinfo, pdftotext) says of a file.
QString Poppler(const QString& program, const QStringList& args)
{
    // A failed or non-zero run returns a marker naming the program, so that checks on the text
    // fail visibly instead of passing on empty output.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& path)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(Poppler("pdfinfo", {path}));
    // Returns -1 when pdfinfo prints no Pages line, including when it failed.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST_F(RenderTest, PdfIsAPageAPictureAndASeriesIsOneFile)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo (Debian poppler-utils) is not installed";
    const QStringList december{"--date", "2016-12-15", "--type", "month"};
    // The .pdf name picks PDF for a single picture.
    const RunResult picture = Render(QStringList{"picture", "-o", "dec.pdf"} + december);
    ASSERT_EQ(picture.exitCode, 0) << picture.err.toStdString();
    EXPECT_EQ(PdfPages(Work("dec.pdf")), 1);
    // Text stays text.
    const QString text = Poppler("pdftotext", {Work("dec.pdf"), "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("天皇誕生日"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("冬至"))) << text.toStdString();

    // Each case gives the series arguments, the path it must print and the page count of that
    // file.
    const struct {
        QStringList args;
        QByteArray printed;
        int pages;
    } cases[] = {
        {QStringList{"series", "-o", "year.pdf"} + december, "year.pdf\n", 12},
        {QStringList{"series", "--format", "pdf", "--dir", "out", "--base", "plan"} + december, "out/plan2016.pdf\n", 12},
        {{"series", "--format", "pdf", "--type", "week", "--date", "2016-05-17", "--dir", "out"}, "out/qw201605.pdf\n", 6},
        {{"series", "--format", "pdf", "--type", "year", "--date", "2016-05-17"}, "qy2016.pdf\n", 1},
    };
    for (const auto& c : cases) {
        const RunResult r = Render(c.args);
        ASSERT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.printed);
        // Each printed path is read back and its pages counted.
        EXPECT_EQ(PdfPages(Work(QString::fromUtf8(c.printed.trimmed()))), c.pages) << c.printed.toStdString();
    }
    // The out folder holds only the two PDFs written into it.
    EXPECT_EQ(QDir(Work("out")).entryList(QDir::Files, QDir::Name), (QStringList{"plan2016.pdf", "qw201605.pdf"}));

    // On standard output the PDF is all there is.
    const RunResult piped = Render(QStringList{"series", "--format", "pdf", "-o", "-"} + december);
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    // Nothing but the PDF reaches standard output: it starts with the header and ends with %%EOF.
    EXPECT_TRUE(piped.out.startsWith("%PDF-")) << piped.out.left(20).toStdString();
    EXPECT_TRUE(piped.out.trimmed().endsWith("%%EOF"));
    // The piped run added no file to the working folder.
    EXPECT_EQ(WorkFiles(), (QStringList{"dec.pdf", "qy2016.pdf", "year.pdf"}));
}

TEST_F(RenderTest, PicturesAtAResolution)
{
    const QStringList january{"picture", "--date", "2016-01-15", "--type", "month"};
    ASSERT_EQ(Render(january + QStringList{"-o", "plain.bmp"}).exitCode, 0);
    ASSERT_EQ(Render(january + QStringList{"--dpi", "96", "-o", "96.bmp"}).exitCode, 0);
    // --dpi 96 gives the same picture as no --dpi, so 96 is the default.
    EXPECT_EQ(QImage(Work("96.bmp")), QImage(Work("plain.bmp")));

    for (const char* name : {"300.png", "300.bmp"}) {
        const RunResult r = Render(january + QStringList{"--dpi", "300", "-o", name});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage image(Work(name));
        // 1046 x 687 pixels at 96 dots per inch.
        EXPECT_EQ(image.size(), QSize(3269, 2147)) << name;
        // 300 dots per inch is 300 / 0.0254 ≈ 11811.02 dots per metre; both the PNG and the BMP
        // record 11811.
        EXPECT_EQ(image.dotsPerMeterX(), 11811) << name;
    }
    // A picture larger than any picture may be is refused and not written.
    const RunResult huge = Render(january + QStringList{"--dpi", "1200", "-o", "huge.png"});
    EXPECT_EQ(huge.exitCode, 1);
    // At 1200 dpi the scale is 12.5: 1046 × 12.5 = 13075 and 687 × 12.5 = 8587.5, which is given
    // as 8588. The refusal is a run-time failure naming the file, not a usage error.
    EXPECT_TRUE(huge.err.startsWith("pelto-render: huge.png: a picture of 13075 x 8588 pixels is too large"))
        << huge.err.toStdString();
    EXPECT_EQ(Lines(huge.err).size(), 1);

    const RunResult series = Render({"series", "--type", "year", "--date", "2016-01-15", "--dpi", "150", "--format", "png"});
    ASSERT_EQ(series.exitCode, 0) << series.err.toStdString();
    // 150 / 96 = 1.5625, so 1046 gives 1634.375 and 687 gives 1073.4375, which come out as 1634 ×
    // 1073.
    EXPECT_EQ(QImage(Work("qy2016.png")).size(), QSize(1634, 1073));
    EXPECT_EQ(WorkFiles(), (QStringList{"300.bmp", "300.png", "96.bmp", "plain.bmp", "qy2016.png"}));
}

// --calendar over the document's own calendar, and the years each takes.
TEST_F(RenderTest, TheCalendarAskedForOverridesTheDocuments)
{
    // The precise calendar has the days of 2019 around the accession.
    const RunResult accession = Render({"days", "--calendar", "precise", "--year", "2019"});
    ASSERT_EQ(accession.exitCode, 0) << accession.err.toStdString();
    const QStringList lines = Lines(accession.out);
    for (const char* day : {"2019-04-30 citizens   国民の休日", "2019-05-01 holiday    即位の日",
                            "2019-05-02 citizens   国民の休日", "2019-10-22 holiday    即位礼正殿の儀"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(day))) << day;
    // The table calendar has none of the 即位 days in 2019.
    EXPECT_FALSE(Render({"days", "--calendar", "table", "--year", "2019"}).out.contains(QStringLiteral("即位").toUtf8()));

    // This document carries CalendarMode=precise.
    const QString precise = DocumentWith("precise.plq", "DispToday=0", "DispToday=0\r\nCalendarMode=precise");
    const QString emperor = QStringLiteral("天皇誕生日");
    const QStringList days2026{"days", "--year", "2026", "--doc", precise};
    // The precise document puts the emperor's birthday on 23 February 2026; --calendar table moves
    // it to 23 December.
    EXPECT_TRUE(Lines(Render(days2026).out).contains("2026-02-23 holiday    " + emperor));
    EXPECT_TRUE(Lines(Render(days2026 + QStringList{"--calendar", "table"}).out).contains("2026-12-23 holiday    " + emperor));
    EXPECT_TRUE(Render({"ics", "--year", "2019", "--calendar", "precise"}).out.contains(QStringLiteral("SUMMARY:即位の日").toUtf8()));

    // The years follow the calendar the document settles on.
    EXPECT_EQ(Render({"days", "--year", "1950", "--doc", precise}).exitCode, 0);
    const RunResult table = Render({"days", "--year", "1950", "--doc", precise, "--calendar", "table"});
    EXPECT_EQ(table.exitCode, 2);
    // The message names the table calendar's years and points to --calendar precise, and the usage
    // hint follows it.
    EXPECT_EQ(table.err, "pelto-render: '--year' is a year from 1980 to 2100, not '1950' (the table calendar's years; "
                         "--calendar precise takes 1900 to 2200)\nTry 'pelto-render days --help' for more information.\n");
    EXPECT_TRUE(table.out.isEmpty());

    // The pictures too: the precise document, or the precise calendar asked for.
    const QStringList february{"picture", "--date", "2026-02-15", "--type", "month"};
    ASSERT_EQ(Render(february + QStringList{"--doc", precise, "-o", "doc.bmp"}).exitCode, 0);
    ASSERT_EQ(Render(february + QStringList{"--calendar", "precise", "-o", "asked.bmp"}).exitCode, 0);
    ASSERT_EQ(Render(february + QStringList{"--doc", precise, "--calendar", "table", "-o", "table.bmp"}).exitCode, 0);
    // The precise document and --calendar precise draw the same picture, which differs from the
    // table calendar's.
    EXPECT_EQ(QImage(Work("doc.bmp")), QImage(Work("asked.bmp")));
    EXPECT_NE(QImage(Work("doc.bmp")), QImage(Work("table.bmp")));
    // 1 January 1900 is the first day that the precise calendar accepts for a picture.
    EXPECT_EQ(Render({"picture", "--calendar", "precise", "--date", "1900-01-01", "-o", "1900.bmp"}).exitCode, 0);
}

// The lists start without Qt Gui; the pictures are drawn by the picture
// program beside the tool, and a tool without it says so.
TEST_F(RenderTest, ListsRunWithoutQtGui)
{
    QProcess ldd;
    QProcessEnvironment env = Environment();
    // With LD_TRACE_LOADED_OBJECTS set, the glibc dynamic loader lists the libraries the program
    // needs and exits without running it, the same way ldd works.
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");
    ldd.setProcessEnvironment(env);
    ldd.start(PELTO_RENDER, {});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QByteArray loaded = ldd.readAllStandardOutput();
    EXPECT_TRUE(loaded.contains("libQt6Core")) << loaded.toStdString();
    // Qt Core is loaded but Qt Gui is not.
    EXPECT_FALSE(loaded.contains("libQt6Gui")) << loaded.toStdString();

    // The copy sits alone in its folder, with no picture program beside it.
    const QString alone = Work("alone/pelto-render");
    ASSERT_TRUE(QDir(Work("")).mkpath("alone"));
    ASSERT_TRUE(QFile::copy(PELTO_RENDER, alone));
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(alone, {"picture", "-o", Work("x.bmp")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    // A picture command fails with exit 1 and names the program it could not find.
    EXPECT_TRUE(p.readAllStandardError().startsWith("pelto-render: cannot find pelto-render-pictures"));
    p.start(alone, {"days", "--year", "2016"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The days list still works without the picture program.
    EXPECT_EQ(p.exitCode(), 0);
    // The failed picture run wrote no file.
    EXPECT_FALSE(QFile::exists(Work("x.bmp")));
}

}  // namespace
