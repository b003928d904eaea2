#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

struct WholeCase {
    std::u16string text;
    TKNumberBase base;
    std::optional<int32_t> expected;
};

TEST(Numbers, ParseWholeIntTakesTheWholeTextOrNothing)
{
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
    for (const WholeCase& c : cases)
        EXPECT_EQ(ParseWholeInt(c.text, c.base), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(Numbers, ParseLeadingIntReadsWhatDigitsThereAreAndWraps)
{
    EXPECT_EQ(ParseLeadingInt(u"\t 12abc"), 12);
    EXPECT_EQ(ParseLeadingInt(u"-3"), -3);
    EXPECT_EQ(ParseLeadingInt(u"abc"), 0);
    EXPECT_EQ(ParseLeadingInt(u"4294967297"), 1);  // modulo 2^32
}

TEST(Numbers, Truncations)
{
    EXPECT_EQ(TruncToInt32(-2.7), -2);
    EXPECT_EQ(TruncToInt32(2.7), 2);
    EXPECT_EQ(TruncToInt32(1e300), INT32_MAX);
    EXPECT_EQ(TruncToInt32(-1e300), INT32_MIN);
    EXPECT_EQ(TruncToInt32(std::nan("")), 0);

    EXPECT_EQ(WrapTruncToInt32(4294967297.9), 1);
    EXPECT_EQ(WrapTruncToInt32(-1.5), -1);
    EXPECT_EQ(WrapTruncToInt32(1e300), 0);
    EXPECT_EQ(WrapTruncToInt32(INFINITY), 0);

    EXPECT_EQ(ClampToInt32(INT64_MAX), INT32_MAX);
    EXPECT_EQ(ClampToInt32(-5), -5);
}

}  // namespace
