// A series or a PDF on a disk that fills up: the earlier files stay whole,
// the failing one is named, and nothing half written is left.
#include "export/output.h"

#include "calc/dates.h"
#include "persist/document_file.h"
#include "render/kcale.h"
#include "output_support.h"
#include "print_qt.h"
#include "small_disk.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SeriesOnAFullDisk : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        DocumentFile().Load(QString(), document_);
        document_.CalendarType = TKCalendarType::ktMonth;
    }
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    TKDocument document_;
    const TKPeriod period_{TKCalendarType::ktMonth, 2016, 1, 1};
};

TEST_F(SeriesOnAFullDisk, EarlierPicturesStayCompleteAndTheFailingOneIsNamed)
{
    // Room for two month pictures of 2.2 MB as BMP files, not a third.
    SmallDisk disk(Path("disk"), "5m");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const TKOutputResult r = WriteOutput(document_, period_, SeriesRequest(Path("disk"), "qm"));
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(ErrorText(r).startsWith(Path("disk/qm201603.bmp") + ": ")) << r.Error.toStdString();
    EXPECT_EQ(Paths(r), (QStringList{Path("disk/qm201601.bmp"), Path("disk/qm201602.bmp")}));
    EXPECT_EQ(Entries(Path("disk")), (QStringList{"qm201601.bmp", "qm201602.bmp"}));
    for (const QString& path : Paths(r))
        EXPECT_EQ(QImage(path).size(), TKCale::PictureSize(document_, period_.Type())) << path.toStdString();
}

TEST_F(SeriesOnAFullDisk, APdfThatDoesNotFitLeavesNoFile)
{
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
