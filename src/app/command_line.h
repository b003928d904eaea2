#pragma once
// The desktop program's command line before any window: --help and
// --version answer on standard output and need no display; anything else
// is the document to open.

#include <QString>

#include <optional>

// The text --help or --version asks for (argument 1), or nothing when the
// program is to start its window.
std::optional<QString> InformationRequest(int argc, const char* const* argv);

QString DesktopUsageText();
QString DesktopVersionText();
