#include "export/series.h"
#include "print_qt.h"

#include <gtest/gtest.h>

namespace {

using enum TKCalendarType;

QStringList Stems(const std::vector<TKSeriesPicture>& pictures)
{
    QStringList stems;
    for (const TKSeriesPicture& p : pictures)
        stems << p.Stem;
    return stems;
}

struct WeekCase {
    int year;
    int month;
    int day;
    QStringList stems;
    TKWeekStart start = TKWeekStart::wsMonday;
};

class WeekSeries : public testing::TestWithParam<WeekCase> {};

TEST_P(WeekSeries, HoldsTheWeeksOfTheMonthNamedByTheirFirstDay)
{
    const WeekCase& c = GetParam();
    const std::vector<TKSeriesPicture> pictures = SeriesPictures(TKPeriod(ktWeek, c.year, c.month, c.day, c.start));
    EXPECT_EQ(Stems(pictures), c.stems);
    // Each picture's period is a date of the month in the picture's week,
    // so that its title names the month exported: the 1st for the first.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const TKPeriod& p = pictures[i].Period;
        EXPECT_EQ(p.Type(), ktWeek);
        EXPECT_EQ(p.WeekStartsOn(), c.start);
        EXPECT_EQ(p.Year(), c.year);
        EXPECT_EQ(p.Month(), c.month);
        EXPECT_EQ(PictureStem(p), pictures[i].Stem);
        if (i == 0) {
            EXPECT_EQ(p.Day(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, WeekSeries,
    testing::Values(
        // 1st on a Sunday, 31 days: the week before, then Mondays 2 ... 30.
        WeekCase{2016, 5, 17, {"qw20160425", "qw20160502", "qw20160509", "qw20160516", "qw20160523", "qw20160530"}},
        // 1st on a Sunday in January: the first picture is in the year before.
        WeekCase{2017, 1, 1, {"qw20161226", "qw20170102", "qw20170109", "qw20170116", "qw20170123", "qw20170130"}},
        // 1st on a Monday: starts with the week of the 1st; 29 days give five.
        WeekCase{2016, 2, 29, {"qw20160201", "qw20160208", "qw20160215", "qw20160222", "qw20160229"}},
        // 1st on a Monday, 28 days: four.
        WeekCase{2021, 2, 10, {"qw20210201", "qw20210208", "qw20210215", "qw20210222"}},
        // 1st on a Wednesday, December: stops before the Monday in January.
        WeekCase{2015, 12, 31, {"qw20151130", "qw20151207", "qw20151214", "qw20151221", "qw20151228"}},
        // From Sunday: the 1st on a Sunday starts its own first week.
        WeekCase{2016, 5, 17, {"qw20160501", "qw20160508", "qw20160515", "qw20160522", "qw20160529"}, TKWeekStart::wsSunday},
        WeekCase{2017, 1, 1, {"qw20170101", "qw20170108", "qw20170115", "qw20170122", "qw20170129"}, TKWeekStart::wsSunday},
        // The 1st on a Friday: the first week from the Sunday of the year before.
        WeekCase{2016, 1, 20, {"qw20151227", "qw20160103", "qw20160110", "qw20160117", "qw20160124", "qw20160131"},
                 TKWeekStart::wsSunday},
        // The 1st on a Monday: the first week from the last day of January.
        WeekCase{2016, 2, 29, {"qw20160131", "qw20160207", "qw20160214", "qw20160221", "qw20160228"}, TKWeekStart::wsSunday}));

TEST(Series, MonthSeriesIsTheTwelveMonthsOfTheYear)
{
    const std::vector<TKSeriesPicture> pictures = SeriesPictures(TKPeriod(ktMonth, 2016, 7, 9));
    ASSERT_EQ(pictures.size(), 12u);
    EXPECT_EQ(pictures.front().Stem, "qm201601");
    EXPECT_EQ(pictures[8].Stem, "qm201609");
    EXPECT_EQ(pictures.back().Stem, "qm201612");
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(pictures[m].Period, TKPeriod(ktMonth, 2016, m + 1, 1));
}

TEST(Series, YearAndScheduleAreOnePicture)
{
    for (TKCalendarType type : {ktYear, ktSchedule}) {
        const std::vector<TKSeriesPicture> pictures = SeriesPictures(TKPeriod(type, 2016, 7, 9));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].Period, TKPeriod(type, 2016, 7, 9));
    }
    EXPECT_EQ(Stems(SeriesPictures(TKPeriod(ktYear, 2016, 7, 9))), QStringList{"qy2016"});
    EXPECT_EQ(Stems(SeriesPictures(TKPeriod(ktSchedule, 2016, 7, 9))), QStringList{"qs201607"});
}

TEST(Series, SinglePictureStemOfAWeekIsItsMonday)
{
    EXPECT_EQ(PictureStem(TKPeriod(ktWeek, 2016, 1, 1)), "qw20151228");  // a Friday
    EXPECT_EQ(PictureStem(TKPeriod(ktWeek, 2016, 1, 4)), "qw20160104");  // a Monday
    EXPECT_EQ(PictureStem(TKPeriod(ktWeek, 2016, 1, 10)), "qw20160104"); // a Sunday
    EXPECT_EQ(PictureStem(TKPeriod(ktMonth, 2016, 1, 10)), "qm201601");
    EXPECT_EQ(PictureStem(TKPeriod(ktYear, 2016, 1, 10)), "qy2016");
    EXPECT_EQ(PictureStem(TKPeriod(ktSchedule, 2016, 11, 10)), "qs201611");
    // From Sunday, the Sunday on or before.
    EXPECT_EQ(PictureStem(TKPeriod(ktWeek, 2016, 1, 1, TKWeekStart::wsSunday)), "qw20151227");
    EXPECT_EQ(PictureStem(TKPeriod(ktWeek, 2016, 1, 10, TKWeekStart::wsSunday)), "qw20160110");
}

// A whole series in one file is named by the period it covers.
TEST(Series, OneFileOfASeriesIsNamedByItsPeriod)
{
    EXPECT_EQ(SeriesFileStem(TKPeriod(ktMonth, 2016, 7, 1)), "qm2016");   // the twelve months
    EXPECT_EQ(SeriesFileStem(TKPeriod(ktYear, 2016, 7, 1)), "qy2016");
    EXPECT_EQ(SeriesFileStem(TKPeriod(ktWeek, 2016, 5, 1)), "qw201605");  // the weeks of May, the first from 25 April
    EXPECT_EQ(SeriesFileStem(TKPeriod(ktSchedule, 2016, 11, 1)), "qs201611");
    EXPECT_EQ(SeriesDocumentName("/x", "plan", TKPeriod(ktMonth, 2016, 7, 1)), "/x/plan2016.pdf");
    EXPECT_EQ(SeriesDocumentName("", "qw", TKPeriod(ktWeek, 2016, 5, 1)), "qw201605.pdf");
}

TEST(Series, FileNamesReplaceThePrefixByTheBase)
{
    const std::vector<TKSeriesPicture> months = SeriesPictures(TKPeriod(ktMonth, 2016, 1, 1));
    const TKOutputFormat bmp = TKOutputFormat::ofBmp;
    EXPECT_EQ(SeriesFileName("/tmp/out", "qm", months[0], bmp), "/tmp/out/qm201601.bmp");
    EXPECT_EQ(SeriesFileName("/tmp/out/", "plan", months[11], bmp), "/tmp/out/plan201612.bmp");
    EXPECT_EQ(SeriesFileName("", "plan", months[11], bmp), "plan201612.bmp");
    EXPECT_EQ(SeriesFileName("/", "plan", months[0], TKOutputFormat::ofPng), "/plan201601.png");
    // Names are bytes: a folder that is not UTF-8 stays as it is.
    EXPECT_EQ(SeriesFileName("caf\xE9", "plan", months[0], TKOutputFormat::ofPdf), "caf\xE9/plan201601.pdf");
}

TEST(OutputFormat, NamesAndExtensions)
{
    struct Case {
        const char* name;
        std::optional<TKOutputFormat> format;
    };
    const Case cases[] = {
        {"x.png", TKOutputFormat::ofPng}, {"x.PNG", TKOutputFormat::ofPng}, {"x.bmp", TKOutputFormat::ofBmp},
        {"x.Pdf", TKOutputFormat::ofPdf}, {"a.b/x.pdf", TKOutputFormat::ofPdf},
        {"x", std::nullopt},              {"png", std::nullopt},            {".png", std::nullopt},
        {"dir.png/x", std::nullopt},      {"x.jpg", std::nullopt},          {"x.png.", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputFormatOfName(c.name), c.format) << c.name;
    for (const TKOutputFormat format : {TKOutputFormat::ofBmp, TKOutputFormat::ofPng, TKOutputFormat::ofPdf}) {
        EXPECT_EQ(OutputFormatNamed(OutputExtension(format)), format);
        EXPECT_EQ(OutputFormatNamed(OutputExtension(format).toUpper()), format);
    }
    EXPECT_EQ(OutputExtension(TKOutputFormat::ofPdf), "pdf");
    EXPECT_EQ(OutputFormatNamed("jpeg"), std::nullopt);
}

TEST(Series, ChosenNameLosesOnlyItsLastExtension)
{
    struct Case {
        QString chosen, folder, base;
    };
    const Case cases[] = {
        {"/home/u/plan.bmp", "/home/u", "plan"},
        {"/home/u/plan.2016.bmp", "/home/u", "plan.2016"},
        {"/home/u/qm", "/home/u", "qm"},
        {"plan.txt", "", "plan"},
        {"/plan.bmp", "/", "plan"},
        {"/home/u/.bmp", "/home/u", ".bmp"},
    };
    for (const Case& c : cases) {
        const TKSeriesTarget t = SeriesTarget(c.chosen);
        EXPECT_EQ(t.Folder, c.folder) << c.chosen.toStdString();
        EXPECT_EQ(t.Base, c.base) << c.chosen.toStdString();
    }
}

TEST(Series, PromptsNameTheCurrentPeriodWithoutLeadingZeros)
{
    EXPECT_EQ(SeriesPrompt(TKPeriod(ktWeek, 2016, 3, 9)), QStringLiteral("2016年3月の全週間画像を保存しますか？"));
    EXPECT_EQ(SeriesPrompt(TKPeriod(ktMonth, 2016, 3, 9)), QStringLiteral("2016年の全月間カレンダー画像を保存しますか？"));
    EXPECT_EQ(SeriesPrompt(TKPeriod(ktYear, 2016, 3, 9)), QStringLiteral("2016年の年間カレンダー画像を保存しますか？"));
    EXPECT_EQ(SeriesPrompt(TKPeriod(ktSchedule, 2016, 3, 9)), QStringLiteral("スケジュール画像を保存しますか？"));
}

}  // namespace
