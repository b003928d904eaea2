/*
 * Implements the shared integer parsing and the double-to-int32 conversions. ParseWholeInt is
 * strict: the whole text must be a number, and its range is checked. ParseLeadingInt reads as many
 * digits as follow and wraps instead. The three conversions differ only out of range: they
 * saturate, wrap or clamp.
 */
#include "base/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

int DigitValue(char16_t c, int radix)
{
    if (radix == 16)
        return HexDigitValue(c);
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

}  // namespace

std::optional<int32_t> ParseWholeInt(std::u16string_view text, TKNumberBase base)
{
    size_t i = 0;
    const size_t n = text.size();
    // Only spaces are skipped here, unlike ParseLeadingInt, which also skips tab through carriage
    // return.
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int radix = 10;
    if (base == TKNumberBase::nbDecimalOrHex) {
        // The hex prefix comes after the sign, so "-$10" reads as -16.
        if (i < n && text[i] == u'$') {
            radix = 16;
            ++i;
        } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
            radix = 16;
            i += 2;
        }
    }
    // An empty text, a lone sign or a bare "0x" has no digits and gives nothing.
    if (i >= n)
        return std::nullopt;
    // Decimal allows 2147483647, or 2147483648 after a minus; hex allows any 32 bits. Checking
    // after every digit keeps value well inside int64.
    const int64_t limit = radix == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    int64_t value = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], radix);
        if (digit < 0)
            return std::nullopt;
        value = value * radix + digit;
        if (value > limit)
            return std::nullopt;
    }
    // The bit pattern becomes int32: "$FFFFFFFF" and "-$1" both give -1, and "-2147483648" gives
    // the int32 minimum.
    return static_cast<int32_t>(static_cast<uint32_t>(negative ? -value : value));
}

int32_t ParseLeadingInt(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    uint32_t value = 0;  // unsigned arithmetic wraps where signed would overflow
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - u'0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

int32_t TruncToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // Values at or beyond the limits saturate: 3e9 gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t WrapTruncToInt32(double value)
{
    // The int64 cast has no result for these values, so they give 0. Otherwise the low 32 bits are
    // kept: 3e9 gives -1294967296.
    if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0)
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value))));
}

int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

