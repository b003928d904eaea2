/*
 * Tests DrawItem, which paints one kclitem element onto a Canvas wrapping a QImage, and
 * VisiblePart, which trims a text to the characters that can show. Each test fills a small picture
 * with a ground colour, draws one element at a given position with a mark, a background colour, a
 * text colour and a text, and then reads the result back through DrawnBounds, CountPixels or
 * Canvas::Pixel. The cases cover the Disp switch, when the background is filled and over which
 * rectangle for each mark, box frames and lines by Mode and PenWidth, today's frame, text
 * placement by alignment and margins, cutting long texts, and extreme sizes.
 */
#include "render/item_drawing.h"

#include "document/kclitem.h"
#include "render/canvas.h"
#include "render_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Four distinct colours, so any pixel shows which step painted it: ground for untouched pixels,
// kBack for the background, kPen for frames and lines.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGround = 0x202020;  // what lies below the element
constexpr int32_t kBack = 0x00FFFF;
constexpr int32_t kPen = 0xFF0000;

// A visible element of the given size in the pen colour; every other field keeps kclitem's
// defaults, so Mode, marks and margins are set by each test.
kclitem BoxItem(int w, int h)
{
    kclitem item;
    item.Disp = 1;
    item.Width = w;
    item.Height = h;
    item.PenColor = kPen;
    return item;
}

// Disp 0 suppresses everything, even with a box frame, today's mark and a text that would
// otherwise draw.
TEST(DrawItem, HiddenElementDrawsNothing)
{
    QImage image = BlankImage(40, 40, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(30, 30);
    item.Disp = 0;
    item.Mode = kdBox;
    DrawItem(canvas, item, 2, 2, kmToday, kBack, 0, u"月");
    EXPECT_TRUE(DrawnBounds(image, kGround).isEmpty());
}

// Only an exact white background is left unpainted, and only when PaintWhite is 0; 0xFFFFFE, one
// step off white, is painted either way.
TEST(DrawItem, WhiteBackgroundFollowsPaintWhite)
{
    struct Case {
        int32_t paintWhite;
        int32_t back;
        bool painted;
    };
    const std::vector<Case> cases = {
        {1, 0xFFFFFF, true},
        {0, 0xFFFFFF, false},
        {0, 0xFFFFFE, true},
        {1, 0xFFFFFE, true},
    };
    for (const Case& c : cases) {
        QImage image = BlankImage(20, 20, kGround);
        Canvas canvas(image);
        kclitem item = BoxItem(10, 10);
        item.PaintWhite = c.paintWhite;
        DrawItem(canvas, item, 0, 0, kmPlain, c.back, 0, u"");
        EXPECT_EQ(canvas.Pixel(5, 5) == c.back, c.painted) << c.paintWhite << " " << std::hex << c.back;
    }
}

// The expected rectangles follow the (left, top, right, bottom) forms in the comments, with right
// and bottom exclusive; kmPlain on a 10 x 8 box at (3, 4) gives left 3, top 5, right 13, bottom
// 12, which is QRect(3, 5, 10, 7), so the box's top row stays ground.
TEST(DrawItem, BackgroundRectangleByMark)
{
    struct Case {
        int32_t mark;
        QRect filled;  // for a 10 x 8 box at (3, 4)
    };
    const std::vector<Case> cases = {
        {kmPlain, QRect(3, 5, 10, 7)},      // (x, y+1, x+W, y+H)
        {kmToday, QRect(3, 5, 10, 7)},
        {kmLine, QRect(4, 5, 8, 6)},        // (x+1, y+1, x+W-1, y+H-1)
        {kmTodayLine, QRect(5, 5, 6, 6)},   // (x+2, y+1, x+W-2, y+H-1)
    };
    for (const Case& c : cases) {
        QImage image = BlankImage(20, 20, kGround);
        Canvas canvas(image);
        kclitem item = BoxItem(10, 8);
        item.PenColor = kBack;  // today's frame in the same colour keeps the count simple
        DrawItem(canvas, item, 3, 4, c.mark, kBack, 0, u"");
        EXPECT_EQ(DrawnBounds(image, kGround), c.filled) << "mark " << c.mark;
    }
}

// Zero or negative widths and heights skip the background fill, but the text is still drawn,
// offset by the margins from the element's corner.
TEST(DrawItem, EmptyBoxGetsNoBackgroundButItsText)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{40, 0}, {0, 20}, {-5, 20}}) {
        QImage image = BlankImage(120, 60, kGround);
        Canvas canvas(image);
        kclitem item = BoxItem(w, h);
        item.MarginLeft = 10;
        item.MarginTop = 10;
        DrawItem(canvas, item, 0, 0, kmPlain, kBack, 0x0000FF, u"2016/1");
        EXPECT_EQ(CountPixels(image, kBack), 0);
        const QRect drawn = DrawnBounds(image, kGround);
        ASSERT_FALSE(drawn.isEmpty()) << w << "x" << h;
        EXPECT_GE(drawn.left(), 10);
        EXPECT_GE(drawn.top(), 10);
    }
}

