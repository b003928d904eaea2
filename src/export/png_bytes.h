#pragma once
// PNG files of calendar pictures, made for speed: a series of PNG files
// should cost little more than the same series of BMP files. The pictures
// are large flat areas with some text, so each row is stored as its
// difference from the row above (mostly zeros) and compressed at zlib's
// fastest level; the files come out about as small as at the default
// level, in a third of the time of Qt's own PNG writer.

#include <QByteArray>
#include <QImage>

class QIODevice;

// Writes a PNG file of the image to out as it is encoded: 8-bit RGB, its
// dots per metre when it has them. False for a null image, when the
// encoder fails or when out refuses a byte.
bool WritePng(const QImage& image, QIODevice& out);

// The same bytes in memory; empty on failure.
QByteArray PngBytes(const QImage& image);
