#pragma once
// Requests and results of the output module (export/output.h) in the names
// the tests use: folders and files as Qt spells them.

#include "export/output.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A series of files in folder, named base + date.
inline TKOutputRequest SeriesRequest(const QString& folder, const QString& base,
                                     TKOutputFormat format = TKOutputFormat::ofBmp)
{
    TKOutputRequest request;
    request.Format = format;
    request.Scope = TKOutputScope::osSeries;
    request.Folder = QFile::encodeName(folder);
    request.Base = QFile::encodeName(base);
    return request;
}

// One file: the period's picture, or its series as one PDF.
inline TKOutputRequest FileRequest(const QString& path, TKOutputFormat format,
                                   TKOutputScope scope = TKOutputScope::osPicture)
{
    TKOutputRequest request;
    request.Format = format;
    request.Scope = scope;
    request.File = QFile::encodeName(path);
    return request;
}

inline QStringList Paths(const TKOutputResult& result)
{
    QStringList paths;
    for (const QByteArray& name : result.Files)
        paths << QFile::decodeName(name);
    return paths;
}

inline QString ErrorText(const TKOutputResult& result)
{
    return QString::fromUtf8(result.Error);
}
