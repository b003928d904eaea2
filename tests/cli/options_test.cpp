/*
 * Checks the command-line parser through ParseArguments, which turns a list of byte-string
 * arguments into a CliParse holding either filled CliOptions or a one-line Error. Most tests go
 * through the local Parse helper, which builds that list from a space-separated line. Tests that
 * need blanks inside an argument, or bytes that are not UTF-8, call ParseArguments directly. The
 * tests also exercise the helpers that read parsed options afterwards: PictureFormat,
 * OutputExtension, CheckCalendarYears, WritesBinaryToStandardOutput and UsageText. Year checks
 * come in two steps: the parser's own range, then CheckCalendarYears against a document's
 * calendar.
 */
#include "cli/options.h"
#include "print_qt.h"

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty pieces, so this helper cannot express an empty argument
// or one that contains a blank. Each word is encoded as UTF-8 before parsing. An empty line gives
// an empty list, which the mistakes table expects to report as no command.
CliParse Parse(const QString& line)
{
    QList<QByteArray> arguments;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        arguments << word.toUtf8();
    return ParseArguments(arguments);
}

TEST(Options, ReadsEveryOptionOfADrawingCommand)
{
    // One line sets every option a picture takes except --dpi and --calendar. --date and --today
    // must come back as QDate values, and --type and --format as enum values. The .bmp name and
    // --format png differ, and Format still holds the png that was spelled out.
    const CliParse p = Parse("picture --doc a.plq --date 2016-02-29 --today 2016-03-01 --type week --format png -o x.bmp");
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    const CliOptions& o = p.Options;
    EXPECT_EQ(o.Command, CliCommand::ccPicture);
    EXPECT_EQ(o.DocPath, "a.plq");
    EXPECT_EQ(o.Date, QDate(2016, 2, 29));
    EXPECT_EQ(o.Today, QDate(2016, 3, 1));
    EXPECT_EQ(o.Type, TKCalendarType::ktWeek);
    EXPECT_EQ(o.Format, TKOutputFormat::ofPng);
    EXPECT_EQ(o.Output, "x.bmp");
}

TEST(Options, DefaultsAndInlineValues)
{
    // The --name=value form. Options that are not given stay empty: Date is an unset optional and
    // DocPath an empty string.
    const CliParse p = Parse("series --dir=/tmp/out --base=plan --type=schedule");
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    EXPECT_EQ(p.Options.Dir, "/tmp/out");
    EXPECT_EQ(p.Options.Base, "plan");
    EXPECT_EQ(p.Options.Type, TKCalendarType::ktSchedule);
    EXPECT_FALSE(p.Options.Date.has_value());
    EXPECT_TRUE(p.Options.DocPath.isEmpty());

    // A bare series is valid, and Format stays unset instead of taking a default in the parser.
    const CliParse q = Parse("series");
    ASSERT_TRUE(q.Error.isEmpty());
    EXPECT_FALSE(q.Options.Type.has_value());  // the document's
    EXPECT_EQ(q.Options.Format, std::nullopt);

    // Year limits depend on the calendar. With --calendar table, moons accepts 1 and 9999. Without
    // --calendar, 1900 passes because the precise range 1900 to 2200 applies, and days with 1980
    // and ics with 2100 pass the same way.
    EXPECT_EQ(Parse("moons --year 1 --month 12 --calendar table").Options.Year, 1);
    EXPECT_EQ(Parse("moons --year 9999 --month 12 --calendar table").Options.Year, 9999);
    EXPECT_EQ(Parse("moons --year 1900 --month 1").Options.Year, 1900);
    EXPECT_EQ(Parse("days --year 1980").Options.Year, 1980);
    EXPECT_EQ(Parse("ics --year 2100").Options.Year, 2100);
    // init takes the document path as a positional argument, and '-' is kept literally as that
    // name.
    EXPECT_EQ(Parse("init /tmp/a.plq").Options.InitPath, "/tmp/a.plq");
    EXPECT_FALSE(Parse("init a.plq").Options.Force);
    EXPECT_TRUE(Parse("init --force a.plq").Options.Force);
    EXPECT_EQ(Parse("init -").Options.InitPath, "-");
    // -o keeps '-' as given; WritesBinaryToStandardOutput later reads it as standard output.
    EXPECT_EQ(Parse("picture -o -").Options.Output, "-");
    EXPECT_TRUE(Parse("picture -o x.png --show-today").Options.ShowToday);
    // --raw is shorthand for the tsv list format, and it is accepted before or after the other
    // options.
    EXPECT_EQ(Parse("days --year 2016 --raw").Options.ListFormat, CliListFormat::lfTsv);
    EXPECT_EQ(Parse("moons --raw --year 2016 --month 2").Options.ListFormat, CliListFormat::lfTsv);
}

