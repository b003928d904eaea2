/*
 * Shared steps of the command-line tool: loading the command's document with checks on the named
 * path, telling failures and notes on err under the "pelto-render: " prefix, writing a command's
 * file through platform::WriteFileNamed, and reading subscribed calendar files into the document.
 * ReadSubscribedDays reads document.Subscriptions, so it needs the document that
 * LoadCommandDocument has already loaded. Messages naming a user-given path pass through
 * TKReadableFile::Restore so the name comes back as typed.
 */
#include "cli/command_support.h"

#include "calc/khol.h"
#include "document/kdocument.h"
#include "ical/ics_subscribe.h"
#include "persist/document_file.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/system.h"
#include "platform/stream.h"

#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <memory>
#include <vector>

namespace {

// A store message (which may span lines and name the file on one of its
// own) as the one line "path: reason".
QString FileMessage(const QString& path, const QString& message)
{
    // Example: with path "doc.pelto", the message "doc.pelto\nread failed\n" becomes "doc.pelto:
    // read failed". removeAll drops only lines exactly equal to the path, before trimming, so "
    // doc.pelto " would stay.
    QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(path);
    for (QString& line : lines)
        line = line.trimmed();
    return path + QStringLiteral(": ") + lines.join(QLatin1Char(' '));
}

bool LoadDocument(const QByteArray& name, TKDocument& document, platform::TKStream& err)
{
    // With an empty name the store loads from an empty path. Its error is told as it comes,
    // without FileMessage's reshaping.
    if (name.isEmpty()) {
        const KFileResult result = DocumentFile().Load(QString(), document);
        if (result.Failed())
            Failure(err, result.error);
        return !result.Failed();
    }
    struct stat st {};
    // stat follows symbolic links, so a link to a regular document passes. ENOENT gets its own
    // wording, and any other errno gets the system's reason.
    if (stat(name.constData(), &st) != 0) {
        const QString reason = errno == ENOENT ? CliText::tr("no such document") : platform::SystemReason(errno);
        Failure(err, name + ": " + reason.toUtf8());
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        Failure(err, name + ": " + CliText::tr("is a folder, not a document").toUtf8());
        return false;
    }
    // A device or a pipe is read by no document reader (/dev/null is no
    // empty document).
    if (!S_ISREG(st.st_mode)) {
        Failure(err, name + ": " + CliText::tr("is not an ordinary file, not a document").toUtf8());
        return false;
    }
    // Restore gives a message naming file.Path() back with the name byte for byte as given.
    const platform::TKReadableFile file(name);
    const KFileResult result = DocumentFile().Load(file.Path(), document);
    if (result.Failed()) {
        Failure(err, file.Restore(FileMessage(file.Path(), result.error)));
        return false;
    }
    // A note is not a failure: it is told on err and the load still succeeds.
    if (!result.note.isEmpty()) {
        err.Write("pelto-render: " + file.Restore(FileMessage(file.Path(), result.note)) + '\n');
        err.Flush();
    }
    return true;
}

}  // namespace

int Failure(platform::TKStream& err, const QByteArray& message)
{
    // Returns 1 so that callers can write return Failure(...).
    err.Write("pelto-render: " + message + '\n');
    err.Flush();
    return 1;
}

int Failure(platform::TKStream& err, const QString& message)
{
    return Failure(err, message.toUtf8());
}

void ReportFullList(const TKHol& days, platform::TKStream& err)
{
    // Nothing is told unless the list is full.
    if (!days.Full)
        return;
    err.Write(QStringLiteral("pelto-render: Tovik: これ以上、予定を追加できません！\n"));
    err.Flush();
}

QByteArray WriteCommandFile(const CliOptions& o, const QByteArray& name, const platform::FileWriter& writer,
                            platform::TKStream* standardOutput, platform::TKStream& err)
{
    QByteArray note;
    // --force picks roReplace, otherwise roRefuse. The writer's note, such as an owner or group
    // not kept, is told even when the write failed; the error itself is returned for the caller to
    // tell.
    const QByteArray error = platform::WriteFileNamed(
        name, writer, standardOutput, o.Force ? platform::TKReadOnly::roReplace : platform::TKReadOnly::roRefuse, &note);
    if (!note.isEmpty()) {
        err.Write("pelto-render: " + note + '\n');
        err.Flush();
    }
    return error;
}

void ReadSubscribedDays(const CliOptions& o, TKDocument& document, int firstYear, int lastYear,
                        platform::TKStream& err)
{
    // The document's own files, then those of --ics, each --ics file in
    // the colour its place gives it.
    std::vector<TKSubscription> files = document.Subscriptions;
    std::vector<std::unique_ptr<platform::TKReadableFile>> named;
    for (const QByteArray& name : o.Subscribed) {
        named.push_back(std::make_unique<platform::TKReadableFile>(name));
        const int index = static_cast<int>(files.size());
        files.push_back({named.back()->Path().toStdU16String(), SubscriptionColor(index)});
    }
    // With no files at all, SubscribedDays is left as loaded.
    if (files.empty())
        return;
    TKSubscribedRead read = ReadSubscriptions(files, TKIcsYears{firstYear, lastYear});
    for (const QString& problem : read.Problems) {
        // A name given on the command line comes back byte for byte.
        QByteArray text = problem.toUtf8();
        // The first command-line file whose path the problem contains restores it; problems about
        // the document's own files are written as plain UTF-8.
        for (const auto& file : named) {
            if (problem.contains(file->Path())) {
                text = file->Restore(problem);
                break;
            }
        }
        err.Write("pelto-render: " + text + '\n');
    }
    err.Flush();
    // Replaces whatever days the document held before.
    document.SubscribedDays = std::move(read.Days);
}

int LoadCommandDocument(const CliOptions& o, TKDocument& document, platform::TKStream& err)
{
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    // --calendar overrides the document's mode before the check, so the years are judged against
    // the calendar that will actually be used.
    if (o.Calendar)
        document.CalendarMode = *o.Calendar;
    const QString reason = CheckCalendarYears(o, document.CalendarMode);
    if (!reason.isEmpty()) {
        // A year that does not suit the calendar is a usage error: the command's usage text on err
        // and status 2.
        err.Write(UsageErrorText(o.Command, reason));
        err.Flush();
        return 2;
    }
    return 0;
}
