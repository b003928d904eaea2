#pragma once
// Writing a picture to a file. The file appears complete or not at all (the
// program's one writer, platform/file_write.h), and the encoders hand their
// bytes to the file as they make them: a picture file is never held in
// memory whole, beside the picture.

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

enum class TKPictureFormat { pfBmp, pfPng };

// The format a file name asks for: ".png" (any case) is PNG, anything else BMP.
TKPictureFormat PictureFormatOf(const QString& path);

// Writes a Windows bitmap file of the image to out, a band of rows at a
// time: BITMAPFILEHEADER, BITMAPINFOHEADER, 24 bits per pixel, rows
// bottom-up, each padded to a multiple of four bytes, the image's dots per
// metre (96 dpi when it has none). False for a null image or when out
// refuses a byte.
bool WriteBmp(const QImage& image, QIODevice& out);

// The same bytes in memory; empty for a null image.
QByteArray BmpBytes(const QImage& image);

// The file of a format (BMP or PNG, png_bytes.h) written to out.
bool WritePictureTo(const QImage& image, TKPictureFormat format, QIODevice& out);

// Writes the image as BMP or PNG; on failure returns false and, when error
// is given, a reason that names the file. note, when given, receives
// "path: " and what the file replaced could not pass on (its owner or
// group), or stays empty.
bool WritePicture(const QImage& image, const QString& path, TKPictureFormat format,
                  QString* error = nullptr, QString* note = nullptr);
