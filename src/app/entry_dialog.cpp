#include "app/entry_dialog.h"

#include "dialogs/fedit.h"
#include "render/kcale.h"

bool RunEntryDialog(TKCale& cale, QWidget* parent)
{
    TFormEditInput input;
    input.Year = cale.Year;
    input.Month = cale.Month;
    input.CalendarType = cale.CalendarType;
    input.EditType = cale.EditType;
    input.DateTextKind = cale.CurrentLayout().Week().DateTextKind;
    input.HitKind = cale.HitKind;
    input.HitList = cale.HitList;
    input.HitIndex = cale.HitIndex;
    input.HitYear = cale.HitYear;
    input.HitMonth = cale.HitMonth;
    input.HitDay = cale.HitDay;
    input.HitColumn = cale.HitColumn;
    input.HitRow = cale.HitRow;

    TFormEdit form(input, {cale.Hol, cale.Hol.PrivateDays, cale.Hol.ScheduleDays}, parent);
    const bool confirmed = form.exec() == QDialog::Accepted;
    cale.EditType = form.EditType();
    return confirmed;
}
