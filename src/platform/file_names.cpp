/*
 * Bridges byte file names to Qt's UTF-8 QString names. QtSpellsFileName checks whether a name
 * survives the decode/encode round trip. When it does not, TKReadableFile puts a symbolic link to
 * the file's absolute path in a fresh temporary folder and exposes that link as Path(). Restore
 * turns messages that mention Path() back into text that carries the original bytes.
 */
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

// The name as an absolute path of bytes, so that a link to it holds from
// any folder.
QByteArray AbsoluteName(const QByteArray& name)
{
    // A name that is already absolute is used as it is.
    if (name.startsWith('/'))
        return name;
    std::vector<char> buffer(4096);
    // The buffer doubles on ERANGE until the working folder fits; any other getcwd failure gives
    // an empty name, and then no link is made.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    // A relative name becomes absolute, so the link resolves the same way from inside the
    // temporary folder.
    return QByteArray(buffer.data()) + '/' + name;
}

QByteArray LastPart(const QByteArray& name)
{
    QByteArray part = name;
    // Trailing slashes are dropped, except when the name is just "/": "dir/file/" gives "file".
    while (part.endsWith('/') && part.size() > 1)
        part.chop(1);
    const qsizetype slash = part.lastIndexOf('/');
    return slash < 0 ? part : part.mid(slash + 1);
}

}  // namespace

bool QtSpellsFileName(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString DisplayFileName(const QByteArray& name)
{
    return QFile::decodeName(name);
}

TKReadableFile::TKReadableFile(const QByteArray& name) : name_(name), path_(QFile::decodeName(name))
{
    // A name that Qt round-trips is used directly, with no link.
    if (QtSpellsFileName(name))
        return;
    const QByteArray target = AbsoluteName(name);
    const QString linkName = QFile::decodeName(LastPart(name));
    // "." and ".." cannot name a link inside the folder, and an empty name cannot either.
    if (target.isEmpty() || linkName.isEmpty() || linkName == QLatin1String(".") || linkName == QLatin1String(".."))
        return;
    // The XXXXXX is replaced to make a folder of its own, which is deleted with its contents when
    // folder_ is destroyed.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelto-name-XXXXXX"));
    if (!folder->isValid())
        return;
    const QString link = folder->filePath(linkName);
    // If symlink fails, path_ stays the decoded name, which names no file.
    if (symlink(target.constData(), QFile::encodeName(link).constData()) != 0)
        return;
    path_ = link;
    folder_ = std::move(folder);
}

TKReadableFile::~TKReadableFile() = default;

QByteArray TKReadableFile::Restore(const QString& text) const
{
    if (path_.isEmpty())
        return text.toUtf8();
    // Every occurrence of path_ is replaced, so a message that names it twice gets the original
    // bytes twice.
    const QStringList parts = text.split(path_);
    QByteArray out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += name_;
        out += parts[i].toUtf8();
    }
    return out;
}

}  // namespace platform
