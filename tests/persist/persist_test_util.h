#pragma once
// Helpers shared by the store and document tests.

#include "test_files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

inline QString FixturePath(const char* name)
{
    return QStringLiteral(PELTO_SOURCE_DIR "/tests/persist/fixtures/") + QLatin1String(name);
}

inline std::string Utf8(const std::u16string& s)
{
    return QString::fromStdU16String(s).toStdString();
}
