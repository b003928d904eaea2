#pragma once
// TKSys: the settings object. It knows the program folder and the screen,
// chooses the startup document and the window title, gives the data folder
// and free file names in it, and reads and writes documents: the user's
// entries, the window position, the calendar type, the display switches and
// all four layouts, as one kini store.
//
// The operations take what they work on as arguments (a document, a store),
// so that each can be used without a window or a global.

#include "persist/kfileresult.h"
#include "persist/kini.h"

#include <QString>

#include <array>
#include <cstdint>

class TKDocument;
class kclitem;
class kclitems;

class TKSys {
public:
    // ExeDir and the screen size from the platform layer.
    TKSys();

    QString ExeDir;         // folder of the program file, no trailing "/"
    QString DocumentPath;   // set by ResolveStartupDocument
    int32_t ScreenHeight = 0;  // a loaded window position is limited by these
    int32_t ScreenWidth = 0;

    // Chooses DocumentPath and returns the window title: path itself when a
    // file is there (title: its name without the last extension), else the
    // first of pelto.plq / pelto.ini next to the program, then in the data
    // folder, else the data folder's pelto.plq (title "Pelto", or "#SI" when
    // pelto.si lies next to the program).
    QString ResolveStartupDocument(const QString& path);
    // The Documents folder followed by the non-empty sub-folders, each made
    // when missing (a failure to make one shows later, when a file is saved).
    QString GetDataFolder(const QString& sub1, const QString& sub2) const;
    // path when nothing is there, else the first free name_1.ext, name_2.ext, ...
    static QString UniqueFileName(const QString& path);
    // True when the program runs with the rights of the system administrator.
    static bool IsAdministrator();

    // Replaces document by the file's content. No file at path (also an
    // empty path): the document of a first start (TKDocument::Defaults),
    // status kfMissing. A file that cannot be read: kfFailed with a
    // message, and nothing changed. The window position is limited by the
    // screen, and a CalendarType no layout exists for loads as a month;
    // other values are taken as they are, the engine limits them where it
    // draws.
    KFileResult LoadDocument(const QString& path, TKDocument& document) const;
    // Writes the document; on failure the old file is left as it was.
    KFileResult SaveDocument(const QString& path, const TKDocument& document) const;
    // The bytes SaveDocument writes, for a writer of the caller's own.
    KFileResult EncodeDocument(const TKDocument& document, QByteArray& bytes) const;

    // Layout lines I10_Disp ... I48_BackColor3.
    static void LoadItemSets(kini& store, std::array<kclitems, 4>& layouts);
    static void SaveItemSets(kini& store, const std::array<kclitems, 4>& layouts);
    static void LoadItem(kini& store, kclitem& item, int number);
    static void SaveItem(kini& store, const kclitem& item, int number);

    // The ".plq" association with ExeDir + "/pelto" (persist/association.h):
    // on = 1 registers, on = 0 removes, any other value rebuilds the
    // databases. For the whole system when run by the administrator, else
    // for the user alone.
    KFileResult RegisterFileType(int on) const;
};

// Number helpers shared by the dialogs and the export code.
QString IntToText(int32_t n);
// The empty text for n <= 0: "not set" fields show as blank boxes.
QString IntToBlankText(int32_t n);
// Leading blanks, an optional sign, then decimal digits or hex digits after
// "$" or "0x"; 0 for anything else (trailing letters included) and for a
// number that does not fit in 32 bits.
int32_t TextToInt(const QString& text);
// n zero-padded to width; a wider number keeps its last width characters.
QString ZeroPad(int32_t n, int width);
