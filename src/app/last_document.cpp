#include "app/last_document.h"

#include "platform/file_names.h"
#include "platform/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
    QFile file(LastDocumentFile());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    QByteArray name = file.readAll();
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
