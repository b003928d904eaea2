#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSize>
#include <QStandardPaths>

#include <cstring>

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
    return QString::fromLocal8Bit(std::strerror(error));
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

}  // namespace platform
