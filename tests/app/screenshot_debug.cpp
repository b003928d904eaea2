// The developer's listing window: [BUTTON 1-4] (the listing to show) [YEAR].
#include "calc/calendar.h"
#include "debug/fdb.h"
#include "screenshot.h"

#include <QPushButton>

// The first option picks a listing button: values 1 to 4 click it before the shot, and anything
// else clicks none. The second option is the year, 2016 by default, whose data is built by
// TableCalendar.
int ShotDebug(const QString& out, const QStringList& options)
{
    const int button = !options.isEmpty() ? options[0].toInt() : 0;
    const int year = options.size() > 1 ? options[1].toInt() : 2016;
    const TKHol hol = TableCalendar().MakeYear(year);
    TFormDB form(hol, year);
    form.move(20, 20);
    form.show();
    QPushButton* buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4};
    if (button >= 1 && button <= 4)
        buttons[button - 1]->click();
    return ShootScreen(1000, out);
}
