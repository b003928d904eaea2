#pragma once
// The formats pictures and series are written in, their names and their
// extensions: one table for both programs. Qt Core only, so that the
// command-line tool checks its options without loading Qt Gui.

#include <QByteArray>
#include <QString>

#include <optional>

enum class TKOutputFormat { ofBmp, ofPng, ofPdf };

// A format by its name, in any case ("png", "PDF"); none for another name.
std::optional<TKOutputFormat> OutputFormatNamed(const QString& name);

// The extension of a file name's last part, without the dot ("x.Pdf" gives
// "Pdf"); empty for none. A leading dot starts a name, not an extension.
QString FileExtension(const QByteArray& fileName);

// The format a file name's extension names ("x.PNG" is PNG); none when the
// extension names no format or there is none.
std::optional<TKOutputFormat> OutputFormatOfName(const QByteArray& fileName);

// The extension of a format's files, without the dot: "bmp", "png", "pdf".
QString OutputExtension(TKOutputFormat format);
