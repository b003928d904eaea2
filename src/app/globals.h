#pragma once
// The program-wide objects, one of each while the main window lives. They
// are set and cleared by the main window only; the engine, the store and the
// bar take what they need as references and never read these.

class TFPelto;
class TKBar;
class TKSys;
class TKCale;
class TKHol;

extern TFPelto* FPelto;
extern TKBar* kbar;
extern TKSys* ksys;
extern TKCale* kcale;
extern TKHol* khol;  // kcale->Hol
