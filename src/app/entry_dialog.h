#pragma once
// Opens the schedule entry dialog for what the engine's last probe hit.

class QWidget;
class TKCale;

// Runs the dialog on the engine's hit record and the day store's entry
// lists; the type it showed last becomes the engine's EditType. True when
// it was confirmed (an entry added, changed or deleted).
bool RunEntryDialog(TKCale& cale, QWidget* parent);
