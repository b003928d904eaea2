/*
 * Tests the debug window's text listings and the window itself, checking each listing against the
 * calendar code it reports on. The moon listing is compared with FindMonthPhases, the seasonal-day
 * rows with the days stored by TableCalendar().MakeYear, and the seasonal-day times with
 * TKSeason::TermTime. The computed list is compared with a made TKHol. The form tests check the
 * fixed layout, and that each button replaces the memo with the matching listing joined by
 * newlines.
 */
#include "debug/fdb.h"
#include "debug/fdb_listings.h"

#include "calc/calendar.h"
#include "calc/kmoon.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

// googletest uses this overload to print QString values as quoted text in failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Forty dashes; the moon listing closes each month's block with this line.
const QString kSeparator(40, '-');

// The lines of one month's block of the moon listing.
QStringList MoonBlock(const QStringList& lines, int month)
{
    // Blocks are counted from 1, and each separator ends one. Month 3's lines are those between
    // the second and third separators, and anything after the twelfth would count as block 13.
    QStringList block;
    int current = 1;
    for (const QString& line : lines) {
        if (line == kSeparator)
            ++current;
        else if (current == month)
            block << line;
    }
    return block;
}

TEST(DebugListings, MoonPhasesOf2015)
{
    const QStringList lines = fdb::MoonPhaseLines(2015);
    // Twelve separators with the last line being one means no stray lines follow December's block.
    EXPECT_EQ(lines.count(kSeparator), 12);
    EXPECT_EQ(lines.last(), kSeparator);
    // January 2015: full moon on the 5th, last quarter on the 13th, new moon
    // on the 20th, first quarter on the 27th (Japan time).
    EXPECT_EQ(MoonBlock(lines, 1),
              QStringList({"1\t3\t5\t14\t14.1", "1\t4\t13\t19\t22.4", "1\t1\t20\t22\t29.5", "1\t2\t27\t14\t6.7"}));
    // Every month lists each phase record its span holds, those dated in the
    // neighbouring month too, under the month of the loop.
    int neighbours = 0;
    for (int month = 1; month <= 12; ++month) {
        MoonTable records;
        const int found = FindMonthPhases(2015, month, records);
        const QStringList block = MoonBlock(lines, month);
        // The block must hold exactly the records found, in the same order, since rows are matched
        // to records by index.
        ASSERT_EQ(block.size(), found) << month;
        for (int i = 0; i < found; ++i) {
            const QStringList fields = block[i].split('\t');
            ASSERT_EQ(fields.size(), 5);
            EXPECT_EQ(fields[0], QString::number(month));
            ASSERT_TRUE(records[i].Quarter);
            // The quarter field is MoonQuarterNumber of the record's quarter; for example,
            // January's full moon on the 5th shows 3.
            EXPECT_EQ(fields[1].toInt(), MoonQuarterNumber(*records[i].Quarter));
            EXPECT_EQ(fields[2].toInt(), records[i].Day);
            EXPECT_EQ(fields[3].toInt(), records[i].Hour);
            // The age is printed with one decimal, so 0.05 covers its rounding.
            EXPECT_NEAR(fields[4].toDouble(), records[i].Age, 0.05);
            // Counts records dated in a different month from the block they are listed under.
            neighbours += records[i].Month != month;
        }
    }
    EXPECT_GT(neighbours, 0); // e.g. August starts with the full moon of 31 July
    EXPECT_EQ(MoonBlock(lines, 8).first(), "8\t3\t31\t20\t15.4");
}

