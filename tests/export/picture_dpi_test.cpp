/*
 * Checks pictures drawn at a chosen resolution against the plain raster picture of the default
 * document. At the layout's own resolution the result equals DrawPicture, and above it each raster
 * pixel becomes a block of its colour with only text differing. Out-of-range or oversized requests
 * give a null picture and an error, and a series request with Dpi set writes every file at that
 * size.
 */
#include "export/picture_dpi.h"
#include "output_support.h"
#include "page_output_support.h"
#include "persist/document_file.h"
#include "print_qt.h"
#include "render/kcale.h"

#include "calc/dates.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using enum TKCalendarType;

class PictureDpi : public testing::Test {
protected:
    // Each test starts from the defaults of a first start; Shown depends on CalendarType, so set
    // the type before calling it.
    void SetUp() override { DocumentFile().Load(QString(), document_); }
    // 8 December 2016 in the document's type.
    TKPeriod Shown() const { return TKPeriod(document_.CalendarType, 2016, 12, 8); }
    TKDocument document_;
};

TEST_F(PictureDpi, AtTheLayoutsOwnResolutionItIsTheRasterPicture)
{
    for (TKCalendarType type : kCalendarTypes) {
        document_.CalendarType = type;
        QString error;
        const QImage picture = DrawPictureAtDpi(document_, Shown(), 96, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_TRUE(picture == DrawPicture(document_, Shown())) << "type " << TypeIndex(type);
    }
    // A layout made at 150 dots per inch is its raster picture at 150.
    document_.Layout(ktSchedule).Board().BoardDPI = 150;
    // With BoardDPI at 150 the size scales by dpi / BoardDPI, so 300 doubles it.
    EXPECT_TRUE(DrawPictureAtDpi(document_, Shown(), 150) == DrawPicture(document_, Shown()));
    EXPECT_EQ(PictureSizeAtDpi(document_, ktSchedule, 300), TKCale::PictureSize(document_, ktSchedule) * 2);
}

TEST_F(PictureDpi, AtThreeHundredEachPicturePixelBecomesABlockOfItsColour)
{
    const QImage raster = DrawPicture(document_, Shown());
    const QImage large = DrawPictureAtDpi(document_, Shown(), 300);
    ASSERT_EQ(large.size(), QSize(3269, 2147));  // 1046 x 687 times 300 / 96, rounded
    // 11811 dots per metre is 300 dots per inch: 300 / 0.0254 = 11811.02.
    EXPECT_EQ(large.dotsPerMeterX(), 11811);
    EXPECT_EQ(large.dotsPerMeterY(), 11811);
    // Both scales are about 3.125; sampling at (x + 0.5) * s lands in the middle of pixel x's
    // block, away from its edges.
    const double sx = double(large.width()) / raster.width();
    const double sy = double(large.height()) / raster.height();
    int flatDiffering = 0, differing = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const bool same = raster.pixel(x, y) ==
                              large.pixel(static_cast<int>((x + 0.5) * sx), static_cast<int>((y + 0.5) * sy));
            differing += !same;
            flatDiffering += !same && Flat(raster, x, y);
        }
    EXPECT_EQ(flatDiffering, 0);
    // The text, drawn at 300 dots per inch, is the only other difference.
    EXPECT_LT(differing, raster.width() * raster.height() / 100);
    // The difference must be there at all, so a zero count fails too.
    EXPECT_GT(differing, 0);
}

TEST_F(PictureDpi, ResolutionsOutsideTheRangeOrTooLargeAPictureAreRefused)
{
    // 95 and 1201 lie just outside the accepted span, while 0 and -300 are plainly invalid; each
    // error must name the rejected value.
    for (int dpi : {95, 0, -300, 1201}) {
        QString error;
        EXPECT_TRUE(DrawPictureAtDpi(document_, Shown(), dpi, &error).isNull()) << dpi;
        EXPECT_TRUE(error.contains(QString::number(dpi))) << error.toStdString();
    }
    // The default A4 month at 1200 dots per inch would be 13075 pixels wide.
    QString error;
    EXPECT_EQ(PictureSizeAtDpi(document_, ktMonth, 1200).width(), 13075);
    // 1200 is the top of the span; the refusal here comes from the picture's size.
    EXPECT_TRUE(DrawPictureAtDpi(document_, Shown(), 1200, &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    // At 600 it stays within the limits.
    EXPECT_EQ(PictureSizeAtDpi(document_, ktMonth, 600).width(), 6538);
}

TEST_F(PictureDpi, ASeriesAtAResolutionWritesEveryPictureAtIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    document_.DispToday = 1;
    TKOutputRequest request = SeriesRequest(dir.path(), "plan", TKOutputFormat::ofPng);
    request.Dpi = 150;
    const TKOutputResult r = WriteOutput(document_, Shown(), request);
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    ASSERT_EQ(r.Files.size(), 12);
    EXPECT_EQ(Paths(r).front(), dir.filePath("plan201601.png"));
    for (const QString& path : Paths(r)) {
        QImageReader reader(path);
        // 1634 x 1073 is the 1046 x 687 month picture times 150 / 96, rounded from 1634.4 and
        // 1073.4.
        EXPECT_EQ(reader.size(), QSize(1634, 1073)) << path.toStdString();
    }
    // 5906 dots per metre is 150 dots per inch.
    EXPECT_EQ(QImage(Paths(r).back()).dotsPerMeterX(), 5906);
    // Writing the series must leave the document's flag as it was.
    EXPECT_EQ(document_.DispToday, 1);

    TKOutputRequest badRequest = SeriesRequest(dir.path(), "bad");
    badRequest.Dpi = 2000;
    const TKOutputResult bad = WriteOutput(document_, Shown(), badRequest);
    // 2000 is refused before anything is written, yet the error still names the series' first
    // file, a .bmp since no format was given.
    EXPECT_TRUE(ErrorText(bad).startsWith(dir.filePath("bad201601.bmp") + ": ")) << bad.Error.toStdString();
    EXPECT_TRUE(bad.Files.isEmpty());
}

}  // namespace
