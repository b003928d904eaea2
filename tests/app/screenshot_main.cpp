// Usage: pelto-screenshot [--of KIND] OUT.png [options of the kind]
//   window    the main window: [document] [--menu] [--help] [--click TAG]...
//             (bar buttons to press first) [--today YYYY-MM-DD]
//   grid      a grid of day entries as the settings dialog paints it:
//             [--edit COL] (open the editor of row 5's cell COL)
//   debug     the developer's listing window: [BUTTON 1-4] [YEAR]
//   settings  the settings dialog: TYPE PAGE [--public] [--egg] [--precise]
//   dialogs   palette [--work] [--menu] [--zoom] | entry [--edit] [--zoom]
// Without --of, the main window.
#include "app/qt_translations.h"
#include "screenshot.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

using Shot = int (*)(const QString& out, const QStringList& options);

struct Kind {
    const char* Name;
    Shot Run;
};
constexpr Kind kKinds[] = {{"window", ShotWindow},     {"grid", ShotGrid},       {"debug", ShotDebug},
                           {"settings", ShotSettings}, {"dialogs", ShotDialogs}};

void Usage()
{
    std::fprintf(stderr, "usage: pelto-screenshot [--of window|grid|debug|settings|dialogs] OUT.png [options]\n");
}

}  // namespace

int ShootScreen(int delayMs, const QString& out, const std::function<QPixmap(const QPixmap&)>& crop,
                const std::function<QString()>& note)
{
    int status = 1;
    QTimer::singleShot(delayMs, qApp, [&] {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        if (crop)
            shot = crop(shot);
        status = shot.save(out) ? 0 : 1;
        const QString said = note ? QStringLiteral("; ") + note() : QString();
        std::fprintf(stderr, "%s %dx%d%s\n", qPrintable(out), shot.width(), shot.height(), qPrintable(said));
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}

int main(int argc, char** argv)
{
    // The kind first: the dialogs' palette file must be pointed at a scratch
    // folder before anything reads where it lives.
    int first = 1;
    const Kind* kind = &kKinds[0];
    if (argc > 2 && std::strcmp(argv[1], "--of") == 0) {
        kind = nullptr;
        for (const Kind& k : kKinds)
            if (std::strcmp(argv[2], k.Name) == 0)
                kind = &k;
        first = 3;
    }
    if (!kind || argc <= first) {
        Usage();
        return 2;
    }
    QTemporaryDir scratch;
    if (kind->Run == ShotDialogs)
        qputenv("XDG_DATA_HOME", scratch.path().toUtf8());

    QApplication app(argc, argv);
    if (kind->Run == ShotWindow)
        InstallQtTranslations(TranslationLocale(QLocale::system()));
    const QStringList args = QApplication::arguments();
    return kind->Run(args[first], args.mid(first + 1));
}
