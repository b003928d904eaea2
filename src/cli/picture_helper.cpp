/*
 * Finds the picture program from the running program's own file and replaces the process with it.
 * ProgramFolder reads the link /proc/self/exe. PictureProgramPath tries the libexec place first
 * and then the same folder. RunPictureProgram flushes both streams, then calls execv with the
 * tool's own argv and returns only when execv fails.
 */
#include "cli/picture_helper.h"

#include "cli/command_support.h"
#include "platform/file_write.h"
#include "platform/system.h"
#include "platform/stream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#ifndef PELTO_PICTURE_PROGRAM_FROM_BIN
#define PELTO_PICTURE_PROGRAM_FROM_BIN "../libexec/pelto"
#endif

namespace {

// The folder of the running program file, links followed.
QByteArray ProgramFolder()
{
    QByteArray path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), static_cast<size_t>(path.size()));
    // A length equal to the buffer's size may mean a cut-off path, so it counts as no folder.
    if (n <= 0 || n >= path.size())
        return {};
    path.truncate(n);
    return path.left(path.lastIndexOf('/'));
}

}  // namespace

QByteArray PictureProgramPath()
{
    const QByteArray folder = ProgramFolder();
    if (folder.isEmpty())
        return {};
    // For "/usr/bin" the places are "/usr/bin/../libexec/pelto/pelto-render-pictures", then
    // "/usr/bin/pelto-render-pictures".
    for (const QByteArray& candidate : {folder + "/" PELTO_PICTURE_PROGRAM_FROM_BIN "/" + kPictureProgramName,
                                        folder + '/' + kPictureProgramName}) {
        if (access(candidate.constData(), X_OK) == 0)
            return candidate;
    }
    return {};
}

int RunPictureProgram(const CliOptions&, char** argv, platform::TKStream& out, platform::TKStream& err)
{
    const QByteArray program = PictureProgramPath();
    if (program.isEmpty())
        return Failure(err, CliText::tr("cannot find %1 beside the program or in %2; it draws the pictures")
                                .arg(QLatin1String(kPictureProgramName), QLatin1String(PELTO_PICTURE_PROGRAM_FROM_BIN)));
    // Nothing is pending, but the program to come must not inherit a
    // buffered byte.
    out.Flush();
    err.Flush();
    execv(program.constData(), argv);
    // Reached only when execv fails; errno still holds its reason.
    return Failure(err, program + ": " + platform::SystemReason(errno).toUtf8());
}
