/*
 * Runs the entry dialog on copies of the view's two entry lists and moves them back into the
 * document only when the dialog is accepted.
 */
#include "app/entry_dialog.h"

#include "dialogs/fedit.h"

bool RunEntryDialog(TKCalendarView& view, const TKHit& hit, QWidget* parent)
{
    TFormEditInput input;
    input.Period = view.Period;
    input.EditType = view.EditType;
    input.DateTextKind = view.Document.Layout(view.Period.Type()).Week().DateTextKind;
    input.Hit = hit;

    // The dialog works on copies; the document changes only when confirmed.
    TKHDayList privateDays = view.Document.PrivateDays;
    TKHDayList scheduleDays = view.Document.ScheduleDays;
    TFormEdit form(input, {privateDays, scheduleDays}, parent);
    const bool confirmed = form.exec() == QDialog::Accepted;
    // The type is taken even on cancel, so the next call starts the dialog on the type it showed
    // last.
    view.EditType = form.EditType();
    if (confirmed) {
        view.Document.PrivateDays = std::move(privateDays);
        view.Document.ScheduleDays = std::move(scheduleDays);
    }
    return confirmed;
}
