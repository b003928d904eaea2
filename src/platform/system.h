#pragma once
// What the program asks of the system: today's date, the screen, folders.
// Qt Core only, so that the command-line tool can use it without loading
// Qt Gui.

#include <QDate>
#include <QSize>
#include <QString>

namespace platform {

// Today's date from the system clock, unless a tool or test has fixed it.
QDate Today();
// Fixes today's date; an invalid date returns to the system clock.
void SetToday(const QDate& date);

// Size of the primary screen in pixels; 1920 x 1080 when there is none
// (no display, or the command-line tool).
QSize ScreenSize();

// The user's Documents folder (XDG), without a trailing separator.
QString DocumentsFolder();
// The folder for the program's own data files (XDG data home + "/pelto").
QString AppDataFolder();
// Folder of the running program file, without a trailing separator.
QString ExecutableFolder();
// True when the program runs with the rights of the system administrator.
bool IsAdministrator();

// The system's reason for an error number ("No space left on device"), in
// the user's language as the C library speaks it (LC_MESSAGES): the one
// place a reason is made from errno.
QString SystemReason(int error);

}  // namespace platform