TEST(DebugListings, SeasonalDayRowsAgreeWithTheDayStore)
{
    const TKSeason season;
    const QStringList lines = fdb::SeasonDayRows(season, 2030, 2099);
    ASSERT_EQ(lines.size(), 4);
    // The header is "年," followed by each year and two commas, so every year takes two fields, the
    // second one empty.
    QString years = "年,";
    for (int year = 2030; year <= 2099; ++year)
        years += QString::number(year) + ",,";
    EXPECT_EQ(lines[0], years);

    // The store dates the same three days when it makes a year.
    const char16_t* names[] = {u"入梅", u"半夏生", u"土用"};
    // Maps each year, then each seasonal-day name, to the day of the month the store gave it.
    std::map<int, std::map<std::u16string, int>> stored;
    for (int year = 2030; year <= 2099; ++year) {
        const TKHol hol = TableCalendar().MakeYear(year);
        for (const TKHDay& day : hol.PublicDays) {
            if (day.Kind == TKDayKind::dkSeasonalDay)
                stored[year][day.Text.Text()] = day.Rule.Day;
        }
    }
    for (int row = 0; row < 3; ++row) {
        QStringList fields = lines[row + 1].split(',');
        ASSERT_EQ(fields.size(), 1 + 70 * 2 + 1) << row; // name, 70 times "day,,", nothing after the last comma
        EXPECT_EQ(fields[0], QString::fromUtf16(names[row]));
        for (int year = 2030; year <= 2099; ++year) {
            // Year 2030 is in field 1 and 2031 in field 3; 2099 is in field 139, its empty partner
            // in 140, and the trailing empty field is 141.
            const int at = 1 + (year - 2030) * 2;
            EXPECT_EQ(fields[at].toInt(), stored[year][names[row]]) << year;
            EXPECT_TRUE(fields[at + 1].isEmpty());
        }
    }
}

TEST(DebugListings, SeasonalDayTimes)
{
    const TKSeason season;
    const QStringList lines = fdb::SeasonDayTimes(season, 2014, 2016);
    ASSERT_EQ(lines.size(), 15);
    // 2015: 入梅 11 June, 半夏生 2 July, 土用 20 July; 2016: 10 June, 1 July, 19 July.
    const QStringList expectedDays[] = {{"2015", "11", "2", "20"}, {"2016", "10", "1", "19"}};
    for (int block = 1; block <= 2; ++block) {
        const QStringList& days = expectedDays[block - 1];
        EXPECT_EQ(lines[block * 5], "年\t" + days[0]);
        EXPECT_TRUE(lines[block * 5 + 1].startsWith("入梅\t" + days[1] + "\t")) << lines[block * 5 + 1].toStdString();
        EXPECT_TRUE(lines[block * 5 + 2].startsWith("半夏生\t" + days[2] + "\t"));
        EXPECT_TRUE(lines[block * 5 + 3].startsWith("土用\t" + days[3] + "\t"));
        EXPECT_TRUE(lines[block * 5 + 4].isEmpty());
    }
    // The time fields are the time of day of the crossing less 0.1252 days.
    const QStringList fields = lines[6].split('\t');
    ASSERT_EQ(fields.size(), 5);
    const double x = season.TermTime(2015, 80) - 0.1252;
    // The fractional part of the day times 86400 gives the seconds since midnight.
    const double seconds = (x - std::trunc(x)) * 86400;
    EXPECT_NEAR(fields[2].toInt() * 3600 + fields[3].toInt() * 60 + fields[4].toInt(), seconds, 1.0);
}

