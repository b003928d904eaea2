/*
 * Builds the old calendar's months for a span of Gregorian years and answers dates from them.
 * ForYears gathers the JST days of the 中気 and of 冬至 for the year before to the year after, the new
 * moons around them, numbers the months between each pair of successive month 11s, then trims to
 * the months holding a day of the span; DateOf binary-searches that list.
 */
#include "precise/lunar_calendar.h"

#include "calc/dates.h"
#include "precise/delta_t.h"
#include "precise/sky_table.h"

#include <algorithm>

namespace precise {
namespace {

// Index of 冬至 in YearSky's Terms.
constexpr int kWinterSolsticeTerm = 23; // 冬至, 270 degrees
constexpr int32_t kWinterSolsticeMonth = 11;
constexpr int32_t kMonthsInYear = 12;
constexpr int kRokuyoCount = 6;
// The 中気 are the odd solar terms of YearSky's order (大寒 300 degrees,
// 雨水 330, 春分 0, ... 冬至 270).
constexpr int kFirstMajorTerm = 1;
constexpr int kTermsPerMajorTerm = 2;

// The day value of the JST calendar day on which the event falls.
int32_t JstDay(const SkyEvent& e)
{
    const JstTime t = e.Jst();
    return static_cast<int32_t>(DateToDayValue(t.Year, t.Month, t.Day));
}

// The month after n, 12 followed by 1.
int32_t NextNumber(int32_t n)
{
    // E.g. 3 gives 4, 12 gives 1.
    return n % kMonthsInYear + 1;
}

} // namespace

std::optional<LunarCalendar> LunarCalendar::ForYears(int32_t first, int32_t last)
{
    if (first < kLunarFirstYear || last > kLunarLastYear || first > last)
        return std::nullopt;

    // The 中気 and 冬至 of the year before to the year after: the month
    // holding the first day counts from the 冬至 before it, and the month
    // holding the last day may lie after the last 冬至 of the span.
    std::vector<int32_t> majorTermDays;
    std::vector<int32_t> solsticeDays;
    // For first = last = 2000 this takes 1999 to 2001: three 冬至 days, hence two
    // month-11-to-month-11 runs.
    for (int32_t year = first - 1; year <= last + 1; ++year) {
        const YearSky sky = YearSkyOf(year);
        for (int i = kFirstMajorTerm; i < kSolarTermCount; i += kTermsPerMajorTerm) {
            if (!sky.Terms[i].Ok())
                return std::nullopt;
            majorTermDays.push_back(JstDay(sky.Terms[i]));
        }
        solsticeDays.push_back(JstDay(sky.Terms[kWinterSolsticeTerm]));
    }
    // Sorted so the binary search in holdsMajorTerm is valid.
    std::sort(majorTermDays.begin(), majorTermDays.end());

    // The new moons from the one before the first 冬至 to the one after
    // the last.
    std::vector<int32_t> starts;
    // The JST midnight is moved back nine hours to UTC before asking for the nearest lunation; two
    // lunations either side add the months before the first month 11 and after the last.
    const int64_t from = LunationNear(solsticeDays.front() - kJstOffsetDays) - 2;
    const int64_t until = LunationNear(solsticeDays.back() - kJstOffsetDays) + 2;
    for (int64_t k = from; k <= until; ++k) {
        const SkyEvent e = NewMoonOf(k);
        if (!e.Ok())
            return std::nullopt;
        starts.push_back(JstDay(e));
    }
    // The month holding a day: the last that starts on or before it.
    const auto monthHolding = [&](int32_t day) {
        // upper_bound finds the first month starting after day, so one less is the last starting
        // on or before it; day must not precede starts.front().
        return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), day) - starts.begin()) - 1;
    };
    // Month m holds a 中気 when one falls on a day d with starts[m] <= d < starts[m + 1]; m + 1 must
    // exist.
    const auto holdsMajorTerm = [&](size_t m) {
        const auto term = std::lower_bound(majorTermDays.begin(), majorTermDays.end(), starts[m]);
        return term != majorTermDays.end() && *term < starts[m + 1];
    };

    LunarCalendar calendar;
    calendar.first_ = first;
    calendar.last_ = last;
    for (size_t s = 0; s + 1 < solsticeDays.size(); ++s) {
        const size_t eleventh = monthHolding(solsticeDays[s]);
        const size_t next = monthHolding(solsticeDays[s + 1]);
        // 12 months between two month 11s is an ordinary year, 13 one with a leap month; any other
        // count gives no calendar.
        const size_t count = next - eleventh;
        if (count != kMonthsInYear && count != kMonthsInYear + 1)
            return std::nullopt;
        bool leapDue = count == kMonthsInYear + 1;
        int32_t number = kWinterSolsticeMonth;
        calendar.months_.push_back({starts[eleventh], number, false});
        for (size_t m = eleventh + 1; m < next; ++m) {
            // Only the first month without a 中気 becomes the leap month, keeping the number before
            // it: 11, 12, then a month with none is 閏12 and the next is 1. Later months without
            // one are numbered in order.
            if (leapDue && !holdsMajorTerm(m)) {
                leapDue = false;
                calendar.months_.push_back({starts[m], number, true});
                continue;
            }
            number = NextNumber(number);
            calendar.months_.push_back({starts[m], number, false});
        }
        // Thirteen months with none lacking a 中気 leaves the leap month unplaced, and no calendar
        // is given.
        if (leapDue)
            return std::nullopt;
    }
    // Provisional end: the first day of the month 11 holding the last 冬至, the month after the last
    // one listed.
    calendar.end_ = starts[monthHolding(solsticeDays.back())];

    // Only the months that hold a day of the span.
    const int32_t firstDay = static_cast<int32_t>(DateToDayValue(first, 1, 1));
    const int32_t lastDay = static_cast<int32_t>(DateToDayValue(last, 12, 31));
    auto& months = calendar.months_;
    // The day after month m: the next month's first day, or end_ for the last month.
    const auto endOf = [&](size_t m) { return m + 1 < months.size() ? months[m + 1].FirstDay : calendar.end_; };
    size_t keepUntil = months.size();
    // Drops months starting after the span's last day, always keeping at least one.
    while (keepUntil > 1 && months[keepUntil - 1].FirstDay > lastDay)
        --keepUntil;
    calendar.end_ = endOf(keepUntil - 1);
    months.erase(months.begin() + static_cast<std::ptrdiff_t>(keepUntil), months.end());
    size_t keepFrom = 0;
    // Advances while the next month starts on or before the first day, so months[keepFrom] is the
    // month holding it.
    while (keepFrom + 1 < months.size() && months[keepFrom + 1].FirstDay <= firstDay)
        ++keepFrom;
    months.erase(months.begin(), months.begin() + static_cast<std::ptrdiff_t>(keepFrom));
    return calendar;
}

