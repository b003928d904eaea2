/*
 * Tells whether widgets can be shown: false without a QApplication or under Qt's offscreen or
 * minimal platform plugin.
 */
#include "platform/widgets/display.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

bool HasRealDisplay()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

}  // namespace platform
