// Shows the debug window on the real display (e.g. under Xvfb), presses one
// of its buttons and writes a PNG of the whole screen: for looking at the
// window by eye. Usage: pelto-db-screenshot OUT.png [BUTTON 1-4] [YEAR]
#include "calc/calendar.h"
#include "debug/fdb.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pelto-db-screenshot OUT.png [BUTTON 1-4] [YEAR]\n");
        return 2;
    }
    const int button = args.size() > 2 ? args[2].toInt() : 0;
    const int year = args.size() > 3 ? args[3].toInt() : 2016;
    const TKHol hol = TableCalendar().MakeYear(year);
    TFormDB form(hol, year);
    form.move(20, 20);
    form.show();
    QPushButton* buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4};
    if (button >= 1 && button <= 4)
        buttons[button - 1]->click();
    int status = 1;
    QTimer::singleShot(1000, &app, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        status = shot.save(args[1]) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
