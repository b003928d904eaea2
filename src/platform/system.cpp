#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSize>
#include <QStandardPaths>

#include <clocale>
#include <cstring>
#include <locale.h>
#include <unistd.h>

namespace platform {
namespace {

QDate& FixedToday()
{
    static QDate date;
    return date;
}

QString WithoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

QString SystemReason(int error)
{
    // The C library's own message in the user's language (LC_MESSAGES as
    // the environment sets it, whatever the program set with setlocale),
    // made UTF-8 whatever that locale's character set; English where the
    // user's locale is not installed.
    static const locale_t messages = [] {
        const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!utf8)
            return static_cast<locale_t>(nullptr);
        const locale_t user = newlocale(LC_MESSAGES_MASK, "", utf8);
        return user ? user : utf8;
    }();
    if (!messages)
        return QString::fromLocal8Bit(std::strerror(error));
    return QString::fromUtf8(strerror_l(error, messages));
}

QDate Today()
{
    return FixedToday().isValid() ? FixedToday() : QDate::currentDate();
}

void SetToday(const QDate& date)
{
    FixedToday() = date;
}

QSize ScreenSize()
{
    // Asked through Qt's properties (QGuiApplication::primaryScreen, then
    // QScreen::size), so that a program that never draws, such as the
    // command-line tool's lists, does not load Qt Gui for this.
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        if (const QObject* screen = app->property("primaryScreen").value<QObject*>()) {
            const QSize size = screen->property("size").toSize();
            if (size.width() > 0 && size.height() > 0)
                return size;
        }
    }
    return QSize(1920, 1080);
}

QString DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return WithoutTrailingSeparator(folder);
}

QString AppDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share");
    return WithoutTrailingSeparator(folder) + QStringLiteral("/pelto");
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return WithoutTrailingSeparator(QCoreApplication::applicationDirPath());
    return WithoutTrailingSeparator(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2));
}

bool IsAdministrator()
{
    return geteuid() == 0;
}

}  // namespace platform
