#include "platform/file_write.h"

#include "platform/stream.h"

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

QString SystemReason(int error)
{
    // The C library's own message in the user's language (LC_MESSAGES as
    // the environment sets it, whatever the program set with setlocale),
    // made UTF-8 whatever that locale's character set; English where the
    // user's locale is not installed.
    static const locale_t messages = [] {
        const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!utf8)
            return static_cast<locale_t>(nullptr);
        const locale_t user = newlocale(LC_MESSAGES_MASK, "", utf8);
        return user ? user : utf8;
    }();
    if (!messages)
        return QString::fromLocal8Bit(std::strerror(error));
    return QString::fromUtf8(strerror_l(error, messages));
}

TKOutputFile::TKOutputFile(const QByteArray& name, TKStream* standardOutput)
    : name_(name), standardOutput_(standardOutput)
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
    if (exists && !S_ISREG(st.st_mode)) {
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
    if (exists && fchmod(fd_, st.st_mode & 07777) != 0)
        return Fail(errno);
    return true;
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
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return Fail(errno);
        if (::rename(temporary_.constData(), target_.constData()) != 0)
            return Fail(errno);
        temporary_.clear();
        mode_ = Mode::omClosed;
        return true;
    }
    }
    return false;
}

void TKOutputFile::Abandon(const QString& reason)
{
    Fail(reason);
}

bool TKOutputFile::Fail(int error)
{
    return Fail(SystemReason(error));
}

bool TKOutputFile::Fail(const QString& reason)
{
    if (error_.isEmpty()) {
        reason_ = reason;
        error_ = (ToStandardOutput() ? QByteArrayLiteral("standard output") : name_) + ": " + reason.toUtf8();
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
    mode_ = Mode::omClosed;
}

QByteArray WrittenBytes(const FileWriter& writer)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return writer(buffer) ? bytes : QByteArray();
}

QByteArray WriteFileNamed(const QByteArray& name, const FileWriter& writer, TKStream* standardOutput)
{
    TKOutputFile file(name, standardOutput);
    WriteThrough(file, writer);
    return file.Error();
}

QString WriteWholeFile(const QString& path, const FileWriter& writer)
{
    TKOutputFile file(QFile::encodeName(path));
    WriteThrough(file, writer);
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
