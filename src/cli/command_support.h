#pragma once
// What every command of pelto-render shares: its messages on standard error
// and the document it works on.

#include "cli/options.h"
#include "platform/file_write.h"

#include <QByteArray>
#include <QString>

class TKDocument;
class TKHol;

namespace platform {
class TKStream;
}

// Writes "pelto-render: message" on err and returns the status of a
// failure, 1.
int Failure(platform::TKStream& err, const QByteArray& message);
int Failure(platform::TKStream& err, const QString& message);

// A year whose computed list was full tells the user on standard error, as
// every message of the tool is told.
void ReportFullList(const TKHol& days, platform::TKStream& err);

// Writes a file of the command through the one file writer, "-" to
// standardOutput when one is given. An existing file we have no right to
// write is refused unless --force; what a file replaced could not pass on
// (its owner or group) is told on err. Empty on success, else "name: reason".
QByteArray WriteCommandFile(const CliOptions& options, const QByteArray& name, const platform::FileWriter& writer,
                            platform::TKStream* standardOutput, platform::TKStream& err);

// Reads the events of the document's calendar files and of the --ics
// files for the years into document.SubscribedDays; a file that cannot be
// read, or events left out, are named on standard error once and the rest
// is shown all the same.
void ReadSubscribedDays(const CliOptions& options, TKDocument& document, int firstYear, int lastYear,
                        platform::TKStream& err);

// Loads the command's document (the defaults of a first start without
// --doc; a named document that is not there is a mistake, not a wish for
// defaults; the name reaches the file system byte for byte) and settles its
// calendar: --calendar over the document's. Then the years and dates given
// must suit that calendar. 0 when the document is ready, else the exit
// status (1, the file's failure; 2, a year outside the calendar's), the
// reason told on err.
int LoadCommandDocument(const CliOptions& options, TKDocument& document, platform::TKStream& err);
