// Shows the palette dialog or the schedule entry dialog on the real display
// (e.g. under Xvfb), waits until it is painted and writes a PNG of the
// whole screen: for looking at the dialogs by eye. The palette file is read
// from and written to a scratch folder, never the user's.
// Usage: pelto-dialog-screenshot OUT.png palette [--work] [--menu] [--zoom]
//        pelto-dialog-screenshot OUT.png entry [--edit] [--zoom]
#include "dialogs/fedit.h"
#include "dialogs/fpalette.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QTemporaryDir scratch;
    qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: pelto-dialog-screenshot OUT.png palette|entry [--work] [--menu] [--edit]\n");
        return 2;
    }
    const QString out = args[1];
    const bool work = args.contains(QStringLiteral("--work"));
    const bool menu = args.contains(QStringLiteral("--menu"));
    const bool edit = args.contains(QStringLiteral("--edit"));
    const bool zoom = args.contains(QStringLiteral("--zoom"));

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
    if (args[2] == QLatin1String("palette")) {
        auto form = std::make_unique<TFormPalette>();
        form->CurrentColor = 0x0080FF;
        form->Pal.SetDataFile(TFormPalette::kMaker, TFormPalette::kCaption, TFormPalette::kDataFileName);
        form->WorkRowFlag = work ? 1 : 0;
        form->OpenPalettes();
        form->EditWhite->setText(QStringLiteral("0"));
        if (menu)
            QTimer::singleShot(500, form.get(),
                               [f = form.get()] { f->PMenuMain->popup(f->mapToGlobal(QPoint(300, 120))); });
        dialog = std::move(form);
    } else {
        TFormEditInput input;
        input.Period = TKPeriod(TKCalendarType::ktMonth, 2016, 2, 9);
        input.Hit = TKHit{edit ? TKHitKind::hkTextLine : TKHitKind::hkMonthCell, TKMatchKind::mkPrivate, 0,
                          {2016, 2, 9}, 0, 0};
        dialog = std::make_unique<TFormEdit>(input, TFormEditLists{privateDays, scheduleDays});
        if (!edit)
            static_cast<TFormEdit*>(dialog.get())->EditText->setText(QStringLiteral("会議"));
    }
    dialog->show();
    int status = 1;
    QTimer::singleShot(1500, &app, [&] {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        if (zoom)  // the dialog alone, twice its size
            shot = shot.copy(dialog->frameGeometry().adjusted(-8, -8, 8, 8))
                       .scaled(shot.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
        status = shot.save(out) ? 0 : 1;
        std::fprintf(stderr, "%s %dx%d; dialog %dx%d at %d,%d\n", qPrintable(out), shot.width(), shot.height(),
                     dialog->width(), dialog->height(), dialog->x(), dialog->y());
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
