#include "persist/ksys.h"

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
    return exists(ExeDir + QStringLiteral("/pelto.si")) ? QStringLiteral("#SI") : QStringLiteral("Pelto");
}

QString TKSys::GetDataFolder(const QString& sub1, const QString& sub2) const
{
    QString folder = platform::DocumentsFolder();
    for (const QString& sub : {sub1, sub2}) {
        if (sub.isEmpty())
            continue;
        folder += QLatin1Char('/') + sub;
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
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    // The extension is the last dot's part of the file name, dot included.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();

    QString candidate = path;
    for (int i = 1; QFileInfo::exists(candidate) && i <= 99998; ++i)
        candidate = folder + stem + QLatin1Char('_') + QString::number(i) + extension;
    return candidate;
}

bool TKSys::IsAdministrator()
{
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
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return 0;
    // Decimal numbers must fit a signed 32-bit value; hex numbers may use
    // all 32 bits (as colours do) and are taken as their bit pattern.
    const int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return 0;
        value = value * base + digit;
        if (value > limit)
            return 0;
    }
    const uint32_t bits = static_cast<uint32_t>(negative ? -value : value);
    return static_cast<int32_t>(bits);
}

QString ZeroPad(int32_t n, int width)
{
    if (width <= 0)
        return QString();
    return (QStringLiteral("0000000000") + IntToText(n)).right(width);
}
