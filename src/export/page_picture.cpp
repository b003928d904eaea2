#include "export/page_picture.h"

#include "render/canvas.h"
#include "render/kcale.h"

void DrawPictureOnto(TKCale& cale, QPainter& painter, const QRectF& target)
{
    Canvas canvas(painter, cale.PictureSize(), target);
    cale.DrawCalendar(canvas);
}
