// Starts the main window on the real display (e.g. under Xvfb), waits until
// it is painted and writes a PNG of the whole screen: for looking at the
// window by eye. Usage: pelto-screenshot OUT.png [document] [--menu]
#include "app/fcale.h"
#include "resources/resources.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pelto-screenshot OUT.png [document] [--menu]\n");
        return 2;
    }
    const QString out = args[1];
    const bool menu = args.contains(QStringLiteral("--menu"));
    QStringList rest = args.mid(2);
    rest.removeAll(QStringLiteral("--menu"));

    TFPelto form(rest);
    form.show();
    if (menu)
        QTimer::singleShot(500, &form, [&form] { form.PMImage->popup(form.mapToGlobal(QPoint(120, 120))); });
    int status = 1;
    QTimer::singleShot(1500, &app, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        status = shot.save(out) ? 0 : 1;
        std::fprintf(stderr, "%s %dx%d\n", qPrintable(out), shot.width(), shot.height());
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
