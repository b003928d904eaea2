/*
 * Writes a byte array to a path whole. Regular files and free names go through QSaveFile's
 * temporary file and commit; an existing object that is neither file nor folder is opened and
 * written in place. Every failure becomes "path: reason".
 */
#include "app/export/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool Fail(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

// Every byte or a failure: a full disk may take part of a write and report
// no error, so a short count is a failure too.
bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError;
}

QString ReasonOf(const QFileDevice& file)
{
    // NoError after a failed WriteAll can only mean a short count, which is reported as a full
    // disk.
    return file.error() == QFileDevice::NoError ? QStringLiteral("the disk is full") : file.errorString();
}

}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    // A folder is not written directly; it takes the QSaveFile way like a file.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return Fail(error, path, device.errorString());
        if (!WriteAll(device, bytes))
            return Fail(error, path, ReasonOf(device));
        return true;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(error, path, file.errorString());
    if (!WriteAll(file, bytes)) {
        const QString reason = ReasonOf(file);
        // The reason is read before cancelling; without a commit the file at path stays as it was.
        file.cancelWriting();
        return Fail(error, path, reason);
    }
    // Only commit puts the new bytes at path; if it fails the older file is still there.
    if (!file.commit())
        return Fail(error, path, file.errorString());
    return true;
}
