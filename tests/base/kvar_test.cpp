/*
 * Exercises kvar, a value held as an integer, a fixed integer, a double or a text, along with its
 * conversions between those kinds. It also covers arithmetic and comparison whose kind comes from
 * the right operand, and a conversion cache that assignment and self-reference must not disturb.
 */
#include "base/kvar.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

kvar Text(const char16_t* t) { return kvar(t); }
// Doubles and fixed integers have no constructor of their own, so these helpers build them through
// the setters.
kvar Double(double d) { kvar v; v.SetDouble(d); return v; }
kvar Fixed(int32_t i) { kvar v; v.SetFixed(i); return v; }

}  // namespace

TEST(Kvar, ConversionsToText)
{
    struct Case { kvar value; std::u16string text; };
    // The expected double texts match C's %.15g: 123456789012345 has 15 digits and stays whole,
    // while the 16-digit value goes to an exponent.
    const Case cases[] = {
        {kvar(-5), u"-5"},
        {kvar(0), u"0"},
        {Double(1.0), u"1"},
        {Double(0.1), u"0.1"},
        {Double(1e20), u"1e+20"},
        {Double(-2.5e-7), u"-2.5e-07"},
        {Double(123456789012345.0), u"123456789012345"},
        {Double(1234567890123456.0), u"1.23456789012346e+15"},
        {Fixed(42), u"42"},
        {Text(u"abc"), u"abc"},
    };
    for (Case c : cases)
        EXPECT_EQ(std::u16string(c.value.ToText()), c.text);
}

TEST(Kvar, ConversionsToInteger)
{
    struct Case { kvar value; int32_t expected; };
    // Text skips leading spaces, takes a sign and reads digits until the first misfit. 4294967297
    // = 2³² + 1 wraps to 1. Doubles truncate toward zero and wrap modulo 2³², and 1e300 gives 0.
    const Case cases[] = {
        {Text(u"  -7x"), -7}, {Text(u"x7"), 0},         {Text(u""), 0},
        {Text(u"+12"), 12},   {Text(u"4294967297"), 1}, // wraps around in 32 bits
        {Double(3.99), 3},    {Double(-3.99), -3},      {Double(4294967296.0 + 5), 5},
        {Double(1e300), 0},   {Fixed(9), 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToInt(), c.expected);
        kvar copy = c.value;
        // Convert to kkInt must give the same number as ToInt.
        EXPECT_EQ(copy.Convert(kvar::kkInt).IntValue(), c.expected);
    }
}

TEST(Kvar, TextToDoubleStopsAtFirstMisfit)
{
    EXPECT_DOUBLE_EQ(kvar::ParseDouble(u"  -1.5e3x"), -1500.0);
    // An exponent without digits is ignored, and a text with no leading mantissa reads as 0.
    // Underflow gives 0 and overflow gives infinity.
    EXPECT_DOUBLE_EQ(kvar::ParseDouble(u"2.5e"), 2.5);
    EXPECT_DOUBLE_EQ(kvar::ParseDouble(u".5"), 0.5);
    EXPECT_DOUBLE_EQ(kvar::ParseDouble(u"e5"), 0.0);
    EXPECT_DOUBLE_EQ(kvar::ParseDouble(u"1e-999"), 0.0);
    EXPECT_TRUE(std::isinf(kvar::ParseDouble(u"1e999")));
}

TEST(Kvar, AddTakesTheKindOfTheRightOperand)
{
    kvar three(3);
    // An integer plus a text joins them as texts: 3 and "12" give "312".
    EXPECT_EQ(three.Add(Text(u"12")).Text(), u"312");
    kvar twelve = Text(u"12");
    kvar& sum = twelve.Add(kvar(3));
    EXPECT_EQ(sum.Kind(), kvar::kkInt);
    EXPECT_EQ(sum.IntValue(), 15);
    kvar abc = Text(u"abc");
    // "abc" reads as 0, so 0 + 3 = 3 comes back while abc keeps its text.
    EXPECT_EQ(abc.Add(kvar(3)).IntValue(), 3);
    EXPECT_EQ(abc.Text(), u"abc");  // the value itself is unchanged
    kvar half = Double(0.5);
    EXPECT_DOUBLE_EQ(kvar(2).Add(half).DoubleValue(), 2.5);
    kvar big(INT32_MAX);
    // Integer sums wrap: INT32_MAX + 1 is INT32_MIN.
    EXPECT_EQ(big.Add(kvar(1)).IntValue(), INT32_MIN);
}

