// Any bytes, taken as UTF-16 text, through the variant value's number
// parsing and formatting: nothing may crash, and formatting must round-trip.
#include "persist/kvar.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
    part.SubText(v, static_cast<int32_t>(size % 7), static_cast<int32_t>(size % 5));

    if (kvar::ParseInt(kvar::FormatInt(i)) != i)
        std::abort();
    kvar asDouble;
    asDouble.SetDouble(d);
    const std::u16string formatted(asDouble.ToText());
    if (formatted.size() > 39)
        std::abort();
    (void)kvar::TruncDouble(d);
    return 0;
}
