#pragma once
// The number rules every layer shares: reading integers from text and
// turning doubles into 32-bit integers. Standard library only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TKNumberBase {
    nbDecimal,       // decimal digits only
    nbDecimalOrHex,  // also hexadecimal after "$" or "0x"
};

// Leading blanks, an optional sign, then digits up to the end of the text.
// Nothing for anything else (a trailing letter, no digit at all) and for a
// decimal number that does not fit a signed 32-bit value; hexadecimal
// numbers may use all 32 bits (as colours do) and are taken as their bit
// pattern.
std::optional<int32_t> ParseWholeInt(std::u16string_view text, TKNumberBase base = TKNumberBase::nbDecimal);

// Leading white space, an optional sign, then as many decimal digits as
// follow; the rest is ignored. The value wraps around modulo 2^32, so any
// text gives a number (0 without digits).
int32_t ParseLeadingInt(std::u16string_view text);

// The value of a hexadecimal digit (either case), or -1. Inline: hex fields
// of a document may hold millions of digits.
inline int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Toward zero, saturating at the limits of int32; NaN gives 0.
int32_t TruncToInt32(double value);
// Toward zero, keeping the low 32 bits of the 64-bit result; a value with
// no 64-bit integer (NaN, infinities, beyond +-2^63) gives 0.
int32_t WrapTruncToInt32(double value);
// A 64-bit value held to the limits of int32.
int32_t ClampToInt32(int64_t value);

