/*
 * Writes one output named by raw bytes, choosing at Open how: standard output for "-", in place
 * for an existing target that is not an ordinary file, else a fresh temporary file in the target's
 * folder that Commit syncs, closes and renames over the target. Calls go Open, any number of
 * Writes, then Commit; the first failure stores "name: reason" and makes every later call return
 * false. Discard runs on each failure and in the destructor. It closes the descriptor and removes
 * any pending temporary file. MakeFolders creates a path's missing folders one prefix at a time.
 */
#include "cli/output_file.h"

#include "cli/options.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any chain of links a system follows (Linux stops at 40).
constexpr int kMaxLinks = 40;
// Each attempt draws a fresh random name; only a name already taken (EEXIST) leads to another try,
// and any other error ends Open at once.
constexpr int kTemporaryAttempts = 100;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The part before the last slash: "out/cal.png" gives "out", "/cal.png" gives "/", and a bare
// "cal.png" gives ".".
QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The name with its symbolic links followed, also to a target that does
// not exist yet; the name itself when it is no link. Empty with errno set
// for a loop.
QByteArray FollowLinks(const QByteArray& name)
{
    QByteArray path = name;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        // A name lstat cannot read, such as a link's missing target, is returned as it is, so a
        // dangling link leads to its target being created.
        if (lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // Room for the link's text plus one byte; a link that reports no size gets 4096 bytes.
        QByteArray target(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
        const ssize_t n = readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0)
            return path;
        target.truncate(n);
        // A relative target counts from the link's own folder: a link "out/cal.png" pointing to
        // "x.png" continues at "out/x.png".
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return {};
}

// One write may take only part of the bytes, so it is repeated until all are taken; an interrupted
// call is retried, and a write of 0 bytes sets errno to EIO so the caller can report it.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

TKOutputFile::TKOutputFile(const QByteArray& name, TKStream& standardOutput)
    : name_(name), standardOutput_(standardOutput)
{
}

TKOutputFile::~TKOutputFile()
{
    Discard();
}

bool TKOutputFile::Open()
{
    if (name_ == kStandardOutputName) {
        mode_ = Mode::omStandardOutput;
        return true;
    }
    if (name_.isEmpty())
        return Fail(QStringLiteral("no file name"));
    // Empty only after 40 links, with errno ELOOP.
    target_ = FollowLinks(name_);
    if (target_.isEmpty())
        return Fail(errno);

    struct stat st {};
    // stat follows links again; ENOENT means the name is free and takes the temporary-file way,
    // while any other error stops.
    const bool exists = stat(target_.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // No O_CREAT, since the node exists; O_NOCTTY keeps a terminal device from becoming the
        // process's controlling terminal.
        fd_ = ::open(target_.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0)
            return Fail(errno);
        mode_ = Mode::omInPlace;
        return true;
    }

    // A name of our own next to the target: the rename at the end then
    // stays inside one file system.
    const QByteArray folder = FolderOf(target_);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const QByteArray candidate = folder + "/.pelto-" +
                                     QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // 0666 less the umask, as any new file; an existing file's own
        // permissions are copied below.
        fd_ = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = candidate;
            break;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    if (fd_ < 0)
        return Fail(EEXIST);
    mode_ = Mode::omReplace;
    // Only the mode bits of the existing target are copied onto the temporary file.
    if (exists && fchmod(fd_, st.st_mode & 07777) != 0)
        return Fail(errno);
    return true;
}

bool TKOutputFile::Write(const char* data, qsizetype size)
{
    // After a failure nothing more is written, and the stored reason stays the first one.
    if (!error_.isEmpty())
        return false;
    switch (mode_) {
    case Mode::omClosed: return Fail(QStringLiteral("not open"));
    case Mode::omStandardOutput:
        if (!standardOutput_.Write(data, static_cast<size_t>(size)))
            return Fail(standardOutput_.Reason());
        return true;
    case Mode::omInPlace:
    case Mode::omReplace:
        if (!WriteAll(fd_, data, size))
            return Fail(errno);
        return true;
    }
    return false;
}

bool TKOutputFile::Commit()
{
    if (!error_.isEmpty())
        return false;
    switch (mode_) {
    case Mode::omClosed: return Fail(QStringLiteral("not open"));
    case Mode::omStandardOutput:
        if (!standardOutput_.Flush())
            return Fail(standardOutput_.Reason());
        mode_ = Mode::omClosed;
        return true;
    case Mode::omInPlace: {
        // The descriptor is forgotten before close, so a failing close does not lead Discard to
        // close it a second time.
        const int fd = fd_;
        fd_ = -1;
        mode_ = Mode::omClosed;
        if (::close(fd) != 0)
            return Fail(errno);
        return true;
    }
    case Mode::omReplace: {
        // On disk before it takes the name: a crash then leaves the old
        // file or the new one, never a part.
        if (fdatasync(fd_) != 0)
            return Fail(errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return Fail(errno);
        // rename replaces the target in one step; when it fails, Fail runs Discard, which removes
        // the temporary file and leaves the target untouched.
        if (::rename(temporary_.constData(), target_.constData()) != 0)
            return Fail(errno);
        // Cleared so the destructor's Discard has no name left to unlink.
        temporary_.clear();
        mode_ = Mode::omClosed;
        return true;
    }
    }
    return false;
}

bool TKOutputFile::Fail(int error)
{
    return Fail(SystemReason(error));
}

bool TKOutputFile::Fail(const QString& reason)
{
    // Only the first reason is kept, and "-" is shown as "standard output".
    if (error_.isEmpty())
        error_ = (name_ == kStandardOutputName ? QByteArrayLiteral("standard output") : name_) + ": " +
                 reason.toUtf8();
    Discard();
    return false;
}

void TKOutputFile::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
    mode_ = Mode::omClosed;
}

// Each prefix of the path is checked in turn: "/a//b" gives the prefixes "/a" and "/a//b" to
// check, because empty parts and "." only extend the path.
bool MakeFolders(const QByteArray& name, QByteArray* error)
{
    auto fail = [&](const QByteArray& part, int code) {
        if (error)
            *error = part + ": " + SystemReason(code).toUtf8();
        return false;
    };
    QByteArray path;
    const QList<QByteArray> parts = name.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        path += parts[i];
        if (parts[i].isEmpty() || parts[i] == ".")
            continue;
        struct stat st {};
        if (stat(path.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return fail(path, ENOTDIR);
            continue;
        }
        if (errno != ENOENT)
            return fail(path, errno);
        // EEXIST is accepted because the folder may appear between stat and mkdir; new folders get
        // 0777 less the umask.
        if (mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
            return fail(path, errno);
    }
    return true;
}
