/*
 * Draws and shades a button face held in a 24-bit image, and works out colours for it from packed
 * 0x00BBGGRR values. Every pixel is three bytes reached through scanLine at offset x * 3. So all
 * operations assume the Format_RGB888 layout that MakeFace produces. SetAt writes red, green and
 * blue to bytes 0, 1 and 2, and PixelColor reads them back in that order. SetAt and ApplyAt do no
 * bounds checks, so every caller keeps x and y inside the image.
 */
#include "controls/kdraw.h"

#include <algorithm>

namespace kdraw {
namespace {

template <typename Op>
void ForEachByte(QImage& face, Op op)
{
    // Only width * 3 bytes per row are visited, so any padding at the end of a scanline is left
    // alone.
    const int rowBytes = face.width() * 3;
    for (int y = 0; y < face.height(); ++y) {
        uchar* row = face.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            row[i] = static_cast<uchar>(op(row[i]));
    }
}

template <typename Op>
void ApplyAt(QImage& face, int x, int y, Op op)
{
    uchar* p = face.scanLine(y) + x * 3;
    p[0] = static_cast<uchar>(op(p[0]));
    p[1] = static_cast<uchar>(op(p[1]));
    p[2] = static_cast<uchar>(op(p[2]));
}

void SetAt(QImage& face, int x, int y, uint32_t color)
{
    uchar* p = face.scanLine(y) + x * 3;
    p[0] = static_cast<uchar>(RedOf(color));
    p[1] = static_cast<uchar>(GreenOf(color));
    p[2] = static_cast<uchar>(BlueOf(color));
}

}  // namespace

uint32_t ScaleColor(uint32_t color, int f)
{
    return MakeColor(DarkenByte(RedOf(color), f), DarkenByte(GreenOf(color), f), DarkenByte(BlueOf(color), f));
}

uint32_t LightenColor(uint32_t color, int f)
{
    return MakeColor(LightenByte(RedOf(color), f), LightenByte(GreenOf(color), f),
                     LightenByte(BlueOf(color), f));
}

// Dark or saturated colours, where some channel is 128 or less, are lightened: level 1 adds 63 -
// c/4 and level 2 adds 127 - c/2. For example (0,100,200) at level 1 becomes (63,138,213), and at
// level 2 it becomes (127,177,227); c = 255 stays 255, so nothing overflows. If all channels are
// above 128, they are darkened instead. Each channel equal to the smallest is scaled by 232/256
// (level 1) or 192/256, and the others by 255/256. For example (200,220,240) at level 1 becomes
// (181,219,239).
uint32_t GetFrameColor(uint32_t color, int level)
{
    const int rgb[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    const int smallest = std::min({rgb[0], rgb[1], rgb[2]});
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const int c = rgb[i];
        if (smallest <= 128)
            out[i] = level == 1 ? c + (63 - c / 4) : c + (127 - c / 2);
        else
            out[i] = c * (c == smallest ? (level == 1 ? 232 : 192) : 255) / 256;
    }
    return MakeColor(out[0], out[1], out[2]);
}

QImage MakeFace(int width, int height)
{
    // Negative sizes are clamped to zero, which gives a null image that every other helper handles
    // as empty.
    return QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB888);
}

uint32_t PixelColor(const QImage& face, int x, int y)
{
    // Outside the image the result is 0, the same value as black.
    if (x < 0 || y < 0 || x >= face.width() || y >= face.height())
        return 0;
    const uchar* p = face.constScanLine(y) + x * 3;
    return MakeColor(p[0], p[1], p[2]);
}

void Fill(QImage& face, uint32_t color)
{
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            SetAt(face, x, y, color);
}

void Frame(QImage& face, uint32_t color)
{
    const int w = face.width(), h = face.height();
    for (int x = 0; x < w; ++x) {
        // With a height of 1, the top and bottom rows are the same pixels; with a size of zero,
        // nothing is drawn.
        if (h > 0) {
            SetAt(face, x, 0, color);
            SetAt(face, x, h - 1, color);
        }
    }
    for (int y = 0; y < h; ++y) {
        if (w > 0) {
            SetAt(face, 0, y, color);
            SetAt(face, w - 1, y, color);
        }
    }
}

void ShadeAll(QImage& face, int f)
{
    ForEachByte(face, [f](int c) { return DarkenByte(c, f); });
}

void LightenAll(QImage& face, int f)
{
    ForEachByte(face, [f](int c) { return LightenByte(c, f); });
}

// light, dark and mid are factors over 256, passed to LightenByte or DarkenByte. Pressing swaps
// the outer lighten and darken, so the face looks sunk.
void Bevel(QImage& face, bool pressed, int kind, int light, int dark, int mid)
{
    const int w = face.width(), h = face.height();
    auto lighten = [light](int c) { return LightenByte(c, light); };
    auto darken = [dark](int c) { return DarkenByte(c, dark); };
    auto darkenMid = [mid](int c) { return DarkenByte(c, mid); };
    // Only the two outer and two inner rings can change, so only they are
    // visited; the rule order decides the corners.
    for (int y = 0; y < h; ++y) {
        // The top two and bottom two rows are visited in full; these sets overlap when h is less
        // than 4.
        const bool borderRow = y <= 1 || y >= h - 2;
        for (int x = 0; x < w; ++x) {
            // Interior rows skip their middle. For example, with w = 10, x = 2 jumps to 7, and the
            // loop's ++x lands on 8 = w - 2, the inner right ring.
            if (!borderRow && x > 1 && x < w - 2) {
                x = w - 3;  // jump to the inner right ring
                continue;
            }
            // This rule is tested first, so the bottom-left and top-right corners take the right
            // and bottom shading.
            if (x == w - 1 || y == h - 1) {
                pressed ? ApplyAt(face, x, y, lighten) : ApplyAt(face, x, y, darken);
            } else if (x == 0 || y == 0) {
                pressed ? ApplyAt(face, x, y, darken) : ApplyAt(face, x, y, lighten);
            } else if (x == w - 2 || y == h - 2) {
                if (!pressed && kind == 0)
                    ApplyAt(face, x, y, darkenMid);
            } else if (x == 1 || y == 1) {
                if (pressed && kind == 0)
                    ApplyAt(face, x, y, darkenMid);
            }
        }
    }
}

void DrawTransparent(QImage& face, const QImage& glyph, QPoint pos)
{
    if (glyph.isNull())
        return;
    // The glyph is converted so PixelColor can read it byte-wise; the key colour is the pixel at
    // (0, height - 1).
    const QImage source = glyph.convertToFormat(QImage::Format_RGB888);
    const uint32_t key = PixelColor(source, 0, source.height() - 1);
    for (int y = 0; y < source.height(); ++y) {
        const int ty = pos.y() + y;
        if (ty < 0 || ty >= face.height())
            continue;
        for (int x = 0; x < source.width(); ++x) {
            const int tx = pos.x() + x;
            if (tx < 0 || tx >= face.width())
                continue;
            const uint32_t c = PixelColor(source, x, y);
            if (c != key)
                SetAt(face, tx, ty, c);
        }
    }
}

}  // namespace kdraw
