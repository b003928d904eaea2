#include "app/last_document.h"

#include "platform/file_names.h"
#include "platform/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFolder = QStringLiteral("pelto");
const QString kFileName = QStringLiteral("last-document");
// A name is at most PATH_MAX bytes; anything longer is not ours.
constexpr qint64 kMaxBytes = 4096;

}  // namespace

QString LastDocumentFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kFolder +
           QLatin1Char('/') + kFileName;
}

QByteArray AbsoluteFileName(const QByteArray& name)
{
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    if (platform::QtSpellsFileName(name))
        return QFile::encodeName(QFileInfo(QFile::decodeName(name)).absoluteFilePath());
    return QFile::encodeName(QDir::currentPath()) + '/' + name;
}

QByteArray RememberedDocument()
{
    // An ordinary file only, opened without waiting: a FIFO in its place
    // would keep the window from ever showing, a device could be endless.
    const QByteArray file = QFile::encodeName(LastDocumentFile());
    struct stat st {};
    if (stat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const int fd = ::open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    QByteArray name(kMaxBytes + 1, '\0');
    qsizetype size = 0;
    // Checked again on what was opened: the name may have changed meanwhile.
    bool readable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (readable && size < name.size()) {
        const ssize_t n = ::read(fd, name.data() + size, static_cast<size_t>(name.size() - size));
        if (n > 0)
            size += n;
        else if (n == 0)
            break;
        else if (errno != EINTR)
            readable = false;
    }
    ::close(fd);
    if (!readable || size > kMaxBytes)
        return {};
    name.truncate(size);
    // One line: the name and its newline (a name may hold newlines itself).
    if (name.endsWith('\n'))
        name.chop(1);
    // Only an absolute name is ours; a name with a zero byte names no file.
    if (!name.startsWith('/') || name.contains('\0'))
        return {};
    return name;
}

bool RememberDocument(const QByteArray& name)
{
    const QByteArray absolute = AbsoluteFileName(name);
    if (absolute.isEmpty() || absolute.contains('\0'))
        return false;
    const QString file = LastDocumentFile();
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    if (absolute == RememberedDocument())
        return true;
    return platform::WriteWholeFile(file, absolute + '\n').isEmpty();
}
