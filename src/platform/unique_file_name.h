#pragma once
// A free file name beside an existing one, so that an earlier file stays.

#include <QString>

namespace platform {

// path when nothing is there, else the first free name_1.ext, name_2.ext, ...
// (the extension is the last dot's part of the file name).
QString UniqueFileName(const QString& path);

}  // namespace platform
