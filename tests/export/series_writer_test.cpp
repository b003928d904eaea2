/*
 * Writes whole series of pictures into a temporary folder and checks their names, contents and
 * failures. WriteSeries draws each picture of the period's series, hands it to an optional
 * callback and writes it under the folder with the given prefix. The week and month files come out
 * as ExportDocument draws them, without today's frame, and the document stays unchanged.
 * CopyFileName and FirstSeriesFileName only compute names, and PeltoListData packs paths for the
 * clipboard.
 */
#include "export/clipboard_list.h"
#include "export/series_writer.h"
#include "persist/document_file.h"
#include "platform/system.h"
#include "print_qt.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include "calc/dates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using enum TKCalendarType;

class SeriesWriter : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        DocumentFile().Load(QString(), document_);  // the defaults of a first start
    }
    // Clears the date set by the tests that fake today.
    void TearDown() override { platform::SetToday(QDate()); }

    // Only plain files, sorted by name, so the expected lists are in date order.
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
    TKDocument document_;
};

TEST_F(SeriesWriter, WeekSeriesIsTheWeeksOfTheMonthAndLeavesTheDocumentAlone)
{
    const TKPeriod period(ktWeek, 2017, 1, 18);
    platform::SetToday(QDate(2017, 1, 18));
    document_.DispToday = 1;
    const TKDocument before = document_;
    std::vector<QImage> shown;
    const TKSeriesResult r = WriteSeries(document_, period, dir_.path(), "qw", TKPictureFormat::pfBmp,
                                         TKSeriesNames::snOverwrite, [&](const QImage& p) { shown.push_back(p); });
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    // 1 January 2017 is a Sunday, so with weeks from Monday the first picture is the week from 26
    // December 2016.
    EXPECT_EQ(Files(), (QStringList{"qw20161226.bmp", "qw20170102.bmp", "qw20170109.bmp", "qw20170116.bmp",
                                    "qw20170123.bmp", "qw20170130.bmp"}));
    EXPECT_EQ(r.Paths.size(), 6);
    EXPECT_EQ(r.Paths.front(), dir_.filePath("qw20161226.bmp"));
    EXPECT_EQ(document_, before);
    // Each picture passes by as it is written; the current week's is the
    // fourth, without today's frame.
    ASSERT_EQ(shown.size(), 6u);
    const QImage plain = DrawPicture(ExportDocument(document_), period);
    // Guards the test: with DispToday set, the framed and plain pictures must differ, or the next
    // checks would prove nothing.
    EXPECT_NE(plain, DrawPicture(document_, period));
    // The fourth week, from 16 January, holds today, the 18th.
    EXPECT_EQ(shown[3], plain);
    EXPECT_EQ(QImage(dir_.filePath("qw20170116.bmp")), plain);
}

TEST_F(SeriesWriter, MonthSeriesCarriesNoTodayFrame)
{
    const TKPeriod period(ktMonth, 2016, 3, 9);
    platform::SetToday(QDate(2016, 5, 20));
    document_.DispToday = 1;
    const QImage framedMay = DrawPicture(document_, period.WithDate({2016, 5, 1}));
    const TKSeriesResult r = WriteSeries(document_, period, dir_.path(), "plan");
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    ASSERT_EQ(Files().size(), 12);
    EXPECT_EQ(Files().front(), "plan201601.bmp");
    EXPECT_EQ(Files().back(), "plan201612.bmp");
    EXPECT_EQ(document_.DispToday, 1);

    const QImage plainMay = DrawPicture(ExportDocument(document_), period.WithDate({2016, 5, 1}));
    EXPECT_NE(framedMay, plainMay);  // the frame is there when asked for
    EXPECT_EQ(QImage(dir_.filePath("plan201605.bmp")), plainMay);
}

