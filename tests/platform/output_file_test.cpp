// The writer by byte names: replacement, links, standard output, failures
// with the system's reason, folders made as `mkdir -p` makes them.
#include "platform/file_write.h"
#include "platform/stream.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

using platform::MakeFolders;
using platform::TKOutputFile;
using platform::TKStream;

class OutputFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QByteArray Path(const char* name) const { return QFile::encodeName(dir_.filePath(name)); }
    QByteArray Read(const char* name) const
    {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    bool Write(const QByteArray& name, const QByteArray& bytes)
    {
        TKOutputFile file(name, &out_);
        return file.Open() && file.Write(bytes) && file.Commit();
    }

    QTemporaryDir dir_;
    TKStream out_{stdout};
};

TEST_F(OutputFile, ReplacesAWholeFileAndLeavesNothingElse)
{
    ASSERT_TRUE(Write(Path("a.bmp"), "first"));
    ASSERT_TRUE(Write(Path("a.bmp"), "second"));
    EXPECT_EQ(Read("a.bmp"), "second");
    EXPECT_EQ(Entries(), QStringList{"a.bmp"});
}

TEST_F(OutputFile, WithoutCommitTheOldFileStays)
{
    ASSERT_TRUE(Write(Path("a.bmp"), "old"));
    {
        TKOutputFile file(Path("a.bmp"), &out_);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half of the new"));
    }
    EXPECT_EQ(Read("a.bmp"), "old");
    EXPECT_EQ(Entries(), QStringList{"a.bmp"});
}

TEST_F(OutputFile, ALinkKeepsPointingWhereItDid)
{
    ASSERT_TRUE(Write(Path("target.plq"), "old"));
    ASSERT_EQ(symlink("target.plq", Path("link.plq").constData()), 0);
    ASSERT_EQ(symlink("later.plq", Path("dangling.plq").constData()), 0);
    ASSERT_TRUE(Write(Path("link.plq"), "new"));
    ASSERT_TRUE(Write(Path("dangling.plq"), "made"));
    EXPECT_TRUE(QFileInfo(dir_.filePath("link.plq")).isSymLink());
    EXPECT_EQ(Read("target.plq"), "new");
    EXPECT_EQ(Read("later.plq"), "made");
    EXPECT_EQ(Entries(), (QStringList{"dangling.plq", "later.plq", "link.plq", "target.plq"}));
}

TEST_F(OutputFile, FailuresNameTheFileAndGiveTheSystemsReason)
{
    ASSERT_EQ(symlink("loop", Path("loop").constData()), 0);
    const struct {
        QByteArray name;
        QByteArray error;
    } cases[] = {
        {Path("missing/a.bmp"), Path("missing/a.bmp") + ": No such file or directory"},
        {Path(""), Path("") + ": Is a directory"},
        {Path("loop"), Path("loop") + ": Too many levels of symbolic links"},
        {"", ": no file name"},
    };
    for (const auto& c : cases) {
        TKOutputFile file(c.name, &out_);
        EXPECT_FALSE(file.Open() && file.Write("x") && file.Commit()) << c.name.toStdString();
        EXPECT_EQ(file.Error(), c.error);
    }
    EXPECT_EQ(Entries(), QStringList{"loop"});
}

// "-" is standard output only where the caller gives one; elsewhere (the
// desktop program's names) it is a file like any other.
TEST_F(OutputFile, DashIsStandardOutputOnlyWhenOneIsGiven)
{
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    TKStream stream(captured);
    EXPECT_EQ(platform::WriteFileNamed("-", [](QIODevice& out) { return out.write("to the stream") == 13; }, &stream),
              QByteArray());
    std::rewind(captured);
    char text[32] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, captured), 13u);
    EXPECT_STREQ(text, "to the stream");
    std::fclose(captured);

    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    EXPECT_EQ(platform::WriteFileNamed("-", [](QIODevice& out) { return out.write("a file") == 6; }), QByteArray());
    QDir::setCurrent(here);
    EXPECT_EQ(Read("-"), "a file");
}

// A writer that gives up, or a device that refuses its bytes, leaves the
// target as it was and says why.
TEST_F(OutputFile, AWriterThatFailsLeavesTheOldFile)
{
    ASSERT_TRUE(Write(Path("a.bmp"), "old"));
    EXPECT_EQ(platform::WriteFileNamed(Path("a.bmp"), [](QIODevice& out) { return out.write("new") < 0; }),
              Path("a.bmp") + ": the contents could not be made");
    EXPECT_EQ(Read("a.bmp"), "old");
    EXPECT_EQ(Entries(), QStringList{"a.bmp"});
    if (QFile::exists("/dev/full")) {
        EXPECT_EQ(platform::WriteFileNamed("/dev/full", [](QIODevice& out) {
                      return platform::WriteAll(out, QByteArray(70000, 'x').constData(), 70000);
                  }),
                  "/dev/full: No space left on device");
    }
}

TEST_F(OutputFile, FoldersAreMadeWithTheirParents)
{
    QByteArray error;
    EXPECT_TRUE(MakeFolders(Path("a/b/c"), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir_.filePath("a/b/c")).isDir());
    EXPECT_TRUE(MakeFolders(Path("a/b/c/"), &error));
    ASSERT_TRUE(Write(Path("file"), "x"));
    EXPECT_FALSE(MakeFolders(Path("file/d"), &error));
    EXPECT_EQ(error, Path("file") + ": Not a directory");
}

}  // namespace
