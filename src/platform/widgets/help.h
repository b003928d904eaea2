#pragma once
// The program's help window: our own HTML pages shown in a browser window of
// the program (one window, raised again when asked twice).

#include <QUrl>

class QWidget;

namespace platform {

// Opens (or raises) the help window at a page, e.g. qrc:/help/index.html.
void ShowHelp(const QUrl& page);
// The help window while it is open, else null.
QWidget* HelpWindow();

}  // namespace platform
