/*
 * Tests of the raster Canvas that draws into a QImage. Each case builds a fresh image from
 * BlankImage and a Canvas over it, draws, then reads back through QImage, Canvas::Pixel or the
 * support helpers. Several cases hold to rules of GDI drawing: right and bottom edges are
 * excluded, a line leaves its end point unpainted, and colours are COLORREF values. CanvasText and
 * PainterText draw the same text through the canvas and through a bare QPainter, so that kept
 * glyphs must give exactly the pixels of a fresh drawing, on any thread.
 */
#include "render/canvas.h"
#include "render_support.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;  // COLORREF: red in the lowest byte
// Blue sits in the third byte, the reverse of Qt's 0xRRGGBB; white reads the same either way.
constexpr int32_t kBlue = 0xFF0000;

TEST(Canvas, ColourRefIsRedInTheLowestByte)
{
    QImage image = BlankImage(4, 4);
    Canvas canvas(image);
    canvas.SetPixel(1, 1, kRed);
    canvas.SetPixel(2, 2, 0x00FF00);
    canvas.SetPixel(3, 3, kBlue);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(1, 1), kRed);
    EXPECT_EQ(canvas.Pixel(3, 3), kBlue);
    // Pixel answers -1 for any coordinate off the image, on either side.
    EXPECT_EQ(canvas.Pixel(-1, 0), -1);
    EXPECT_EQ(canvas.Pixel(4, 0), -1);
}

TEST(Canvas, ConvertsOtherImageFormats)
{
    QImage image(3, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Canvas canvas(image);
    // The canvas converts the image it is handed to RGB32 in place, and the fill lands in that
    // converted image.
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    canvas.SetBrushColor(kRed);
    canvas.FillRect(0, 0, 1, 1);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), kWhite);
}

TEST(Canvas, FillRectExcludesRightAndBottomAndClips)
{
    struct Case {
        int l, t, r, b;
        // Cases give left, top, right and bottom, while the expected QRect gives width and height:
        // {2, 3, 5, 7} covers columns 2..4 and rows 3..6, a 3×4 block.
        QRect expected;  // empty: nothing drawn
    };
    // The last case's width, 4,000,000,000, does not fit in int32, yet the fill must still be
    // exactly row 5 across the image.
    const std::vector<Case> cases = {
        {2, 3, 5, 7, QRect(2, 3, 3, 4)},
        {-5, -5, 2, 1, QRect(0, 0, 2, 1)},       // clipped at the top-left
        {8, 8, 50, 50, QRect(8, 8, 2, 2)},       // clipped at the bottom-right
        {4, 4, 4, 9, QRect()},                   // empty width
        {6, 6, 3, 3, QRect()},                   // reversed
        {-2000000000, 5, 2000000000, 6, QRect(0, 5, 10, 1)},
    };
    for (const Case& c : cases) {
        QImage image = BlankImage(10, 10);
        Canvas canvas(image);
        canvas.SetBrushColor(kRed);
        canvas.FillRect(c.l, c.t, c.r, c.b);
        const QRect drawn = DrawnBounds(image, kWhite);
        EXPECT_EQ(drawn, c.expected) << c.l << "," << c.t << "," << c.r << "," << c.b;
        // Matching the count to the area proves the box is filled solid and nothing else turned
        // red.
        EXPECT_EQ(CountPixels(image, kRed), c.expected.width() * c.expected.height());
    }
}

// The test expects SetBrushColor to end the Clear style, so the second fill paints its 2×2 block.
TEST(Canvas, ClearBrushFillsNothingUntilAColourIsChosen)
{
    QImage image = BlankImage(4, 4);
    Canvas canvas(image);
    canvas.SetBrushColor(kRed);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.FillRect(0, 0, 4, 4);
    EXPECT_EQ(CountPixels(image, kRed), 0);
    canvas.SetBrushColor(kBlue);
    canvas.FillRect(0, 0, 2, 2);
    EXPECT_EQ(CountPixels(image, kBlue), 4);
}

TEST(Canvas, FrameRectDrawsOnePixelInsideItsRectangle)
{
    QImage image = BlankImage(12, 12);
    Canvas canvas(image);
    canvas.SetBrushColor(kRed);
    canvas.FrameRect(2, 3, 7, 9);  // columns 2..6, rows 3..8
    EXPECT_EQ(DrawnBounds(image, kWhite), QRect(2, 3, 5, 6));
    EXPECT_EQ(canvas.Pixel(6, 8), kRed);
    EXPECT_EQ(canvas.Pixel(7, 8), kWhite);
    EXPECT_EQ(canvas.Pixel(6, 9), kWhite);
    EXPECT_EQ(canvas.Pixel(4, 5), kWhite);  // inside stays
    // Top and bottom rows give 5 pixels each; the side columns add rows 4..7, 4 pixels each, for
    // 18.
    EXPECT_EQ(CountPixels(image, kRed), 2 * 5 + 2 * 4);
}

