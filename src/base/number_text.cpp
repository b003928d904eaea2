/*
 * Formats and reads decimal integers as UTF-16 text on top of the shared number rules.
 */
#include "base/number_text.h"

#include "base/numbers.h"

#include <algorithm>
#include <string>

std::u16string IntToText(int32_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string IntToBlankText(int32_t n)
{
    return n <= 0 ? std::u16string() : IntToText(n);
}

int32_t TextToInt(std::u16string_view text)
{
    return ParseWholeInt(text, TKNumberBase::nbDecimalOrHex).value_or(0);
}

std::u16string ZeroPad(int32_t n, int width)
{
    if (width <= 0)
        return {};
    // Pads with ten zeros, then keeps the last width characters: ZeroPad(7, 3) gives "007" and
    // ZeroPad(1234, 2) gives "34".
    const std::u16string digits = u"0000000000" + IntToText(n);
    const size_t kept = std::min(digits.size(), static_cast<size_t>(width));
    return digits.substr(digits.size() - kept);
}
