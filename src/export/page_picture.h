#pragma once
// A picture drawn through the vector canvas onto any paint device: a PDF
// page, a printer page, a large image.

#include "calc/period.h"
#include "document/kdocument.h"

#include <QRectF>

class QPainter;

// Draws the picture of a document's period, its pixel grid (the picture's
// size) mapped onto target, given in the painter's current coordinates.
// Nothing is drawn outside target.
void DrawPictureOnto(const TKDocument& document, const TKPeriod& period, QPainter& painter, const QRectF& target);
