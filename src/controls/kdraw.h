#pragma once
// Pixel helpers for the custom button's face buffer. Colours are COLORREF
// values 0x00BBGGRR; the buffer is a 24-bit image whose three bytes per pixel
// are treated alike, so byte order inside a pixel does not matter for the
// shading operations.

#include <QColor>
#include <QImage>
#include <QPoint>

#include <cstdint>

namespace kdraw {

// c * f / 256, truncating.
inline int DarkenByte(int c, int f) { return c * f / 256; }
// c + (255 - c) * f / 256, truncating.
inline int LightenByte(int c, int f) { return c + (255 - c) * f / 256; }

inline int RedOf(uint32_t color) { return color & 0xFF; }
inline int GreenOf(uint32_t color) { return (color >> 8) & 0xFF; }
inline int BlueOf(uint32_t color) { return (color >> 16) & 0xFF; }
inline uint32_t MakeColor(int r, int g, int b)
{
    return static_cast<uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline QColor ToQColor(uint32_t color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }
inline uint32_t FromQColor(const QColor& c) { return MakeColor(c.red(), c.green(), c.blue()); }

// Each channel c * f / 256.
uint32_t ScaleColor(uint32_t color, int f);
// Each channel c + (255 - c) * f / 256.
uint32_t LightenColor(uint32_t color, int f);
// A lighter (dark or saturated colours) or darker (light colours) variant;
// level 1 is the gentler one, level 2 the stronger.
uint32_t GetFrameColor(uint32_t color, int level);

// A 24-bit image of the given size (not cleared).
QImage MakeFace(int width, int height);
uint32_t PixelColor(const QImage& face, int x, int y);
void Fill(QImage& face, uint32_t color);
// A one-pixel frame along the image's edges.
void Frame(QImage& face, uint32_t color);
void ShadeAll(QImage& face, int f);
void LightenAll(QImage& face, int f);
// The rings of a bevel: the outer right and bottom ring, the outer left and
// top ring, then (two-ring bevels, kind 0) the inner rings, first match wins.
void Bevel(QImage& face, bool pressed, int kind, int light, int dark, int mid);
// Copies glyph onto face at pos, leaving out every pixel of the colour of the
// glyph's lower-left pixel; pixels falling outside face are clipped.
void DrawTransparent(QImage& face, const QImage& glyph, QPoint pos);

}  // namespace kdraw