TEST(Kvar, FixedIntegerKeepsIntegerArithmetic)
{
    kvar five = Fixed(5);
    // Adding a text to a fixed integer returns the same object unchanged.
    EXPECT_EQ(&five.Add(Text(u"1")), &five);
    EXPECT_EQ(five.IntValue(), 5);
    kvar& sum = five.Add(kvar(2));
    EXPECT_EQ(sum.Kind(), kvar::kkFixed);
    EXPECT_EQ(sum.IntValue(), 7);
    // The double is truncated: 5 + 1.9 gives 6. Equals likewise truncates 5.7 to 5, but never
    // matches a text.
    EXPECT_EQ(five.Add(Double(1.9)).IntValue(), 6);
    EXPECT_FALSE(five.Equals(Text(u"5")));
    EXPECT_TRUE(five.Equals(kvar(5)));
    EXPECT_TRUE(five.Equals(Double(5.7)));
}

TEST(Kvar, EqualsConvertsTheLeftOperand)
{
    struct Case { kvar left; kvar right; bool equal; };
    // The left operand is converted to the right operand's kind. Int 0 becomes "0", which differs
    // from "00", while "00" read as an integer is 0.
    const Case cases[] = {
        {Text(u"abc"), Text(u"abc"), true}, {Text(u"abc"), Text(u"ABC"), false},
        {kvar(0), Text(u"0"), true},        {Text(u"0"), kvar(0), true},
        {Text(u"00"), kvar(0), true},       {kvar(0), Text(u"00"), false},
        {Double(0.5), Text(u"0.5"), true},  {Text(u"0.50"), Double(0.5), true},
    };
    for (Case c : cases)
        EXPECT_EQ(c.left.Equals(c.right), c.equal);
}

TEST(Kvar, TextStorageAndLength)
{
    kvar v(7);
    // TextLength counts only stored text, and a non-text value stores none.
    EXPECT_EQ(v.TextLength(), 0);  // even though its text form is "7"
    v.SetText(nullptr);
    EXPECT_EQ(v.Kind(), kvar::kkText);
    EXPECT_EQ(v.TextLength(), 0);
    v.SetText(u"abcd");
    EXPECT_EQ(v.TextLength(), 4);
    v.AppendText(u"ef");
    EXPECT_EQ(v.Text(), u"abcdef");
    // The appended view points into the value's own text, and the result still comes out right.
    v.AppendText(std::u16string_view(v.Text()).substr(1, 2));  // a part of itself
    EXPECT_EQ(v.Text(), u"abcdefbc");
}

TEST(Kvar, AssignAndCopyLeaveTheCacheAlone)
{
    kvar v = Text(u"12");
    v.Convert(kvar::kkInt);
    v = v;  // self-assignment changes nothing
    EXPECT_EQ(v.Text(), u"12");
    kvar other(9);
    other.Convert(kvar::kkText);
    other = v;
    EXPECT_EQ(other.Kind(), kvar::kkText);
    EXPECT_EQ(other.Text(), u"12");
    // After assignment, Convert must give the copied "12", not the stale "9" cached before.
    EXPECT_EQ(std::u16string(other.Convert(kvar::kkText).Text()), u"12");
}

TEST(Kvar, OwnCacheAsOperandIsSafe)
{
    kvar v = Text(u"ab");
    kvar& cache = v.Convert(kvar::kkText);
    // The operand is the value's own cache, and adding it still doubles "ab" to "abab".
    EXPECT_EQ(v.Add(cache).Text(), u"abab");
    kvar& again = v.Convert(kvar::kkText);
    EXPECT_TRUE(v.Equals(again));
}

TEST(Kvar, SubText)
{
    const kvar src = Text(u"hello");
    kvar part(1);
    part.SubText(src, 1, 3);
    EXPECT_EQ(part.Text(), u"ell");
    // The count is clipped at the end, so from 3 only "lo" remains. The cases after it, a start at
    // or past the end, a count of zero, a source that is not a text and a negative start, each
    // leave the value as it was.
    part.SubText(src, 3, 99);
    EXPECT_EQ(part.Text(), u"lo");
    part.SubText(src, 5, 1);  // start past the end: unchanged
    EXPECT_EQ(part.Text(), u"lo");
    part.SubText(src, 0, 0);
    EXPECT_EQ(part.Text(), u"lo");
    part.SubText(kvar(12345), 0, 2);  // not a text: unchanged
    EXPECT_EQ(part.Text(), u"lo");
    part.SubText(src, -1, 2);
    EXPECT_EQ(part.Text(), u"lo");
}
