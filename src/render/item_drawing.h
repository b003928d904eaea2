#pragma once
// Drawing one layout element: its background, ruled lines, today's frame
// and its text, with the element's box at a given point.

#include "document/kclitem.h"

#include <cstdint>
#include <string>

class Canvas;

// DrawItem marks: where the box is drawn and how it is inset.
enum : int32_t {
    kmPlain = 0,         // a band or a cell
    kmLine = 1,          // a text line inside an ordinary day cell
    kmTodayLine = 2,     // a text line inside today's cell
    kmToday = 3,         // today's cell: framed once more inside its box
};

// Draws the element's box with its top-left corner at (x, y), in the
// background and text colours given.
void DrawItem(Canvas& canvas, const kclitem& item, int x, int y, int32_t mark, int32_t back, int32_t fore,
              const std::u16string& text);
