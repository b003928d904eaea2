#pragma once
// Draws a picture series and writes each picture to a file, as the save and
// copy commands do. A series is a list of periods (export/series.h): the
// window's own period is never changed by it.

#include "calc/period.h"
#include "document/kdocument.h"
#include "export/picture_file.h"
#include "export/series.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

struct TKSeriesResult {
    QStringList Paths;  // the files written, in order
    QString Error;      // empty on success; else names the file and the reason
    QStringList Notes;  // "path: " and what a file replaced could not pass on (its owner or group)
    bool Ok() const { return Error.isEmpty(); }
};

// A period's picture, drawn into a fresh image of its size.
QImage DrawPicture(const TKDocument& document, const TKPeriod& period);

// The document as the save and copy commands draw it: pictures written out
// carry no today frame.
TKDocument ExportDocument(const TKDocument& document);

// Writes the series of a period into folder, named base + the date part of
// each stem + "." + the format's extension. Pictures carry no today frame.
// Existing files are overwritten. The first failure stops the series (files
// already written stay; the failing one is not left half-written).
// snKeepScheduleCopies (the clipboard's series copy) names a schedule
// picture with platform::UniqueFileName instead of overwriting. drawn, when
// given, receives each picture as it is drawn (a window shows the series
// pass by).
enum class TKSeriesNames { snOverwrite, snKeepScheduleCopies };
TKSeriesResult WriteSeries(const TKDocument& document, const TKPeriod& period, const QString& folder,
                           const QString& base, TKPictureFormat format = TKPictureFormat::pfBmp,
                           TKSeriesNames names = TKSeriesNames::snOverwrite,
                           const std::function<void(const QImage&)>& drawn = {});

// The first path of the series, the only one tested for an existing file
// before saving.
QString FirstSeriesFileName(const TKPeriod& period, const QString& folder, const QString& base,
                            TKPictureFormat format = TKPictureFormat::pfBmp);

// The file a clipboard copy of a period's picture goes to: workFolder + "/"
// + the period's stem + ".bmp". Schedule pictures get a free name
// (platform::UniqueFileName), so that earlier copies stay; the other types
// overwrite.
QString CopyFileName(const TKPeriod& period, const QString& workFolder);

// Extension of a format's files, without the dot.
QString PictureExtension(TKPictureFormat format);
