#pragma once
// Pictures at a chosen resolution of the layout's paper, for print shops
// and large prints: the picture's pixel grid drawn through the vector canvas
// onto a larger image, so text and lines are drawn at that resolution, not
// enlarged. At the layout's own resolution (the Board's BoardDPI, 96 in the
// default layouts) the picture is the raster picture, pixel for pixel.

#include "calc/period.h"
#include "document/kdocument.h"
#include "document/picture_dpi_range.h"

#include <QImage>
#include <QSize>
#include <QString>

// A picture at a resolution is held to the same size as every picture
// (TKCale::kMaxPictureSide, kMaxPicturePixels): an A4 board at 600 dots per
// inch fits, 1200 only for smaller papers.

// Size of the engine's current picture at dpi: its pixel size scaled by
// dpi / BoardDPI, rounded.
QSize PictureSizeAtDpi(const TKDocument& document, TKCalendarType type, int dpi);

// The engine's current picture at dpi dots per inch (kMinPictureDpi to
// kMaxPictureDpi), its dots-per-metre set to match. A null image, and the
// reason in error, when dpi is outside the range or the picture would be
// too large.
QImage DrawPictureAtDpi(const TKDocument& document, const TKPeriod& period, int dpi, QString* error = nullptr);
