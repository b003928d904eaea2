#pragma once
// Opens the schedule entry dialog for what a click on the picture hit.

#include "controls/calendar_view.h"
#include "render/kcale.h"

class QWidget;

// Runs the dialog on the hit and the view's period and entry lists; the
// type it showed last becomes the view's EditType. True when it was
// confirmed (an entry added, changed or deleted): the view's document then
// holds the change.
bool RunEntryDialog(TKCalendarView& view, const TKHit& hit, QWidget* parent);
