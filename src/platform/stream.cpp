/*
 * Keeps the first failure of a stdio stream's write or flush as an errno value (EIO when errno
 * gave none); after that every Write and Flush returns false at once, and Reason turns the value
 * into the system's text.
 */
#include "platform/stream.h"

#include "platform/file_write.h"
#include "platform/system.h"

#include <cerrno>
#include <cstring>

namespace platform {

bool TKStream::Write(const char* data, size_t size)
{
    if (error_ != 0)
        return false;
    if (size == 0)
        return true;
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        Note(errno);
        return false;
    }
    return true;
}

bool TKStream::Flush()
{
    if (error_ != 0)
        return false;
    errno = 0;
    // ferror also catches an error left by an earlier buffered write.
    if (std::fflush(file_) != 0 || std::ferror(file_)) {
        Note(errno);
        return false;
    }
    return true;
}

QString TKStream::Reason() const
{
    return SystemReason(error_);
}

void TKStream::Note(int error)
{
    // A stream can fail without errno (an earlier, buffered failure).
    error_ = error != 0 ? error : EIO;
}

}  // namespace platform
