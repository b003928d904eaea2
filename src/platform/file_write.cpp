#include "platform/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// The device's own reason; a short write without one is a full disk.
QString ReasonOf(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError || file.errorString().isEmpty() ||
        file.errorString() == QLatin1String("Unknown error"))
        return QString::fromLocal8Bit(std::strerror(ENOSPC));
    return file.errorString();
}

QString WriteInPlace(const QString& path, const FileWriter& writer)
{
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return device.errorString();
    if (!writer(device))
        return ReasonOf(device);
    return {};
}

}  // namespace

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

QString WriteWholeFile(const QString& path, const FileWriter& writer)
{
    const QFileInfo target(path);  // follows symbolic links
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteInPlace(path, writer);

    // Through a link to an ordinary file, the file is replaced, not the link.
    QSaveFile file(target.isSymLink() && target.exists() ? target.canonicalFilePath() : path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!writer(file)) {
        const QString reason = ReasonOf(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return ReasonOf(file);
    return {};
}

}  // namespace platform
