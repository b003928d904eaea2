#pragma once
// Writing a picture to a file. The file appears complete or not at all: it
// is written under a temporary name and renamed at the end, so a failure
// (no room, no right, no folder) never leaves a half-written picture.

#include <QImage>
#include <QString>

enum class TKPictureFormat { pfBmp, pfPng };

// The format a file name asks for: ".png" (any case) is PNG, anything else BMP.
TKPictureFormat PictureFormatOf(const QString& path);

// The bytes of a Windows bitmap file of the image: BITMAPFILEHEADER,
// BITMAPINFOHEADER, 24 bits per pixel, rows bottom-up, each padded to a
// multiple of four bytes, 96 dpi. Empty for a null image.
QByteArray BmpBytes(const QImage& image);

// Writes the image as BMP or PNG; on failure returns false and, when error
// is given, a reason that names the file.
bool WritePicture(const QImage& image, const QString& path, TKPictureFormat format,
                  QString* error = nullptr);
