// The main window: [document] [--menu] [--help] [--click TAG]... (bar
// buttons to press first) [--today YYYY-MM-DD].
#include "app/fcale.h"
#include "controls/dbar.h"
#include "platform/system.h"
#include "screenshot.h"

#include <QMenu>
#include <QTimer>

// --today and --click consume the option after them. If either comes last, it falls into rest with
// any other option and goes to the window as its arguments, such as a document.
int ShotWindow(const QString& out, const QStringList& options)
{
    bool menu = false, help = false;
    QList<int> clicks;
    QStringList rest;
    for (int i = 0; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--menu"))
            menu = true;
        else if (options[i] == QLatin1String("--help"))
            help = true;
        else if (options[i] == QLatin1String("--today") && i + 1 < options.size())
            platform::SetToday(QDate::fromString(options[++i], Qt::ISODate));
        else if (options[i] == QLatin1String("--click") && i + 1 < options.size())
            clicks << options[++i].toInt();
        else
            rest << options[i];
    }

    TFPelto form(rest);
    form.show();
    // Bar buttons are pressed in the order given, after the window is shown.
    for (int tag : clicks)
        form.Bar()->BarButtonClick(tag);
    // Help opens at 300 ms and the menu at 500 ms, both before the shot at 1500 ms.
    if (help)
        QTimer::singleShot(300, &form, [&form] { form.PMImageHelpClick(); });
    if (menu)
        QTimer::singleShot(500, &form, [&form] { form.PMImage->popup(form.mapToGlobal(QPoint(120, 120))); });
    return ShootScreen(1500, out, {}, [&form] {
        return QStringLiteral("window %1x%2, picture %3x%4")
            .arg(form.width())
            .arg(form.height())
            .arg(form.Picture.width())
            .arg(form.Picture.height());
    });
}
