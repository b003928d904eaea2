// The settings dialog for a calendar type and a page: TYPE PAGE [--public]
// [--egg] [--precise]. The page "休日予定" shows the days of 2016; --public
// selects its holiday view, --egg clicks the caption of the page "その他",
// --precise opens a document in the precise calendar.
#include "dialogs/fop.h"
#include "dialogs/other_page.h"
#include "precise/precise_calendar.h"
#include "screenshot.h"

#include <QRadioButton>

#include <algorithm>
#include <cstdio>

int ShotSettings(const QString& out, const QStringList& options)
{
    if (options.size() < 2) {
        std::fprintf(stderr, "usage: pelto-screenshot --of settings OUT.png TYPE PAGE [--public] [--egg] [--precise]\n");
        return 2;
    }
    TKDocument document = TKDocument::Defaults();
    document.CalendarType = kCalendarTypes[static_cast<size_t>(std::clamp(options[0].toInt(), 0, kCalendarTypeCount - 1))];
    if (options.contains(QStringLiteral("--precise")))
        document.CalendarMode = TKCalendarMode::cmPrecise;
    TFormOptionContext context;
    context.PublicDays = CalendarOf(document.CalendarMode).MakeYear(2016).PublicDays;
    // Enabled as in the program, but a look at the dialog registers nothing.
    context.RegisterFileType = [](int) { return KFileResult::Fail(QStringLiteral("not in a screenshot")); };
    TFormOption form(document, context);
    form.show();
    form.SelectPage(options[1].toInt());
    if (options.contains(QStringLiteral("--public")))
        form.findChild<QRadioButton*>(QStringLiteral("RadioButtonPublic"))->setChecked(true);
    if (options.contains(QStringLiteral("--egg")))
        form.Other().LabelCaptionClick();
    return ShootScreen(800, out, {}, [&form] { return QStringLiteral("dialog %1x%2").arg(form.width()).arg(form.height()); });
}
