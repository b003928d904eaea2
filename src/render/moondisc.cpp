#include "render/moondisc.h"

#include "render/canvas.h"

#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Rounded to the nearest integer, halves away from zero.
long long RoundAway(double x)
{
    return static_cast<long long>(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

int ToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void Segment(Canvas& canvas, int32_t color, long long from, long long to, int y1, int y2)
{
    const int a = ToInt(from);
    const int b = ToInt(to);
    canvas.SetPenColor(color);
    canvas.MoveTo(a, y1);
    canvas.LineTo(b, y1);
    canvas.MoveTo(a, y2);
    canvas.LineTo(b, y2);
}

// The disc as curves: the rows above cover the columns cx - r ... cx + r - 1
// and the rows cy - r ... cy + r. The terminator is the half ellipse whose
// width is the disc's times cos(theta), on the lit side while it is less
// than half lit and on the other side after.
void DrawSmoothDisc(Canvas& canvas, double cosTheta, bool dark, bool waxing, int r, int32_t litColor,
                    int32_t shadowColor, int cx, int cy)
{
    const QRectF disc(cx - static_cast<double>(r), cy - static_cast<double>(r), 2.0 * r, 2.0 * r + 1);
    QPainterPath whole;
    whole.addEllipse(disc);
    if (dark) {
        canvas.FillPath(whole, shadowColor);
        return;
    }
    const double a = r * std::abs(cosTheta);
    const QRectF terminator(cx - a, disc.top(), 2 * a, disc.height());
    const bool terminatorRight = waxing == (cosTheta >= 0);
    QPainterPath lit;
    lit.moveTo(cx, disc.top());
    lit.arcTo(disc, 90, waxing ? -180 : 180);                   // the lit edge, top to bottom
    lit.arcTo(terminator, 270, terminatorRight ? 180 : -180);  // the terminator, back up
    lit.closeSubpath();
    // Side by side rather than one over the other: a smoothed edge laid over
    // another would leave a rim of shadow around the lit disc.
    canvas.FillPath(whole.subtracted(lit), shadowColor);
    canvas.FillPath(lit, litColor);
}

}  // namespace

void DrawMoonDisc(Canvas& canvas, double age, int r, int32_t litColor, int32_t shadowColor, int cx, int cy)
{
    if (r <= 0)
        return;
    const double theta = 3.141592653589793 * age * 0.06772773450728073;
    const double cosTheta = std::cos(theta);
    if (canvas.IsVector()) {
        DrawSmoothDisc(canvas, cosTheta, age <= 1 || age >= 29, age < 15, r, litColor, shadowColor, cx, cy);
        return;
    }
    // Only rows that can reach the canvas are walked, so a huge radius stays cheap:
    // row cy + i or row cy - i must lie within it.
    const long long h = canvas.Height();
    const long long aLo = std::max<long long>(-r, -static_cast<long long>(cy));
    const long long aHi = std::min<long long>(0, h - 1 - cy);
    const long long bLo = std::max<long long>(-r, static_cast<long long>(cy) - h + 1);
    const long long bHi = std::min<long long>(0, cy);
    for (long long row = -r; row <= 0; ++row) {
        const bool inA = row >= aLo && row <= aHi;
        const bool inB = row >= bLo && row <= bHi;
        if (!inA && !inB) {
            // Jump to the next row of either range.
            long long next = 1;
            if (row < aLo && aLo <= aHi)
                next = aLo;
            if (row < bLo && bLo <= bHi)
                next = std::min(next, bLo);
            if (next > 0)
                break;
            row = next - 1;
            continue;
        }
        const int i = static_cast<int>(row);
        const double phi = std::acos(static_cast<double>(i) / r);
        const double w = r * std::sin(phi);
        const double v = r * cosTheta * std::sin(phi);
        const long long xw = RoundAway(w);
        const long long xv = RoundAway(v);
        const long long x = cx;
        const int y1 = ToInt(static_cast<long long>(cy) + i);
        const int y2 = ToInt(static_cast<long long>(cy) - i);
        if (age <= 1 || age >= 29) {
            Segment(canvas, shadowColor, x - xw, x + xw, y1, y2);
        } else if (age < 15) {
            Segment(canvas, litColor, x + xv, x + xw, y1, y2);
            Segment(canvas, shadowColor, x - xw, x + xv, y1, y2);
        } else {
            Segment(canvas, litColor, x - xw, x - xv, y1, y2);
            Segment(canvas, shadowColor, x - xv - 1, x + xw, y1, y2);
        }
    }
}
