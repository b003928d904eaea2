#pragma once
// Numbers as the dialogs' boxes and grid cells show and read them, and the
// zero-padded digits of a day rule: the number rules (numbers.h) put into
// text and back.

#include <cstdint>
#include <string>
#include <string_view>

std::u16string IntToText(int32_t n);
// The empty text for n <= 0: "not set" fields show as blank boxes.
std::u16string IntToBlankText(int32_t n);
// Leading blanks, an optional sign, then decimal digits or hex digits after
// "$" or "0x"; 0 for anything else (trailing letters included) and for a
// number that does not fit in 32 bits.
int32_t TextToInt(std::u16string_view text);
// n zero-padded to width; a wider number keeps its last width characters (a
// sign included).
std::u16string ZeroPad(int32_t n, int width);
