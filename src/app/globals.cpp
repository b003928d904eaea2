/*
 * Defines the three program-wide pointers, each null until set.
 */
#include "app/globals.h"

TFPelto* FPelto = nullptr;
TKBar* kbar = nullptr;
Startup* startup = nullptr;
