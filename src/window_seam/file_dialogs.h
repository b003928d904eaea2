#pragma once
// Open and save dialogs go through here, so that tests can answer them
// without a person: a responder, when installed, receives every request
// instead of a dialog.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace window_seam {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString filter;       // "name(*.ext)|*.ext|..." pairs, the first one chosen
    QString defaultExt;   // added to a typed name without an extension
    QString fileName;     // proposed name (save)
    QString directory;    // where the dialog opens; empty: the toolkit's choice
};

// The chosen path, or nothing when the user cancelled.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogRequest&)>;

// A file to open; it must exist. Without a responder and without a real
// display the request is reported on standard error and cancelled.
std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                       const QString& directory = QString());
// A file to save to; an existing file may be chosen without a question. A
// name typed without an extension gets the one of the chosen filter, or
// defaultExt under a filter for every file.
std::optional<QString> GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                       const QString& fileName, const QString& directory = QString());

// Installs a responder; an empty one restores the real dialogs. Returns the
// previous responder.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

// "name(*.ext)|*.ext|..." as the name filters of a Qt file dialog.
QStringList NameFilters(const QString& filter);
// The extension of a name filter's first pattern ("PNG(*.png)" gives
// "png"); empty for a filter of every file ("(*)").
QString FilterExtension(const QString& nameFilter);

}  // namespace window_seam
