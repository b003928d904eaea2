#pragma once
// Helpers shared by the store and document tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

inline QString FixturePath(const char* name)
{
    return QStringLiteral(PELTO_SOURCE_DIR "/tests/persist/fixtures/") + QLatin1String(name);
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline std::string Utf8(const std::u16string& s)
{
    return QString::fromStdU16String(s).toStdString();
}