TEST(Options, NamesStayTheBytesTheyCameAs)
{
    // These bytes are compared as a QByteArray, so any decoding and re-encoding of an argument
    // would show up as a mismatch. That is why ParseArguments is called directly here instead of
    // Parse.
    const QByteArray latin1 = "caf\xe9-\xff.plq";
    const CliParse p = ParseArguments({"picture", "--doc", latin1, "-o", "\xe9t\xe9.png"});
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    EXPECT_EQ(p.Options.DocPath, latin1);
    EXPECT_EQ(p.Options.Output, "\xe9t\xe9.png");
    // The extension is still found inside the byte name: .png yields png.
    EXPECT_EQ(PictureFormat(p.Options), TKOutputFormat::ofPng);
    EXPECT_EQ(ParseArguments({"init", latin1}).Options.InitPath, latin1);
    EXPECT_EQ(ParseArguments({"series", "--dir", latin1, "--base", "\xfe"}).Options.Dir, latin1);
}

TEST(Options, PictureFormatFromTheNameUnlessSaid)
{
    struct Case {
        const char* line;
        TKOutputFormat format;
    };
    // The format comes from the extension of the last path component, in any case. No extension,
    // or '-', means bmp. 'dir.png/x' shows that a dot in a folder name does not count. --format
    // overrides the name, even a .jpg name that would be an error on its own.
    const Case cases[] = {
        {"picture -o x.bmp", TKOutputFormat::ofBmp},
        {"picture -o x.PNG", TKOutputFormat::ofPng},
        {"picture -o x", TKOutputFormat::ofBmp},
        {"picture -o -", TKOutputFormat::ofBmp},
        {"picture -o dir.png/x", TKOutputFormat::ofBmp},
        {"picture -o - --format png", TKOutputFormat::ofPng},
        {"picture -o x.jpg --format png", TKOutputFormat::ofPng},
        {"picture -o x.png --format bmp", TKOutputFormat::ofBmp},
    };
    for (const Case& c : cases) {
        const CliParse p = Parse(QString::fromUtf8(c.line));
        ASSERT_TRUE(p.Error.isEmpty()) << c.line << ": " << p.Error.toStdString();
        EXPECT_EQ(PictureFormat(p.Options), c.format) << c.line;
    }
}

TEST(Options, PdfPagesAndResolutions)
{
    struct Case {
        const char* line;
        TKOutputFormat format;
        int dpi;
    };
    // Dpi is 0 when --dpi is not given, and none of the pdf cases carries one. series defaults to
    // bmp like picture. It becomes pdf through --format pdf or a .pdf name given with -o, and
    // --format pdf wins over an unrelated .bin name.
    const Case cases[] = {
        {"picture -o x.pdf", TKOutputFormat::ofPdf, 0},
        {"picture -o x.PDF", TKOutputFormat::ofPdf, 0},
        {"picture -o - --format pdf", TKOutputFormat::ofPdf, 0},
        {"picture -o x.png --dpi 300", TKOutputFormat::ofPng, 300},
        {"picture -o x.bmp --dpi 96", TKOutputFormat::ofBmp, 96},
        {"series --dpi 1200", TKOutputFormat::ofBmp, 1200},
        {"series --format pdf", TKOutputFormat::ofPdf, 0},
        {"series -o year.pdf", TKOutputFormat::ofPdf, 0},
        {"series --format pdf -o -", TKOutputFormat::ofPdf, 0},
        {"series --format pdf -o year.bin", TKOutputFormat::ofPdf, 0},
    };
    for (const Case& c : cases) {
        const CliParse p = Parse(QString::fromUtf8(c.line));
        ASSERT_TRUE(p.Error.isEmpty()) << c.line << ": " << p.Error.toStdString();
        EXPECT_EQ(PictureFormat(p.Options), c.format) << c.line;
        EXPECT_EQ(p.Options.Dpi, c.dpi) << c.line;
    }
    // OutputExtension returns the bare extension, without a dot.
    EXPECT_EQ(OutputExtension(TKOutputFormat::ofPdf), "pdf");
}

