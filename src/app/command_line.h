#pragma once
// The desktop program's command line before any window: --help and
// --version answer on standard output and need no display; anything else
// is the document to open.

#include <QByteArray>
#include <QString>

#include <optional>

// The text --help or --version asks for (argument 1), or nothing when the
// program is to start its window.
std::optional<QString> InformationRequest(int argc, const char* const* argv);

QString DesktopUsageText();
QString DesktopVersionText();

// Why the window cannot open, before Qt tries and aborts: no display
// named (neither DISPLAY nor WAYLAND_DISPLAY, and no QT_QPA_PLATFORM
// choosing a platform of its own); nothing when there may be one.
std::optional<QString> NoDisplayReason(const QByteArray& display, const QByteArray& waylandDisplay,
                                       const QByteArray& platform);

// The message for a window that cannot open, with reason, and where to
// turn instead.
QString NoWindowText(const QString& reason);
