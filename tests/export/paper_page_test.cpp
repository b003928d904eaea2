/*
 * Checks how a picture is put on paper. Device pixels at a resolution become whole millimetres,
 * and the picture is scaled to fill the width between the left and right margins with its
 * proportions kept. A paper kclitem becomes a Qt page layout and margins, with sizes and margins
 * held to what a page can be.
 */
#include "export/paper_page.h"
#include "document/kclitem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PaperPage, DevicePixelsRoundToTheNearestMillimetreHalvesToEven)
{
    struct Case {
        double pixels, dpi;
        int32_t mm;
    };
    // 7016 dots at 600 dpi is 296.99 mm, giving 297, and 4961 dots is 210.0 mm. At 254 dpi each
    // dot is a tenth of a millimetre, so 2965 and 2975 land exactly on halves and round to the
    // even neighbour.
    for (const Case& c : std::vector<Case>{
             {7016, 600, 297},  // A4's long side on a 600 dpi printer
             {4961, 600, 210},
             {2965, 254, 296},  // 296.5: to the even neighbour
             {2975, 254, 298},  // 297.5
             {0, 600, 0},
             {100, 0, 0},       // no resolution: nothing to measure
         })
        EXPECT_EQ(PixelsToMillimetres(c.pixels, c.dpi), c.mm) << c.pixels << " at " << c.dpi;
}

TEST(PaperPage, ThePictureFillsTheWidthBetweenTheMarginsWhateverItsPixelSize)
{
    const TKPaperMargins margins{10, 10, 10, 10};
    for (const QSize picture : {QSize(1046, 687), QSize(300, 900), QSize(2000, 100), QSize(1, 1)})
        for (const double dpi : {300.0, 600.0, 1200.0}) {
            // 297 mm less the two 10 mm side margins leaves 277 mm; each check allows one device
            // dot of error.
            const QRect r = PicturePlacement(margins, 297, picture, dpi, dpi);
            const double mm = 25.4 / dpi;
            EXPECT_NEAR(r.left() * mm, 10.0, mm);
            EXPECT_NEAR(r.top() * mm, 10.0, mm);
            EXPECT_NEAR(r.width() * mm, 277.0, mm);
            // Proportions kept; the bottom margin plays no part.
            const double aspect = picture.height() / double(picture.width());
            // An error of one dot in the width grows by the aspect ratio in the height, hence the
            // tolerance of 1 + aspect.
            EXPECT_NEAR(r.height(), r.width() * aspect, 1.0 + aspect);
        }
}

TEST(PaperPage, PlacementCountsFromThePrintersOriginAndTruncatesEachEdge)
{
    // 600 dpi: 10 mm = 236.22 dots, 12 mm = 283.46, 277 mm = 6543.31; the
    // printable area starts 50 and 40 dots into the paper.
    const QRect r = PicturePlacement({10, 10, 12, 0}, 297, QSize(1046, 687), 600, 600, 50, 40);
    EXPECT_EQ(r.left(), 186);                  // trunc(236.22 - 50)
    EXPECT_EQ(r.top(), 243);                   // trunc(283.46 - 40)
    EXPECT_EQ(r.left() + r.width(), 6729);     // trunc(186.22 + 6543.31)
    EXPECT_EQ(r.top() + r.height(), 4541);     // trunc(243.46 + 6543.31 / 1046 * 687)
    // Margins that leave no width place nothing.
    EXPECT_TRUE(PicturePlacement({150, 150, 0, 0}, 297, QSize(100, 100), 600, 600).isEmpty());
    EXPECT_TRUE(PicturePlacement({10, 10, 0, 0}, 297, QSize(0, 100), 600, 600).isEmpty());
}

TEST(PaperPage, TheDefaultPaperIsA4Landscape)
{
    kclitems layout;
    layout.SetDefaults(TKCalendarType::ktMonth);
    const QPageLayout page = PaperPageLayout(layout.Paper());
    EXPECT_EQ(page.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(page.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(page.fullRect(QPageLayout::Millimeter).size(), QSizeF(297, 210));
    // The four default margins of 10 mm come through unchanged.
    EXPECT_EQ(PaperMargins(layout.Paper()), (TKPaperMargins{10, 10, 10, 10}));
}

TEST(PaperPage, AbsurdPaperIsKeptToWhatAPageCanBe)
{
    kclitem paper;
    paper.Width = -5;
    paper.Height = 900000;
    paper.MarginLeft = -3;
    paper.MarginRight = 40;
    paper.MarginTop = 7000;
    // The negative width is raised to 1 mm and the height is capped at kMaxPaperMillimetres.
    EXPECT_EQ(PaperSize(paper), QSize(1, kMaxPaperMillimetres));
    // No margin is below zero or beyond the clamped sheet: left -3 becomes 0, right 40 becomes the
    // 1 mm width, and top 7000 becomes the capped height.
    EXPECT_EQ(PaperMargins(paper), (TKPaperMargins{0, 1, kMaxPaperMillimetres, 0}));
    const QPageLayout page = PaperPageLayout(paper);
    // Portrait, because the clamped height is far greater than the 1 mm width.
    EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(page.fullRect(QPageLayout::Millimeter).height(), kMaxPaperMillimetres, 1);
}

}  // namespace
