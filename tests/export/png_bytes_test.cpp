/*
 * Round-trips drawn month and year pictures through PngBytes and Qt's PNG reader, checking pixels,
 * the stored resolution and the compressed size.
 */
#include "export/png_bytes.h"
#include "export/output.h"
#include "persist/document_file.h"
#include "render/kcale.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PngBytes, PicturesReadBackPixelForPixelWithTheirResolution)
{
    TKDocument document;
    DocumentFile().Load(QString(), document);
    for (TKCalendarType type : {TKCalendarType::ktMonth, TKCalendarType::ktYear}) {
        QImage picture = DrawPicture(document, TKPeriod(type, 2016, 12, 1));
        // Different X and Y values show that the two axes are stored separately.
        picture.setDotsPerMeterX(11811);
        picture.setDotsPerMeterY(5906);
        QByteArray bytes = PngBytes(picture);
        // The bytes must open with the eight-byte PNG signature.
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "png");
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        // The reader may return another format, so it is converted to RGB32 before the
        // pixel-for-pixel comparison.
        EXPECT_TRUE(back.convertToFormat(QImage::Format_RGB32) == picture) << "type " << TypeIndex(type);
        EXPECT_EQ(back.dotsPerMeterX(), 11811);
        EXPECT_EQ(back.dotsPerMeterY(), 5906);
        // Flat pictures compress well even at the fastest level (a twelfth
        // of the raw pixels or better).
        EXPECT_LT(bytes.size(), picture.width() * picture.height() * 3 / 12);
    }
    // A null picture gives no bytes at all.
    EXPECT_TRUE(PngBytes(QImage()).isEmpty());
}

}  // namespace
