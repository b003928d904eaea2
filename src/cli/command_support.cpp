#include "cli/command_support.h"

#include "calc/khol.h"
#include "document/kdocument.h"
#include "ical/ics_subscribe.h"
#include "persist/ksys.h"
#include "platform/file_names.h"
#include "platform/stream.h"

#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// A store message (which may span lines and name the file on one of its
// own) as the one line "path: reason".
QString FileMessage(const QString& path, const QString& message)
{
    QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(path);
    for (QString& line : lines)
        line = line.trimmed();
    return path + QStringLiteral(": ") + lines.join(QLatin1Char(' '));
}

bool LoadDocument(const QByteArray& name, TKDocument& document, platform::TKStream& err)
{
    if (name.isEmpty()) {
        const KFileResult result = TKSys().LoadDocument(QString(), document);
        if (result.Failed())
            Failure(err, result.error);
        return !result.Failed();
    }
    struct stat st {};
    if (stat(name.constData(), &st) != 0) {
        const QByteArray reason = errno == ENOENT ? QByteArrayLiteral("no such document") : QByteArray(std::strerror(errno));
        Failure(err, name + ": " + reason);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        Failure(err, name + ": is a folder, not a document");
        return false;
    }
    const platform::TKReadableFile file(name);
    const KFileResult result = TKSys().LoadDocument(file.Path(), document);
    if (result.Failed()) {
        Failure(err, file.Restore(FileMessage(file.Path(), result.error)));
        return false;
    }
    if (!result.note.isEmpty()) {
        err.Write("pelto-render: " + file.Restore(FileMessage(file.Path(), result.note)) + '\n');
        err.Flush();
    }
    return true;
}

}  // namespace

int Failure(platform::TKStream& err, const QByteArray& message)
{
    err.Write("pelto-render: " + message + '\n');
    err.Flush();
    return 1;
}

int Failure(platform::TKStream& err, const QString& message)
{
    return Failure(err, message.toUtf8());
}

void WarnOnStandardError(TKHol& hol, platform::TKStream& err)
{
    hol.Warn = [&err](const std::u16string& text, const std::u16string& caption) {
        err.Write(QStringLiteral("pelto-render: %1: %2\n")
                      .arg(QString::fromStdU16String(caption), QString::fromStdU16String(text)));
        err.Flush();
    };
}

void SubscribeCommandFiles(const CliOptions& o, TKHol& hol, int firstYear, int lastYear, platform::TKStream& err)
{
    for (int i = 0; i < o.Subscribed.size(); ++i) {
        const platform::TKReadableFile file(o.Subscribed[i]);
        const QStringList problems =
            SubscribeIcsFile(hol, file.Path(), TKIcsYears{firstYear, lastYear}, SubscribedColor(i));
        for (const QString& problem : problems)
            err.Write("pelto-render: " + file.Restore(problem) + '\n');
    }
    err.Flush();
}

int LoadCommandDocument(const CliOptions& o, TKDocument& document, platform::TKStream& err)
{
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    if (o.Calendar)
        document.CalendarMode = *o.Calendar;
    const QString reason = CheckCalendarYears(o, document.CalendarMode);
    if (!reason.isEmpty()) {
        err.Write(UsageErrorText(o.Command, reason));
        err.Flush();
        return 2;
    }
    return 0;
}
