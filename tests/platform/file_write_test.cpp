#include "platform/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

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

TEST(FileWrite, DevicesAndPipesAreWrittenInPlaceNeverReplaced)
{
    QTemporaryDir dir;
    // /dev/null, directly and behind a link.
    const QString link = dir.filePath("null");
    ASSERT_TRUE(QFile::link("/dev/null", link));
    EXPECT_EQ(platform::WriteWholeFile("/dev/null", QByteArray("x")), QString());
    EXPECT_EQ(platform::WriteWholeFile(link, QByteArray("x")), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo("/dev/null").isFile());

    // /dev/full says why.
    EXPECT_EQ(platform::WriteWholeFile("/dev/full", QByteArray("x")), "No space left on device");
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());

    // A FIFO stays a FIFO and its reader gets the bytes.
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] { received = Read(fifo); });
    EXPECT_EQ(platform::WriteWholeFile(fifo, QByteArray("through the pipe")), QString());
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