TEST(DebugListings, FractionToHMS)
{
    struct Case {
        double x;
        int hours, minutes, seconds;
    };
    const Case cases[] = {
        {0.0, 0, 0, 0},
        {0.5, 12, 0, 0},
        {163.75, 18, 0, 0},
        {(13 * 3600 + 4 * 60 + 5.5) / 86400.0, 13, 4, 5},
        {2.0 + (23 * 3600 + 59 * 60 + 59.9) / 86400.0, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const fdb::TimeOfDay time = fdb::FractionToHMS(c.x);
        EXPECT_EQ(time.Hours, c.hours) << c.x;
        EXPECT_EQ(time.Minutes, c.minutes) << c.x;
        EXPECT_EQ(time.Seconds, c.seconds) << c.x;
        // Rest is the leftover fraction of a day, from zero up to just under one second (1/86400).
        EXPECT_GE(time.Rest, -1e-9) << c.x;
        EXPECT_LT(time.Rest, 1.0 / 86400) << c.x;
    }
}

TEST(DebugListings, ComputedListsOfTheYearShown)
{
    const TKHol hol = TableCalendar().MakeYear(2015);
    const QStringList lines = fdb::ComputedListLines(hol, 2015);
    // The year, 16 national holidays, 振替休日 on 6 May and 国民の休日 on 22
    // September, then the 24 museum days; no solar terms, no seasonal days.
    ASSERT_EQ(lines.size(), 1 + 18 + 24);
    EXPECT_EQ(lines[0], "2015");
    EXPECT_EQ(lines[1], "元日\t1\t1");
    EXPECT_EQ(lines[4], "春分の日\t3\t21");
    EXPECT_EQ(lines[17], "振替休日\t5\t6");
    EXPECT_EQ(lines[18], "国民の休日\t9\t22");
    for (int i = 0; i < 24; ++i) {
        const TKHDay& museum = hol.TobikanDays[i];
        EXPECT_EQ(lines[19 + i], QString::fromStdU16String(museum.Text.Text()) + "\t" + QString::number(museum.Rule.Month) +
                                     "\t" + QString::number(museum.Rule.Day));
    }
    // The first museum day is 5 January.
    EXPECT_EQ(lines[19], lines[19].section('\t', 0, 0) + "\t1\t5");
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith("立春") || line.startsWith("節分") || line.startsWith("土用"))
            << line.toStdString();
    }
    // The listing shows the store as it is, whatever year it was made for.
    EXPECT_EQ(fdb::ComputedListLines(hol, 2016).mid(1), lines.mid(1));
    // An empty store yields just the year line.
    EXPECT_EQ(fdb::ComputedListLines(TKHol(), 2015), QStringList({"2015"}));
}

TEST(FormDB, LayoutAndButtons)
{
    const TKHol hol = TableCalendar().MakeYear(2015);
    TFormDB form(hol, 2015);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "デッバグ");
    // The width of 506 splits into the 94-pixel right panel and the 412-pixel main panel.
    EXPECT_EQ(form.size(), QSize(506, 574));
    EXPECT_EQ(form.font().pixelSize(), 15);
    EXPECT_EQ(form.PanelRight->width(), 94);
    EXPECT_EQ(form.PanelRight->geometry().right(), form.width() - 1);
    EXPECT_EQ(form.PanelMain->width(), 506 - 94);
    EXPECT_EQ(form.Image1->height(), 105);
    EXPECT_EQ(form.Splitter1->handleWidth(), 3);
    EXPECT_EQ(form.MemoOut->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(form.MemoOut->tabChangesFocus());
    const QPushButton* buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4};
    const int tops[] = {8, 39, 70, 101};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->text(), QString("Button%1").arg(i + 1));
        // Each button is 75 by 25 at x 12, with its top 31 pixels below the one before.
        EXPECT_EQ(buttons[i]->geometry(), QRect(12, tops[i], 75, 25));
    }
}

TEST(FormDB, EachButtonReplacesTheMemo)
{
    const TKHol hol = TableCalendar().MakeYear(2015);
    TFormDB form(hol, 2015);
    const TKSeason season;
    form.MemoOut->setPlainText("old text");
    // Button4 is pressed over "old text" to show the memo is replaced rather than appended to.
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_EQ(form.MemoOut->toPlainText(), fdb::ComputedListLines(hol, 2015).join('\n'));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.MemoOut->toPlainText(), fdb::MoonPhaseLines(2015).join('\n'));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(form.MemoOut->toPlainText(), fdb::SeasonDayRows(season, 2030, 2099).join('\n'));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(form.MemoOut->toPlainText(), fdb::SeasonDayTimes(season, 2014, 2016).join('\n'));
    // Pressing Button3 a second time must give the same text, not a doubled listing.
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(form.MemoOut->toPlainText(), fdb::SeasonDayTimes(season, 2014, 2016).join('\n'));
}

} // namespace
