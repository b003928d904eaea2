// Any bytes, taken as UTF-16 text, through the number and day-rule parsers:
// nothing may crash, and formatting must round-trip where it promises to.
#include "base/kvar.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "calc/day_rule.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An odd size drops the last byte: size 5 gives two UTF-16 units from the first four bytes,
    // and sizes 0 and 1 give empty text, where the copy is skipped.
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);

    kvar v(text);
    const int32_t i = v.ToInt();
    const double d = v.Convert(kvar::kkDouble).DoubleValue();
    v.Convert(kvar::kkFixed);
    kvar sum = v.Add(kvar(i));
    sum.Equals(v);
    kvar part;
    // Start and length come from the input size alone, 0 to 6 and 0 to 4, so substrings running
    // past the end are tried on short texts too.
    part.SubText(v, static_cast<int32_t>(size % 7), static_cast<int32_t>(size % 5));
    if (kvar::ParseInt(kvar::FormatInt(i)) != i)
        std::abort();
    kvar asDouble;
    asDouble.SetDouble(d);
    // Any double the text converted to, however large or small, must format to at most 39
    // characters.
    if (std::u16string(asDouble.ToText()).size() > 39)
        std::abort();

    const int32_t n = TextToInt(text);
    if (TextToInt(IntToText(n)) != n)
        std::abort();
    const TKDayRule rule = ParseDayRule(text);
    const std::u16string formatted = FormatDayRule(rule);
    // Every parsed rule, even from text that is no rule at all, must format to exactly 14
    // characters.
    if (formatted.size() != 14)
        std::abort();
    // Widths 0 to 12 include ones narrower than the number's digits, where the padded text still
    // may not exceed the width.
    for (int width = 0; width <= 12; ++width) {
        if (ZeroPad(n, width).size() > static_cast<size_t>(width))
            std::abort();
    }
    return 0;
}
