// Files that cannot be written: the reason names the file, nothing half
// written is left, an older file stays as it was, and a device at the name
// is written, never replaced.
#include "platform/file_write.h"
#include "output_support.h"
#include "persist/ksys.h"
#include "print_qt.h"
#include "render/kcale.h"

#include "calc/dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A small file system of its own (tmpfs), so that a full disk can be had;
// mounting needs the rights of root.
class SmallDisk {
public:
    // Mounts a tmpfs of the given size at folder. When mounting fails, as it does without root,
    // Mounted() returns false and the tests that need it skip.
    explicit SmallDisk(const QString& folder, const char* size) : folder_(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) == 0;
    }
    // MNT_DETACH lets the unmount go ahead even while a test still holds a file open on the disk.
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.toLocal8Bit().constData(), MNT_DETACH);
    }
    // Copies are deleted so that only one object ever unmounts a given mount.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};

// mknod of a character device needs privilege, so false here means the test skips rather than
// fails.
bool MakeDevice(const QString& path, unsigned minor)
{
    // Character devices 1:3 and 1:7 are /dev/null and /dev/full.
    return ::mknod(path.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// lstat does not follow a link, so this asks about the node itself. It is true only if the device
// was not replaced by a regular file.
bool IsCharDevice(const QString& path)
{
    struct stat st {};
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Hidden and system entries are listed too, so that a leftover dot-named temporary file or a stray
// device would show. Sorting by name makes the list comparisons independent of directory order.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

class FileWrite : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // Writes and expects a failure that names the file.
    void ExpectFailure(const QString& path, const QByteArray& bytes = QByteArray(100000, 'x'))
    {
        QString error;
        EXPECT_FALSE(platform::WriteWholeFile(path, bytes, &error)) << path.toStdString();
        // The message must begin with the path and ": ", and the next check demands at least one
        // more character for the reason.
        EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
        EXPECT_GT(error.size(), path.size() + 2) << "a reason follows the name";
    }

    // Removed with its contents when the test ends, which also deletes the nodes and links made
    // here.
    QTemporaryDir dir_;
};

TEST_F(FileWrite, WritesTheWholeFileAndReplacesAnOlderOne)
{
    const QString path = Path("a.pdf");
    ASSERT_TRUE(platform::WriteWholeFile(path, "old", nullptr));
    ASSERT_TRUE(platform::WriteWholeFile(path, "new text", nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new text");
    // A single entry means that the replacement left no temporary file beside it.
    EXPECT_EQ(Entries(dir_.path()), QStringList{"a.pdf"});
}

TEST_F(FileWrite, AMissingFolderOrAFolderInTheFilesPlaceFail)
{
    ExpectFailure(Path("missing/a.pdf"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("taken.pdf"));
    ExpectFailure(Path("taken.pdf"));
    // The folder standing where the file would go must still be a folder afterwards.
    EXPECT_TRUE(QFileInfo(Path("taken.pdf")).isDir());
    EXPECT_EQ(Entries(dir_.path()), QStringList{"taken.pdf"});
}

TEST_F(FileWrite, AFolderWithoutTheRightToWriteFails)
{
    QString path;
    // Permission bits do not stop root, so as root the test writes into sysfs, which refuses new
    // files.
    if (::geteuid() == 0) {
        // The superuser may write anywhere on a disk; sysfs refuses it too.
        if (!QFileInfo(QStringLiteral("/sys/kernel")).isDir())
            GTEST_SKIP() << "no /sys here";
        path = QStringLiteral("/sys/kernel/pelto-test.pdf");
    } else {
        ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
        // Read and search only, so the owner cannot create entries inside.
        QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        path = Path("locked/a.pdf");
    }
    ExpectFailure(path);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(FileWrite, AFullDiskKeepsTheOlderFileAndLeavesNoTemporaryFile)
{
    // 16 KiB holds the five bytes of "older" but not the 64 KiB written next.
    SmallDisk disk(Path("disk"), "16k");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const QString path = Path("disk/year.pdf");
    ASSERT_TRUE(platform::WriteWholeFile(path, "older", nullptr));
    ExpectFailure(path, QByteArray(64 * 1024, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "older");
    // The failed write must leave the older file's bytes intact and leave no partial or temporary
    // file next to it.
    EXPECT_EQ(Entries(Path("disk")), QStringList{"year.pdf"});
}

TEST_F(FileWrite, ADeviceAtTheNameIsWrittenNotReplaced)
{
    if (!MakeDevice(Path("full.pdf"), 7) || !MakeDevice(Path("null.pdf"), 3))
        GTEST_SKIP() << "cannot make device nodes here (needs root)";
    // Reached through a link too, as a user's own link to /dev/full would be.
    ASSERT_TRUE(QFile::link(Path("full.pdf"), Path("link.pdf")));

    // Writes to /dev/full fail with ENOSPC, so both the device and the link to it must report a
    // failure.
    ExpectFailure(Path("full.pdf"));
    ExpectFailure(Path("link.pdf"));
    QString error;
    // /dev/null takes any amount, so writing to the device in place succeeds.
    EXPECT_TRUE(platform::WriteWholeFile(Path("null.pdf"), QByteArray(100000, 'x'), &error)) << error.toStdString();

    EXPECT_TRUE(IsCharDevice(Path("full.pdf")));
    EXPECT_TRUE(IsCharDevice(Path("null.pdf")));
    EXPECT_TRUE(QFileInfo(Path("link.pdf")).isSymLink());
    // No temporary file is left, and the link is still a link, not a regular file put in its
    // place.
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"full.pdf", "link.pdf", "null.pdf"}));
}

class SeriesOnAFullDisk : public FileWrite {
protected:
    void SetUp() override
    {
        FileWrite::SetUp();
        // LoadDocument with an empty name fills document_ with the defaults.
        TKSys().LoadDocument(QString(), document_);
        document_.CalendarType = TKCalendarType::ktMonth;
    }
    TKDocument document_;
    // January 2016; a month series writes all twelve months of that year, named base plus yyyymm.
    const TKPeriod period_{TKCalendarType::ktMonth, 2016, 1, 1};
};

TEST_F(SeriesOnAFullDisk, EarlierPicturesStayCompleteAndTheFailingOneIsNamed)
{
    // Room for two month pictures of 2.2 MB as BMP files, not a third.
    SmallDisk disk(Path("disk"), "5m");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    // The third BMP, qm201603, is the one that runs out of room.
    const TKOutputResult r = WriteOutput(document_, period_, SeriesRequest(Path("disk"), "qm"));
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(ErrorText(r).startsWith(Path("disk/qm201603.bmp") + ": ")) << r.Error.toStdString();
    EXPECT_EQ(Paths(r), (QStringList{Path("disk/qm201601.bmp"), Path("disk/qm201602.bmp")}));
    EXPECT_EQ(Entries(Path("disk")), (QStringList{"qm201601.bmp", "qm201602.bmp"}));
    // The files that were kept must be whole pictures: each decodes to the full picture size.
    for (const QString& path : Paths(r))
        EXPECT_EQ(QImage(path).size(), TKCale::PictureSize(document_, period_.Type())) << path.toStdString();
}

TEST_F(SeriesOnAFullDisk, APdfThatDoesNotFitLeavesNoFile)
{
    // 4 KiB is too small for the PDF, so nothing may be left on the disk.
    SmallDisk disk(Path("disk"), "4k");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const QString path = Path("disk/year.pdf");
    const TKOutputResult r =
        WriteOutput(document_, period_, FileRequest(path, TKOutputFormat::ofPdf, TKOutputScope::osSeries));
    EXPECT_TRUE(ErrorText(r).startsWith(path + ": ")) << r.Error.toStdString();
    EXPECT_TRUE(r.Files.isEmpty());
    EXPECT_TRUE(Entries(Path("disk")).isEmpty());
}

}  // namespace
