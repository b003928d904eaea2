#pragma once
// Standard output and error as the programs use them before (or without)
// a window: --help and --version, and the command-line tool's results.

#include <QByteArray>
#include <QString>

namespace platform {

// Descriptors 0, 1 and 2 that were closed when the program started are
// held by /dev/null opened for reading: a file the program opens later can
// then never take the place of standard output, and a write to a closed
// standard output still fails (as it should) instead of landing in it.
void ReserveStandardDescriptors();

// Writes bytes to standard output and flushes it. False, with the system's
// reason ("No space left on device"), when not every byte got out.
bool WriteStandardOutput(const QByteArray& bytes, QString* reason = nullptr);

// Writes bytes to standard error; nothing is reported back.
void WriteStandardError(const QByteArray& bytes);

}  // namespace platform
