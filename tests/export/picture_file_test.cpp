#include "export/picture_file.h"
#include "output_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A 5 x 3 picture (odd width, so rows need padding) with a distinct
// colour in each corner.
QImage Sample()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(4, 0, qRgb(0, 255, 0));
    image.setPixel(0, 2, qRgb(0, 0, 255));
    image.setPixel(4, 2, qRgb(10, 20, 30));
    return image;
}

uint32_t U32(const QByteArray& b, int offset)
{
    return qFromLittleEndian<uint32_t>(b.constData() + offset);
}

uint16_t U16(const QByteArray& b, int offset)
{
    return qFromLittleEndian<uint16_t>(b.constData() + offset);
}

TEST(PictureFile, BmpIsA24BitBottomUpWindowsBitmap)
{
    const QByteArray b = BmpBytes(Sample());
    const int stride = 16;  // 5 * 3 = 15 bytes, padded to 16
    ASSERT_EQ(b.size(), 54 + stride * 3);
    EXPECT_EQ(b.left(2), "BM");
    EXPECT_EQ(U32(b, 2), static_cast<uint32_t>(b.size()));
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(static_cast<int32_t>(U32(b, 18)), 5);
    EXPECT_EQ(static_cast<int32_t>(U32(b, 22)), 3);  // positive height: bottom-up
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 24);
    EXPECT_EQ(U32(b, 30), 0u);
    // The first stored row is the picture's bottom row, pixels as B, G, R.
    const char* bottom = b.constData() + 54;
    EXPECT_EQ(QByteArray(bottom, 3), QByteArray("\xff\x00\x00", 3));          // blue at (0, 2)
    EXPECT_EQ(QByteArray(bottom + 12, 3), QByteArray("\x1e\x14\x0a", 3));     // (4, 2)
    const char* top = b.constData() + 54 + 2 * stride;
    EXPECT_EQ(QByteArray(top, 3), QByteArray("\x00\x00\xff", 3));             // red at (0, 0)
    EXPECT_EQ(QByteArray(top + 12, 3), QByteArray("\x00\xff\x00", 3));        // green at (4, 0)
}

TEST(PictureFile, WrittenFilesReadBackPixelForPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage sample = Sample();
    for (const char* name : {"a.bmp", "b.png"}) {
        const QString path = dir.filePath(name);
        const TKOutputResult r = WriteOutputPicture(
            sample, TKPeriod(), FileRequest(path, *OutputFormatOfName(QFile::encodeName(path))));
        ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
        QImage back(path);
        ASSERT_FALSE(back.isNull()) << name;
        EXPECT_EQ(back.size(), sample.size());
        for (int y = 0; y < sample.height(); ++y)
            for (int x = 0; x < sample.width(); ++x)
                EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, sample.pixel(x, y) & 0xFFFFFF) << name << " " << x << "," << y;
    }
}

// The header carries the picture's resolution, as PNG's pHYs does: a
// picture drawn at 300 dots per inch prints at its size.
TEST(PictureFile, BmpCarriesThePicturesResolution)
{
    QImage sample = Sample();
    sample.setDotsPerMeterX(11811);
    sample.setDotsPerMeterY(5906);
    const QByteArray b = BmpBytes(sample);
    EXPECT_EQ(U32(b, 38), 11811u);
    EXPECT_EQ(U32(b, 42), 5906u);
    // Other image formats are converted: the same file.
    EXPECT_EQ(BmpBytes(sample.convertToFormat(QImage::Format_RGB888)), b);
}

// Every encoder writes into the file as it goes, and a file that refuses
// the bytes fails the picture with the system's reason; a picture larger
// than a band of rows goes out band by band.
TEST(PictureFile, AFileThatRefusesTheBytesFailsThePicture)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(qRgb(200, 100, 50));
    for (const TKOutputFormat format : {TKOutputFormat::ofBmp, TKOutputFormat::ofPng}) {
        const TKOutputResult r = WriteOutputPicture(large, TKPeriod(), FileRequest("/dev/full", format));
        EXPECT_EQ(r.Error, "/dev/full: No space left on device");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.bmp");
    ASSERT_TRUE(WriteOutputPicture(large, TKPeriod(), FileRequest(path, TKOutputFormat::ofBmp)).Ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), BmpBytes(large));
    EXPECT_EQ(QImage(path).pixel(2999, 1999), qRgb(200, 100, 50));
}

TEST(PictureFile, FailureNamesTheFileAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("missing/x.bmp");
    const TKOutputResult r = WriteOutputPicture(Sample(), TKPeriod(), FileRequest(path, TKOutputFormat::ofBmp));
    EXPECT_TRUE(ErrorText(r).startsWith(path + ": ")) << r.Error.toStdString();
    EXPECT_TRUE(r.Files.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    EXPECT_FALSE(
        WriteOutputPicture(QImage(), TKPeriod(), FileRequest(dir.filePath("null.bmp"), TKOutputFormat::ofBmp)).Ok());
    EXPECT_FALSE(QFile::exists(dir.filePath("null.bmp")));
}

}  // namespace