// The years follow the calendar: asked for, a first start's table without a
// document, either calendar's until the document says which.
TEST(Options, YearsFollowTheCalendar)
{
    // The explicit precise calendar is recorded as an optional value, and 1900 fits its range of
    // 1900 to 2200.
    const CliParse precise = Parse("days --calendar precise --year 1900");
    ASSERT_TRUE(precise.Error.isEmpty()) << precise.Error.toStdString();
    EXPECT_TRUE(precise.Options.Calendar == TKCalendarMode::cmPrecise);
    EXPECT_EQ(precise.Options.Year, 1900);
    // Without --calendar the option stays unset.
    EXPECT_FALSE(Parse("days --year 2016").Options.Calendar.has_value());
    // Without a document, a first start's calendar: the precise one.
    EXPECT_TRUE(Parse("days --year 1900").Error.isEmpty());
    EXPECT_TRUE(Parse("picture -o a.bmp --date 2200-12-31").Error.isEmpty());
    EXPECT_EQ(Parse("ics --year 2200 --calendar=precise").Options.Year, 2200);
    EXPECT_EQ(Parse("moons --year 1 --month 1 --calendar table").Options.Year, 1);
    // Under precise, --date and --today may lie at opposite ends of the range.
    EXPECT_TRUE(Parse("picture -o a.bmp --calendar precise --date 1900-01-01 --today 2200-12-31").Error.isEmpty());

    // With a document the years of either calendar pass the parser; the
    // command checks them again by the document's calendar.
    const CliParse doc = Parse("days --year 1950 --doc a.plq");
    // The parser lets 1950 through when --doc is given. CheckCalendarYears returns an empty
    // QString when the years fit the calendar passed in, and the full message otherwise: 1950 is
    // below the table's 1980.
    ASSERT_TRUE(doc.Error.isEmpty()) << doc.Error.toStdString();
    EXPECT_EQ(CheckCalendarYears(doc.Options, TKCalendarMode::cmPrecise), QString());
    EXPECT_EQ(CheckCalendarYears(doc.Options, TKCalendarMode::cmTable),
              "'--year' is a year from 1980 to 2100, not '1950' (the table calendar's years; --calendar precise "
              "takes 1900 to 2200)");
    const CliParse dates = Parse("series --doc a.plq --date 2150-03-01");
    ASSERT_TRUE(dates.Error.isEmpty()) << dates.Error.toStdString();
    // 2150-03-01 is past the table's 2100, so the table check fails on --date, while the precise
    // check accepts it.
    EXPECT_TRUE(CheckCalendarYears(dates.Options, TKCalendarMode::cmTable).startsWith("'--date' wants a date"));
    EXPECT_EQ(CheckCalendarYears(dates.Options, TKCalendarMode::cmPrecise), QString());
    // The moons keep the table's wider years.
    CliOptions moons = Parse("moons --year 5 --month 1 --calendar table").Options;
    // moons under table keeps the 1 to 9999 range, so year 5 passes the table check but fails the
    // precise one.
    EXPECT_EQ(CheckCalendarYears(moons, TKCalendarMode::cmTable), QString());
    EXPECT_TRUE(CheckCalendarYears(moons, TKCalendarMode::cmPrecise).contains("from 1900 to 2200"));
}

TEST(Options, WithNamesTheLinesToAdd)
{
    // With.Any is false when --with is absent. The value is a comma-separated set, and the order
    // of names does not matter.
    EXPECT_FALSE(Parse("days --year 2016").Options.With.Any());
    const CliOptions both = Parse("days --year 2016 --with lunar,rokuyo").Options;
    EXPECT_TRUE(both.With.Rokuyo);
    EXPECT_TRUE(both.With.Lunar);
    const CliParse one = Parse("ics --year 2016 --with=rokuyo");
    ASSERT_TRUE(one.Error.isEmpty()) << one.Error.toStdString();
    EXPECT_TRUE(one.Options.With.Rokuyo);
    EXPECT_FALSE(one.Options.With.Lunar);
    // A repeated name inside one --with is accepted, not reported as given twice.
    EXPECT_TRUE(Parse("days --year 2016 --with lunar,lunar").Options.With.Lunar);
}

