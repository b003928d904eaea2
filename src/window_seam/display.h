#pragma once
// Whether a person can be asked: the message and file-dialog layers fall
// back to standard error and a default answer when nobody can see a dialog.

namespace window_seam {

// True when dialogs can be shown to a person: a QApplication on a real
// display (not the offscreen or minimal platform of tests and tools).
bool HasRealDisplay();

}  // namespace window_seam
