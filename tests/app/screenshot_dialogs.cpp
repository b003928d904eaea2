// The palette dialog or the schedule entry dialog: palette [--work] [--menu]
// [--zoom] | entry [--edit] [--zoom]. The palette file is read from and
// written to a scratch folder, never the user's.
#include "dialogs/fedit.h"
#include "dialogs/fpalette.h"
#include "screenshot.h"

#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <cstdio>
#include <memory>

// Without a kind the command prints its usage and returns 2. The flags may stand anywhere after
// the kind.
int ShotDialogs(const QString& out, const QStringList& options)
{
    if (options.isEmpty()) {
        std::fprintf(stderr, "usage: pelto-screenshot --of dialogs OUT.png palette|entry [--work] [--menu] [--edit] [--zoom]\n");
        return 2;
    }
    const bool work = options.contains(QStringLiteral("--work"));
    const bool menu = options.contains(QStringLiteral("--menu"));
    const bool edit = options.contains(QStringLiteral("--edit"));
    const bool zoom = options.contains(QStringLiteral("--zoom"));

    // One private entry on 9 February 2016 in red text. ColorRefs put red in the low byte, so
    // 0x0000FF is red. The lists go only to the entry dialog.
    TKHDayList privateDays;
    TKHDayList scheduleDays;
    TKHDay entry;
    entry.Kind = TKDayKind::dkUserEntry;
    entry.Rule = {2016, 2, 9, 0, 0, 0};
    entry.Color = 0x0000FF;
    entry.BackColor = 0xD0F0F0;
    entry.Text.SetText(u"歯医者 10:30");
    privateDays.Add(entry);
    std::unique_ptr<QDialog> dialog;
    // Any first option other than "palette" gives the entry dialog.
    if (options[0] == QLatin1String("palette")) {
        auto form = std::make_unique<TFormPalette>();
        form->CurrentColor = 0x0080FF;
        form->Pal.SetDataFile(TFormPalette::kMaker, TFormPalette::kCaption, TFormPalette::kDataFileName);
        form->WorkRowFlag = work ? 1 : 0;
        form->OpenPalettes();
        form->EditWhite->setText(QStringLiteral("0"));
        // After 500 ms the dialog is on screen, and the menu opens before the shot at 1500 ms.
        if (menu)
            QTimer::singleShot(500, form.get(),
                               [f = form.get()] { f->PMenuMain->popup(f->mapToGlobal(QPoint(300, 120))); });
        dialog = std::move(form);
    } else {
        TFormEditInput input;
        input.Period = TKPeriod(TKCalendarType::ktMonth, 2016, 2, 9);
        // With --edit, the hit is on a text line of the private entry. Otherwise it is on the
        // month cell of 9 February, whose text box then gets a typed word.
        input.Hit = TKHit{edit ? TKHitKind::hkTextLine : TKHitKind::hkMonthCell, TKMatchKind::mkPrivate, 0,
                          {2016, 2, 9}, 0, 0};
        dialog = std::make_unique<TFormEdit>(input, TFormEditLists{privateDays, scheduleDays});
        if (!edit)
            static_cast<TFormEdit*>(dialog.get())->EditText->setText(QStringLiteral("会議"));
    }
    dialog->show();
    // The lambdas keep a raw pointer. Dialog owns the window until this function returns, and
    // ShootScreen runs the whole event loop before then.
    QDialog* shown = dialog.get();
    return ShootScreen(
        1500, out,
        [shown, zoom](const QPixmap& screen) {
            if (!zoom)
                return screen;
            // The dialog alone, twice its size.
            return screen.copy(shown->frameGeometry().adjusted(-8, -8, 8, 8))
                .scaled(screen.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
        },
        [shown] {
            return QStringLiteral("dialog %1x%2 at %3,%4").arg(shown->width()).arg(shown->height()).arg(shown->x()).arg(shown->y());
        });
}