// The week's first day for the commands that draw; without the option,
// the document's.
TEST(Options, WeekStartOfTheDrawingCommands)
{
    // WeekStart is unset without the option. Names match in any case, in both the spaced and the =
    // form.
    EXPECT_FALSE(Parse("picture -o a.bmp").Options.WeekStart.has_value());
    EXPECT_EQ(Parse("picture -o a.bmp --week-start sunday").Options.WeekStart, TKWeekStart::wsSunday);
    EXPECT_EQ(Parse("series --week-start=monday").Options.WeekStart, TKWeekStart::wsMonday);
    EXPECT_EQ(Parse("series --week-start SUNDAY").Options.WeekStart, TKWeekStart::wsSunday);
    // Each reason must appear somewhere in the error. An empty inline value and a missing value
    // give the same message, and a second --week-start is rejected like any repeated option.
    const struct {
        const char* line;
        const char* reason;
    } mistakes[] = {
        {"picture -o a.bmp --week-start saturday", "'--week-start' is monday or sunday, not 'saturday'"},
        {"picture -o a.bmp --week-start 0", "'--week-start' is monday or sunday, not '0'"},
        {"series --week-start=", "'--week-start' needs a value"},
        {"series --week-start", "'--week-start' needs a value"},
        {"days --year 2016 --week-start sunday", "'--week-start' does not apply to 'days'"},
        {"ics --year 2016 --week-start sunday", "'--week-start' does not apply to 'ics'"},
        {"picture -o a.bmp --week-start sunday --week-start monday", "given twice"},
    };
    for (const auto& m : mistakes) {
        const CliParse p = Parse(QString::fromUtf8(m.line));
        EXPECT_TRUE(p.Error.contains(QString::fromUtf8(m.reason))) << "'" << m.line << "' gave '" << p.Error.toStdString() << "'";
    }
    // The usage text lists --week-start for picture and series but not for days.
    EXPECT_TRUE(UsageText(CliCommand::ccPicture).contains("--week-start monday|sunday"));
    EXPECT_TRUE(UsageText(CliCommand::ccSeries).contains("--week-start monday|sunday"));
    EXPECT_FALSE(UsageText(CliCommand::ccDays).contains("--week-start"));
}

TEST(Options, HelpWinsAndVersionNeedsNoCommand)
{
    // --help alone leaves Command at ccNone.
    EXPECT_TRUE(Parse("--help").Options.Help);
    EXPECT_EQ(Parse("--help").Options.Command, CliCommand::ccNone);
    // Help is still set when it follows an invalid --year, and the command read before it is kept.
    EXPECT_TRUE(Parse("picture --year 0 --help").Options.Help);
    EXPECT_EQ(Parse("picture --year 0 --help").Options.Command, CliCommand::ccPicture);
    EXPECT_EQ(Parse("moons -h").Options.Command, CliCommand::ccMoons);
    // --version parses with no command and no error.
    const CliParse v = Parse("--version");
    EXPECT_TRUE(v.Options.Version);
    EXPECT_TRUE(v.Error.isEmpty());
}

