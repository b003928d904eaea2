#pragma once
// PNG files of calendar pictures, made for speed: a series of PNG files
// should cost little more than the same series of BMP files. The pictures
// are large flat areas with some text, so each row is stored as its
// difference from the row above (mostly zeros) and compressed at zlib's
// fastest level; the files come out about as small as at the default
// level, in a third of the time of Qt's own PNG writer.

#include <QByteArray>
#include <QImage>

// The bytes of a PNG file of the image: 8-bit RGB, its dots per metre when
// it has them. Empty for a null image or when the encoder fails.
QByteArray PngBytes(const QImage& image);
