#pragma once
// Draws a picture series with the calendar engine and writes each picture
// to a file, as the save and copy commands do. The engine's period and its
// today switch are the same afterwards as before, whatever happened.

#include "export/picture_file.h"
#include "export/series.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class TKCale;

struct TKSeriesResult {
    QStringList Paths;  // the files written, in order
    QString Error;      // empty on success; else names the file and the reason
    QStringList Notes;  // "path: " and what a file replaced could not pass on (its owner or group)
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
// snKeepScheduleCopies (the clipboard's series copy) names a schedule
// picture with TKSys::UniqueFileName instead of overwriting. drawn, when
// given, is called after each drawing into picture (a window repaints it).
enum class TKSeriesNames { snOverwrite, snKeepScheduleCopies };
TKSeriesResult WriteSeries(TKCale& cale, QImage& picture, const QString& folder, const QString& base,
                           TKPictureFormat format = TKPictureFormat::pfBmp,
                           TKSeriesNames names = TKSeriesNames::snOverwrite,
                           const std::function<void()>& drawn = {});

// The first path of the series, the only one tested for an existing file
// before saving.
QString FirstSeriesFileName(const TKCale& cale, const QString& folder, const QString& base,
                            TKPictureFormat format = TKPictureFormat::pfBmp);

// The file a clipboard copy of the current picture goes to: workFolder +
// "/" + the stem of the current period + ".bmp". Schedule pictures get a
// free name (TKSys::UniqueFileName), so that earlier copies stay; the other
// types overwrite.
QString CopyFileName(const TKCale& cale, const QString& workFolder);

// Extension of a format's files, without the dot.
QString PictureExtension(TKPictureFormat format);
