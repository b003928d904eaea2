#pragma once
// Draws a picture series with the calendar engine and writes each picture
// to a file, as the save and copy commands do. The engine's period and its
// today switch are the same afterwards as before, whatever happened.

#include "app/export/picture_file.h"
#include "app/export/series.h"

#include <QImage>
#include <QString>
#include <QStringList>

class TKCale;

struct TKSeriesResult {
    QStringList Paths;  // the files written, in order
    QString Error;      // empty on success; else names the file and the reason
    bool Ok() const { return Error.isEmpty(); }
};

// The current picture of the engine's type, drawn into a fresh image of the
// engine's picture size.
QImage DrawPicture(TKCale& cale);

// Writes the series of the engine's current type and period into folder,
// named base + the date part of each stem + "." + the format's extension.
// Pictures carry no today frame. Existing files are overwritten. The first
// failure stops the series (files already written stay; the failing one is
// not left half-written). picture receives each drawing in turn and, for
// week and month series, the current period's picture at the end, so that
// a window showing it sees the series pass by.
TKSeriesResult WriteSeries(TKCale& cale, QImage& picture, const QString& folder, const QString& base,
                           TKPictureFormat format = TKPictureFormat::pfBmp);

// The first path of the series, the only one tested for an existing file
// before saving.
QString FirstSeriesFileName(const TKCale& cale, const QString& folder, const QString& base,
                            TKPictureFormat format = TKPictureFormat::pfBmp);

// path itself when no file exists there, otherwise folder + name + "_" + n +
// extension for n = 1, 2, ...: the first that does not exist; after
// n = 99998 that candidate is returned even if it exists.
QString UniqueSeriesFileName(const QString& path);

// Extension of a format's files, without the dot.
QString PictureExtension(TKPictureFormat format);
