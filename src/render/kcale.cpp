// The engine's picture sizes, its texts, today's label and what it keeps
// between drawings (a year's days, a month's moon phases). The drawings
// themselves are in picture_drawing.cpp.
#include "render/kcale.h"

#include "calc/dates.h"
#include "calc/japanese_era.h"
#include "platform/system.h"
#include "precise/lunar_calendar.h"
#include "precise/precise_calendar.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kSunday = 7;

std::u16string Number(long long n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

int PositiveMod7(long long a)
{
    return static_cast<int>(((a % 7) + 7) % 7);
}

// The last results of a computation, oldest dropped first: navigation moves
// a year or a month at a time and comes back, and a redraw asks again for
// the same. Every thread that draws shares them.
template <typename Key, typename Value, size_t Capacity> class TKRecent {
public:
    template <typename Compute> Value Get(const Key& key, Compute compute)
    {
        {
            std::lock_guard lock(mutex_);
            for (const auto& [k, v] : entries_)
                if (k == key)
                    return v;
        }
        Value value = compute();
        std::lock_guard lock(mutex_);
        if (entries_.size() >= Capacity)
            entries_.erase(entries_.begin());
        entries_.emplace_back(key, value);
        return value;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<Key, Value>> entries_;
};

}  // namespace

CivilDay TodayDate()
{
    const QDate today = platform::Today();
    return {today.year(), today.month(), today.day()};
}

QSize TKCale::PictureSize(const TKDocument& document, TKCalendarType type)
{
    return PictureSizeOf(document.Layout(type).Board());
}

bool TKCale::PictureCut(const TKDocument& document, TKCalendarType type)
{
    return PictureCutOf(document.Layout(type).Board());
}

QSize TKCale::PictureSizeOf(const kclitem& board)
{
    int64_t w = std::clamp(board.Width, 1, kMaxPictureSide);
    int64_t h = std::clamp(board.Height, 1, kMaxPictureSide);
    if (w * h > kMaxPicturePixels) {
        if (w >= h)
            w = kMaxPicturePixels / h;
        else
            h = kMaxPicturePixels / w;
    }
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

bool TKCale::PictureCutOf(const kclitem& board)
{
    const QSize size = PictureSizeOf(board);
    return board.Width > size.width() || board.Height > size.height();
}

std::shared_ptr<const TKHol> TKCale::Days(TKCalendarMode mode, int32_t year)
{
    static TKRecent<std::pair<TKCalendarMode, int32_t>, std::shared_ptr<const TKHol>, 8> days;
    return days.Get({mode, year}, [&] { return std::make_shared<const TKHol>(CalendarOf(mode).MakeYear(year)); });
}

std::shared_ptr<const precise::LunarCalendar> TKCale::OldCalendar(int32_t year)
{
    static TKRecent<int32_t, std::shared_ptr<const precise::LunarCalendar>, 4> calendars;
    return calendars.Get(year, [&]() -> std::shared_ptr<const precise::LunarCalendar> {
        std::optional<precise::LunarCalendar> calendar = precise::LunarCalendar::ForYears(year, year);
        if (!calendar)
            return nullptr;
        return std::make_shared<const precise::LunarCalendar>(std::move(*calendar));
    });
}

MoonTable TKCale::MoonPhases(TKCalendarMode mode, int32_t year, int32_t month)
{
    // Finding a month's phases is by far the slowest step of a redraw.
    static TKRecent<std::tuple<TKCalendarMode, int32_t, int32_t>, MoonTable, 48> moons;
    return moons.Get({mode, year, month}, [&] {
        MoonTable table{};
        CalendarOf(mode).MonthPhases(year, month, table);
        return table;
    });
}

// ---- Texts -------------------------------------------------------------

std::u16string TKCale::WeekdayText(int32_t form, int32_t n)
{
    static const char16_t* const kanji[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    static const char16_t* const upper3[] = {u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT", u"SUN"};
    static const char16_t* const upper1[] = {u"M", u"T", u"W", u"T", u"F", u"S", u"S"};
    static const char16_t* const english[] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                              u"Friday", u"Saturday", u"Sunday"};
    if (n < 1 || n > 7)
        return {};
    switch (form) {
    case 0: return kanji[n - 1];
    case 1: return upper3[n - 1];
    case 2: return upper1[n - 1];
    case 3: return english[n - 1];
    default: return {};
    }
}

std::u16string TKCale::DateText(int32_t kind, TKDateFamily family, int32_t a, int32_t day, int32_t month,
                                int32_t year, int32_t weekForm)
{
    const std::u16string Y = Number(year);
    const std::u16string M = Number(month);
    const std::u16string D = Number(day);
    if (family == TKDateFamily::dfDate) {
        switch (kind) {
        case 0: return D + u"日";
        case 1: return D;
        case 2: return M + u"月 " + D + u"日";
        case 3: return M + u"/" + D;
        default: return {};
        }
    }
    switch (kind) {
    case 0: return Y + u"年";
    case 1: return Y;
    case 2: return M + u"月";
    case 3: return M;
    case 4: return Y + u"年 " + M + u"月";
    case 5: return Y + u"/" + M;
    case 6: return WeekdayText(weekForm, PositiveMod7(a) + 1);
    // The era in force on the 1st of the month shown.
    case 7: return EraYearText(year, month, 1);
    case 8: return EraYearText(year, month, 1) + u" " + M + u"月";
    default: return {};
    }
}

std::u16string TKCale::ScheduleColumnText(int32_t dateForm, int32_t weekForm, const TKPeriod& period, int32_t i)
{
    const CivilDay& start = period.Date();
    constexpr int32_t kFirstMonth = 1;
    constexpr long long kMonthsInYear = 12;
    // Each column is labelled by its own first day (an era year by the era
    // in force on it): a year column by its 1 January, a month column by
    // its 1st.
    switch (ScheduleColumnsOf(dateForm)) {
    case TKScheduleColumns::scYears:
        return DateText(dateForm, TKDateFamily::dfMonth, i, start.Day, kFirstMonth, start.Year + i, weekForm);
    case TKScheduleColumns::scMonths: {
        const long long months = static_cast<long long>(start.Month) - 1 + i;
        const auto year = static_cast<int32_t>(start.Year + months / kMonthsInYear);
        const auto month = static_cast<int32_t>(months % kMonthsInYear + 1);
        return DateText(dateForm, TKDateFamily::dfMonth, i, start.Day, month, year, weekForm);
    }
    case TKScheduleColumns::scWeekdays: return WeekdayText(weekForm, period.WeekdayAt(i));
    case TKScheduleColumns::scOther: break;
    }
    return {};
}

TKTodayLabel TKCale::TodayLabel(const TKDocument& document, const CivilDay& today)
{
    const int weekday = WeekdayOf(today.Year, today.Month, today.Day);
    TKTodayLabel label;
    label.Text = Number(today.Year) + u"/" + Number(today.Month) + u"/" + Number(today.Day) + u"  " +
                 WeekdayText(0, weekday);
    label.Holiday = weekday == kSunday || Days(document.CalendarMode, today.Year)->IsHoliday(today.Month, today.Day);
    return label;
}
