/*
 * Writes an image as a 24-bit, bottom-up Windows bitmap straight to a device. The 54-byte header
 * is built in a fixed array; then rows are turned into BGR in bands of about a megabyte and
 * written band by band, so only one band is held beside the image. BmpBytes runs the same writer
 * into memory.
 */
#include "export/picture_file.h"

#include "platform/file_write.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeaderSize = kFileHeaderSize + kInfoHeaderSize;
constexpr int32_t kPixelsPerMetre96Dpi = 3780;
// Rows go out in bands of about this many bytes: few writes, little memory.
constexpr qint64 kBandBytes = 1 << 20;

void Put16(char* out, int offset, uint16_t v)
{
    qToLittleEndian(v, out + offset);
}

void Put32(char* out, int offset, uint32_t v)
{
    qToLittleEndian(v, out + offset);
}

int32_t PixelsPerMetre(int dotsPerMetre)
{
    // An image without dots per metre gets 3780, the 96 dpi value (96 / 0.0254 is 3779.5).
    return dotsPerMetre > 0 ? dotsPerMetre : kPixelsPerMetre96Dpi;
}

}  // namespace

bool WriteBmp(const QImage& image, QIODevice& out)
{
    if (image.isNull())
        return false;
    // Pictures are drawn as RGB32; anything else is converted once.
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const qint64 width = rgb.width();
    const qint64 height = rgb.height();
    // Three bytes per pixel, rounded up to a multiple of four: a width of 5 needs 15 bytes and is
    // padded to 16.
    const qint64 stride = (width * 3 + 3) / 4 * 4;
    const qint64 dataSize = stride * height;

    std::array<char, kHeaderSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header.data(), 2, static_cast<uint32_t>(kHeaderSize + dataSize));
    Put32(header.data(), 10, kHeaderSize);
    Put32(header.data(), 14, kInfoHeaderSize);
    Put32(header.data(), 18, static_cast<uint32_t>(width));
    Put32(header.data(), 22, static_cast<uint32_t>(height));  // positive: rows bottom-up
    Put16(header.data(), 26, 1);                                // planes
    Put16(header.data(), 28, 24);                               // bits per pixel
    Put32(header.data(), 30, 0);                                // BI_RGB
    Put32(header.data(), 34, static_cast<uint32_t>(dataSize));
    Put32(header.data(), 38, static_cast<uint32_t>(PixelsPerMetre(rgb.dotsPerMeterX())));
    Put32(header.data(), 42, static_cast<uint32_t>(PixelsPerMetre(rgb.dotsPerMeterY())));
    if (!platform::WriteAll(out, header.data(), kHeaderSize))
        return false;

    // Rows wider than a megabyte go one to a band; a 3000-pixel row of 9000 bytes gives 116 rows a
    // band.
    const qint64 bandRows = std::max<qint64>(1, kBandBytes / stride);
    // Sized for the first band, which is never smaller than a later one; a zero height leaves it
    // empty and the loop never runs.
    std::vector<char> band(static_cast<size_t>(std::min(bandRows, height) * stride), '\0');
    for (qint64 first = 0; first < height; first += bandRows) {
        const qint64 rows = std::min(bandRows, height - first);
        for (qint64 r = 0; r < rows; ++r) {
            // Source rows are read from the bottom up, to match the positive height in the header.
            const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(height - 1 - first - r)));
            char* row = band.data() + r * stride;
            for (qint64 x = 0; x < width; ++x) {
                // Only red, green and blue are taken, so an ARGB32 image loses its alpha here.
                row[x * 3 + 0] = static_cast<char>(qBlue(src[x]));
                row[x * 3 + 1] = static_cast<char>(qGreen(src[x]));
                row[x * 3 + 2] = static_cast<char>(qRed(src[x]));
            }
        }
        if (!platform::WriteAll(out, band.data(), rows * stride))
            return false;
    }
    return true;
}

QByteArray BmpBytes(const QImage& image)
{
    return platform::WrittenBytes([&](QIODevice& out) { return WriteBmp(image, out); });
}
