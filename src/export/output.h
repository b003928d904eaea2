#pragma once
// The one way pictures leave both programs: the window's save and copy
// commands and the tool's picture and series commands each fill a request
// (what to write, in which format, where) and hand it to WriteOutput.
//
// A picture or a series goes out as BMP or PNG files, a page of the
// layout's paper per picture in one PDF file. Every file appears whole or
// not at all (the program's one writer, platform/file_write.h), in the
// series' order; the first failure stops the series (the files before it
// stay). PNG pictures are encoded on worker threads while the next one is
// drawn, a few at a time, so that a PNG series costs about what a BMP
// series costs and memory stays bounded.

#include "calc/period.h"
#include "document/kdocument.h"
#include "export/output_format.h"
#include "platform/file_write.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <functional>

namespace platform {
class TKStream;
}

// The period's own picture, or the pictures of its series
// (export/series.h: the weeks of a month, the months of a year, ...).
enum class TKOutputScope { osPicture, osSeries };

// What a file named in Folder meets: an existing file is overwritten, or
// (the clipboard's copies) a schedule picture takes the first free name
// name_1.bmp, name_2.bmp, ... so that earlier copies stay.
enum class TKOutputNaming { onOverwrite, onKeepScheduleCopies };

// One request to write. Names are bytes, as the file writer takes them:
// the window turns its names with QFile::encodeName, the tool passes its
// arguments as they came.
struct TKOutputRequest {
    TKOutputFormat Format = TKOutputFormat::ofBmp;
    TKOutputScope Scope = TKOutputScope::osPicture;
    // BMP and PNG: dots per inch of the layout's paper (kMinPictureDpi to
    // kMaxPictureDpi); 0 draws the picture as it is. A PDF is drawn at the
    // printer's resolution whatever this says.
    int Dpi = 0;
    // The one file: a picture, or a series as one PDF. Empty: named in
    // Folder as below. A series of BMP or PNG files is always named there.
    QByteArray File;
    // Files named here: Folder (empty: the current folder) + Base (empty:
    // the type's prefix, "qm") + the date part of the picture's stem
    // (export/series.h) + the format's extension.
    QByteArray Folder;
    QByteArray Base;
    TKOutputNaming Naming = TKOutputNaming::onOverwrite;
    // An existing file we have no right to write: refused, or replaced.
    platform::TKReadOnly ReadOnly = platform::TKReadOnly::roRefuse;
    // When given, the file name "-" writes here (the tool's standard output).
    platform::TKStream* StandardOutput = nullptr;

    bool operator==(const TKOutputRequest&) const = default;
};

struct TKOutputResult {
    QList<QByteArray> Files;  // the files written, in order
    QByteArray Error;         // empty on success; else "name: reason"
    QList<QByteArray> Notes;  // "name: " and what a file replaced could not pass on (its owner or group)
    bool Ok() const { return Error.isEmpty(); }
};

// What the caller sees while a request is written; each is optional.
struct TKOutputProgress {
    // Each picture as it is drawn (a window shows the series pass by); for a
    // PDF page the picture is null and only the page's period is given.
    std::function<void(const TKPeriod& period, const QImage& picture)> Drawn;
    // Each file once it is complete, in order.
    std::function<void(const QByteArray& name)> Written;
    // Each note as it arises (also kept in the result).
    std::function<void(const QByteArray& note)> Noted;
};

// A period's picture, drawn into a fresh image of its size.
QImage DrawPicture(const TKDocument& document, const TKPeriod& period);

// The document as a series is drawn: its pictures carry no today frame.
TKDocument ExportDocument(const TKDocument& document);

// The first file the request writes for a period, before a free name is
// chosen for a copy: the one file the save command asks about before it
// overwrites anything.
QByteArray FirstOutputName(const TKPeriod& period, const TKOutputRequest& request);

// Draws and writes what the request asks for the period: the picture of
// the document as it is (with its today frame), or the series of the
// export document.
TKOutputResult WriteOutput(const TKDocument& document, const TKPeriod& period, const TKOutputRequest& request,
                           const TKOutputProgress& progress = {});

// Writes a picture already drawn (the window's copy of what it shows) as
// the request's one picture of period, BMP or PNG; a PDF is drawn from the
// document, not from a picture, and is refused here.
TKOutputResult WriteOutputPicture(const QImage& picture, const TKPeriod& period, const TKOutputRequest& request,
                                  const TKOutputProgress& progress = {});
