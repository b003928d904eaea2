#include "platform/file_write.h"

#include "platform/file_names.h"
#include "platform/stream.h"
#include "platform/system.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Enough for any chain of links a system follows (Linux stops at 40).
constexpr int kMaxLinks = 40;
constexpr int kTemporaryAttempts = 100;

// Reasons that the folder gives, not the file: no right to add a name to it
// or to take one away, or a folder on a read-only disk.
bool IsFolderRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// A hidden name of our own next to the target.
QByteArray TemporaryName(const QByteArray& folder)
{
    return folder + "/.pelto-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

// The name under which the system reaches an open file, also one without
// a name of its own.
QByteArray ProcName(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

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
        if (lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
        const ssize_t n = readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0)
            return path;
        target.truncate(n);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return {};
}

bool WriteAllTo(int fd, const char* data, qsizetype size)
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

// The file as a QIODevice, for writers that make their bytes piece by
// piece (encoders, Qt's own writers). Unbuffered: every write reaches the
// file at once, and a failure is the file's.
class OutputDevice final : public QIODevice {
public:
    explicit OutputDevice(TKOutputFile& file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override { return file_.Write(data, size) ? size : -1; }

private:
    TKOutputFile& file_;
};

// Runs the writer on the open file and commits it; the file holds the
// outcome.
void WriteThrough(TKOutputFile& file, const FileWriter& writer)
{
    if (!file.Open())
        return;
    bool written = false;
    {
        OutputDevice device(file);
        written = writer(device);
    }
    if (!written) {
        file.Abandon(QStringLiteral("the contents could not be made"));
        return;
    }
    file.Commit();
}

}  // namespace

TKOutputFile::TKOutputFile(const QByteArray& name, TKStream* standardOutput, TKReadOnly readOnly)
    : name_(name), standardOutput_(standardOutput), readOnly_(readOnly)
{
}

TKOutputFile::~TKOutputFile()
{
    Discard();
}

bool TKOutputFile::ToStandardOutput() const
{
    return standardOutput_ && name_ == kStandardOutputName;
}

bool TKOutputFile::Open()
{
    if (ToStandardOutput()) {
        mode_ = Mode::omStandardOutput;
        return true;
    }
    if (name_.isEmpty())
        return Fail(QStringLiteral("no file name"));
    target_ = FollowLinks(name_);
    if (target_.isEmpty())
        return Fail(errno);

    struct stat st {};
    const bool exists = stat(target_.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode))
        return OpenInPlace();
    // As a shell's `>` would: the right to write the file, not only the
    // folder (the superuser has it for every file).
    if (exists && readOnly_ == TKReadOnly::roRefuse && faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0)
        return Fail(errno);
    if (!OpenTemporary(exists))
        return false;
    if (exists) {
        // The owner first: changing it may clear the set-ID bits of the mode.
        KeepOwnerAndGroup(st.st_uid, st.st_gid);
        if (fchmod(fd_, st.st_mode & 07777) != 0)
            return Fail(errno);
    }
    return true;
}

bool TKOutputFile::OpenInPlace()
{
    // Without a reader a FIFO would keep the open waiting for one: refused
    // at once (ENXIO). Writes wait as they should once it is open.
    fd_ = ::open(target_.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return Fail(errno);
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Fail(errno);
    mode_ = Mode::omInPlace;
    return true;
}

bool TKOutputFile::OpenTemporary(bool exists)
{
    // A new file gets the permissions of any new file (0666 less the umask);
    // a replacement is made 0600 and given the old file's mode before a byte
    // is written, so nobody can open it with more rights than the old file
    // gave.
    const mode_t mode = exists ? 0600 : 0666;
    const QByteArray folder = FolderOf(target_);
    // In the target's folder, so that the rename at the end stays inside
    // one file system; linked in through /proc when it is complete.
    fd_ = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0) {
        struct stat st {};
        if (lstat(ProcName(fd_).constData(), &st) == 0) {
            unnamed_ = true;
            mode_ = Mode::omReplace;
            return true;
        }
        ::close(fd_);
        fd_ = -1;
    } else if (IsFolderRefusal(errno) || errno == ENOENT || errno == ENOTDIR) {
        return IsFolderRefusal(errno) ? FailInFolder(errno) : Fail(errno);
    }

    // A file system without unnamed files: a hidden name of our own, removed
    // by a signal that ends the program.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const QByteArray candidate = TemporaryName(folder);
        auto watched = std::make_unique<TKTemporaryName>(candidate);
        fd_ = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporary_ = candidate;
            watched_ = std::move(watched);
            mode_ = Mode::omReplace;
            return true;
        }
        if (errno != EEXIST)
            return IsFolderRefusal(errno) ? FailInFolder(errno) : Fail(errno);
    }
    return Fail(EEXIST);
}

