/*
 * Catches any C++ exception thrown while Qt delivers an event and shows it in an error box, so the
 * program keeps running.
 */
#include "app/application.h"

#include "window_seam/messages.h"

#include <exception>

TPeltoApplication::TPeltoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPeltoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    // After an exception the event is reported as not handled.
    return false;
}

void TPeltoApplication::ShowException(const QString& message)
{
    window_seam::ShowMessage(message.isEmpty() ? QStringLiteral("エラーが発生しました。") : message,
                          QStringLiteral("Pelto"), window_seam::MessageIcon::Error);
}
