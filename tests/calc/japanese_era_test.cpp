/*
 * Checks the Japanese era year text and the era and year EraYearOf returns, on both sides of each
 * era change and before the first era, where none applies. Utf8 turns the UTF-16 result into UTF-8
 * so it can be compared with the narrow literals.
 */
#include "calc/japanese_era.h"

#include <gtest/gtest.h>

namespace {

// Encodes each UTF-16 unit on its own: one byte below 0x80, two below 0x800 and three otherwise,
// which covers the kanji these texts hold.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(JapaneseEra, YearsAtEachChange)
{
    struct Case {
        int32_t Year, Month, Day;
        const char* Text;
    };
    // The first year of an era is written 元年 rather than 1年, and the day before each change still
    // belongs to the old era.
    const Case cases[] = {
        {2019, 4, 1, "平成31年"},   {2019, 4, 30, "平成31年"}, {2019, 5, 1, "令和元年"},
        {2020, 1, 1, "令和2年"},    {2026, 12, 13, "令和8年"}, {1989, 1, 1, "昭和64年"},
        {1989, 1, 7, "昭和64年"},   {1989, 1, 8, "平成元年"},  {1926, 12, 24, "大正15年"},
        {1926, 12, 25, "昭和元年"}, {1912, 7, 29, "明治45年"}, {1912, 7, 30, "大正元年"},
        {1868, 10, 23, "明治元年"}, {1900, 1, 1, "明治33年"},  {2200, 12, 31, "令和182年"},
        // Before 明治: the plain year.
        {1868, 10, 22, "1868年"},   {1850, 6, 1, "1850年"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(EraYearText(c.Year, c.Month, c.Day)), c.Text) << c.Year << "-" << c.Month << "-" << c.Day;
}

TEST(JapaneseEra, EraAndYear)
{
    const std::optional<TKEraYear> reiwa = EraYearOf(2019, 5, 1);
    ASSERT_TRUE(reiwa);
    EXPECT_EQ(reiwa->Era, u"令和");
    EXPECT_EQ(reiwa->Year, 1);
    // No era applies before the first change, so EraYearOf gives no value there.
    EXPECT_FALSE(EraYearOf(1868, 10, 22));
    // 1989-01-07, the last day before the change, is still year 64 of the old era.
    EXPECT_EQ(EraYearOf(1989, 1, 7)->Year, 64);
}

} // namespace
