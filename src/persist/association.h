#pragma once
// Associates ".plq" documents with the program on a freedesktop system: a
// shared-MIME-info type of our own with its document icon, a desktop entry
// that opens the document given as its one argument, and that entry as the
// type's default application. The caches of the MIME and desktop databases
// are rebuilt with update-mime-database and update-desktop-database.
//
// Removing takes away exactly what registering added. What that was is kept
// in a small list beside the files (the folders and files it made, the
// database files that appeared, its changes to mimeapps.list), so that
// files others had put there before, an icon of the same name from an
// installed package included, stay where they are.

#include "persist/kfileresult.h"

#include <QString>

// Where the association goes: below DataDir the folders mime/,
// applications/ and icons/; in ConfigDir the file mimeapps.list.
struct TKAssociationPlaces {
    QString DataDir;
    QString ConfigDir;

    // The user's own: XDG_DATA_HOME and XDG_CONFIG_HOME (~/.local/share,
    // ~/.config).
    static TKAssociationPlaces ForUser();
    // Every user's: /usr/local/share and /etc/xdg (the folders of the system
    // administrator; the distribution's /usr/share is left to packages).
    static TKAssociationPlaces ForSystem();
    // ForSystem for the administrator, else ForUser.
    static TKAssociationPlaces ForCurrentUser();
};

class TKAssociation {
public:
    static inline const QString kMimeType = QStringLiteral("application/x-pelto-document");
    static inline const QString kDesktopId = QStringLiteral("pelto-file.desktop");
    // The type's icon in the hicolor theme (the name the type implies).
    static inline const QString kIconName = QStringLiteral("application-x-pelto-document");
    static inline const QString kMimeDatabaseTool = QStringLiteral("update-mime-database");
    static inline const QString kDesktopDatabaseTool = QStringLiteral("update-desktop-database");

    // program: the absolute path of the program the documents open with.
    TKAssociation(QString program, TKAssociationPlaces places);

    const QString& Program() const { return program_; }
    const TKAssociationPlaces& Places() const { return places_; }

    // Writes the type, the icons, the desktop entry and the default, and
    // rebuilds the databases. Registering again rewrites the same files.
    // A program whose path the desktop entry has to quote (a blank in its
    // folder) is started through a link to it in the association's own
    // folder (ProgramLinkPath): xdg-open of xdg-utils 1.1 splits the Exec
    // line at blanks, quotes or not. Where that folder too would need
    // quoting, the entry quotes the program and the result's note says
    // that xdg-open cannot start it.
    // Refused, with nothing written, when the program is not there, its
    // path holds a "%" (which desktop entries cannot carry in a way every
    // launcher reads back) or a database tool is missing; when a step fails, what was written is
    // taken back and the message says what failed.
    KFileResult Register() const;
    // Takes away what Register added and rebuilds the databases. Nothing
    // registered is not an error.
    KFileResult Remove() const;
    // Rebuilds the databases of the places that have them.
    KFileResult Refresh() const;

    // The desktop entry Register writes.
    QString DesktopEntry() const;
    // The type definition, the same file the installation puts in
    // share/mime/packages.
    static QByteArray MimeDefinition();
    // One argument of a desktop entry's Exec key: quoted when it holds a
    // blank or another character the key reserves, with the characters the
    // quoting and the key's string escapes reserve escaped, and "%" doubled
    // so that it is no field code.
    static QString ExecArgument(const QString& argument);

    // Paths of what Register writes (for tests and messages).
    QString DesktopEntryPath() const;
    QString MimePackagePath() const;
    QString IconPath(int size) const;
    QString MimeAppsPath() const;
    QString RecordPath() const;
    QString ProgramLinkPath() const;
    // The program as the Exec line names it: the program, or its link.
    QString ExecProgram() const;
    // Whether an Exec line can name the path without quoting it.
    static bool PlainExecWord(const QString& path);

    static constexpr int kIconSizes[] = {16, 32, 48, 128};

private:
    QString program_;
    TKAssociationPlaces places_;
};

// The ".plq" association of the program folder's "pelto", for the whole
// system when run by the administrator, else for the user alone: on = 1
// registers, on = 0 removes, any other value rebuilds the databases.
KFileResult RegisterFileType(const QString& programFolder, int on);
