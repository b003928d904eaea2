#pragma once
// The window's command "iCalendar を読み込む…", from the menu or the page
// "休日予定": asks for a file and imports its events into a document's
// entries with the tool's import, telling the user what it did.

#include "ical/ics_reader.h"

#include <QString>

class QWidget;
class TKDocument;

inline const QString kIcsImportCaption = QStringLiteral("iCalendar を読み込む…");

// Imports into document (the years: the year shown and the next); true
// when entries were added. A refused import or a file that cannot be read
// leaves the document as it was; either way a message says why.
bool RunIcsImport(TKDocument& document, TKIcsYears years, QWidget* owner);
