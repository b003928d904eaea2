#include "dialogs/ics_import_dialog.h"

#include "document/kdocument.h"
#include "ical/ics_import.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/messages.h"

#include <QStringList>

namespace {

const QString kIcsFilter = QStringLiteral("iCalendarファイル(*.ics)|*.ics|すべてのファイル(*.*)|*.*");
const QString kMessageCaption = QStringLiteral("Pelto");

}  // namespace

bool RunIcsImport(TKDocument& document, TKIcsYears years, QWidget* owner)
{
    const std::optional<QString> chosen = platform::GetOpenFileName(owner, kIcsFilter, QStringLiteral("ics"));
    if (!chosen)
        return false;
    const TKIcsFileImport imported = ImportIcsFile(document, *chosen, years);
    // What the reading left out comes before the result, as the tool writes it.
    QStringList lines = imported.Warnings;
    lines << (imported.Error.isEmpty() ? imported.Result.Message : imported.Error);
    const bool done = imported.Error.isEmpty() && imported.Result.Done;
    platform::ShowMessage(lines.join(QLatin1Char('\n')), kMessageCaption,
                          done && imported.Warnings.isEmpty() ? platform::MessageIcon::Information
                                                              : platform::MessageIcon::Warning);
    return done && imported.Result.Needed > 0;
}