TEST(Canvas, LineToLeavesItsEndPoint)
{
    struct Case {
        int x0, y0, x1, y1;
        int pixels;
    };
    // The end point is never painted: 1,2 to 6,2 paints x = 1..5, five pixels; a vertical run of 6
    // rows paints 6.
    const std::vector<Case> cases = {
        {1, 2, 6, 2, 5},   // rightwards
        {6, 4, 1, 4, 5},   // leftwards
        {3, 1, 3, 7, 6},   // downwards
        {0, 0, 5, 5, 5},   // diagonal
        {2, 2, 2, 2, 0},   // a point: nothing
    };
    for (const Case& c : cases) {
        QImage image = BlankImage(10, 10);
        Canvas canvas(image);
        canvas.SetPenColor(kRed);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
        EXPECT_EQ(CountPixels(image, kRed), c.pixels) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        EXPECT_EQ(canvas.Pixel(c.x1, c.y1), kWhite);
        // A zero-length line paints nothing, not even its start point.
        EXPECT_EQ(canvas.Pixel(c.x0, c.y0), c.pixels > 0 ? kRed : kWhite);
    }
}

TEST(Canvas, LineToClipsHugeLinesAtTheEdges)
{
    QImage image = BlankImage(20, 5);
    Canvas canvas(image);
    canvas.SetPenColor(kRed);
    // A dotted pen tests the patterned path on coordinates far outside the image; only row 2 may
    // take ink.
    canvas.SetPenStyle(kpDot);
    canvas.MoveTo(-2000000000, 2);
    canvas.LineTo(2000000000, 2);
    EXPECT_GT(CountPixels(image, kRed), 0);
    EXPECT_EQ(DrawnBounds(image, kWhite).top(), 2);
    EXPECT_EQ(DrawnBounds(image, kWhite).height(), 1);
}

TEST(Canvas, PenStylesFollowTheirPatterns)
{
    struct Case {
        int32_t style;
        // Each pattern repeats from the start point: dash is 18 on and 6 off, dot 3 on and 3 off,
        // dash-dot 9, 6, 3, 6, and dash-dot-dot 9, 3, 3, 3, 3, 3. The line runs to x = 30, so the
        // 24 pixels read stay clear of its end.
        std::string pattern;  // first 24 pixels from the start point: '#' drawn
    };
    const std::vector<Case> cases = {
        {kpSolid, "########################"},
        {kpDash, "##################      "},
        {kpDot, "###   ###   ###   ###   "},
        {kpDashDot, "#########      ###      "},
        {kpDashDotDot, "#########   ###   ###   "},
        {kpNull, "                        "},
    };
    for (const Case& c : cases) {
        QImage image = BlankImage(30, 3);
        Canvas canvas(image);
        canvas.SetPenColor(kRed);
        canvas.SetPenStyle(c.style);
        canvas.MoveTo(0, 1);
        canvas.LineTo(30, 1);
        std::string seen;
        for (int x = 0; x < 24; ++x)
            seen += canvas.Pixel(x, 1) == kRed ? '#' : ' ';
        EXPECT_EQ(seen, c.pattern) << "style " << c.style;
    }
}

