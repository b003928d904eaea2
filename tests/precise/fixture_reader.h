/*
 * Loads test fixtures from the source tree's tests/precise/fixtures folder as rows of
 * whitespace-separated columns, and supplies the helpers the tests compare with: a UTF-16 to UTF-8
 * encoder and a reader of numeric dates.
 */
#pragma once
// Reading the test fixtures: UTF-8 text files of space-separated columns,
// "#" starting a comment.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fixtures {

inline std::string Path(const std::string& name)
{
    return std::string(PELTO_SOURCE_DIR) + "/tests/precise/fixtures/" + name;
}

// The lines of a fixture split into columns; comments and blank lines dropped.
inline std::vector<std::vector<std::string>> Rows(const std::string& name)
{
    std::ifstream in(Path(name));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Everything from the first '#' on is dropped, so no column can hold a '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream columns(line);
        std::vector<std::string> row;
        for (std::string c; columns >> c;)
            row.push_back(c);
        if (!row.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

// Encodes each UTF-16 unit on its own in one to three bytes; for example 0x5143 gives E5 85 83:
// 0xE0|0x5, 0x80|0x05, 0x80|0x03.
inline std::string Utf8(const std::u16string& text)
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

// "YYYY-MM-DD" or "MM-DD" as numbers.
struct Date {
    int Year = 0, Month = 0, Day = 0;
};
inline Date ParseDate(const std::string& text)
{
    Date d;
    // Only the length tells the forms apart: ten characters is YYYY-MM-DD with the fields at 0, 5
    // and 8; any other length is read as MM-DD and leaves Year at 0, and std::stoi throws on a
    // field without digits.
    if (text.size() == 10) {
        d.Year = std::stoi(text.substr(0, 4));
        d.Month = std::stoi(text.substr(5, 2));
        d.Day = std::stoi(text.substr(8, 2));
    } else {
        d.Month = std::stoi(text.substr(0, 2));
        d.Day = std::stoi(text.substr(3, 2));
    }
    return d;
}

} // namespace fixtures
