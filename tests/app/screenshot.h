#pragma once
// pelto-screenshot: a look at a window of the program on the real display
// (e.g. under Xvfb), written as a PNG of the screen, for looking at it by
// eye. One program for every window; --of chooses which.

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

// Each shows its window as the options say and returns the exit status.
int ShotWindow(const QString& out, const QStringList& options);
int ShotGrid(const QString& out, const QStringList& options);
int ShotDebug(const QString& out, const QStringList& options);
int ShotSettings(const QString& out, const QStringList& options);
int ShotDialogs(const QString& out, const QStringList& options);

// After delayMs (the window painted), grabs the screen, cuts it with crop
// when given, writes it to out, says on standard error what was written
// (and note, when given) and ends the event loop it runs; 0 when written.
int ShootScreen(int delayMs, const QString& out, const std::function<QPixmap(const QPixmap&)>& crop = {},
                const std::function<QString()>& note = {});
