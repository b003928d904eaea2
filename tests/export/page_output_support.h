#pragma once
// Reading PDF files back with poppler's tools, for the output tests.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

inline bool HasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Standard output of a tool, or nothing when it did not run to a clean end.
inline std::optional<QString> RunTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (1-based).
inline QString PdfText(const QString& pdf, int page)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdf, QStringLiteral("-")})
        .value_or(QString());
}

// pdfinfo's value for a key ("Pages", "Page size", ...).
inline QString PdfInfo(const QString& pdf, const QString& key, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    const QString info = RunTool(QStringLiteral("pdfinfo"), args << pdf).value_or(QString());
    const QString prefix = page > 0 ? QStringLiteral("Page %1 %2:").arg(page, 4).arg(key) : key + QLatin1Char(':');
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    return {};
}

// One page rendered at dpi, without smoothing the edges of filled shapes
// (text keeps its smoothing); a null image when pdftoppm failed.
inline QImage RenderPage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    if (!RunTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                  QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                  QStringLiteral("-aaVector"), QStringLiteral("no"), pdf, stem}))
        return {};
    return QImage(stem + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
}

// A pixel whose eight neighbours have its colour: inside a filled area, at
// least a pixel away from any edge and any text.
inline bool Flat(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) != c)
                return false;
    return true;
}
