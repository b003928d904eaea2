/*
 * Holds the settings object's file-system work: choosing the startup document and window title,
 * making the data folder, finding a free file name and checking for the superuser, plus the
 * integer-text helpers used by dialogs and export. ResolveStartupDocument follows the same lookup
 * order as Startup::ResolveDocument, using ExeDir and GetDataFolder.
 */
#include "persist/ksys.h"

#include "base/numbers.h"
#include "platform/system.h"

#include <QDir>
#include <QFileInfo>
#include <QSize>

#include <unistd.h>

TKSys::TKSys() : ExeDir(platform::ExecutableFolder())
{
    const QSize screen = platform::ScreenSize();
    ScreenHeight = screen.height();
    ScreenWidth = screen.width();
}

QString TKSys::ResolveStartupDocument(const QString& path)
{
    // Cleared first, so each return path leaves exactly one choice in DocumentPath.
    DocumentPath.clear();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        DocumentPath = path;
        return QFileInfo(path).completeBaseName();
    }
    const auto exists = [](const QString& candidate) { return QFileInfo(candidate).isFile(); };
    for (const char* name : {"/pelto.plq", "/pelto.ini"}) {
        if (exists(ExeDir + QLatin1String(name))) {
            DocumentPath = ExeDir + QLatin1String(name);
            return QStringLiteral("Pelto");
        }
    }
    const QString data = GetDataFolder(QStringLiteral("Dunmerle"), QStringLiteral("Pelto"));
    for (const char* name : {"/pelto.plq", "/pelto.ini"}) {
        if (exists(data + QLatin1String(name))) {
            DocumentPath = data + QLatin1String(name);
            return QStringLiteral("Pelto");
        }
    }
    DocumentPath = data + QStringLiteral("/pelto.plq");
    // This fallback path may not exist yet; it names where a new document will be saved.
    return exists(ExeDir + QStringLiteral("/pelto.si")) ? QStringLiteral("#SI") : QStringLiteral("Pelto");
}

QString TKSys::GetDataFolder(const QString& sub1, const QString& sub2) const
{
    QString folder = platform::DocumentsFolder();
    for (const QString& sub : {sub1, sub2}) {
        if (sub.isEmpty())
            continue;
        folder += QLatin1Char('/') + sub;
        // A failed mkpath is ignored here.
        if (!QFileInfo(folder).isDir())
            QDir().mkpath(folder);
    }
    return folder;
}

QString TKSys::UniqueFileName(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // folder keeps its trailing slash and is empty for a bare name.
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    // The extension is the last dot's part of the file name, dot included.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "archive.tar.gz" gives stem "archive.tar" and extension ".gz"; ".hidden" gives an empty stem
    // and extension ".hidden".
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();

    QString candidate = path;
    // For an existing "a/b.plq" the loop tries "a/b_1.plq", "a/b_2.plq", ... up to "_99998". If
    // all of them are taken, the last candidate is returned even though it exists.
    for (int i = 1; QFileInfo::exists(candidate) && i <= 99998; ++i)
        candidate = folder + stem + QLatin1Char('_') + QString::number(i) + extension;
    return candidate;
}

bool TKSys::IsAdministrator()
{
    // The check uses the effective user id, so a set-user-ID run as root also counts.
    return geteuid() == 0;
}

QString IntToText(int32_t n)
{
    return QString::number(n);
}

QString IntToBlankText(int32_t n)
{
    return n <= 0 ? QString() : IntToText(n);
}

int32_t TextToInt(const QString& text)
{
    return ParseWholeInt(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()),
                         TKNumberBase::nbDecimalOrHex)
        .value_or(0);
}

QString ZeroPad(int32_t n, int width)
{
    if (width <= 0)
        return QString();
    // Ten zeros are placed in front and the last width characters kept: ZeroPad(42, 5) gives
    // "00042", ZeroPad(123456, 3) gives "456", and ZeroPad(-5, 4) gives "00-5".
    return (QStringLiteral("0000000000") + IntToText(n)).right(width);
}
