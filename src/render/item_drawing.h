#pragma once
// Drawing one layout element: its background, ruled lines, today's frame
// and its text, with the element's box at a given point.

#include "document/kclitem.h"

#include <cstdint>
#include <string>
#include <string_view>

class Canvas;

// DrawItem marks: where the box is drawn and how it is inset.
enum : int32_t {
    kmPlain = 0,         // a band or a cell
    kmLine = 1,          // a text line inside an ordinary day cell
    kmTodayLine = 2,     // a text line inside today's cell
    kmToday = 3,         // today's cell: framed once more inside its box
};

// Draws the element's box with its top-left corner at (x, y), in the
// background and text colours given. Only what can show is measured and
// drawn: a text above or below the picture not at all, and a text longer
// than the picture can show only in part (VisiblePart).
void DrawItem(Canvas& canvas, const kclitem& item, int x, int y, int32_t mark, int32_t back, int32_t fore,
              std::u16string_view text);

// The height of the element's texts (the ascent and descent of its font).
int ItemTextHeight(Canvas& canvas, const kclitem& item);

// The start of a text that room pixels can show. No character that shows is
// narrower than a pixel, so a text that starts room pixels left of the
// picture's right edge shows none of its characters beyond the first room:
// the rest is cut before the text is measured (an entry of a million
// characters is shaped as a few hundred). A text whose start depends on
// its own width (centred or right-aligned) is given the picture's width.
std::u16string VisiblePart(std::u16string_view text, long long room);
