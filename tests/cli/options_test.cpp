#include "cli/options.h"
#include "print_qt.h"

#include <gtest/gtest.h>

namespace {

CliParse Parse(const QString& line)
{
    QList<QByteArray> arguments;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        arguments << word.toUtf8();
    return ParseArguments(arguments);
}

TEST(Options, ReadsEveryOptionOfADrawingCommand)
{
    const CliParse p = Parse("picture --doc a.plq --date 2016-02-29 --today 2016-03-01 --type week --format png -o x.bmp");
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    const CliOptions& o = p.Options;
    EXPECT_EQ(o.Command, CliCommand::ccPicture);
    EXPECT_EQ(o.DocPath, "a.plq");
    EXPECT_EQ(o.Date, QDate(2016, 2, 29));
    EXPECT_EQ(o.Today, QDate(2016, 3, 1));
    EXPECT_EQ(o.Type, 2);
    EXPECT_EQ(o.Format, CliFormat::cfPng);
    EXPECT_EQ(o.Output, "x.bmp");
}

TEST(Options, DefaultsAndInlineValues)
{
    const CliParse p = Parse("series --dir=/tmp/out --base=plan --type=schedule");
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    EXPECT_EQ(p.Options.Dir, "/tmp/out");
    EXPECT_EQ(p.Options.Base, "plan");
    EXPECT_EQ(p.Options.Type, 3);
    EXPECT_FALSE(p.Options.Date.has_value());
    EXPECT_TRUE(p.Options.DocPath.isEmpty());

    const CliParse q = Parse("series");
    ASSERT_TRUE(q.Error.isEmpty());
    EXPECT_EQ(q.Options.Type, -1);  // the document's
    EXPECT_EQ(q.Options.Format, CliFormat::cfFromName);

    EXPECT_EQ(Parse("moons --year 1 --month 12 --calendar table").Options.Year, 1);
    EXPECT_EQ(Parse("moons --year 9999 --month 12 --calendar table").Options.Year, 9999);
    EXPECT_EQ(Parse("moons --year 1900 --month 1").Options.Year, 1900);
    EXPECT_EQ(Parse("days --year 1980").Options.Year, 1980);
    EXPECT_EQ(Parse("ics --year 2100").Options.Year, 2100);
    EXPECT_EQ(Parse("init /tmp/a.plq").Options.InitPath, "/tmp/a.plq");
    EXPECT_FALSE(Parse("init a.plq").Options.Force);
    EXPECT_TRUE(Parse("init --force a.plq").Options.Force);
    EXPECT_EQ(Parse("init -").Options.InitPath, "-");
    EXPECT_EQ(Parse("picture -o -").Options.Output, "-");
    EXPECT_TRUE(Parse("picture -o x.png --show-today").Options.ShowToday);
    EXPECT_TRUE(Parse("days --year 2016 --raw").Options.Raw);
    EXPECT_TRUE(Parse("moons --raw --year 2016 --month 2").Options.Raw);
}

TEST(Options, NamesStayTheBytesTheyCameAs)
{
    const QByteArray latin1 = "caf\xe9-\xff.plq";
    const CliParse p = ParseArguments({"picture", "--doc", latin1, "-o", "\xe9t\xe9.png"});
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    EXPECT_EQ(p.Options.DocPath, latin1);
    EXPECT_EQ(p.Options.Output, "\xe9t\xe9.png");
    EXPECT_EQ(PictureFormat(p.Options), CliFormat::cfPng);
    EXPECT_EQ(ParseArguments({"init", latin1}).Options.InitPath, latin1);
    EXPECT_EQ(ParseArguments({"series", "--dir", latin1, "--base", "\xfe"}).Options.Dir, latin1);
}

TEST(Options, PictureFormatFromTheNameUnlessSaid)
{
    struct Case {
        const char* line;
        CliFormat format;
    };
    const Case cases[] = {
        {"picture -o x.bmp", CliFormat::cfBmp},
        {"picture -o x.PNG", CliFormat::cfPng},
        {"picture -o x", CliFormat::cfBmp},
        {"picture -o -", CliFormat::cfBmp},
        {"picture -o dir.png/x", CliFormat::cfBmp},
        {"picture -o - --format png", CliFormat::cfPng},
        {"picture -o x.jpg --format png", CliFormat::cfPng},
        {"picture -o x.png --format bmp", CliFormat::cfBmp},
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
        CliFormat format;
        int dpi;
    };
    const Case cases[] = {
        {"picture -o x.pdf", CliFormat::cfPdf, 0},
        {"picture -o x.PDF", CliFormat::cfPdf, 0},
        {"picture -o - --format pdf", CliFormat::cfPdf, 0},
        {"picture -o x.png --dpi 300", CliFormat::cfPng, 300},
        {"picture -o x.bmp --dpi 96", CliFormat::cfBmp, 96},
        {"series --dpi 1200", CliFormat::cfBmp, 1200},
        {"series --format pdf", CliFormat::cfPdf, 0},
        {"series -o year.pdf", CliFormat::cfPdf, 0},
        {"series --format pdf -o -", CliFormat::cfPdf, 0},
        {"series --format pdf -o year.bin", CliFormat::cfPdf, 0},
    };
    for (const Case& c : cases) {
        const CliParse p = Parse(QString::fromUtf8(c.line));
        ASSERT_TRUE(p.Error.isEmpty()) << c.line << ": " << p.Error.toStdString();
        EXPECT_EQ(PictureFormat(p.Options), c.format) << c.line;
        EXPECT_EQ(p.Options.Dpi, c.dpi) << c.line;
    }
    EXPECT_EQ(FormatExtension(CliFormat::cfPdf), "pdf");
}

// The years follow the calendar: asked for, a first start's table without a
// document, either calendar's until the document says which.
TEST(Options, YearsFollowTheCalendar)
{
    const CliParse precise = Parse("days --calendar precise --year 1900");
    ASSERT_TRUE(precise.Error.isEmpty()) << precise.Error.toStdString();
    EXPECT_TRUE(precise.Options.Calendar == TKCalendarMode::cmPrecise);
    EXPECT_EQ(precise.Options.Year, 1900);
    EXPECT_FALSE(Parse("days --year 2016").Options.Calendar.has_value());
    // Without a document, a first start's calendar: the precise one.
    EXPECT_TRUE(Parse("days --year 1900").Error.isEmpty());
    EXPECT_TRUE(Parse("picture -o a.bmp --date 2200-12-31").Error.isEmpty());
    EXPECT_EQ(Parse("ics --year 2200 --calendar=precise").Options.Year, 2200);
    EXPECT_EQ(Parse("moons --year 1 --month 1 --calendar table").Options.Year, 1);
    EXPECT_TRUE(Parse("picture -o a.bmp --calendar precise --date 1900-01-01 --today 2200-12-31").Error.isEmpty());

    // With a document the years of either calendar pass the parser; the
    // command checks them again by the document's calendar.
    const CliParse doc = Parse("days --year 1950 --doc a.plq");
    ASSERT_TRUE(doc.Error.isEmpty()) << doc.Error.toStdString();
    EXPECT_EQ(CheckCalendarYears(doc.Options, TKCalendarMode::cmPrecise), QString());
    EXPECT_EQ(CheckCalendarYears(doc.Options, TKCalendarMode::cmTable),
              "'--year' is a year from 1980 to 2100, not '1950' (the table calendar's years; --calendar precise "
              "takes 1900 to 2200)");
    const CliParse dates = Parse("series --doc a.plq --date 2150-03-01");
    ASSERT_TRUE(dates.Error.isEmpty()) << dates.Error.toStdString();
    EXPECT_TRUE(CheckCalendarYears(dates.Options, TKCalendarMode::cmTable).startsWith("'--date' wants a date"));
    EXPECT_EQ(CheckCalendarYears(dates.Options, TKCalendarMode::cmPrecise), QString());
    // The moons keep the table's wider years.
    CliOptions moons = Parse("moons --year 5 --month 1 --calendar table").Options;
    EXPECT_EQ(CheckCalendarYears(moons, TKCalendarMode::cmTable), QString());
    EXPECT_TRUE(CheckCalendarYears(moons, TKCalendarMode::cmPrecise).contains("from 1900 to 2200"));
}

TEST(Options, WithNamesTheLinesToAdd)
{
    EXPECT_FALSE(Parse("days --year 2016").Options.With.Any());
    const CliOptions both = Parse("days --year 2016 --with lunar,rokuyo").Options;
    EXPECT_TRUE(both.With.Rokuyo);
    EXPECT_TRUE(both.With.Lunar);
    const CliParse one = Parse("ics --year 2016 --with=rokuyo");
    ASSERT_TRUE(one.Error.isEmpty()) << one.Error.toStdString();
    EXPECT_TRUE(one.Options.With.Rokuyo);
    EXPECT_FALSE(one.Options.With.Lunar);
    EXPECT_TRUE(Parse("days --year 2016 --with lunar,lunar").Options.With.Lunar);
}

TEST(Options, HelpWinsAndVersionNeedsNoCommand)
{
    EXPECT_TRUE(Parse("--help").Options.Help);
    EXPECT_EQ(Parse("--help").Options.Command, CliCommand::ccNone);
    EXPECT_TRUE(Parse("picture --year 0 --help").Options.Help);
    EXPECT_EQ(Parse("picture --year 0 --help").Options.Command, CliCommand::ccPicture);
    EXPECT_EQ(Parse("moons -h").Options.Command, CliCommand::ccMoons);
    const CliParse v = Parse("--version");
    EXPECT_TRUE(v.Options.Version);
    EXPECT_TRUE(v.Error.isEmpty());
}

TEST(Options, MistakesGiveOneLineReasons)
{
    struct Case {
        const char* line;
        const char* reason;  // a part of the message
    };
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
        {"picture -o a.bmp --format PNG", "bmp, png or pdf"},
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
        {"days --year 2016 --with moon", "'--with' takes rokuyo and lunar, separated by commas, not 'moon'"},
        {"days --year 2016 --with rokuyo,", "not ''"},
        {"days --year 2016 --with Rokuyo", "not 'Rokuyo'"},
        {"ics --year 2016 --with rokuyo;lunar", "not 'rokuyo;lunar'"},
        {"days --year 2016 --with rokuyo --raw", "'--with' adds to the readable list"},
        {"moons --year 2016 --month 1 --with lunar", "does not apply to 'moons'"},
        {"picture -o a.bmp --with lunar", "does not apply to 'picture'"},
    };
    for (const Case& c : cases) {
        const CliParse p = Parse(QString::fromUtf8(c.line));
        EXPECT_TRUE(p.Error.contains(QString::fromUtf8(c.reason)))
            << "'" << c.line << "' gave '" << p.Error.toStdString() << "'";
        EXPECT_FALSE(p.Error.contains(QLatin1Char('\n'))) << c.line;
    }
}

}  // namespace
