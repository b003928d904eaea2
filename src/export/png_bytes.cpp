#include "export/png_bytes.h"

#include "platform/file_write.h"

#include <png.h>
#include <zlib.h>

#include <exception>
#include <vector>

namespace {

constexpr int kPngCompressionLevel = Z_BEST_SPEED;
constexpr int kPngRowFilter = PNG_FILTER_UP;
// Runs of one colour, which is what calendar pictures are made of: a third
// faster than the default strategy at the same level, and the files come
// out smaller too (a year of months 260 KB instead of 344 KB).
constexpr int kPngStrategy = Z_RLE;
// Compressed bytes reach the file in blocks of this size, not libpng's 8 KB.
constexpr size_t kPngBufferBytes = 64 * 1024;

void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
    bool written = false;
    // No exception may cross libpng's C frames (an in-memory device that
    // runs out of memory throws).
    try {
        written = platform::WriteAll(*out, reinterpret_cast<const char*>(data), static_cast<qint64>(length));
    } catch (const std::exception&) {
        written = false;
    }
    if (!written)
        png_error(png, "the file refused the bytes");
}

void FlushNothing(png_structp) {}

// libpng's own handlers print "libpng error: ..." on standard error; the
// caller reports the failure in its own words (the file's reason), so
// libpng says nothing and only jumps back.
[[noreturn]] void QuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void QuietWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here: nothing in this frame needs
// destroying, the buffers belong to the caller.
bool EncodeRows(png_structp png, png_infop info, const QImage& image, png_bytep row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const int width = image.width();
    const int height = image.height();
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngRowFilter);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_compression_strategy(png, kPngStrategy);
    png_set_compression_buffer_size(png, kPngBufferBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x + 0] = static_cast<png_byte>(qRed(pixels[x]));
            row[3 * x + 1] = static_cast<png_byte>(qGreen(pixels[x]));
            row[3 * x + 2] = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WritePng(const QImage& image, QIODevice& out)
{
    if (image.isNull())
        return false;
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<size_t>(rgb.width()) * 3);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &out, WriteBytes, FlushNothing);
        ok = EncodeRows(png, info, rgb, row.data());
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

QByteArray PngBytes(const QImage& image)
{
    return platform::WrittenBytes([&](QIODevice& out) { return WritePng(image, out); });
}
