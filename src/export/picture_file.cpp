#include "export/picture_file.h"

#include "platform/file_write.h"
#include "export/png_bytes.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int32_t kPixelsPerMetre96Dpi = 3780;

void Put16(QByteArray& out, int offset, uint16_t v)
{
    qToLittleEndian(v, out.data() + offset);
}

void Put32(QByteArray& out, int offset, uint32_t v)
{
    qToLittleEndian(v, out.data() + offset);
}

bool Fail(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

}  // namespace

TKPictureFormat PictureFormatOf(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0
               ? TKPictureFormat::pfPng
               : TKPictureFormat::pfBmp;
}

QByteArray BmpBytes(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const qint64 width = rgb.width();
    const qint64 height = rgb.height();
    const qint64 stride = (width * 3 + 3) / 4 * 4;
    const qint64 dataSize = stride * height;
    const qint64 offset = kFileHeaderSize + kInfoHeaderSize;
    QByteArray out(offset + dataSize, '\0');

    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(offset + dataSize));
    Put32(out, 10, static_cast<uint32_t>(offset));

    Put32(out, 14, kInfoHeaderSize);
    Put32(out, 18, static_cast<uint32_t>(width));
    Put32(out, 22, static_cast<uint32_t>(height));  // positive: rows bottom-up
    Put16(out, 26, 1);                                // planes
    Put16(out, 28, 24);                               // bits per pixel
    Put32(out, 30, 0);                                // BI_RGB
    Put32(out, 34, static_cast<uint32_t>(dataSize));
    Put32(out, 38, kPixelsPerMetre96Dpi);
    Put32(out, 42, kPixelsPerMetre96Dpi);

    char* data = out.data() + offset;
    for (qint64 y = 0; y < height; ++y) {
        const uchar* src = rgb.constScanLine(static_cast<int>(height - 1 - y));
        char* row = data + y * stride;
        for (qint64 x = 0; x < width; ++x) {
            row[x * 3 + 0] = static_cast<char>(src[x * 3 + 2]);  // blue
            row[x * 3 + 1] = static_cast<char>(src[x * 3 + 1]);  // green
            row[x * 3 + 2] = static_cast<char>(src[x * 3 + 0]);  // red
        }
    }
    return out;
}

bool WritePicture(const QImage& image, const QString& path, TKPictureFormat format, QString* error)
{
    if (image.isNull())
        return Fail(error, path, QStringLiteral("there is no picture to write"));

    const QByteArray bytes = format == TKPictureFormat::pfBmp ? BmpBytes(image) : PngBytes(image);
    if (bytes.isEmpty())
        return Fail(error, path, QStringLiteral("the picture cannot be encoded"));
    return platform::WriteWholeFile(path, bytes, error);
}
