#include "export/clipboard_list.h"
#include "export/series_writer.h"
#include "persist/ksys.h"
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

class SeriesWriter : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        cale_ = std::make_unique<TKCale>();
        TKSys sys;
        sys.LoadDocument(QString(), cale_->Document);  // the defaults of a first start
    }
    void TearDown() override { platform::SetToday(QDate()); }

    void SetPeriod(int type, int year, int month, int day)
    {
        cale_->Document.CalendarType = type;
        cale_->Year = year;
        cale_->Month = month;
        cale_->Day = day;
        cale_->WeekStart = MondayOnOrBefore(DateToDayValue(year, month, day));
        cale_->MakeYear(year);
    }

    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
    std::unique_ptr<TKCale> cale_;
};

TEST_F(SeriesWriter, WeekSeriesRestoresThePeriodAndEndsOnTheCurrentWeek)
{
    SetPeriod(ktWeek, 2017, 1, 18);
    cale_->Document.DispToday = 1;
    const double weekStart = cale_->WeekStart;
    QImage picture;
    const TKSeriesResult r = WriteSeries(*cale_, picture, dir_.path(), "qw");
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(Files(), (QStringList{"qw20161226.bmp", "qw20170102.bmp", "qw20170109.bmp", "qw20170116.bmp",
                                    "qw20170123.bmp", "qw20170130.bmp"}));
    EXPECT_EQ(r.Paths.size(), 6);
    EXPECT_EQ(r.Paths.front(), dir_.filePath("qw20161226.bmp"));
    EXPECT_EQ(cale_->Year, 2017);
    EXPECT_EQ(cale_->Month, 1);
    EXPECT_EQ(cale_->Day, 18);
    EXPECT_EQ(cale_->WeekStart, weekStart);
    EXPECT_EQ(cale_->Document.DispToday, 1);
    // The picture left behind is the current week's, which the series
    // wrote as its fourth file.
    cale_->Document.DispToday = 0;
    EXPECT_EQ(picture, DrawPicture(*cale_));
    EXPECT_EQ(QImage(dir_.filePath("qw20170116.bmp")), picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SeriesWriter, MonthSeriesCarriesNoTodayFrame)
{
    SetPeriod(ktMonth, 2016, 3, 9);
    platform::SetToday(QDate(2016, 5, 20));
    cale_->Document.DispToday = 1;
    const QImage framedMay = [&] {
        cale_->Month = 5;
        QImage p = DrawPicture(*cale_);
        cale_->Month = 3;
        return p;
    }();
    QImage picture;
    const TKSeriesResult r = WriteSeries(*cale_, picture, dir_.path(), "plan");
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    ASSERT_EQ(Files().size(), 12);
    EXPECT_EQ(Files().front(), "plan201601.bmp");
    EXPECT_EQ(Files().back(), "plan201612.bmp");
    EXPECT_EQ(cale_->Month, 3);
    EXPECT_EQ(cale_->Document.DispToday, 1);

    cale_->Document.DispToday = 0;
    cale_->Month = 5;
    const QImage plainMay = DrawPicture(*cale_);
    EXPECT_NE(framedMay, plainMay);  // the frame is there when asked for
    EXPECT_EQ(QImage(dir_.filePath("plan201605.bmp")), plainMay);
}

TEST_F(SeriesWriter, AFailureStopsNamesTheFileAndRestoresThePeriod)
{
    SetPeriod(ktMonth, 2016, 3, 9);
    cale_->Document.DispToday = 1;
    QImage picture;
    const QString missing = dir_.filePath("missing");
    const TKSeriesResult r = WriteSeries(*cale_, picture, missing, "qm");
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Paths.isEmpty());
    EXPECT_TRUE(r.Error.contains(missing + "/qm201601.bmp")) << r.Error.toStdString();
    EXPECT_EQ(cale_->Month, 3);
    EXPECT_EQ(cale_->Document.DispToday, 1);
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(SeriesWriter, ScheduleCopiesKeepEarlierOnesOtherCopiesOverwrite)
{
    SetPeriod(ktSchedule, 2016, 1, 9);
    QImage picture;
    for (int i = 0; i < 3; ++i) {
        const TKSeriesResult r =
            WriteSeries(*cale_, picture, dir_.path(), "qs", TKPictureFormat::pfBmp, TKSeriesNames::snKeepScheduleCopies);
        ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    }
    EXPECT_EQ(Files(), (QStringList{"qs201601.bmp", "qs201601_1.bmp", "qs201601_2.bmp"}));
    EXPECT_EQ(CopyFileName(*cale_, dir_.path()), dir_.filePath("qs201601_3.bmp"));

    // Saving (not copying) overwrites.
    ASSERT_TRUE(WriteSeries(*cale_, picture, dir_.path(), "qs").Ok());
    EXPECT_EQ(Files().size(), 3);

    SetPeriod(ktMonth, 2016, 1, 9);
    QFile existing(dir_.filePath("qm201601.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    EXPECT_EQ(CopyFileName(*cale_, dir_.path()), dir_.filePath("qm201601.bmp"));
    SetPeriod(ktWeek, 2016, 1, 1);
    EXPECT_EQ(CopyFileName(*cale_, dir_.path()), dir_.filePath("qw20151228.bmp"));
}

TEST_F(SeriesWriter, FirstFileOfTheSeriesIsTheOneToAskAbout)
{
    SetPeriod(ktWeek, 2017, 1, 18);
    EXPECT_EQ(FirstSeriesFileName(*cale_, "/x", "qw"), "/x/qw20161226.bmp");
    SetPeriod(ktMonth, 2016, 7, 1);
    EXPECT_EQ(FirstSeriesFileName(*cale_, "/x", "plan", TKPictureFormat::pfPng), "/x/plan201601.png");
    SetPeriod(ktYear, 2016, 7, 1);
    EXPECT_EQ(FirstSeriesFileName(*cale_, "/x", "qy"), "/x/qy2016.bmp");
}

TEST(ClipboardList, PathsEndInCrLfThenAZeroUnit)
{
    const QByteArray one = PeltoListData({"/a/qm201601.bmp"});
    const QString text = "/a/qm201601.bmp\r\n";
    ASSERT_EQ(one.size(), 2 * text.size() + 4);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(one.constData()), text.size()), text);
    EXPECT_EQ(one.mid(2 * text.size()), QByteArray(4, '\0'));
    EXPECT_EQ(one[0], '/');
    EXPECT_EQ(one[1], '\0');  // little-endian

    const QByteArray two = PeltoListData({"/a/1.bmp", "/a/日.bmp"});
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(two.constData())),
              QStringLiteral("/a/1.bmp\r\n/a/日.bmp\r\n"));
    EXPECT_EQ(PeltoListData({}), QByteArray(4, '\0'));
}

}  // namespace
