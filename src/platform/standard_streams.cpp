/*
 * Writes the programs' own bytes to standard output and error through stdio, and fills descriptors
 * 0 to 2 left closed at start-up so later files cannot take their numbers.
 */
#include "platform/standard_streams.h"

#include "platform/file_write.h"
#include "platform/system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

void ReserveStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD fails with EBADF only for a closed descriptor; any other answer leaves the
        // descriptor alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = open("/dev/null", O_RDONLY);
        // open takes the lowest free number, so with the lower ones already filled, held is
        // normally fd itself and stays open there.
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

bool WriteStandardOutput(const QByteArray& bytes, QString* reason)
{
    // Cleared first so that a failure which sets no errno reports EIO rather than a stale reason.
    errno = 0;
    const size_t size = static_cast<size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    if (reason)
        *reason = SystemReason(errno != 0 ? errno : EIO);
    return false;
}

void WriteStandardError(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace platform
