#pragma once
// The program-wide objects, one of each while the main window lives. They
// are set and cleared by the main window only; the bar and the dialogs take
// what they need as references and values and never read these.

class TFPelto;
class TKBar;
class Startup;

extern TFPelto* FPelto;
extern TKBar* kbar;
extern Startup* startup;
