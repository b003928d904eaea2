#include "platform/unique_file_name.h"

#include <QFileInfo>

namespace platform {

namespace {

// Past this many copies the last name is given back, taken or not.
constexpr int kMaxCopies = 99998;

}  // namespace

QString UniqueFileName(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    // The extension is the last dot's part of the file name, dot included.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();

    QString candidate = path;
    for (int i = 1; QFileInfo::exists(candidate) && i <= kMaxCopies; ++i)
        candidate = folder + stem + QLatin1Char('_') + QString::number(i) + extension;
    return candidate;
}

}  // namespace platform
