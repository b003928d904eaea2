// Shows the settings dialog on the real display (e.g. under Xvfb) for a
// calendar type and a page, and writes a PNG of the screen: for looking at
// the dialog by eye. Usage: pelto-settings-screenshot OUT.png TYPE PAGE
#include "dialogs/fop.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: pelto-settings-screenshot OUT.png TYPE PAGE\n");
        return 2;
    }
    TKDocument document = TKDocument::Defaults();
    document.CalendarType = args[2].toInt();
    TFormOption form(document);
    form.show();
    form.SelectPage(args[3].toInt());
    int status = 1;
    QTimer::singleShot(800, &app, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        status = shot.save(args[1]) ? 0 : 1;
        std::fprintf(stderr, "%s %dx%d; dialog %dx%d\n", qPrintable(args[1]), shot.width(), shot.height(),
                     form.width(), form.height());
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
