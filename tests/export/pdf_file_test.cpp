// PDF pages read back with poppler's tools: the page size, where the picture
// lands, that the page looks like the raster picture, and that its texts
// are text.
#include "export/pdf_file.h"
#include "export/paper_page.h"
#include "output_support.h"
#include "page_output_support.h"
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

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using enum TKCalendarType;

class PdfFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils are missing (make setup installs them)";
        DocumentFile().Load(QString(), document_);  // the defaults of a first start
    }
    void TearDown() override { platform::SetToday(QDate()); }

    void SetPeriod(TKCalendarType type, int year, int month, int day)
    {
        document_.CalendarType = type;
        period_ = TKPeriod(type, year, month, day);
    }

    QString Write(const char* name, bool series = false)
    {
        const QString path = dir_.filePath(QLatin1String(name));
        const TKOutputResult r = WriteOutput(
            document_, period_,
            FileRequest(path, TKOutputFormat::ofPdf, series ? TKOutputScope::osSeries : TKOutputScope::osPicture));
        EXPECT_TRUE(r.Ok()) << r.Error.toStdString();
        EXPECT_EQ(Paths(r), QStringList{path});
        return path;
    }

    QTemporaryDir dir_;
    TKDocument document_;
    TKPeriod period_;
};

// The bounds of everything not white on a rendered page.
QRect InkBounds(const QImage& page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < page.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            bounds |= QRect(first, y, last - first + 1, 1);
    }
    return bounds;
}

double Millimetres(double pixels, int dpi) { return pixels * 25.4 / dpi; }

TEST_F(PdfFile, ThePictureLandsWithinTheMarginsOfAnA4LandscapePage)
{
    // The week picture's grey Board shows exactly where the picture lies.
    SetPeriod(ktWeek, 2016, 1, 5);
    const QString pdf = Write("week.pdf");
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Pelto");

    constexpr int dpi = 150;
    const QImage page = RenderPage(pdf, 1, dpi);
    ASSERT_FALSE(page.isNull());
    const QRect ink = InkBounds(page);
    const double pixel = 25.4 / dpi;
    EXPECT_NEAR(Millimetres(ink.left(), dpi), 10.0, pixel);
    EXPECT_NEAR(Millimetres(ink.top(), dpi), 10.0, pixel);
    // 297 mm less two margins of 10 mm, whatever the picture's pixel size.
    EXPECT_NEAR(Millimetres(ink.width(), dpi), 277.0, 2 * pixel);
    const QSize picture = TKCale::PictureSize(document_, period_.Type());
    EXPECT_NEAR(Millimetres(ink.height(), dpi), 277.0 * picture.height() / picture.width(), 2 * pixel);
}

TEST_F(PdfFile, PagesTakeThePaperOfTheLayout)
{
    SetPeriod(ktMonth, 2016, 1, 5);
    kclitem& paper = document_.Layout(ktMonth).Paper();
    paper.Width = 210;
    paper.Height = 297;
    paper.MarginLeft = 30;
    paper.MarginRight = 20;
    paper.MarginTop = 25;
    const QString pdf = Write("portrait.pdf");
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
    constexpr int dpi = 100;
    const QRect ink = InkBounds(RenderPage(pdf, 1, dpi));
    // The month picture's first ink is its week row's box, one picture
    // pixel inside the Board; the picture is 160 mm wide.
    const double picturePixel = 160.0 / TKCale::PictureSize(document_, period_.Type()).width();
    EXPECT_NEAR(Millimetres(ink.left(), dpi), 30.0 + picturePixel, 0.5);
    EXPECT_NEAR(Millimetres(ink.top(), dpi), 25.0 + picturePixel, 0.5);
    EXPECT_NEAR(Millimetres(ink.right() + 1, dpi), 190.0 - picturePixel, 0.5);
}

// The page scaled back to the picture's own pixels is the raster picture:
// filled areas the same colour, and only the smoothing of the text (and a
// pixel's shift of a glyph) differs.
TEST_F(PdfFile, ThePageAtThePicturesResolutionIsTheRasterPicture)
{
    platform::SetToday(QDate(2016, 12, 8));
    for (TKCalendarType type : kCalendarTypes) {
        SetPeriod(type, 2016, 12, 8);
        document_.DispToday = 1;
        const QImage raster = DrawPicture(document_, period_);
        const QString pdf = Write("page.pdf");
        constexpr int dpi = 288;  // three device pixels to a picture pixel
        const QImage page = RenderPage(pdf, 1, dpi);
        ASSERT_FALSE(page.isNull());

        const kclitem& paper = document_.Layout(type).Paper();
        const QRectF place = QRectF(PicturePlacement(PaperMargins(paper), paper.Width, raster.size(), kPdfDpi, kPdfDpi));
        const double toPage = static_cast<double>(dpi) / kPdfDpi;
        const double sx = place.width() * toPage / raster.width();
        const double sy = place.height() * toPage / raster.height();
        int differing = 0;
        int flatDiffering = 0;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x) {
                const QRgb a = raster.pixel(x, y);
                const QRgb b = page.pixel(static_cast<int>(place.left() * toPage + (x + 0.5) * sx),
                                          static_cast<int>(place.top() * toPage + (y + 0.5) * sy));
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differing += d > 64;
                if (d > 2 && Flat(raster, x, y))
                    ++flatDiffering;
            }
        const double share = static_cast<double>(differing) / (raster.width() * raster.height());
        EXPECT_LT(share, 0.01) << "type " << TypeIndex(type) << ": " << differing << " pixels differ";
        EXPECT_EQ(flatDiffering, 0) << "type " << TypeIndex(type);
    }
}

TEST_F(PdfFile, TextsAreTextThatReadersFind)
{
    SetPeriod(ktMonth, 2016, 12, 1);
    const QString text = PdfText(Write("dec.pdf"), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("天皇誕生日"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("冬至")));
    EXPECT_TRUE(text.contains(QStringLiteral("2016/12")));
}

TEST_F(PdfFile, ASeriesIsOneFileWithAPagePerPicture)
{
    SetPeriod(ktMonth, 2016, 3, 9);
    document_.DispToday = 1;
    const TKDocument before = document_;
    std::vector<TKPeriod> pages;
    const QString pdf = dir_.filePath("year.pdf");
    TKOutputProgress progress;
    progress.Drawn = [&](const TKPeriod& page, const QImage& picture) {
        EXPECT_TRUE(picture.isNull());  // a page is drawn as vectors, not as a picture
        pages.push_back(page);
    };
    ASSERT_TRUE(
        WriteOutput(document_, period_, FileRequest(pdf, TKOutputFormat::ofPdf, TKOutputScope::osSeries), progress)
            .Ok());
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "12");
    EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("元日")));
    EXPECT_TRUE(PdfText(pdf, 12).contains(QStringLiteral("天皇誕生日")));
    EXPECT_FALSE(PdfText(pdf, 11).contains(QStringLiteral("天皇誕生日")));
    EXPECT_EQ(PdfInfo(pdf, "size", 12), "842 x 595 pts (A4)");
    EXPECT_EQ(document_, before);
    ASSERT_EQ(pages.size(), 12u);
    EXPECT_EQ(pages[4], TKPeriod(ktMonth, 2016, 5, 1));

    // May 2016 begins on a Sunday: six weeks, the first from April 25th.
    SetPeriod(ktWeek, 2016, 5, 20);
    const QString weeks = Write("weeks.pdf", true);
    EXPECT_EQ(PdfInfo(weeks, "Pages"), "6");
    EXPECT_TRUE(PdfText(weeks, 1).contains(QStringLiteral("4/25")));
}

}  // namespace