TEST(Canvas, PointSizesBecomePixelHeightsAt96Dpi)
{
    // At 96 dpi a point is 4/3 pixel, rounded to nearest: 11 pt gives 14.67, so 15; 10 pt gives
    // 13.33, so 13.
    const std::vector<std::pair<int, int>> cases = {{11, 15}, {9, 12}, {14, 19}, {10, 13}, {12, 16}, {0, 0}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(PointsToPixels(points), pixels) << points << " pt";
}

TEST(Canvas, WindowsFacesMapToInstalledJapaneseFonts)
{
    // Unknown and empty names fall back to the proportional family, and matching ignores case, as
    // "vl pgothic" shows.
    const std::vector<std::pair<std::u16string, QString>> cases = {
        {u"ＭＳ Ｐゴシック", "VL PGothic"},
        {u"MS UI Gothic", "VL PGothic"},
        {u"ＭＳ ゴシック", "VL Gothic"},
        {u"No Such Face 12345", "VL PGothic"},
        {u"", "VL PGothic"},
        {u"VL Gothic", "VL Gothic"},
        // Any name of an installed family gives its English one, which Qt
        // knows under every locale.
        {u"VL ゴシック", "VL Gothic"},
        {u"vl pgothic", "VL PGothic"},
        {u"Tahoma", "VL PGothic"},
        {u"Courier New", "VL Gothic"},
        {u"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& [face, family] : cases)
        EXPECT_EQ(FontFamilyFor(face), family) << QString::fromStdU16String(face).toStdString();
}

TEST(Canvas, TextIsDrawnWithinItsExtentFromTheTopLeft)
{
    QImage image = BlankImage(200, 60);
    Canvas canvas(image);
    // The Windows face name goes through the same mapping as FontFamilyFor.
    canvas.SetFont(u"ＭＳ Ｐゴシック", 11);
    canvas.SetFontColor(kRed);
    const std::u16string text = u"2016年 1月";
    const QSize extent = canvas.TextExtent(text);
    // At 11 pt the pixel height is 15, so the extent must be at least that and not far above it.
    EXPECT_GE(extent.height(), 15);
    EXPECT_LE(extent.height(), 20);
    EXPECT_GT(extent.width(), canvas.TextExtent(u"2016年").width());
    EXPECT_EQ(canvas.TextExtent(u"").width(), 0);

    // TextOut takes the top-left corner of the text's box, not its baseline, so all ink must fall
    // inside the extent placed at 30,20.
    canvas.TextOut(30, 20, text);
    const QRect drawn = DrawnBounds(image, kWhite);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(QRect(30, 20, extent.width(), extent.height()).contains(drawn))
        << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
    // The text fills most of its box: it is not drawn at some other size.
    EXPECT_GT(drawn.width(), extent.width() * 3 / 4);
    EXPECT_GT(drawn.height(), extent.height() / 2);
}

// A text drawn on the raster canvas is shaped once and its glyphs kept for
// the next drawing of the same text, on each drawing thread: the pixels are
// those QPainter draws for the text, the first time and every time after.
QImage CanvasText(const std::u16string& text, int32_t points)
{
    QImage image = BlankImage(400, 80);
    Canvas canvas(image);
    canvas.SetFont(u"ＭＳ Ｐゴシック", points);
    canvas.SetFontColor(kRed);
    canvas.TextOut(7, 5, text);
    return image;
}

QImage PainterText(const std::u16string& text, int32_t points)
{
    QImage image = BlankImage(400, 80);
    QFont font(FontFamilyFor(u"ＭＳ Ｐゴシック"));
    font.setPixelSize(PointsToPixels(points));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ColorRefToRgb(kRed)));
    // QPainter::drawText takes the baseline, so adding the ascent puts the text's top at y = 5,
    // where the canvas puts it.
    painter.drawText(QPoint(7, 5 + QFontMetrics(font).ascent()),
                     QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    return image;
}

TEST(Canvas, TextDrawnAgainHasThePixelsOfTheFirstDrawing)
{
    const std::vector<std::u16string> texts = {
        u"31", u"2016年 1月", u"月曜日", u"予定 0 ♪ ☽ é", u"Ab",
        std::u16string(70, u'あ'),  // longer than the texts kept
    };
    for (const int32_t points : {9, 11, 20, 40}) {
        for (const std::u16string& text : texts) {
            // Drawing twice on this thread checks the kept glyphs against the first drawing; the
            // worker thread starts without them and must still match.
            const QImage expected = PainterText(text, points);
            EXPECT_EQ(CanvasText(text, points), expected) << points;
            EXPECT_EQ(CanvasText(text, points), expected) << points;
            QImage onWorker;
            std::thread worker([&] { onWorker = CanvasText(text, points); });
            worker.join();
            EXPECT_EQ(onWorker, expected) << points;
        }
    }
}

TEST(Canvas, AnEmptyImageTakesEveryOperationQuietly)
{
    QImage image;
    Canvas canvas(image);
    canvas.SetBrushColor(kRed);
    // A null image has no pixels to clip to, and every call below must return without touching
    // memory.
    canvas.FillRect(-10, -10, 10, 10);
    canvas.FrameRect(-10, -10, 10, 10);
    canvas.MoveTo(-5, -5);
    canvas.LineTo(5, 5);
    canvas.SetFontColor(kRed);
    canvas.TextOut(-3, -3, u"月");
    EXPECT_EQ(canvas.Pixel(0, 0), -1);
    // Text extent comes from the font alone, so measuring still works with no image behind it.
    EXPECT_GT(canvas.TextExtent(u"月").width(), 0);
}

TEST(Canvas, LargerPointSizesGiveLargerText)
{
    QImage image = BlankImage(10, 10);
    Canvas canvas(image);
    canvas.SetFont(u"ＭＳ Ｐゴシック", 9);
    const QSize small = canvas.TextExtent(u"月曜日");
    canvas.SetFont(u"ＭＳ Ｐゴシック", 14);
    const QSize large = canvas.TextExtent(u"月曜日");
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
    // Absurd sizes are held to something drawable.
    canvas.SetFont(u"ＭＳ Ｐゴシック", 2000000000);
    // A size of two billion points must still give a measurable font no taller than 4000 pixels.
    EXPECT_LE(canvas.TextExtent(u"月").height(), 4000);
}

}  // namespace
