/*
 * Wraps the painter in a Canvas of the picture's pixel size mapped onto target, then draws the
 * period through it.
 */
#include "export/page_picture.h"

#include "render/canvas.h"
#include "render/kcale.h"

void DrawPictureOnto(const TKDocument& document, const TKPeriod& period, QPainter& painter, const QRectF& target)
{
    Canvas canvas(painter, TKCale::PictureSize(document, period.Type()), target);
    TKCale::DrawCalendar(canvas, document, period);
}
