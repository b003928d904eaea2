#pragma once
// What every command of pelto-render shares: its messages on standard error
// and the document it works on.

#include "cli/options.h"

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

// A full day store tells the user on standard error, as every message of
// the tool is told.
void WarnOnStandardError(TKHol& hol, platform::TKStream& err);

// Adds the events of the --ics files of the years to hol, each file in its
// colour; a file that cannot be read, or events left out, are named on
// standard error once and the rest is shown all the same.
void SubscribeCommandFiles(const CliOptions& options, TKHol& hol, int firstYear, int lastYear, platform::TKStream& err);

// Loads the command's document (the defaults of a first start without
// --doc; a named document that is not there is a mistake, not a wish for
// defaults; the name reaches the file system byte for byte) and settles its
// calendar: --calendar over the document's. Then the years and dates given
// must suit that calendar. 0 when the document is ready, else the exit
// status (1, the file's failure; 2, a year outside the calendar's), the
// reason told on err.
int LoadCommandDocument(const CliOptions& options, TKDocument& document, platform::TKStream& err);