// The command line as GNU programs read it.
TEST(Options, GnuStyle)
{
    // "--" ends the options; "-oFILE" and "-o FILE"; a value is never
    // taken as another option.
    EXPECT_EQ(Parse("init -- -odd.plq").Options.InitPath, "-odd.plq");
    // After '--', even an option name is a positional path, while the --force before it still
    // counts.
    EXPECT_EQ(Parse("init --force -- --force").Options.InitPath, "--force");
    EXPECT_TRUE(Parse("init --force -- --force").Options.Force);
    // The short -o takes its value attached or as the next word. The long --output takes it after
    // '=', and only the first '=' splits, so a=b.png survives whole.
    EXPECT_EQ(Parse("picture -ojan.png").Options.Output, "jan.png");
    EXPECT_EQ(Parse("picture -o jan.png").Options.Output, "jan.png");
    EXPECT_EQ(Parse("picture --output=jan.png").Options.Output, "jan.png");
    EXPECT_EQ(Parse("picture --output=a=b.png").Options.Output, "a=b.png");
    // The word right after an option that needs a value is taken as that value, even --help or -h,
    // so Help stays unset.
    const CliParse help = Parse("picture -o --help");
    EXPECT_FALSE(help.Options.Help);
    EXPECT_EQ(help.Options.Output, "--help");
    EXPECT_EQ(Parse("picture -o -h").Options.Output, "-h");
    EXPECT_EQ(Parse("series --dir --base").Options.Dir, "--base");
    EXPECT_EQ(Parse("series --base -o").Options.Base, "-o");
    EXPECT_EQ(Parse("days --year 2016 --doc --raw").Options.DocPath, "--raw");
    EXPECT_EQ(Parse("picture -o -").Options.Output, "-");
    // '-o-' is the attached form with '-' as its value.
    EXPECT_EQ(Parse("picture -o-").Options.Output, "-");
    // Help after "--" is a name, not a question.
    EXPECT_FALSE(Parse("init -- --help").Options.Help);
    // -h after a complete -o value is read as help.
    EXPECT_TRUE(Parse("picture -o x.png -h").Options.Help);

    // Format names and extensions in any case.
    EXPECT_EQ(Parse("picture -o - --format PNG").Options.Format, TKOutputFormat::ofPng);
    EXPECT_EQ(Parse("picture -o - --format Pdf").Options.Format, TKOutputFormat::ofPdf);
    EXPECT_EQ(PictureFormat(Parse("picture -o x.PNG").Options), TKOutputFormat::ofPng);
    EXPECT_EQ(Parse("days --year 2016 --format JSON").Options.ListFormat, CliListFormat::lfJson);
    EXPECT_EQ(Parse("days --year 2016 --format csv").Options.ListFormat, CliListFormat::lfCsv);
    EXPECT_EQ(Parse("moons --year 2016 --month 1 --format text").Options.ListFormat, CliListFormat::lfText);

    // Blanks around numbers and dates: either side alike.
    for (const char* year : {"2016", " 2016", "2016 ", " 2016 ", "\t2016\n"}) {
        // Blanks of any kind before or after a number are trimmed before it is read. A blank
        // inside the number, as in '20 16', is an error.
        const CliParse p = ParseArguments({"days", "--year", year});
        EXPECT_TRUE(p.Error.isEmpty()) << "'" << year << "': " << p.Error.toStdString();
        EXPECT_EQ(p.Options.Year, 2016) << "'" << year << "'";
    }
    EXPECT_EQ(ParseArguments({"moons", "--year", "2016", "--month", " 3 "}).Options.Month, 3);
    EXPECT_EQ(ParseArguments({"picture", "-o", "x.png", "--dpi", "300 "}).Options.Dpi, 300);
    EXPECT_EQ(ParseArguments({"picture", "-o", "x.png", "--date", "2016-01-15 "}).Options.Date, QDate(2016, 1, 15));
    EXPECT_FALSE(ParseArguments({"days", "--year", "20 16"}).Error.isEmpty());

    // --years A-B.
    const CliParse years = Parse("ics --years 2016-2018");
    // --years A-B fills Year and LastYear. With --year alone, LastYear equals Year. Blanks around
    // the dash are allowed, and a single year gives a one-year range.
    ASSERT_TRUE(years.Error.isEmpty()) << years.Error.toStdString();
    EXPECT_EQ(years.Options.Year, 2016);
    EXPECT_EQ(years.Options.LastYear, 2018);
    EXPECT_EQ(Parse("ics --year 2016").Options.LastYear, 2016);
    EXPECT_EQ(ParseArguments({"ics", "--years", "2016 - 2017"}).Options.LastYear, 2017);
    EXPECT_EQ(Parse("ics --years 2020").Options.LastYear, 2020);
    // --week-rows is a flag that ics accepts.
    EXPECT_TRUE(Parse("ics --year 2016 --week-rows").Options.WeekRows);

    // Binary data for standard output.
    EXPECT_TRUE(WritesBinaryToStandardOutput(Parse("picture -o -").Options));
    EXPECT_TRUE(WritesBinaryToStandardOutput(Parse("series --format pdf -o -").Options));
    EXPECT_TRUE(WritesBinaryToStandardOutput(Parse("init -").Options));
    EXPECT_FALSE(WritesBinaryToStandardOutput(Parse("picture -o x.png").Options));
    EXPECT_FALSE(WritesBinaryToStandardOutput(Parse("ics --year 2016").Options));
    // --force is accepted by picture as well as by init.
    EXPECT_TRUE(Parse("picture -o - --force").Options.Force);
}

