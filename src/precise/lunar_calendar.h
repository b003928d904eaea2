#pragma once
// The old calendar (旧暦) of Japan and its 六曜, from the true sky.
//
// The rules, those of the last official lunisolar calendar (天保暦) as the
// almanac makers read them today:
// - a month begins on the JST day of each new moon;
// - the month that holds the JST day of 冬至 is month 11;
// - between one month 11 and the next lie 12 or 13 months; with 13, the
//   first month after month 11 that holds no 中気 (the sun at a multiple of
//   30 degrees) is a leap month, numbered as the month before it;
// - the others are numbered in order from month 11. That is the number of
//   the 中気 each holds, except after a month that holds two (in 1900-2200:
//   1984-85, 2033, 2053, 2167, 2185). Counting in order there gives the
//   calendar as published for 1985 (旧正月 on 1985-02-20) and the reading
//   the almanac makers recommend for 2033, 閏11月 from 2033-12-22.
// 六曜 is (month + day) mod 6: 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負, 5 仏滅.
//
// The same in both calendar modes: the table calendar has no old calendar
// of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace precise {

constexpr int32_t kLunarFirstYear = 1900;
constexpr int32_t kLunarLastYear = 2200;

struct LunarDate {
    int32_t Month = 0; // 1-12
    int32_t Day = 0;   // 1-30
    bool Leap = false;

    bool operator==(const LunarDate&) const = default;
};

// A month: the day value (DateToDayValue) of its first day, its number and
// whether it is a leap month.
struct LunarMonth {
    int32_t FirstDay = 0;
    int32_t Number = 0;
    bool Leap = false;

    bool operator==(const LunarMonth&) const = default;
};

// The months holding every day of a span of Gregorian years, computed once
// for the span; a value the caller keeps as long as it shows those years.
class LunarCalendar {
public:
    // The months for the years first to last, within kLunarFirstYear to
    // kLunarLastYear; nothing outside them or when a search of the sky
    // failed (it has not for any year covered; the tests hold every day).
    static std::optional<LunarCalendar> ForYears(int32_t first, int32_t last);

    // The old calendar's date of a day of the span; nothing outside it.
    std::optional<LunarDate> DateOf(int32_t year, int32_t month, int32_t day) const;

    int32_t FirstYear() const { return first_; }
    int32_t LastYear() const { return last_; }
    // The months in order, from the one holding the span's first day to the
    // one holding its last; the day after that one is End().
    const std::vector<LunarMonth>& Months() const { return months_; }
    int32_t End() const { return end_; }

    bool operator==(const LunarCalendar&) const = default;

private:
    int32_t first_ = 0;
    int32_t last_ = 0;
    std::vector<LunarMonth> months_;
    int32_t end_ = 0;
};

enum class Rokuyo { Taian, Shakku, Sensho, Tomobiki, Senbu, Butsumetsu };

Rokuyo RokuyoOf(const LunarDate& date);
// "大安", "赤口", "先勝", "友引", "先負", "仏滅".
std::u16string_view RokuyoText(Rokuyo rokuyo);
// "11月5日", a leap month "閏11月5日". The first day of a month reads
// "11月1日" like every other day, so that each line has one form.
std::u16string LunarDateText(const LunarDate& date);

} // namespace precise
