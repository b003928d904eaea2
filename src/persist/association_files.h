#pragma once
// The two small text files the file association edits: the record of what
// registering added, and the default-application list mimeapps.list.

#include <QByteArray>
#include <QString>

#include <set>

namespace association_files {

// What registering added (absolute paths): the folders it made, the files it
// wrote, the database files that appeared when the databases were rebuilt,
// and whether it made mimeapps.list or its [Default Applications] group.
struct AssociationRecord {
    std::set<QString> Folders;
    std::set<QString> Files;
    std::set<QString> Generated;
    bool CreatedMimeApps = false;
    bool AddedDefaultGroup = false;

    bool operator==(const AssociationRecord&) const = default;
};

// The record as lines "folder PATH", "file PATH", "generated PATH" (paths
// percent-encoded, so that any name fits on one line) and the two flags.
QByteArray FormatRecord(const AssociationRecord& record);
// An empty record when there is no file; unknown lines are skipped.
AssociationRecord ReadRecord(const QString& path);

struct MimeAppsChange {
    QString Text;
    bool AddedGroup = false; // the [Default Applications] group was added
};

// Makes desktopId the first choice for mimeType in [Default Applications]:
// an existing line for the type keeps its former choices behind ours, else
// a line is added at the end of the group, else the group at the end of the
// file. Everything else stays as it was, character for character.
MimeAppsChange AddDefault(const QString& text, const QString& mimeType, const QString& desktopId);
// Takes desktopId out of the type's line (the line goes when nothing is left
// in it); removeEmptyGroup also takes away a [Default Applications] group
// left empty, with the blank line AddDefault put before it.
QString RemoveDefault(const QString& text, const QString& mimeType, const QString& desktopId, bool removeEmptyGroup);

} // namespace association_files
