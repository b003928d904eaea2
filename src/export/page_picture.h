#pragma once
// The engine's picture drawn through the vector canvas onto any paint
// device: a PDF page, a printer page, a large image.

#include <QRectF>

class QPainter;
class TKCale;

// Draws the picture of the engine's current type and period, its pixel grid
// (the engine's picture size) mapped onto target, given in the painter's
// current coordinates. Nothing is drawn outside target.
void DrawPictureOnto(TKCale& cale, QPainter& painter, const QRectF& target);
