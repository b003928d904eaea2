#include "platform/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(FileWrite, OrdinaryFilesAreReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    EXPECT_EQ(platform::WriteWholeFile(path, QByteArray("first")), QString());
    EXPECT_EQ(platform::WriteWholeFile(path, QByteArray("second")), QString());
    EXPECT_EQ(Read(path), "second");
    // A writer that gives up leaves the old file as it was and no temporary file.
    EXPECT_FALSE(platform::WriteWholeFile(path, [](QIODevice&) { return false; }).isEmpty());
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    // No folder: the system's reason.
    EXPECT_FALSE(platform::WriteWholeFile(dir.filePath("none/a.txt"), QByteArray("x")).isEmpty());
}

TEST(FileWrite, ALinkToAFileKeepsTheLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.txt");
    const QString link = dir.filePath("link.txt");
    ASSERT_EQ(platform::WriteWholeFile(target, QByteArray("old")), QString());
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(platform::WriteWholeFile(link, QByteArray("new")), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(target), "new");
}

bool IsCharDevice(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

TEST(FileWrite, DevicesAndPipesAreWrittenInPlaceNeverReplaced)
{
    QTemporaryDir dir;
    // Nodes of our own for /dev/null (1:3) and /dev/full (1:7), so that a
    // fault can never replace the system's; making them needs root.
    const QString null = dir.filePath("null");
    const QString full = dir.filePath("full");
    if (mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
        mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        const QString link = dir.filePath("link-to-null");
        ASSERT_TRUE(QFile::link(null, link));
        EXPECT_EQ(platform::WriteWholeFile(null, QByteArray("x")), QString());
        EXPECT_EQ(platform::WriteWholeFile(link, QByteArray("x")), QString());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(IsCharDevice(null));
        // A full device says why.
        EXPECT_EQ(platform::WriteWholeFile(full, QByteArray("x")), "No space left on device");
        EXPECT_TRUE(IsCharDevice(full));
        // No temporary file is left beside them.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
    }

    // A FIFO stays a FIFO and its reader gets the bytes (the reader is
    // there first: a FIFO nobody reads is refused).
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(platform::WriteWholeFile(fifo, QByteArray("through the pipe")), QString());
    char received[64] = {};
    EXPECT_EQ(::read(reader, received, sizeof received - 1), 16);
    ::close(reader);
    EXPECT_STREQ(received, "through the pipe");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
