#pragma once
// File names are bytes. Qt 6 spells every file name in UTF-8 and puts
// U+FFFD in place of bytes that are not UTF-8, so QFile::decodeName and
// QFile::encodeName do not give such a name back ("caf\xE9.plq", written on
// an older Latin-1 system, comes back as "caf\xEF\xBF\xBD.plq", another
// file). Names from the command line therefore stay bytes, and a file whose
// name Qt cannot spell is handed to Qt's file classes under a second name.

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace platform {

// True when Qt's file classes reach the file of this name:
// QFile::encodeName(QFile::decodeName(name)) gives the name back.
bool QtSpellsFileName(const QByteArray& name);

// The name as a person reads it: UTF-8, with U+FFFD for what is not.
QString DisplayFileName(const QByteArray& name);

// A name under which Qt's file classes open an existing file for reading.
// For a name Qt spells, that name. For another, a symbolic link in a
// private folder of its own, named as the file's name reads (so a title or
// a message made from it reads right), that points at the file; the link
// and its folder go when this object goes. When no link can be made, the
// name as it reads, which names no file: the caller then reports the
// document as missing rather than opening another one.
class TKReadableFile {
public:
    explicit TKReadableFile(const QByteArray& name);
    ~TKReadableFile();
    TKReadableFile(const TKReadableFile&) = delete;
    TKReadableFile& operator=(const TKReadableFile&) = delete;

    const QByteArray& Name() const { return name_; }
    // What to give QFile, QFileInfo and the layers above them.
    const QString& Path() const { return path_; }
    // A text that names Path() (a message of the layers above), as UTF-8
    // with Path() replaced by the file's own name, byte for byte.
    QByteArray Restore(const QString& text) const;

private:
    QByteArray name_;
    QString path_;
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace platform
