#include "app/globals.h"

TFPelto* FPelto = nullptr;
TKBar* kbar = nullptr;
TKSys* ksys = nullptr;
