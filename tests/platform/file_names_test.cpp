// File names that are not UTF-8 reach the file system through Qt.
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteNative(const QByteArray& name, const QByteArray& bytes)
{
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    return close(fd) == 0 && ok;
}

// Why the second name is needed: this Qt does not give such a name back.
TEST(FileNames, QtSpellsUtf8NamesOnly)
{
    EXPECT_TRUE(platform::QtSpellsFileName("plan.plq"));
    EXPECT_TRUE(platform::QtSpellsFileName("予定/カレンダー.plq"));
    EXPECT_FALSE(platform::QtSpellsFileName("caf\xe9.plq"));
    EXPECT_FALSE(platform::QtSpellsFileName("\xff\xfe"));
    EXPECT_EQ(platform::DisplayFileName("caf\xe9.plq"), QStringLiteral("caf\uFFFD.plq"));
}

TEST(FileNames, AReadableFileOpensWhatTheBytesName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    // A Latin-1 folder and file, and a UTF-8 name next to the would-be
    // spelling, which must not be the one opened.
    ASSERT_EQ(mkdir((folder + "/d\xe9").constData(), 0755), 0);
    const QByteArray name = folder + "/d\xe9/caf\xe9.plq";
    ASSERT_TRUE(WriteNative(name, "the right one"));
    ASSERT_TRUE(WriteNative(folder + "/caf\xef\xbf\xbd.plq", "the wrong one"));

    QString link;
    {
        const platform::TKReadableFile file(name);
        EXPECT_EQ(file.Name(), name);
        link = file.Path();
        EXPECT_EQ(QFileInfo(link).fileName(), QStringLiteral("caf\uFFFD.plq"));  // reads as the file's name
        QFile f(link);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the right one");
        EXPECT_EQ(file.Restore(link + QStringLiteral(": 読めません")), name + QStringLiteral(": 読めません").toUtf8());
    }
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(link).path()));

    // A relative name is taken from the current folder.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        const platform::TKReadableFile file("d\xe9/caf\xe9.plq");
        QFile f(file.Path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the right one");
    }
    QDir::setCurrent(here);
}

TEST(FileNames, AnOrdinaryNameIsItself)
{
    const platform::TKReadableFile file("/tmp/予定.plq");
    EXPECT_EQ(file.Path(), QStringLiteral("/tmp/予定.plq"));
    EXPECT_EQ(file.Restore(QStringLiteral("/tmp/予定.plq: x")), QStringLiteral("/tmp/予定.plq: x").toUtf8());
    // A missing name that Qt cannot spell still names nothing.
    const platform::TKReadableFile missing("/nonexistent/caf\xe9.plq");
    EXPECT_FALSE(QFileInfo::exists(missing.Path()));
}

}  // namespace
