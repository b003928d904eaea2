#pragma once
// The moon mark: a disc lit on one side according to the moon's age.

#include <cstdint>

class Canvas;

// A disc of radius r centred at (cx, cy), drawn row by row with the canvas
// pen (its width and style as they are): lit on the right while waxing, on
// the left while waning, all shadow at new moon. r <= 0 draws nothing.
// The vector canvas draws the same disc and terminator as smooth curves,
// so that the moon stays round at a printer's resolution.
void DrawMoonDisc(Canvas& canvas, double age, int r, int32_t litColor, int32_t shadowColor, int cx,
                  int cy);
