#include "render/item_drawing.h"

#include "base/numbers.h"
#include "render/canvas.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <utility>

int ItemTextHeight(Canvas& canvas, const kclitem& item)
{
    canvas.SetFont(item.FontName, item.FontSize);
    return canvas.TextHeight();
}

std::u16string VisiblePart(std::u16string_view text, long long room)
{
    if (room <= 0)
        return {};
    if (static_cast<unsigned long long>(room) >= text.size())
        return std::u16string(text);
    size_t length = static_cast<size_t>(room);
    // Never half a character.
    if (QChar::isHighSurrogate(text[length - 1]))
        --length;
    return std::u16string(text.substr(0, length));
}

void DrawItem(Canvas& canvas, const kclitem& item, int x, int y, int32_t mark, int32_t back, int32_t fore,
              std::u16string_view text)
{
    if (item.Disp == 0)
        return;
    // Edges are computed wide so that absurd sizes cannot overflow; the canvas clips.
    const long long W = item.Width;
    const long long H = item.Height;
    const long long lx = x;
    const long long ly = y;
    auto fill = [&](long long l, long long t, long long r, long long b) {
        canvas.FillRect(ClampToInt32(l), ClampToInt32(t), ClampToInt32(r), ClampToInt32(b));
    };
    auto frame = [&](long long l, long long t, long long r, long long b) {
        canvas.FrameRect(ClampToInt32(l), ClampToInt32(t), ClampToInt32(r), ClampToInt32(b));
    };
    const int inset = mark == kmLine ? 1 : mark == kmTodayLine ? 2 : 0;

    if (!(item.PaintWhite == 0 && back == 0xFFFFFF) && W > 0 && H > 0) {
        canvas.SetBrushColor(back);
        if (inset == 0)
            fill(lx, ly + 1, lx + W, ly + H);
        else
            fill(lx + inset, ly + 1, lx + W - inset, ly + H - 1);
    }

    if (item.Mode == kdBox) {
        // Nested frames beyond half the box are empty. A frame can show only
        // where one of its four sides lies on the canvas, so only those
        // frames are visited and PenWidth cannot run away.
        const long long frames = std::max<long long>(0, std::min<long long>(item.PenWidth, std::min(W, H) / 2 + 1));
        const long long cw = canvas.Width();
        const long long ch = canvas.Height();
        // Frame i has its left side at lx + i + inset, its right side at
        // lx + W - 1 - i - inset, its top at ly + i and its bottom at ly + H - 1 - i.
        std::array<std::pair<long long, long long>, 4> visible = {{
            {-lx - inset, cw - lx - inset},
            {lx + W - inset - cw, lx + W - inset},
            {-ly, ch - ly},
            {ly + H - ch, ly + H},
        }};
        std::sort(visible.begin(), visible.end());
        canvas.SetBrushColor(item.PenColor);
        long long next = 0;  // frames below this one are done
        for (const auto& [from, to] : visible) {
            for (long long i = std::max(from, next); i < std::min(to, frames); ++i)
                frame(lx + i + inset, ly + i, lx + W - i - inset, ly + H - i);
            next = std::max(next, std::min(to, frames));
        }
    }
    if (mark == kmToday) {
        canvas.SetBrushColor(item.PenColor);
        frame(lx + 1, ly + 1, lx + W - 1, ly + H - 1);
    }
    if (item.Mode == kdUnderline || item.Mode == kdTopBottom) {
        canvas.SetPenColor(item.PenColor);
        canvas.SetPenStyle(item.PenStyle);
        canvas.SetPenWidth(1);
        const long long h = canvas.Height();
        auto line = [&](long long row) {
            canvas.MoveTo(ClampToInt32(lx), static_cast<int>(row));
            canvas.LineTo(ClampToInt32(lx + W), static_cast<int>(row));
        };
        // Only the lines that fall on the canvas are drawn, whatever PenWidth says.
        if (item.Mode == kdTopBottom)
            for (long long i = std::max(0LL, -ly); i < std::min<long long>(item.PenWidth, h - ly); ++i)
                line(ly + i);
        for (long long i = std::max(0LL, ly + H - h); i < std::min<long long>(item.PenWidth, ly + H); ++i)
            line(ly + H - 1 - i);
    }

    canvas.SetFont(item.FontName, item.FontSize);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColor(fore);
    // The height needs no text: a text above or below the picture is
    // neither measured nor drawn.
    const long long cy = canvas.TextHeight();
    long long top = ly + item.MarginTop;
    if (item.VertAlign == 1)
        top = ly + (H - cy) / 2;
    else if (item.VertAlign == 2)
        top = ly + H - cy - item.MarginBottom;
    if (top >= canvas.Height() || top + cy <= 0)
        return;
    // Where a left-aligned text starts is known before it is measured.
    const long long start = lx + item.MarginLeft;
    const std::u16string shown = VisiblePart(text, item.HorizAlign == 0 ? canvas.Width() - start : canvas.Width());
    const long long cx = canvas.TextExtent(shown).width();
    long long left = start;
    if (item.HorizAlign == 1)
        left = lx + (W - cx) / 2;
    else if (item.HorizAlign == 2)
        left = lx + W - cx - item.MarginRight;
    canvas.TextOut(ClampToInt32(left), ClampToInt32(top), shown);
}