TEST_F(SeriesWriter, AFailureStopsAndNamesTheFile)
{
    const TKPeriod period(ktMonth, 2016, 3, 9);
    const QString missing = dir_.filePath("missing");
    // The folder does not exist, so the first file fails; the run stops there with no paths and no
    // files.
    const TKSeriesResult r = WriteSeries(document_, period, missing, "qm");
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Paths.isEmpty());
    EXPECT_TRUE(r.Error.contains(missing + "/qm201601.bmp")) << r.Error.toStdString();
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(SeriesWriter, ScheduleCopiesKeepEarlierOnesOtherCopiesOverwrite)
{
    const TKPeriod schedule(ktSchedule, 2016, 1, 9);
    for (int i = 0; i < 3; ++i) {
        const TKSeriesResult r = WriteSeries(document_, schedule, dir_.path(), "qs", TKPictureFormat::pfBmp,
                                             TKSeriesNames::snKeepScheduleCopies);
        ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    }
    EXPECT_EQ(Files(), (QStringList{"qs201601.bmp", "qs201601_1.bmp", "qs201601_2.bmp"}));
    // The next free copy name continues the numbering.
    EXPECT_EQ(CopyFileName(schedule, dir_.path()), dir_.filePath("qs201601_3.bmp"));

    // Saving (not copying) overwrites.
    ASSERT_TRUE(WriteSeries(document_, schedule, dir_.path(), "qs").Ok());
    // The plain save overwrites qs201601.bmp and adds no fourth file.
    EXPECT_EQ(Files().size(), 3);

    QFile existing(dir_.filePath("qm201601.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // A month gets no numbered suffix even when its file exists; only schedule copies are
    // numbered.
    EXPECT_EQ(CopyFileName(TKPeriod(ktMonth, 2016, 1, 9), dir_.path()), dir_.filePath("qm201601.bmp"));
    // 1 January 2016 is a Friday, so the stem is the Monday before it, 28 December 2015.
    EXPECT_EQ(CopyFileName(TKPeriod(ktWeek, 2016, 1, 1), dir_.path()), dir_.filePath("qw20151228.bmp"));
}

TEST_F(SeriesWriter, FirstFileOfTheSeriesIsTheOneToAskAbout)
{
    // The week series of January 2017 starts on 26 December 2016, as in the first test; BMP is the
    // default format.
    EXPECT_EQ(FirstSeriesFileName(TKPeriod(ktWeek, 2017, 1, 18), "/x", "qw"), "/x/qw20161226.bmp");
    EXPECT_EQ(FirstSeriesFileName(TKPeriod(ktMonth, 2016, 7, 1), "/x", "plan", TKPictureFormat::pfPng),
              "/x/plan201601.png");
    EXPECT_EQ(FirstSeriesFileName(TKPeriod(ktYear, 2016, 7, 1), "/x", "qy"), "/x/qy2016.bmp");
}

TEST(ClipboardList, PathsEndInCrLfThenAZeroUnit)
{
    const QByteArray one = PeltoListData({"/a/qm201601.bmp"});
    const QString text = "/a/qm201601.bmp\r\n";
    // Each UTF-16 unit takes two bytes, and four zero bytes end the list: 17 characters give 38
    // bytes.
    ASSERT_EQ(one.size(), 2 * text.size() + 4);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(one.constData()), text.size()), text);
    EXPECT_EQ(one.mid(2 * text.size()), QByteArray(4, '\0'));
    EXPECT_EQ(one[0], '/');
    EXPECT_EQ(one[1], '\0');  // little-endian

    const QByteArray two = PeltoListData({"/a/1.bmp", "/a/日.bmp"});
    // Without a length, fromUtf16 reads up to the first zero unit, so both paths and their CR LF
    // come before the terminator.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(two.constData())),
              QStringLiteral("/a/1.bmp\r\n/a/日.bmp\r\n"));
    // An empty list is only the four zero bytes.
    EXPECT_EQ(PeltoListData({}), QByteArray(4, '\0'));
}

}  // namespace
