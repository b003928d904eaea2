#pragma once
// Test helpers for files that cannot be written: a small disk that fills up,
// and the entries of a folder.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <sys/mount.h>

// A small file system of its own (tmpfs), so that a full disk can be had;
// mounting needs the rights of root.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, const char* size) : folder_(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.toLocal8Bit().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};

// Every entry of a folder, hidden ones too, by name.
inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}