void TKOutputFile::KeepOwnerAndGroup(uid_t owner, gid_t group)
{
    struct stat now {};
    if (fstat(fd_, &now) != 0 || (now.st_uid == owner && now.st_gid == group))
        return;
    // Anyone may give a file of theirs a group they belong to; only the
    // superuser another owner.
    int error = 0;
    if (fchown(fd_, owner, group) != 0) {
        error = errno;
        if (now.st_gid != group && fchown(fd_, static_cast<uid_t>(-1), group) != 0)
            error = errno;
    }
    if (fstat(fd_, &now) != 0)
        return;
    const bool ownerKept = now.st_uid == owner;
    const bool groupKept = now.st_gid == group;
    if (ownerKept && groupKept)
        return;
    const QString what = !ownerKept && !groupKept ? QStringLiteral("its owner and group")
                         : !ownerKept             ? QStringLiteral("its owner")
                                                  : QStringLiteral("its group");
    note_ = QStringLiteral("%1 could not be kept: %2").arg(what, SystemReason(error != 0 ? error : EPERM));
}

bool TKOutputFile::Write(const char* data, qsizetype size)
{
    if (!error_.isEmpty())
        return false;
    switch (mode_) {
    case Mode::omClosed: return Fail(QStringLiteral("not open"));
    case Mode::omStandardOutput:
        if (!standardOutput_->Write(data, static_cast<size_t>(size)))
            return Fail(standardOutput_->Reason());
        return true;
    case Mode::omInPlace:
    case Mode::omReplace:
        if (!WriteAllTo(fd_, data, size))
            return Fail(errno);
        return true;
    }
    return false;
}

bool TKOutputFile::PutInPlace()
{
    if (!unnamed_) {
        if (::rename(temporary_.constData(), target_.constData()) != 0)
            return IsFolderRefusal(errno) ? FailInFolder(errno) : Fail(errno);
        temporary_.clear();
        watched_.reset();
        return true;
    }
    // A name for the moment of the rename: there is no call that puts an
    // unnamed file in the place of another.
    const QByteArray folder = FolderOf(target_);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const QByteArray candidate = TemporaryName(folder);
        auto watched = std::make_unique<TKTemporaryName>(candidate);
        if (linkat(AT_FDCWD, ProcName(fd_).constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return IsFolderRefusal(errno) ? FailInFolder(errno) : Fail(errno);
        }
        temporary_ = candidate;
        watched_ = std::move(watched);
        unnamed_ = false;
        return PutInPlace();
    }
    return Fail(EEXIST);
}

bool TKOutputFile::Commit()
{
    if (!error_.isEmpty())
        return false;
    switch (mode_) {
    case Mode::omClosed: return Fail(QStringLiteral("not open"));
    case Mode::omStandardOutput:
        if (!standardOutput_->Flush())
            return Fail(standardOutput_->Reason());
        mode_ = Mode::omClosed;
        return true;
    case Mode::omInPlace: {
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
        if (!PutInPlace())
            return false;
        const int fd = fd_;
        fd_ = -1;
        mode_ = Mode::omClosed;
        if (::close(fd) != 0)
            return Fail(errno);
        return true;
    }
    }
    return false;
}

void TKOutputFile::Abandon(const QString& reason)
{
    Fail(reason);
}

bool TKOutputFile::FailInFolder(int error)
{
    QByteArray folder = FolderOf(target_);
    if (!folder.endsWith('/'))
        folder += '/';
    return Fail(SystemReason(error), folder);
}

bool TKOutputFile::Fail(int error)
{
    return Fail(SystemReason(error));
}

bool TKOutputFile::Fail(const QString& reason, const QByteArray& about)
{
    if (error_.isEmpty()) {
        reason_ = about.isEmpty() ? reason : DisplayFileName(about) + QStringLiteral(": ") + reason;
        error_ = (ToStandardOutput() ? QByteArrayLiteral("standard output") : name_) + ": " +
                 (about.isEmpty() ? QByteArray() : about + ": ") + reason.toUtf8();
    }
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
    watched_.reset();
    unnamed_ = false;
    mode_ = Mode::omClosed;
}

QByteArray WrittenBytes(const FileWriter& writer)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return writer(buffer) ? bytes : QByteArray();
}

QByteArray WriteFileNamed(const QByteArray& name, const FileWriter& writer, TKStream* standardOutput,
                          TKReadOnly readOnly, QByteArray* note)
{
    TKOutputFile file(name, standardOutput, readOnly);
    WriteThrough(file, writer);
    if (note && file.Error().isEmpty() && !file.Note().isEmpty())
        *note = name + ": " + file.Note().toUtf8();
    return file.Error();
}

QString WriteWholeFile(const QString& path, const FileWriter& writer, QString* note)
{
    TKOutputFile file(QFile::encodeName(path));
    WriteThrough(file, writer);
    if (note && file.Reason().isEmpty())
        *note = file.Note();
    return file.Reason();
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    return WriteWholeFile(path, [&bytes](QIODevice& out) { return WriteAll(out, bytes.constData(), bytes.size()); });
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString reason = WriteWholeFile(path, bytes);
    if (!reason.isEmpty() && error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return reason.isEmpty();
}

bool WriteAll(QIODevice& out, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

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
        if (mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
            return fail(path, errno);
    }
    return true;
}

}  // namespace platform
