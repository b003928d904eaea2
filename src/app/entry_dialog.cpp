#include "app/entry_dialog.h"

#include "dialogs/fedit.h"
#include "render/kcale.h"

bool RunEntryDialog(TKCale& cale, QWidget* parent)
{
    TFormEditInput input;
    input.Year = cale.Year;
    input.Month = cale.Month;
    input.CalendarType = cale.CurrentType();
    input.EditType = cale.EditType;
    input.DateTextKind = cale.Document.CurrentLayout().Week().DateTextKind;
    input.HitKind = cale.HitKind;
    input.HitList = cale.HitList;
    input.HitIndex = cale.HitIndex;
    input.HitYear = cale.HitYear;
    input.HitMonth = cale.HitMonth;
    input.HitDay = cale.HitDay;
    input.HitColumn = cale.HitColumn;
    input.HitRow = cale.HitRow;

    // The dialog works on copies; the document changes only when confirmed.
    TKHDayList privateDays = cale.Document.PrivateDays;
    TKHDayList scheduleDays = cale.Document.ScheduleDays;
    TFormEdit form(input, {cale.Hol, privateDays, scheduleDays}, parent);
    const bool confirmed = form.exec() == QDialog::Accepted;
    cale.EditType = form.EditType();
    if (confirmed) {
        cale.Document.PrivateDays = std::move(privateDays);
        cale.Document.ScheduleDays = std::move(scheduleDays);
    }
    return confirmed;
}
