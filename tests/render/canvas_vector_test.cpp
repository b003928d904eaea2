// The vector canvas draws the raster canvas's pixel cells as rectangles
// through a QPainter: scaled by a whole number onto an image, every cell
// must become a block of device pixels of the same colour.
#include "golden_scenes.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "render/moondisc.h"
#include "render_support.h"

#include "platform/system.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kGreen = 0x00C000;

using Drawing = std::function<void(Canvas&)>;

QImage Raster(QSize size, const Drawing& draw)
{
    QImage image = BlankImage(size.width(), size.height(), kWhite);
    Canvas canvas(image);
    draw(canvas);
    return image;
}

// The same drawing through the vector canvas onto an image `scale` times
// larger, the picture placed at `offset` device pixels.
QImage Vector(QSize size, int scale, const Drawing& draw, QPoint offset = QPoint(0, 0), QSize device = QSize())
{
    if (device.isEmpty())
        device = size * scale;
    QImage image = BlankImage(device.width(), device.height(), kWhite);
    QPainter painter(&image);
    {
        Canvas canvas(painter, size, QRectF(offset, size * scale));
        draw(canvas);
    }
    painter.end();
    return image;
}

// Device pixels whose colour is not that of their picture cell.
int BlockMismatches(const QImage& raster, const QImage& vector, int scale, QPoint offset = QPoint(0, 0))
{
    int bad = 0;
    for (int y = 0; y < vector.height(); ++y)
        for (int x = 0; x < vector.width(); ++x) {
            const int px = (x - offset.x()) / scale, py = (y - offset.y()) / scale;
            const bool inside = x >= offset.x() && y >= offset.y() && px < raster.width() && py < raster.height();
            const QRgb expected = inside ? raster.pixel(px, py) : ColorRefToRgb(kWhite);
            bad += vector.pixel(x, y) != expected;
        }
    return bad;
}

void Primitives(Canvas& c)
{
    c.SetBrushColor(kRed);
    c.FillRect(2, 3, 17, 9);
    c.FillRect(-20, 30, 5, 1000);  // clipped at the left and bottom
    c.SetBrushColor(kBlue);
    c.FrameRect(10, 12, 30, 25);
    c.FrameRect(35, -4, 60, 8);  // top side off the picture
    c.SetBrushStyle(BrushStyle::Clear);
    c.FillRect(0, 0, 60, 60);  // nothing
    c.SetPenColor(kGreen);
    for (int32_t style : {kpSolid, kpDash, kpDot, kpDashDot, kpDashDotDot, kpNull}) {
        c.SetPenStyle(style);
        c.MoveTo(-7, 30 + 2 * style);
        c.LineTo(70, 30 + 2 * style);
        c.MoveTo(50 + 2 * style, 60);  // upwards, ending on the picture
        c.LineTo(50 + 2 * style, 5);
    }
    c.SetPenStyle(kpSolid);
    c.SetPenWidth(3);
    c.MoveTo(5, 45);
    c.LineTo(40, 45);
    c.SetPenStyle(kpDash);
    c.MoveTo(5, 52);
    c.LineTo(65, 52);
    c.SetPenWidth(1);
    c.SetPenStyle(kpSolid);
    c.MoveTo(3, 55);  // a slanting line: pixel by pixel
    c.LineTo(28, 40);
    c.SetPixel(0, 0, kBlue);
    c.SetPixel(59, 59, kRed);
}

TEST(VectorCanvas, EveryCellBecomesABlockOfItsColour)
{
    const QSize size(60, 60);
    const QImage raster = Raster(size, Primitives);
    for (int scale : {1, 3}) {
        const QImage vector = Vector(size, scale, Primitives);
        EXPECT_EQ(BlockMismatches(raster, vector, scale), 0) << "scale " << scale;
    }
}

TEST(VectorCanvas, DrawsOnlyInsideItsTargetRectangle)
{
    const QSize size(60, 60);
    const QPoint offset(7, 11);
    const QImage raster = Raster(size, Primitives);
    const QImage vector = Vector(size, 2, Primitives, offset, QSize(140, 150));
    EXPECT_EQ(BlockMismatches(raster, vector, 2, offset), 0);
}

TEST(VectorCanvas, ReportsThePictureSizeAndReadsNoPixels)
{
    QImage device = BlankImage(100, 50);
    QPainter painter(&device);
    Canvas canvas(painter, QSize(20, 10), QRectF(0, 0, 100, 50));
    EXPECT_TRUE(canvas.IsVector());
    EXPECT_EQ(canvas.Width(), 20);
    EXPECT_EQ(canvas.Height(), 10);
    canvas.SetPixel(1, 1, kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), -1);
}

