#pragma once
// Windows bitmap files of pictures. The encoder hands its bytes to the
// file as it makes them (export/output.h writes the files): a picture file
// is never held in memory whole, beside the picture.

#include <QByteArray>
#include <QImage>

class QIODevice;

// Writes a Windows bitmap file of the image to out, a band of rows at a
// time: BITMAPFILEHEADER, BITMAPINFOHEADER, 24 bits per pixel, rows
// bottom-up, each padded to a multiple of four bytes, the image's dots per
// metre (96 dpi when it has none). False for a null image or when out
// refuses a byte.
bool WriteBmp(const QImage& image, QIODevice& out);

// The same bytes in memory; empty for a null image.
QByteArray BmpBytes(const QImage& image);
