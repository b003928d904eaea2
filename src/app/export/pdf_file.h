#pragma once
// PDF files of calendar pictures: a page of the layout's paper per picture,
// the picture placed as printing places it and drawn through the vector
// canvas, so lines stay sharp and texts stay text (selectable, searchable).
// A file appears complete or not at all.

#include "app/export/series_writer.h"

#include <QString>

class TKCale;

// Device resolution of the pages: the placement is truncated to these dots,
// as a printer truncates it to its own.
inline constexpr int kPdfDpi = 1200;

// One page: the engine's current picture as it is now (with the today frame
// when DispToday is on).
TKSeriesResult WritePicturePdf(TKCale& cale, const QString& path);

// One file with a page per picture of the series of the engine's current
// type and period, in the series' order and without the today frame. The
// engine's period and today switch are the same afterwards.
TKSeriesResult WriteSeriesPdf(TKCale& cale, const QString& path);
