#pragma once
// The settings dialog's association buttons: "関連付けを行う" (tag 1) and
// "関連付けを解除する" (tag 2) ask first, then register or remove the
// association and say how it went.

#include "persist/kfileresult.h"

#include <functional>

// Button tags.
constexpr int kRelateRegister = 1;
constexpr int kRelateRemove = 2;

// registerFileType(1) registers, registerFileType(0) removes (as
// RegisterFileType of persist/association.h does). Any other tag does nothing.
void RelateFileType(int tag, const std::function<KFileResult(int on)>& registerFileType);
