/*
 * Picks the document the desktop program opens first and the window title for it, looking at the
 * given path, then the program's folder, then the Documents data folder. DataFolder builds that
 * data folder and creates any missing part on the way.
 */
#include "persist/startup.h"

#include "platform/system.h"

#include <QDir>
#include <QFileInfo>

Startup::Startup() : ProgramFolder(platform::ExecutableFolder()) {}

QString Startup::ResolveDocument(const QString& path)
{
    // Cleared first, so each return path leaves exactly one choice in DocumentPath.
    DocumentPath.clear();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        DocumentPath = path;
        return QFileInfo(path).completeBaseName();
    }
    const auto exists = [](const QString& candidate) { return QFileInfo(candidate).isFile(); };
    for (const char* name : {"/pelto.plq", "/pelto.ini"}) {
        if (exists(ProgramFolder + QLatin1String(name))) {
            DocumentPath = ProgramFolder + QLatin1String(name);
            return QStringLiteral("Pelto");
        }
    }
    // Calling this creates Documents/Dunmerle/Pelto when it is missing, even when no document is
    // found there.
    const QString data = DataFolder(QStringLiteral("Dunmerle"), QStringLiteral("Pelto"));
    for (const char* name : {"/pelto.plq", "/pelto.ini"}) {
        if (exists(data + QLatin1String(name))) {
            DocumentPath = data + QLatin1String(name);
            return QStringLiteral("Pelto");
        }
    }
    // This path may not exist yet; it is where a first document will be saved.
    DocumentPath = data + QStringLiteral("/pelto.plq");
    return exists(ProgramFolder + QStringLiteral("/pelto.si")) ? QStringLiteral("#SI") : QStringLiteral("Pelto");
}

QString DataFolder(const QString& sub1, const QString& sub2)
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
