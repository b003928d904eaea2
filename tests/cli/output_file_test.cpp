/*
 * Checks TKOutputFile, which writes a named file through Open, Write and Commit, and MakeFolders,
 * which creates a folder along with its parents. Each test works in a fresh temporary folder and
 * lists it afterwards, so any temporary file left beside the target would show. The tests expect a
 * committed write to replace the old content whole and an uncommitted one to leave it untouched. A
 * symbolic link is written through rather than replaced, and a failure is reported as the path
 * followed by the system's reason.
 */
#include "cli/output_file.h"
#include "print_qt.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class OutputFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Paths reach the code under test as bytes, encoded the way QFile encodes file names.
    QByteArray Path(const char* name) const { return QFile::encodeName(dir_.filePath(name)); }
    QByteArray Read(const char* name) const
    {
        QFile f(dir_.filePath(name));
        // '<missing>' marks a file that could not be opened, so a failed comparison shows a
        // readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() const
    {
        // Hidden and system entries are listed too, so a leftover temporary file cannot escape the
        // check.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    bool Write(const QByteArray& name, const QByteArray& bytes)
    {
        TKOutputFile file(name, out_);
        // Short-circuits: Write runs only after Open succeeds, and Commit only after Write
        // succeeds.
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
        // The file is destroyed at the end of this block without Commit.
        TKOutputFile file(Path("a.bmp"), out_);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half of the new"));
    }
    EXPECT_EQ(Read("a.bmp"), "old");
    EXPECT_EQ(Entries(), QStringList{"a.bmp"});
}

TEST_F(OutputFile, ALinkKeepsPointingWhereItDid)
{
    ASSERT_TRUE(Write(Path("target.plq"), "old"));
    // One link to an existing file and one dangling link whose target does not exist yet.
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
        TKOutputFile file(c.name, out_);
        EXPECT_FALSE(file.Open() && file.Write("x") && file.Commit()) << c.name.toStdString();
        EXPECT_EQ(file.Error(), c.error);
    }
    // No failed case left a file behind.
    EXPECT_EQ(Entries(), QStringList{"loop"});
}

TEST_F(OutputFile, FoldersAreMadeWithTheirParents)
{
    QByteArray error;
    EXPECT_TRUE(MakeFolders(Path("a/b/c"), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir_.filePath("a/b/c")).isDir());
    EXPECT_TRUE(MakeFolders(Path("a/b/c/"), &error));
    ASSERT_TRUE(Write(Path("file"), "x"));
    EXPECT_FALSE(MakeFolders(Path("file/d"), &error));
    // The error names the first path part that is not a folder, not the whole path.
    EXPECT_EQ(error, Path("file") + ": Not a directory");
}

}  // namespace
