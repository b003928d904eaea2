#include "cli/options.h"
#include "print_qt.h"

#include <gtest/gtest.h>

namespace {

CliParse Parse(const QString& line)
{
    return ParseArguments(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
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
    EXPECT_EQ(o.Format, "png");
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
    EXPECT_TRUE(q.Options.Format.isEmpty());

    EXPECT_EQ(Parse("moons --year 1 --month 12").Options.Year, 1);
    EXPECT_EQ(Parse("days --year 9999").Options.Year, 9999);
    EXPECT_EQ(Parse("init /tmp/a.plq").Options.InitPath, "/tmp/a.plq");
}

TEST(Options, HelpWinsAndVersionNeedsNoCommand)
{
    EXPECT_TRUE(Parse("--help").Options.Help);
    EXPECT_TRUE(Parse("picture --year 0 --help").Options.Help);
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
        {"picture -o a.bmp --format gif", "bmp or png"},
        {"picture -o a.bmp --date 2016-02-30", "2016-02-30"},
        {"picture -o a.bmp --date 2016-2-3", "YYYY-MM-DD"},
        {"picture -o a.bmp --date 0000-01-01", "between 1 and 9999"},
        {"picture -o a.bmp --today tomorrow", "--today"},
        {"series --base a/b", "without '/'"},
        {"days", "needs --year"},
        {"days --year 0", "from 1 to 9999"},
        {"days --year 10000", "from 1 to 9999"},
        {"days --year -5", "from 1 to 9999"},
        {"days --year 2016x", "2016x"},
        {"ics --year 99999999999", "from 1 to 9999"},
        {"moons --year 2016", "--month"},
        {"moons --year 2016 --month 13", "from 1 to 12"},
        {"moons --year 2016 --month 0", "from 1 to 12"},
        {"init", "document file"},
        {"init a.plq b.plq", "unexpected argument 'b.plq'"},
    };
    for (const Case& c : cases) {
        const CliParse p = Parse(QString::fromUtf8(c.line));
        EXPECT_TRUE(p.Error.contains(QString::fromUtf8(c.reason)))
            << "'" << c.line << "' gave '" << p.Error.toStdString() << "'";
        EXPECT_FALSE(p.Error.contains(QLatin1Char('\n'))) << c.line;
    }
}

}  // namespace
