#pragma once
// Writing a whole file so that it appears complete or not at all. An
// ordinary file (or a free name) is written under a temporary name in the
// same folder and renamed at the end, so a failure (no room, no right, no
// folder) leaves nothing half written and an older file as it was. A
// device or a pipe at the name (/dev/null, a terminal, a FIFO), also behind
// a symbolic link, is written in place as `cat > NAME` would: renaming over
// it would replace the device node itself.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace platform {

// Writes the bytes the writer gives; it returns false when it cannot give
// them (the reason is then the device's error).
using FileWriter = std::function<bool(QIODevice& out)>;

// Empty on success, else the system's reason ("No space left on device").
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
QString WriteWholeFile(const QString& path, const FileWriter& writer);

// The same as a success flag; on failure error (when given) becomes
// "path: reason".
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// Every byte or false: a full disk may take part of a write and report no
// error, so a short count is a failure too.
bool WriteAll(QIODevice& out, const char* data, qint64 size);

}  // namespace platform