TEST(VectorCanvas, RestoresThePainterAndTakesAnEmptyPictureQuietly)
{
    QImage device = BlankImage(40, 40);
    QPainter painter(&device);
    painter.translate(3, 4);
    const QTransform before = painter.transform();
    {
        Canvas canvas(painter, QSize(0, 5), QRectF(0, 0, 40, 40));
        canvas.SetBrushColor(kRed);
        canvas.FillRect(0, 0, 40, 40);
        canvas.SetFont(u"ＭＳ Ｐゴシック", 11);
        canvas.TextOut(0, 0, u"無");
    }
    EXPECT_EQ(painter.transform(), before);
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    EXPECT_EQ(CountPixels(device, kWhite), 40 * 40);
}

TEST(VectorCanvas, TextStandsWhereTheRasterCanvasPutsIt)
{
    const QSize size(120, 40);
    const Drawing text = [](Canvas& c) {
        c.SetFont(u"ＭＳ Ｐゴシック", 11);
        c.SetFontColor(kRed);
        c.TextOut(10, 8, u"天皇誕生日 Dec");
    };
    const QImage raster = Raster(size, text);
    const QRect rasterInk = DrawnBounds(raster, kWhite);
    ASSERT_FALSE(rasterInk.isEmpty());
    for (int scale : {1, 4}) {
        const QImage vector = Vector(size, scale, text);
        const QRect ink = DrawnBounds(vector, kWhite);
        // Within a picture pixel of the raster text on every side.
        EXPECT_NEAR(ink.left(), rasterInk.left() * scale, scale) << scale;
        EXPECT_NEAR(ink.top(), rasterInk.top() * scale, scale) << scale;
        EXPECT_NEAR(ink.right() + 1, (rasterInk.right() + 1) * scale, scale) << scale;
        EXPECT_NEAR(ink.bottom() + 1, (rasterInk.bottom() + 1) * scale, scale) << scale;
    }
}

// The vector canvas draws the moon's disc and terminator as curves; the
// raster disc's pixels are those the curves cover, but for the pixels
// their edges cross.
TEST(VectorCanvas, TheMoonIsTheRasterDiscDrawnRound)
{
    constexpr int32_t kLit = 0x00FFFF, kShadow = 0xA0A0A0, kGround = 0x000000;
    constexpr int r = 12, scale = 5;
    const QSize size(41, 41);
    for (double age : {0.0, 3.0, 7.4, 11.0, 14.765, 18.5, 22.2, 26.0, 29.5}) {
        const Drawing moon = [&](Canvas& c) {
            c.SetBrushColor(kGround);
            c.FillRect(0, 0, 41, 41);
            c.SetPenWidth(1);
            c.SetPenStyle(kpSolid);
            DrawMoonDisc(c, age, r, kLit, kShadow, 20, 20);
        };
        const QImage raster = Raster(size, moon);
        const QImage vector = Vector(size, scale, moon);
        int disc = 0, differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = raster.pixel(x, y);
                const QRgb b = vector.pixel(x * scale + scale / 2, y * scale + scale / 2);
                disc += a != ColorRefToRgb(kGround);
                differing += a != b;
            }
        // Only pixels along the rim and the terminator may differ.
        EXPECT_LE(differing, 2 * 3.1416 * r + 2 * r + 2) << "age " << age;
        EXPECT_NEAR(disc, 3.1416 * r * r, 3.1416 * r) << "age " << age;
        // Away from the edges the two agree on lit and shadow.
        EXPECT_EQ(raster.pixel(20, 20 - r / 2) == ColorRefToRgb(kLit),
                  vector.pixel(20 * scale + 2, (20 - r / 2) * scale + 2) == ColorRefToRgb(kLit))
            << "age " << age;
    }
}

class VectorScenes : public testing::TestWithParam<GoldenScene> {
protected:
    void SetUp() override { platform::SetToday(QDate(2016, 1, 5)); }
    void TearDown() override { platform::SetToday(QDate()); }
};

// At the picture's own scale the vector canvas paints the raster picture:
// the same cells exactly, the text in the same font at the same places.
// (The moon is round there, not rows of pixels: see below.)
TEST_P(VectorScenes, AtScaleOneThePictureIsTheRasterPicture)
{
    TKDocument document = SceneDocument(GetParam());
    for (kclitems& layout : document.Layouts)
        layout.Moon().Disp = 0;
    const TKPeriod period = ScenePeriod(GetParam());
    const QSize size = TKCale::PictureSize(document, period.Type());
    const Drawing draw = [&](Canvas& c) { TKCale::DrawCalendar(c, document, period); };
    const QImage raster = Raster(size, draw);
    const QImage vector = Vector(size, 1, draw);
    EXPECT_EQ(BlockMismatches(raster, vector, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, VectorScenes, testing::ValuesIn(GoldenScenes()),
                         [](const testing::TestParamInfo<GoldenScene>& info) { return info.param.Name; });

}  // namespace
