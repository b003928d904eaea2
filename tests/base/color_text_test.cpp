/*
 * Checks the two-way conversion between ColorRef integers and "#RRGGBB" text. Text that is not
 * exactly a hash and six hex digits, after trimming, has no colour, and integers outside 24 bits
 * have no text.
 */
#include "base/color_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorText, ColorRefsReadRedFirst)
{
    const struct {
        int32_t colorRef;
        const char16_t* text;
    } cases[] = {
        {0x0000FF, u"#FF0000"}, {0xFF0000, u"#0000FF"}, {0x00FF00, u"#00FF00"}, {0x808080, u"#808080"},
        {0x0080FF, u"#FF8000"}, {0x000000, u"#000000"}, {0xFFFFFF, u"#FFFFFF"}, {0x123456, u"#563412"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorRefToHexText(c.colorRef), std::u16string(c.text)) << c.colorRef;
        EXPECT_EQ(HexTextToColorRef(c.text), c.colorRef) << c.colorRef;
    }
    // Surrounding spaces are trimmed and lowercase digits are accepted.
    EXPECT_EQ(HexTextToColorRef(u"  #ff8000 "), 0x0080FF);
}

TEST(ColorText, OnlySixHexDigitsAfterAHashAreAColour)
{
    // Each of these fails: empty, a missing hash, five or seven digits, a non-hex letter, inner
    // spaces, full-width letters or a 0x prefix.
    for (const char16_t* text : {u"", u"#", u"FF0000", u"#FF000", u"#FF00000", u"#GG0000", u"# FF0000", u"#FF 000",
                                 u"16711680", u"#ＦＦ0000", u"0xFF0000"})
        EXPECT_FALSE(HexTextToColorRef(text).has_value());
    // Values beyond 24 bits (a document may hold any number) have no text.
    for (int32_t value : {-1, 0x1000000, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(ColorRefToHexText(value).has_value()) << value;
}

}  // namespace
