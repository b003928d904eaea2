#pragma once
// The document file: the user's entries, the window position, the calendar
// type, the display switches and all four layouts, as one kini store.

#include "persist/kfileresult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TKDocument;

class DocumentFile {
public:
    // The screen size from the platform layer.
    DocumentFile();

    int32_t ScreenHeight = 0;  // a loaded window position is limited by these
    int32_t ScreenWidth = 0;

    // Replaces document by the file's content. No file at path (also an
    // empty path): the document of a first start (TKDocument::Defaults),
    // status kfMissing. A file that cannot be read: kfFailed with a
    // message, and nothing changed. The window position is limited by the
    // screen, and a CalendarType no layout exists for loads as a month;
    // other values are taken as they are, the engine limits them where it
    // draws.
    KFileResult Load(const QString& path, TKDocument& document) const;
    // Writes the document; on failure the old file is left as it was.
    KFileResult Save(const QString& path, const TKDocument& document) const;
    // The bytes Save writes, for a writer of the caller's own.
    KFileResult Encode(const TKDocument& document, QByteArray& bytes) const;
};
