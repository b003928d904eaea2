/*
 * Turns each file request into either a call to an installed responder or a modal QFileDialog, and
 * converts the program's "name|patterns" filter strings into Qt name filters. Run is the one path
 * for both kinds: a responder wins over a dialog, and without a real display the request is
 * cancelled. The save dialog's default suffix follows the filter the user picks, through
 * FilterExtension.
 */
#include "window_seam/file_dialogs.h"
#include "window_seam/display.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace window_seam {
namespace {

FileDialogResponder& Responder()
{
    // One responder for the whole program; an empty function means real dialogs.
    static FileDialogResponder responder;
    return responder;
}

// A typed name without an extension gets the default one, as the save
// dialog does for the user.
std::optional<QString> WithDefaultExt(std::optional<QString> path, const FileDialogRequest& r)
{
    // Only for a save request: "notes" with defaultExt "txt" becomes "notes.txt"; "notes.md" stays
    // as it is.
    if (path && r.kind == FileDialogKind::Save && !r.defaultExt.isEmpty() && QFileInfo(*path).suffix().isEmpty())
        *path += QLatin1Char('.') + r.defaultExt;
    return path;
}

std::optional<QString> Run(QWidget* parent, const FileDialogRequest& r)
{
    if (Responder())
        return WithDefaultExt(Responder()(r), r);
    if (!HasRealDisplay()) {
        std::fprintf(stderr, "Pelto: no display for the file dialog; cancelled\n");
        return std::nullopt;
    }
    QFileDialog dialog(parent);
    if (!r.directory.isEmpty())
        dialog.setDirectory(r.directory);
    dialog.setNameFilters(NameFilters(r.filter));
    dialog.setDefaultSuffix(r.defaultExt);
    // A name typed under "PNG(*.png)" means a PNG file.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &r](const QString& nameFilter) {
        const QString ext = FilterExtension(nameFilter);
        dialog.setDefaultSuffix(ext.isEmpty() ? r.defaultExt : ext);
    });
    if (r.kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(r.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in name/patterns pairs; a last part without its pair is ignored.
    // "PNG(*.png)|*.png|All(*.*)|*.*" gives "PNG(*.png)" and "All(*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file; here it would miss names without a dot.
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        QString name = parts[i];
        // The name already shows its patterns in brackets; Qt wants them there.
        const int open = name.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            name.truncate(open);
        // Several patterns, such as "*.jpg;*.jpeg", are joined by spaces.
        filters << QStringLiteral("%1(%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

QString FilterExtension(const QString& nameFilter)
{
    // Matches "(*." then an extension without wildcard, dot, space or semicolon, then a space,
    // semicolon or closing bracket: "JPEG(*.jpg *.jpeg)" gives "jpg".
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^*?. ;)]+)[ ;)]"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                       const QString& directory)
{
    return Run(parent, {FileDialogKind::Open, filter, defaultExt, QString(), directory});
}

std::optional<QString> GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                       const QString& fileName, const QString& directory)
{
    return Run(parent, {FileDialogKind::Save, filter, defaultExt, fileName, directory});
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder)
{
    // The old responder is moved out before the new one is stored, so it is returned intact.
    FileDialogResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

}  // namespace window_seam
