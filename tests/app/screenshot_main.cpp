// Starts the main window on the real display (e.g. under Xvfb), waits until
// it is painted and writes a PNG of the whole screen: for looking at the
// window by eye. Usage: pelto-screenshot OUT.png [document] [--menu] [--help]
// [--click TAG]... (bar buttons to press first) [--today YYYY-MM-DD]
#include "app/fcale.h"
#include "app/qt_translations.h"
#include "controls/dbar.h"
#include "platform/system.h"
#include "resources/resources.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtTranslations(TranslationLocale(QLocale::system()));
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pelto-screenshot OUT.png [document] [--menu]\n");
        return 2;
    }
    const QString out = args[1];
    bool menu = false, help = false;
    QList<int> clicks;
    QStringList rest;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--menu"))
            menu = true;
        else if (args[i] == QLatin1String("--help"))
            help = true;
        else if (args[i] == QLatin1String("--today") && i + 1 < args.size())
            platform::SetToday(QDate::fromString(args[++i], Qt::ISODate));
        else if (args[i] == QLatin1String("--click") && i + 1 < args.size())
            clicks << args[++i].toInt();
        else
            rest << args[i];
    }

    TFPelto form(rest);
    form.show();
    for (int tag : clicks)
        form.Bar()->BarButtonClick(tag);
    if (help)
        QTimer::singleShot(300, &form, [&form] { form.PMImageHelpClick(); });
    if (menu)
        QTimer::singleShot(500, &form, [&form] { form.PMImage->popup(form.mapToGlobal(QPoint(120, 120))); });
    int status = 1;
    QTimer::singleShot(1500, &app, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        status = shot.save(out) ? 0 : 1;
        std::fprintf(stderr, "%s %dx%d; window %dx%d, picture %dx%d\n", qPrintable(out), shot.width(), shot.height(),
                     form.width(), form.height(), form.Picture.width(), form.Picture.height());
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
