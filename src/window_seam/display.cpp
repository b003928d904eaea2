/*
 * Tells whether the running application can show a dialog to a person.
 */
#include "window_seam/display.h"

#include <QApplication>
#include <QGuiApplication>

namespace window_seam {

bool HasRealDisplay()
{
    // Without a QApplication there are no widgets, so no dialogs.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

}  // namespace window_seam
