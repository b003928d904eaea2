// Prints the national holidays of a year (default: this year), one a line.
#include "calc/khol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Encodes UTF-16 as UTF-8 for printf. A pair of surrogates becomes one code point of four bytes;
// every other unit is encoded alone, by its value: U+00E9 gives 0xC3 0xA9.
std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate followed by another unit is joined with it: 0xD83D 0xDE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600, and i skips the second unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // system_clock counts UTC, so the default is the year of the current UTC date.
    int year = static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(
                                                                std::chrono::system_clock::now()))
                                    .year());
    if (argc > 1)
        year = std::atoi(argv[1]);
    TKHol hol;
    hol.MakeYear(year);
    std::vector<const TKHDay*> holidays;
    for (const TKHDay& d : hol.PublicDays) {
        // Keeps only the records whose kind compares at most kdCitizensHoliday in the enum's
        // order.
        if (d.Kind <= kdCitizensHoliday)
            holidays.push_back(&d);
    }
    // stable_sort keeps the order PublicDays gives to records on the same date.
    std::stable_sort(holidays.begin(), holidays.end(), [](const TKHDay* a, const TKHDay* b) {
        return a->Month != b->Month ? a->Month < b->Month : a->Day < b->Day;
    });
    for (const TKHDay* d : holidays)
        std::printf("%d-%02d-%02d\t%s\n", year, d->Month, d->Day, Utf8(d->Text.Text()).c_str());
    return 0;
}
