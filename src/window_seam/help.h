#pragma once
// The program's help window: our own HTML pages shown in a browser window of
// the program (one window, raised again when asked twice).

#include <QUrl>

class QWidget;

namespace window_seam {

// Opens (or raises) the help window at its table of contents, the
// program's help pages (resources/resources.h) loaded first.
void ShowHelp();
// Opens (or raises) the help window at a page, e.g. qrc:/help/index.html.
// While a modal dialog is open the window belongs to it: a window the
// dialog blocked could be neither read nor closed, and would stay frozen
// on the screen after it. It closes with that dialog. Without one it
// belongs to the active window.
void ShowHelp(const QUrl& page);
// The help window while it is open, else null.
QWidget* HelpWindow();

}  // namespace window_seam
