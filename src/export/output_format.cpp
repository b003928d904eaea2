/*
 * Maps format names and file extensions to TKOutputFormat through one table, kFormats; the name
 * doubles as the extension, so OutputFormatOfName feeds FileExtension's result to
 * OutputFormatNamed.
 */
#include "export/output_format.h"

#include <QFile>

#include <array>

namespace {

struct FormatSpec {
    TKOutputFormat Format;
    const char* Name;  // also the extension
};
constexpr std::array<FormatSpec, 3> kFormats{
    {{TKOutputFormat::ofBmp, "bmp"}, {TKOutputFormat::ofPng, "png"}, {TKOutputFormat::ofPdf, "pdf"}}};

}  // namespace

std::optional<TKOutputFormat> OutputFormatNamed(const QString& name)
{
    for (const FormatSpec& f : kFormats) {
        if (name.compare(QLatin1String(f.Name), Qt::CaseInsensitive) == 0)
            return f.Format;
    }
    return std::nullopt;
}

QString FileExtension(const QByteArray& fileName)
{
    const QByteArray last = fileName.mid(fileName.lastIndexOf('/') + 1);
    const qsizetype dot = last.lastIndexOf('.');
    // Requiring dot > 0 rather than >= 0 makes ".png" a name with no extension, and an empty
    // extension matches no format.
    return dot > 0 ? QFile::decodeName(last.mid(dot + 1)) : QString();
}

std::optional<TKOutputFormat> OutputFormatOfName(const QByteArray& fileName)
{
    return OutputFormatNamed(FileExtension(fileName));
}

QString OutputExtension(TKOutputFormat format)
{
    for (const FormatSpec& f : kFormats) {
        if (f.Format == format)
            return QLatin1String(f.Name);
    }
    // A value outside the table falls back to the first entry, "bmp".
    return QLatin1String(kFormats.front().Name);
}
