#pragma once
// Writing a whole file so that it appears complete or not at all: a file
// (or a free name) is written under a temporary name and renamed at the
// end, so a failure (no room, no right, no folder) leaves nothing half
// written and an older file as it was. A device or pipe that stands at the
// name (/dev/null, a terminal) is written directly: renaming over it would
// replace the device itself.

#include <QByteArray>
#include <QString>

// On failure returns false and, when error is given, "path: reason".
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
