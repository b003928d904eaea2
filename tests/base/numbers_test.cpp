/*
 * Checks the integer text and conversion helpers against tables of inputs. ParseWholeInt accepts
 * the whole string or gives no value, and ParseLeadingInt reads the leading digits and wraps. The
 * truncations either saturate or wrap a double into 32 bits. The number-box helpers turn integers
 * into text, parse text back with 0 for anything they reject, and zero-pad to a fixed width. Each
 * loop streams the failing text or number, so a failed row names itself.
 */
#include "base/number_text.h"
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// One row of the whole-text table; expected holds no value when the text must be rejected.
struct WholeCase {
    std::u16string text;
    TKNumberBase base;
    std::optional<int32_t> expected;
};

TEST(Numbers, ParseWholeIntTakesTheWholeTextOrNothing)
{
    // dec reads decimal only, while hex also accepts the $ and 0x prefixes, as the $FF rows show.
    const auto dec = TKNumberBase::nbDecimal;
    const auto hex = TKNumberBase::nbDecimalOrHex;
    const WholeCase cases[] = {
        {u"42", dec, 42},
        {u"  -7", dec, -7},
        {u"+5", dec, 5},
        {u"2147483647", dec, INT32_MAX},
        {u"-2147483648", dec, INT32_MIN},
        {u"2147483648", dec, std::nullopt},  // beyond 32 bits
        {u"12a", dec, std::nullopt},         // trailing letter
        {u"", dec, std::nullopt},
        {u"  ", dec, std::nullopt},
        {u"-", dec, std::nullopt},
        {u"\t1", dec, std::nullopt},         // only blanks lead
        {u"$FF", dec, std::nullopt},         // hexadecimal only when asked
        {u"$FF", hex, 255},
        {u"0x0080ff", hex, 0x0080FF},
        {u"$FFFFFFFF", hex, -1},             // colours use all 32 bits
        {u"$100000000", hex, std::nullopt},
        {u"0x", hex, std::nullopt},
    };
    // The failure message narrows each UTF-16 unit to a char, which is enough for these ASCII
    // inputs.
    for (const WholeCase& c : cases)
        EXPECT_EQ(ParseWholeInt(c.text, c.base), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(Numbers, ParseLeadingIntReadsWhatDigitsThereAreAndWraps)
{
    EXPECT_EQ(ParseLeadingInt(u"\t 12abc"), 12);
    EXPECT_EQ(ParseLeadingInt(u"-3"), -3);
    EXPECT_EQ(ParseLeadingInt(u"abc"), 0);
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
    EXPECT_EQ(ParseLeadingInt(u"4294967297"), 1);  // modulo 2^32
}

TEST(Numbers, Truncations)
{
    EXPECT_EQ(TruncToInt32(-2.7), -2);
    EXPECT_EQ(TruncToInt32(2.7), 2);
    // Values out of range saturate at the int32 ends and NaN gives 0, unlike WrapTruncToInt32
    // below.
    EXPECT_EQ(TruncToInt32(1e300), INT32_MAX);
    EXPECT_EQ(TruncToInt32(-1e300), INT32_MIN);
    EXPECT_EQ(TruncToInt32(std::nan("")), 0);

    // 4294967297.9 truncates to 2^32 + 1, which wraps to 1; 1e300 and infinity give 0 rather than
    // a saturated value.
    EXPECT_EQ(WrapTruncToInt32(4294967297.9), 1);
    EXPECT_EQ(WrapTruncToInt32(-1.5), -1);
    EXPECT_EQ(WrapTruncToInt32(1e300), 0);
    EXPECT_EQ(WrapTruncToInt32(INFINITY), 0);

    EXPECT_EQ(ClampToInt32(INT64_MAX), INT32_MAX);
    EXPECT_EQ(ClampToInt32(-5), -5);
}

TEST(Numbers, TheTextsOfNumberBoxes)
{
    struct Blank { int32_t n; std::u16string text; };
    // Zero and negative numbers show as an empty box; positive numbers show as their digits.
    for (const Blank& c : {Blank{0, u""}, Blank{-3, u""}, Blank{5, u"5"}, Blank{2147483647, u"2147483647"}})
        EXPECT_EQ(IntToBlankText(c.n), c.text) << c.n;
    EXPECT_EQ(IntToText(-2147483647 - 1), u"-2147483648");

    struct Parse { std::u16string text; int32_t value; };
    // TextToInt gives 0 for trailing text or blanks, a bare prefix or a value beyond 32 bits. A
    // sign may come before a $ prefix, so -$10 is -16, and $FFFFFFFF fills all 32 bits to give -1.
    const Parse parses[] = {
        {u"12abc", 0},        {u"$1F", 31},          {u"-7", -7},          {u"  42", 42},
        {u"0x1f", 31},        {u"0XFF", 255},        {u"+5", 5},           {u"", 0},
        {u"   ", 0},          {u"42 ", 0},           {u"$", 0},            {u"0x", 0},
        {u"-$10", -16},       {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1},
        {u"2147483648", 0},   {u"99999999999999999999", 0}, {u"$FFFFFFFF", -1}, {u"$100000000", 0},
        {u"１２", 0},          // full-width digits are not digits here
    };
    for (const Parse& c : parses)
        EXPECT_EQ(TextToInt(c.text), c.value) << std::string(c.text.begin(), c.text.end());

    struct Pad { int32_t n; int width; std::u16string text; };
    // ZeroPad pads on the left and keeps the last width characters, so 2016 at width 2 is 16. The
    // minus sign counts as a character, so -5 at width 4 is 00-5, and a width of zero or less
    // gives empty text.
    const Pad pads[] = {
        {7, 2, u"07"}, {2016, 2, u"16"}, {0, 4, u"0000"}, {12345, 4, u"2345"}, {-5, 4, u"00-5"},
        {3, 0, u""},   {3, -1, u""},     {42, 12, u"000000000042"}, {-2147483647 - 1, 14, u"000-2147483648"},
    };
    for (const Pad& c : pads)
        EXPECT_EQ(ZeroPad(c.n, c.width), c.text) << c.n << "/" << c.width;
}

}  // namespace
