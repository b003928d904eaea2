// The writer by byte names: replacement, links, standard output, failures
// with the system's reason, folders made as `mkdir -p` makes them.
#include "platform/file_write.h"
#include "platform/stream.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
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

// ---- Signals, permissions, owners ----------------------------------------

constexpr uid_t kNobody = 65534;

struct HelperRun {
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The writer in a process of its own (write_helper.cpp).
HelperRun Helper(const QStringList& args)
{
    QProcess p;
    p.start(PELTO_WRITE_HELPER, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// As an ordinary user: nobody when the tests run as root.
QStringList AsUser(const QStringList& args)
{
    return QStringList{"--as-nobody"} + args;
}

struct stat StatOf(const QByteArray& name)
{
    struct stat st {};
    EXPECT_EQ(::lstat(name.constData(), &st), 0) << name.toStdString();
    return st;
}

// A folder everyone may write in, as a shared one is.
class SharedFolder : public OutputFile {
protected:
    void SetUp() override
    {
        OutputFile::SetUp();
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    }
    QString Name(const char* name) const { return dir_.filePath(name); }
};

// A program ended by a signal halfway through a file leaves the old file as
// it was and nothing else: the temporary file has no name to leave.
TEST_F(SharedFolder, ASignalLeavesNothingPartial)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ASSERT_TRUE(Write(Path("old.png"), "old"));
        const HelperRun r = Helper({"signal", Name("old.png"), QString::number(signal)});
        EXPECT_TRUE(r.crashed) << signal << ": " << r.out.toStdString();
        const HelperRun fresh = Helper({"signal", Name("new.png"), QString::number(signal)});
        EXPECT_TRUE(fresh.crashed) << signal;
        EXPECT_EQ(Read("old.png"), "old") << signal;
        EXPECT_EQ(Entries(), QStringList{"old.png"}) << signal;
    }
}

// Where a temporary file needs a name all along, the signal removes it and
// still ends the program.
TEST_F(SharedFolder, AWatchedTemporaryNameGoesWithTheSignal)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        ASSERT_TRUE(Write(Path(".pelto-test.tmp"), "half"));
        const HelperRun r = Helper({"watch", Name(".pelto-test.tmp"), QString::number(signal)});
        EXPECT_TRUE(r.crashed) << signal;
        EXPECT_TRUE(Entries().isEmpty()) << signal;
    }
}

// While a replacement is written, nothing in the folder shows it: another
// user cannot open it, whatever the old file's mode.
TEST_F(SharedFolder, AFileBeingWrittenCannotBeOpenedByOthers)
{
    ASSERT_TRUE(Write(Path("secret.plq"), "old"));
    ASSERT_EQ(::chmod(Path("secret.plq").constData(), 0600), 0);
    QStringList during;
    const QByteArray error = platform::WriteFileNamed(Path("secret.plq"), [&](QIODevice& out) {
        during = Entries();
        return out.write("new") == 3;
    });
    EXPECT_EQ(error, QByteArray());
    EXPECT_EQ(during, QStringList{"secret.plq"});
    EXPECT_EQ(StatOf(Path("secret.plq")).st_mode & 07777, 0600u);
    EXPECT_EQ(Read("secret.plq"), "new");
}

// Replacing keeps the old file's owner and group where the system lets us:
// the superuser replacing a user's private document leaves it the user's.
TEST_F(SharedFolder, ReplacingKeepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    ASSERT_TRUE(Write(Path("doc.plq"), "old"));
    ASSERT_EQ(::chown(Path("doc.plq").constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(Path("doc.plq").constData(), 0600), 0);
    TKOutputFile file(Path("doc.plq"));
    ASSERT_TRUE(file.Open() && file.Write("new") && file.Commit()) << file.Error().toStdString();
    EXPECT_TRUE(file.Note().isEmpty()) << file.Note().toStdString();
    const struct stat st = StatOf(Path("doc.plq"));
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Read("doc.plq"), "new");
}

// An ordinary user replacing a file of another owner (a group-shared one)
// keeps the group when it is one of theirs and says what was not kept.
TEST_F(SharedFolder, WhatCannotBeKeptIsSaid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of other owners need root to make";
    const struct {
        uid_t owner;
        gid_t group;
        const char* note;
        gid_t groupAfter;
    } cases[] = {
        {0, kNobody, ": its owner could not be kept: Operation not permitted", kNobody},
        {kNobody, 0, ": its group could not be kept: Operation not permitted", kNobody},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write(Path("shared.plq"), "old"));
        ASSERT_EQ(::chown(Path("shared.plq").constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(Path("shared.plq").constData(), 0666), 0);
        const HelperRun r = Helper(AsUser({"write", Name("shared.plq"), "new"}));
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_EQ(r.err, Path("shared.plq") + c.note);
        EXPECT_EQ(Read("shared.plq"), "new");
        const struct stat st = StatOf(Path("shared.plq"));
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, c.groupAfter);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        ASSERT_EQ(::unlink(Path("shared.plq").constData()), 0);
    }
}

// A read-only file is refused as a shell's `>` refuses it, unless forced;
// forced, it keeps its mode.
TEST_F(SharedFolder, AReadOnlyFileIsRefusedUnlessForced)
{
    ASSERT_TRUE(Write(Path("cal.png"), "old"));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Path("cal.png").constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(Path("cal.png").constData(), 0444), 0);
    const HelperRun refused = Helper(AsUser({"write", Name("cal.png"), "new"}));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, Path("cal.png") + ": Permission denied");
    EXPECT_EQ(Read("cal.png"), "old");
    EXPECT_EQ(Entries(), QStringList{"cal.png"});

    const HelperRun forced = Helper(AsUser({"write", "--force", Name("cal.png"), "new"}));
    EXPECT_EQ(forced.exitCode, 0) << forced.out.toStdString();
    EXPECT_EQ(Read("cal.png"), "new");
    EXPECT_EQ(StatOf(Path("cal.png")).st_mode & 07777, 0444u);
}

// A file we may write in a folder we may not: the folder is the reason,
// and the message names it.
TEST_F(SharedFolder, AFolderThatRefusesIsNamed)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
    ASSERT_TRUE(Write(Path("locked/cal.png"), "old"));
    ASSERT_EQ(::chmod(Path("locked/cal.png").constData(), 0666), 0);
    ASSERT_EQ(::chmod(Path("locked").constData(), 0555), 0);
    const HelperRun r = Helper(AsUser({"write", Name("locked/cal.png"), "new"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, Path("locked/cal.png") + ": " + Path("locked") + "/: Permission denied");
    EXPECT_EQ(Read("locked/cal.png"), "old");
    ::chmod(Path("locked").constData(), 0755);
}

// Nobody reads the FIFO: the write is refused at once, not waited on.
TEST_F(OutputFile, AFifoWithoutAReaderIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(Path("fifo").constData(), 0600), 0);
    auto written = std::async(std::launch::async, [this] {
        return platform::WriteFileNamed(Path("fifo"), [](QIODevice& out) { return out.write("x") == 1; });
    });
    if (written.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the waiting writer go before failing: its byte fits the pipe.
        const int reader = ::open(Path("fifo").constData(), O_RDONLY | O_NONBLOCK);
        written.wait();
        ::close(reader);
        FAIL() << "the write waited for a reader";
    }
    EXPECT_EQ(written.get(), Path("fifo") + ": No such device or address");
    EXPECT_TRUE(S_ISFIFO(StatOf(Path("fifo")).st_mode));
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
