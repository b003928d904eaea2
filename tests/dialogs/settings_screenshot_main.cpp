// Shows the settings dialog on the real display (e.g. under Xvfb) for a
// calendar type and a page, and writes a PNG of the screen: for looking at
// the dialog by eye. The page "休日予定" shows the days of 2016; --public
// selects its holiday view, --egg clicks the caption of the page "その他",
// --precise opens a document in the precise calendar.
// Usage: pelto-settings-screenshot OUT.png TYPE PAGE [--public] [--egg] [--precise]
#include "dialogs/fop.h"
#include "dialogs/other_page.h"
#include "precise/precise_calendar.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: pelto-settings-screenshot OUT.png TYPE PAGE [--public] [--egg] [--precise]\n");
        return 2;
    }
    TKDocument document = TKDocument::Defaults();
    document.CalendarType = kCalendarTypes[static_cast<size_t>(std::clamp(args[2].toInt(), 0, kCalendarTypeCount - 1))];
    if (args.contains(QStringLiteral("--precise")))
        document.CalendarMode = TKCalendarMode::cmPrecise;
    TFormOptionContext context;
    context.PublicDays = CalendarOf(document.CalendarMode).MakeYear(2016).PublicDays;
    // Enabled as in the program, but a look at the dialog registers nothing.
    context.RegisterFileType = [](int) { return KFileResult::Fail(QStringLiteral("not in a screenshot")); };
    TFormOption form(document, context);
    form.show();
    form.SelectPage(args[3].toInt());
    if (args.contains(QStringLiteral("--public")))
        form.findChild<QRadioButton*>(QStringLiteral("RadioButtonPublic"))->setChecked(true);
    if (args.contains(QStringLiteral("--egg")))
        form.Other().LabelCaptionClick();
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
