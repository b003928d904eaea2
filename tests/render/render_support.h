#pragma once
// Small helpers for pixel tests: blank images and where something was drawn.

#include "render/canvas.h"

#include <QImage>
#include <QRect>

inline QImage BlankImage(int width, int height, int32_t color = 0xFFFFFF)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorRefToRgb(color));
    return image;
}

// The smallest rectangle holding every pixel that differs from `background`
// (an empty rectangle when none does).
inline QRect DrawnBounds(const QImage& image, int32_t background)
{
    const QRgb bg = ColorRefToRgb(background);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != bg)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

inline int CountPixels(const QImage& image, int32_t color)
{
    const QRgb c = ColorRefToRgb(color);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += row[x] == c;
    }
    return n;
}
