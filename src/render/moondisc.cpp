#include "render/moondisc.h"

#include "render/canvas.h"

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

}  // namespace

void DrawMoonDisc(Canvas& canvas, double age, int r, int32_t litColor, int32_t shadowColor, int cx, int cy)
{
    if (r <= 0)
        return;
    const double theta = 3.141592653589793 * age * 0.06772773450728073;
    const double cosTheta = std::cos(theta);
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