TEST(Options, MistakesGiveOneLineReasons)
{
    struct Case {
        const char* line;
        const char* reason;  // a part of the message
    };
    // Each line must fail with its fragment in Error. Ranges follow the calendar: table is 1980 to
    // 2100, precise and the default are 1900 to 2200, and moons under table is 1 to 9999. Even
    // 99999999999, too big for an int, is reported as out of range rather than as an unreadable
    // number. --dpi spans 96 to 1200 and is refused for pdf, and --raw clashes with --format in
    // either order.
    const Case cases[] = {
        {"", "no command"},
        {"draw", "unknown command 'draw'"},
        {"picture", "-o FILE"},
        {"picture -o", "'-o' needs a value"},
        {"picture -o a.bmp -o b.bmp", "given twice"},
        {"picture -o a.bmp --output b.bmp", "given twice"},
        {"picture -o a.bmp --year 2016", "does not apply to 'picture'"},
        {"picture -o a.bmp --colour red", "unknown option '--colour'"},
        {"picture -o a.bmp extra", "unexpected argument 'extra'"},
        {"--doc a.plq picture", "before the command"},
        {"picture -o a.bmp --type decade", "month, year, week or schedule"},
        {"picture -o a.bmp --format gif", "bmp, png or pdf"},
        {"picture -o a.bmp --date 2016-02-30", "2016-02-30"},
        {"picture -o a.bmp --date 2016-2-3", "YYYY-MM-DD"},
        {"picture --calendar table -o a.bmp --date 0000-01-01", "from 1980 to 2100"},
        {"picture --calendar table -o a.bmp --date 1979-12-31", "from 1980 to 2100"},
        {"series --calendar table --date 2101-01-01", "from 1980 to 2100"},
        {"series --calendar table --today 9999-12-31", "from 1980 to 2100"},
        {"picture -o x.jpg", "'x.jpg': pictures are written as bmp, png or pdf, not 'jpg'; say which with --format"},
        {"series -o x.jpg --format pdf --base b", "takes no --dir or --base"},
        {"series -o y.pdf --dir out", "takes no --dir or --base"},
        {"series -o x.bmp", "'-o' names the one file of a pdf series"},
        {"series -o x.png --format png", "'-o' names the one file of a pdf series"},
        {"series -o x.jpg", "say which with --format"},
        {"picture -o a.png --dpi 95", "'--dpi' is a resolution from 96 to 1200 dots per inch, not '95'"},
        {"picture -o a.png --dpi 1201", "from 96 to 1200"},
        {"picture -o a.png --dpi 300dpi", "not '300dpi'"},
        {"picture -o a.pdf --dpi 300", "'--dpi' is for bmp and png pictures"},
        {"series --format pdf --dpi 300", "'--dpi' is for bmp and png pictures"},
        {"days --year 2016 --dpi 300", "does not apply to 'days'"},
        {"init a.plq --calendar precise", "does not apply to 'init'"},
        {"days --year 2016 --calendar julian", "'--calendar' is table or precise, not 'julian'"},
        {"days --calendar table --year 1950", "'--year' is a year from 1980 to 2100, not '1950' (the table calendar's "
                                              "years; --calendar precise takes 1900 to 2200)"},
        {"days --year 1899", "'--year' is a year from 1900 to 2200, not '1899' (the precise calendar's years)"},
        {"picture -o a.bmp --date 2201-01-01", "from 1900 to 2200, not '2201-01-01'"},
        {"moons --year 1 --month 1", "from 1900 to 2200"},
        {"days --year 1950 --calendar table", "from 1980 to 2100"},
        {"days --calendar precise --year 2201", "'--year' is a year from 1900 to 2200, not '2201' (the precise calendar's years)"},
        {"ics --year 1850 --doc a.plq", "'--year' is a year from 1900 to 2200, not '1850'"},
        {"moons --year 1800 --month 1 --calendar precise", "from 1900 to 2200"},
        {"moons --year 10000 --month 1 --calendar precise", "from 1900 to 2200"},
        {"picture --calendar table -o a.bmp --date 1950-01-01", "from 1980 to 2100, not '1950-01-01'"},
        {"picture -o a.bmp --date 1899-12-31 --calendar precise", "from 1900 to 2200, not '1899-12-31'"},
        {"series --today 2201-01-01 --doc a.plq", "'--today' wants a date YYYY-MM-DD from 1900 to 2200"},
        {"picture -o a.bmp --show-today=yes", "'--show-today' takes no value"},
        {"series --show-today", "does not apply to 'series'"},
        {"ics --year 2016 --raw", "does not apply to 'ics'"},
        {"init a.plq --raw", "does not apply to 'init'"},
        {"days --force --year 2016", "does not apply to 'days'"},
        {"moons --year 2016 --month 1 --doc a.plq", "does not apply to 'moons'"},
        {"picture -o a.bmp --today tomorrow", "--today"},
        {"series --base a/b", "without '/'"},
        {"days", "needs --year"},
        {"days --calendar table --year 0", "from 1980 to 2100"},
        {"days --calendar table --year 9999", "a year from 1980 to 2100, not '9999'"},
        {"days --calendar table --year 1", "from 1980 to 2100"},
        {"days --calendar table --year 1979", "from 1980 to 2100"},
        {"days --calendar table --year 2101", "from 1980 to 2100"},
        {"days --calendar table --year -5", "from 1980 to 2100"},
        {"days --year 2016x", "2016x"},
        {"ics --calendar table --year 99999999999", "from 1980 to 2100"},
        {"ics --calendar table --year 1900", "from 1980 to 2100"},
        {"moons --calendar table --year 10000 --month 1", "from 1 to 9999"},
        {"moons --calendar table --year 0 --month 1", "from 1 to 9999"},
        {"moons --year 2016", "--month"},
        {"moons --year 2016 --month 13", "from 1 to 12"},
        {"moons --year 2016 --month 0", "from 1 to 12"},
        {"init", "document file"},
        {"init a.plq b.plq", "unexpected argument 'b.plq'"},
        {"picture -o a.bmp -x", "unknown option '-x'"},
        {"picture -o a.bmp -- --date", "unexpected argument '--date'"},
        {"picture --output=", "'--output' needs a value"},
        {"days --year 2016 --format png", "'--format' is text, tsv, csv or json, not 'png'"},
        {"picture -o a.png --format json", "'--format' is bmp, png or pdf, not 'json'"},
        {"days --year 2016 --raw --format csv", "'--raw' and '--format' say the same thing"},
        {"days --year 2016 --format tsv --raw", "'--raw' and '--format' say the same thing"},
        {"ics --year 2016 --years 2016-2017", "'--year' and '--years' say the same thing"},
        {"days --years 2016-2017", "does not apply to 'days'"},
        {"ics --years 2017-2016", "'--years' runs from the first year to the last, A-B, not '2017-2016'"},
        {"ics --years 2016-", "'--years' is a year from 1900 to 2200, not ''"},
        {"ics --years 2016-2201", "not '2201'"},
        {"ics --years 1850-1950", "not '1850'"},
        {"ics --calendar table --years 2016-2101", "'--years' is a year from 1980 to 2100, not '2101'"},
        {"ics --calendar table --years 1900-1950", "not '1900'"},
        {"ics", "'ics' needs --year Y or --years A-B"},
        {"days --year 2016 --week-rows", "does not apply to 'days'"},
        {"days --year 2016 --force", "does not apply to 'days'"},
        {"picture -o a.bmp --force=yes", "'--force' takes no value"},
        {"days --year 2016 --with moon", "'--with' takes rokuyo and lunar, separated by commas, not 'moon'"},
        {"days --year 2016 --with rokuyo,", "not ''"},
        {"days --year 2016 --with Rokuyo", "not 'Rokuyo'"},
        {"ics --year 2016 --with rokuyo;lunar", "not 'rokuyo;lunar'"},
        {"days --year 2016 --with rokuyo --raw", "'--with' adds to the readable lists"},
        {"days --year 2016 --format tsv --with lunar", "'--with' adds to the readable lists"},
        {"moons --year 2016 --month 1 --with lunar", "does not apply to 'moons'"},
        {"picture -o a.bmp --with lunar", "does not apply to 'picture'"},
    };
    for (const Case& c : cases) {
        const CliParse p = Parse(QString::fromUtf8(c.line));
        EXPECT_TRUE(p.Error.contains(QString::fromUtf8(c.reason)))
            << "'" << c.line << "' gave '" << p.Error.toStdString() << "'";
        // Every message must fit on one line.
        EXPECT_FALSE(p.Error.contains(QLatin1Char('\n'))) << c.line;
    }
}

}  // namespace