// With PenWidth 2 the frame is drawn twice, each ring one pixel further in: the 10 x 10 ring has 4
// * 10 - 4 = 36 pixels and the 8 x 8 ring has 28, which gives the count checked at the end.
TEST(DrawItem, BoxFramesNestInwardsPenWidthTimes)
{
    QImage image = BlankImage(30, 30, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(10, 10);
    item.Mode = kdBox;
    item.PenWidth = 2;
    DrawItem(canvas, item, 5, 5, kmPlain, kBack, 0, u"");
    // Outer frame (5,5)-(14,14), inner frame (6,6)-(13,13), background inside.
    for (const QPoint p : {QPoint(5, 5), QPoint(14, 14), QPoint(6, 6), QPoint(13, 13), QPoint(5, 10), QPoint(13, 9)})
        EXPECT_EQ(canvas.Pixel(p.x(), p.y()), kPen) << p.x() << "," << p.y();
    EXPECT_EQ(canvas.Pixel(7, 7), kBack);
    EXPECT_EQ(canvas.Pixel(15, 15), kGround);
    EXPECT_EQ(CountPixels(image, kPen), 36 + 28);
}

// kmTodayLine narrows the box frame by two pixels on each side but keeps its full height: for
// width 10 at x 0, the frame covers columns 2 to 7 and rows 0 to 5.
TEST(DrawItem, BoxOfATextLineIsInsetByItsMark)
{
    QImage image = BlankImage(30, 30, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(10, 6);
    item.Mode = kdBox;
    DrawItem(canvas, item, 0, 0, kmTodayLine, kBack, 0, u"");
    EXPECT_EQ(canvas.Pixel(1, 2), kGround);
    EXPECT_EQ(canvas.Pixel(2, 2), kPen);  // (x+2, y, x+W-2, y+H)
    EXPECT_EQ(canvas.Pixel(7, 2), kPen);
    EXPECT_EQ(canvas.Pixel(8, 2), kGround);
    EXPECT_EQ(canvas.Pixel(4, 0), kPen);
    EXPECT_EQ(canvas.Pixel(4, 5), kPen);
}

// Today's frame is drawn with Mode kdNone, so it comes from the mark alone; it is an 8 x 8 ring at
// (1, 1)-(8, 8), 28 pixels, while the outer ring keeps the background.
TEST(DrawItem, TodayFrameIsInsetByOnePixelWhateverTheMode)
{
    QImage image = BlankImage(30, 30, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(10, 10);
    item.Mode = kdNone;
    DrawItem(canvas, item, 0, 0, kmToday, kBack, 0, u"");
    EXPECT_EQ(canvas.Pixel(1, 1), kPen);
    EXPECT_EQ(canvas.Pixel(8, 8), kPen);
    EXPECT_EQ(canvas.Pixel(0, 5), kBack);
    EXPECT_EQ(canvas.Pixel(9, 5), kBack);
    EXPECT_EQ(canvas.Pixel(5, 5), kBack);
    EXPECT_EQ(CountPixels(image, kPen), 2 * 8 + 2 * 6);
}

// The lines are drawn PenWidth rows thick, counted inwards from the edge: the underline takes rows
// 9 and 8 of a 10-high box, and top-bottom adds rows 0 and 1; each line ends at column 9, one
// before x + W.
TEST(DrawItem, UnderlineAndTopBottomLines)
{
    struct Case {
        int32_t mode;
        std::vector<int> rows;  // rows in pen colour at column 3
    };
    const std::vector<Case> cases = {
        {kdUnderline, {9, 8}},
        {kdTopBottom, {0, 1, 9, 8}},
    };
    for (const Case& c : cases) {
        QImage image = BlankImage(20, 20, kGround);
        Canvas canvas(image);
        kclitem item = BoxItem(10, 10);
        item.Mode = c.mode;
        item.PenWidth = 2;
        DrawItem(canvas, item, 0, 0, kmPlain, kBack, 0, u"");
        int count = 0;
        for (int y = 0; y < 20; ++y)
            count += canvas.Pixel(3, y) == kPen;
        EXPECT_EQ(count, static_cast<int>(c.rows.size()));
        for (int row : c.rows) {
            EXPECT_EQ(canvas.Pixel(3, row), kPen) << "mode " << c.mode << " row " << row;
            EXPECT_EQ(canvas.Pixel(9, row), kPen);
            EXPECT_NE(canvas.Pixel(10, row), kPen);  // the line ends before x + W
        }
    }
}

// The expected origin per alignment: 0 adds the left or top margin, 1 centres in the full box and
// ignores the margins, and 2 subtracts the extent and the right or bottom margin. For horiz 2: 20
// + 200 - width - 11.
TEST(DrawItem, TextPlacementByAlignment)
{
    struct Case {
        int32_t horiz, vert;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {2, 2}, {1, 0}, {0, 2}}) {
        QImage image = BlankImage(300, 120, kGround);
        Canvas canvas(image);
        kclitem item = BoxItem(200, 80);
        item.HorizAlign = c.horiz;
        item.VertAlign = c.vert;
        item.MarginLeft = 7;
        item.MarginTop = 5;
        item.MarginRight = 11;
        item.MarginBottom = 3;
        const std::u16string text = u"祝日 2016";
        DrawItem(canvas, item, 20, 10, kmPlain, kWhite, 0x0000FF, text);
        canvas.SetFont(item.FontName, item.FontSize);
        const QSize e = canvas.TextExtent(text);
        const int left = c.horiz == 0 ? 20 + 7 : c.horiz == 1 ? 20 + (200 - e.width()) / 2 : 20 + 200 - e.width() - 11;
        const int top = c.vert == 0 ? 10 + 5 : c.vert == 1 ? 10 + (80 - e.height()) / 2 : 10 + 80 - e.height() - 3;
        // The region is rows 11 to 89, exactly the background that DrawItem fills, from y + 1 to y
        // + H; row 10 is still ground and would count as drawn against white.
        const QRect drawn = DrawnBounds(image.copy(QRect(20, 11, 200, 79)), kWhite).translated(20, 11);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(QRect(left, top, e.width(), e.height()).contains(drawn))
            << c.horiz << "/" << c.vert << ": " << drawn.x() << "," << drawn.y();
        // Tolerates a few pixels between the computed start of the text and its first inked
        // column.
        EXPECT_LE(drawn.left() - left, 3);
    }
}

// When centring, text wider than the box gives a negative offset: left = 150 + (20 - cx) / 2,
// which falls left of the box at 150.
TEST(DrawItem, CentredTextWiderThanItsBoxStartsLeftOfIt)
{
    QImage image = BlankImage(300, 40, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(20, 20);
    item.HorizAlign = 1;
    item.MarginLeft = 50;  // margins play no part in centring
    const std::u16string text = u"Wednesday Wednesday";
    DrawItem(canvas, item, 150, 10, kmPlain, kGround, 0x0000FF, text);
    canvas.SetFont(item.FontName, item.FontSize);
    const int cx = canvas.TextExtent(text).width();
    ASSERT_GT(cx, 20);
    const int expectedLeft = 150 + (20 - cx) / 2;
    const QRect drawn = DrawnBounds(image, kGround);
    EXPECT_GE(drawn.left(), expectedLeft);
    EXPECT_LE(drawn.left(), expectedLeft + 3);
    EXPECT_LT(drawn.left(), 150);
}

// No character is narrower than a pixel, so of a text that starts x pixels
// into a picture W wide no character past W - x can show: it is cut there,
// before it is measured, and the picture is the same as with the whole text.
TEST(DrawItem, ALongTextIsCutWhereThePictureEnds)
{
    std::u16string text;
    for (int i = 0; i < 500; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    const std::u16string longer = text + std::u16string(1000000, u'x');
    // Left positions before, at and inside the picture's edge all give the same picture for the
    // text and for the text with a million characters appended.
    for (int32_t left : {-40, 0, 30}) {
        kclitem item = BoxItem(150, 20);
        QImage whole = BlankImage(300, 40, kGround);
        QImage cut = BlankImage(300, 40, kGround);
        Canvas wholeCanvas(whole);
        Canvas cutCanvas(cut);
        DrawItem(wholeCanvas, item, left, 10, kmPlain, kGround, 0x0000FF, text);
        DrawItem(cutCanvas, item, left, 10, kmPlain, kGround, 0x0000FF, longer);
        EXPECT_EQ(whole, cut) << left;
        EXPECT_FALSE(DrawnBounds(cut, kGround).isEmpty()) << left;
    }
    // A right-aligned text of a thousand "a" and a thousand "b" would show
    // its end; it is cut to the picture's width first, so the start shows.
    kclitem item = BoxItem(150, 20);
    item.HorizAlign = 2;
    QImage right = BlankImage(300, 40, kGround);
    QImage as = BlankImage(300, 40, kGround);
    Canvas rightCanvas(right);
    Canvas asCanvas(as);
    // The picture is 300 wide from x 0, so at most 300 characters can show; the text is cut to its
    // first 300 'a' before right alignment is measured, which matches 300 'a' drawn alone.
    DrawItem(rightCanvas, item, 0, 10, kmPlain, kGround, 0x0000FF, std::u16string(1000, u'a') + std::u16string(1000, u'b'));
    DrawItem(asCanvas, item, 0, 10, kmPlain, kGround, 0x0000FF, std::u16string(300, u'a'));
    EXPECT_EQ(right, as);
}

// Room counts UTF-16 units and never splits a surrogate pair: with room 2 the pair does not fit
// whole and is dropped, leaving "a"; room 0 or below gives an empty string.
TEST(DrawItem, VisiblePartKeepsWholeCharacters)
{
    const std::u16string clef = u"a\U0001D11Eb";  // a, a surrogate pair, b
    struct Case {
        long long room;
        std::u16string expected;
    };
    for (const Case& c : std::vector<Case>{{-5, u""}, {0, u""}, {1, u"a"}, {2, u"a"}, {3, u"a\U0001D11E"},
                                           {4, clef}, {1000, clef}})
        EXPECT_EQ(VisiblePart(clef, c.room), c.expected) << c.room;
}

// A text wholly above or below the picture is not measured at all.
TEST(DrawItem, TextOutsideThePictureDrawsNothing)
{
    // A zero-sized box at y -60 or 80 puts the text above or below a 60-high picture.
    for (int y : {-60, 80}) {
        QImage image = BlankImage(100, 60, kGround);
        Canvas canvas(image);
        DrawItem(canvas, BoxItem(0, 0), 0, y, kmPlain, kGround, 0x0000FF, u"Text");
        EXPECT_TRUE(DrawnBounds(image, kGround).isEmpty()) << y;
    }
}

TEST(DrawItem, WideFramesAroundTheCanvasCoverIt)
{
    // Frames 100 to 149 of a 300-pixel box at (-100, -100) cross a 50 x 50 canvas.
    QImage image = BlankImage(50, 50, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(300, 300);
    item.Mode = kdBox;
    item.PenWidth = 150;
    DrawItem(canvas, item, -100, -100, kmPlain, kBack, 0, u"");
    EXPECT_EQ(CountPixels(image, kPen), 50 * 50);
    item.PenWidth = 125;  // frames up to 124: the inner part keeps the background
    DrawItem(canvas, item, -100, -100, kmPlain, kBack, 0, u"");
    // Canvas pixel (x, y) lies min(x, y) + 100 pixels inside the box, so with rings 0 to 124, (24,
    // 24) is on the last ring and (25, 25), at depth 125, keeps the background.
    EXPECT_EQ(canvas.Pixel(24, 24), kPen);
    EXPECT_EQ(canvas.Pixel(25, 25), kBack);
    EXPECT_EQ(canvas.Pixel(49, 49), kBack);
}

// Sizes, positions and pen widths near the int32 limits, and negative sizes at far positions, must
// still leave the picture at 50 x 50 and put some frame pixels on it.
TEST(DrawItem, AbsurdSizesStayOnTheCanvas)
{
    QImage image = BlankImage(50, 50, kGround);
    Canvas canvas(image);
    kclitem item = BoxItem(2000000000, 2000000000);
    item.Mode = kdBox;
    item.PenWidth = 2000000000;
    DrawItem(canvas, item, -1000000000, -1000000000, kmToday, kBack, 0, u"x");
    item.Mode = kdTopBottom;
    DrawItem(canvas, item, -5, -5, kmPlain, kBack, 0, u"x");
    item.Width = -2000000000;
    item.Height = -2000000000;
    DrawItem(canvas, item, 2000000000, 2000000000, kmLine, kBack, 0, u"x");
    EXPECT_EQ(image.size(), QSize(50, 50));
    EXPECT_GT(CountPixels(image, kPen), 0);
}

}  // namespace
