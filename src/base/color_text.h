#pragma once
// Colours as people write them: "#RRGGBB", red first. The program keeps
// colours as COLORREF values (0x00BBGGRR, red in the lowest byte), as its
// files do.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The largest COLORREF a "#RRGGBB" text can stand for.
constexpr int32_t kLargestColorRef = 0xFFFFFF;

// "#RRGGBB" (upper case) of a COLORREF from 0 to kLargestColorRef; nothing
// for other values, which no such text can stand for.
std::optional<std::u16string> ColorRefToHexText(int32_t colorRef);

// The COLORREF of "#RRGGBB" (exactly six hexadecimal digits, either case,
// blanks around them ignored); nothing for any other text.
std::optional<int32_t> HexTextToColorRef(std::u16string_view text);
