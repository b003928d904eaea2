#pragma once
// The program's built-in files (help, icons) live in a Qt resource compiled
// into a static library; this registers it once before the first use. Qt
// Core only: the help window that shows the pages is the window seam's
// (window_seam/help.h).

#include <QString>

namespace resources {

void Load();

// Resource paths.
inline const QString kHelpPage = QStringLiteral("qrc:/help/index.html");
inline const QString kHelpIcon = QStringLiteral(":/icons/help.png");
inline const QString kSettingsIcon = QStringLiteral(":/icons/settings.png");
inline const QString kAppIcons[] = {QStringLiteral(":/icons/pelto16.png"), QStringLiteral(":/icons/pelto32.png"),
                                    QStringLiteral(":/icons/pelto48.png"), QStringLiteral(":/icons/pelto128.png")};
// The hidden picture of the settings dialog (230 x 360).
inline const QString kEasterEggPicture = QStringLiteral(":/pictures/easter-egg.png");

}  // namespace resources