std::optional<LunarDate> LunarCalendar::DateOf(int32_t year, int32_t month, int32_t day) const
{
    // A default-constructed calendar has no months and answers nothing.
    if (year < first_ || year > last_ || months_.empty())
        return std::nullopt;
    const int32_t value = static_cast<int32_t>(DateToDayValue(year, month, day));
    if (value < months_.front().FirstDay || value >= end_)
        return std::nullopt;
    // After the bounds check value is at or after the first month's start, so after is past begin
    // and after - 1 is the month holding value.
    const auto after = std::upper_bound(months_.begin(), months_.end(), value,
                                        [](int32_t v, const LunarMonth& m) { return v < m.FirstDay; });
    const LunarMonth& m = *(after - 1);
    // A day equal to FirstDay is day 1.
    return LunarDate{m.Number, value - m.FirstDay + 1, m.Leap};
}

Rokuyo RokuyoOf(const LunarDate& date)
{
    // A leap month counts with its number: 1月1日 gives 2, 先勝; 閏4月1日 gives 5, 仏滅.
    return static_cast<Rokuyo>((date.Month + date.Day) % kRokuyoCount);
}

std::u16string_view RokuyoText(Rokuyo rokuyo)
{
    switch (rokuyo) {
    case Rokuyo::Taian: return u"大安";
    case Rokuyo::Shakku: return u"赤口";
    case Rokuyo::Sensho: return u"先勝";
    case Rokuyo::Tomobiki: return u"友引";
    case Rokuyo::Senbu: return u"先負";
    case Rokuyo::Butsumetsu: return u"仏滅";
    }
    // Reached only for a value outside the six enumerators.
    return u"";
}

std::u16string LunarDateText(const LunarDate& date)
{
    // to_string gives ASCII digits, so copying each into a char16_t gives the same digits.
    const auto number = [](int32_t n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    };
    std::u16string text = date.Leap ? u"閏" : u"";
    return text + number(date.Month) + u"月" + number(date.Day) + u"日";
}

} // namespace precise
