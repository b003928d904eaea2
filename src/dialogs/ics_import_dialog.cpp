/*
 * Runs the iCalendar import command: a file dialog picks a file, ImportIcsFile reads it into the
 * document for the given years, and one message lists the reader's warnings, then either the error
 * or the result's message. The icon is Information only for a finished import without warnings.
 */
#include "dialogs/ics_import_dialog.h"

#include "document/kdocument.h"
#include "ical/ics_import.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/messages.h"

#include <QStringList>

namespace {

const QString kIcsFilter = QStringLiteral("iCalendarファイル(*.ics)|*.ics|すべてのファイル(*.*)|*.*");
const QString kMessageCaption = QStringLiteral("Pelto");

}  // namespace

bool RunIcsImport(TKDocument& document, TKIcsYears years, QWidget* owner)
{
    const std::optional<QString> chosen = window_seam::GetOpenFileName(owner, kIcsFilter, QStringLiteral("ics"));
    if (!chosen)
        return false;
    const TKIcsFileImport imported = ImportIcsFile(document, *chosen, years);
    // What the reading left out comes before the result, as the tool writes it.
    QStringList lines = imported.Warnings;
    lines << (imported.Error.isEmpty() ? imported.Result.Message : imported.Error);
    const bool done = imported.Error.isEmpty() && imported.Result.Done;
    window_seam::ShowMessage(lines.join(QLatin1Char('\n')), kMessageCaption,
                          done && imported.Warnings.isEmpty() ? window_seam::MessageIcon::Information
                                                              : window_seam::MessageIcon::Warning);
    // False on a cancelled dialog, an error, an unfinished import, or a result whose Needed is
    // zero.
    return done && imported.Result.Needed > 0;
}
