#pragma once
// Where the desktop program starts: its own folder, the data folder, and the
// document it opens first and the window title that goes with it.

#include <QString>

class Startup {
public:
    // The program's folder from the platform layer.
    Startup();

    QString ProgramFolder;  // folder of the program file, no trailing "/"
    QString DocumentPath;   // set by ResolveDocument

    // Chooses DocumentPath and returns the window title: path itself when a
    // file is there (title: its name without the last extension), else the
    // first of pelto.plq / pelto.ini next to the program, then in the data
    // folder, else the data folder's pelto.plq (title "Pelto", or "#SI" when
    // pelto.si lies next to the program).
    QString ResolveDocument(const QString& path);
};

// The Documents folder followed by the non-empty sub-folders, each made when
// missing (a failure to make one shows later, when a file is saved).
QString DataFolder(const QString& sub1, const QString& sub2);
