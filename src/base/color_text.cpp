/*
 * Converts between COLORREF integers and "#RRGGBB" text by swapping the lowest and third bytes, so
 * red moves between the lowest byte and the first two digits.
 */
#include "base/color_text.h"

#include "base/numbers.h"

namespace {

constexpr int kHexDigits = 6;
constexpr char16_t kDigits[] = u"0123456789ABCDEF";

std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::u16string> ColorRefToHexText(int32_t colorRef)
{
    if (colorRef < 0 || colorRef > kLargestColorRef)
        return std::nullopt;
    // Example: 0x00336699 (red 0x99, green 0x66, blue 0x33) becomes rgb 0x996633.
    const int32_t rgb = ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
    std::u16string text(1 + kHexDigits, u'#');
    for (int i = 0; i < kHexDigits; ++i)
        text[static_cast<size_t>(kHexDigits - i)] = kDigits[(rgb >> (4 * i)) & 0xF];
    return text;
}

std::optional<int32_t> HexTextToColorRef(std::u16string_view text)
{
    text = Trimmed(text);
    if (text.size() != 1 + kHexDigits || text.front() != u'#')
        return std::nullopt;
    int32_t rgb = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        // Six digits give at most 0xFFFFFF, so rgb cannot overflow. The same swap maps "#996633"
        // back to 0x00336699.
        rgb = rgb * 16 + digit;
    }
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
