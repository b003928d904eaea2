#pragma once
// The calendar engine: draws the month, year, week and schedule pictures of
// a document for a period, and finds what a click on a picture hits. A
// drawing is a function of its values (the document, the period, today):
// the engine keeps nothing between drawings but what it has computed (a
// year's days, a month's moon phases), shared by every thread that draws.

#include "calc/khol.h"
#include "calc/kmoon.h"
#include "calc/period.h"
#include "document/kdocument.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Canvas;
namespace precise {
class LunarCalendar;
}

// DateText families.
enum class TKDateFamily {
    dfDate,   // D日, D, M月 D日, M/D
    dfMonth,  // Y年, Y, M月, M, Y年 M月, Y/M, weekday name, 令和8年, 令和8年 M月
};

// What a click hit: a day cell of a month grid (month and year pictures), a
// cell of the week or schedule picture, or a text line.
enum class TKHitKind { hkMonthCell, hkWeekCell, hkScheduleCell, hkTextLine };

struct TKHit {
    TKHitKind Kind = TKHitKind::hkMonthCell;
    // A text line: the list that holds its record and the record's slot.
    TKMatchKind List = TKMatchKind::mkPublic;
    int32_t Index = 0;
    // The cell's date (a schedule cell: the period's date) and, in the week
    // and schedule pictures, its column and row from 1. A text line keeps
    // those of the cell it lies in.
    CivilDay Date{};
    int32_t Column = 0;
    int32_t Row = 0;

    bool operator==(const TKHit&) const = default;
};

struct TKTodayLabel {
    std::u16string Text;   // e.g. 2016/1/5, two blanks, 火
    bool Holiday = false;  // a Sunday or a national holiday
};

class TKCale {
public:
    // The largest picture any layout gets: enough for an A3 page at 600 dots
    // per inch (about 9,900 x 7,000), and within a memory budget (50 million
    // pixels are 200 MB as an image). Larger boards are cut to this size.
    static constexpr int kMaxPictureSide = 10000;
    static constexpr int64_t kMaxPicturePixels = 50'000'000;

    // Pixel size of a type's picture: the Board, kept within
    // 1 ... kMaxPictureSide on each side and kMaxPicturePixels in all (the
    // longer side gives way). Every picture is made this size.
    static QSize PictureSize(const TKDocument& document, TKCalendarType type);
    // True when the Board asks for more than PictureSize gives.
    static bool PictureCut(const TKDocument& document, TKCalendarType type);
    // The same for any layout's Board.
    static QSize PictureSizeOf(const kclitem& board);
    static bool PictureCutOf(const kclitem& board);

    // The computed days of a year by a calendar, and the moon phases of a
    // month, each found once and kept for the drawings to come.
    static std::shared_ptr<const TKHol> Days(TKCalendarMode mode, int32_t year);
    static MoonTable MoonPhases(TKCalendarMode mode, int32_t year, int32_t month);
    // The old calendar (旧暦) of a year, from the true sky whichever
    // calendar the document uses; null outside its years (1900-2200).
    static std::shared_ptr<const precise::LunarCalendar> OldCalendar(int32_t year);

    // Draws the picture of the period's type with the document's layout of
    // that type; today's frame (DispToday) on today, the system's date
    // unless given. The canvas must be the picture's size.
    static void DrawCalendar(Canvas& canvas, const TKDocument& document, const TKPeriod& period);
    static void DrawCalendar(Canvas& canvas, const TKDocument& document, const TKPeriod& period,
                             const CivilDay& today);
    // The picture in an image of its size (32-bit RGB).
    static QImage Picture(const TKDocument& document, const TKPeriod& period, const CivilDay& today);
    // What a click at (x, y) of that picture hits: every cell and text line
    // that contains the point records itself as the picture is gone
    // through, the last one drawn winning; nothing is painted.
    static std::optional<TKHit> Probe(const TKDocument& document, const TKPeriod& period, int x, int y);

    // Texts of the layout's date, month and weekday forms.
    static std::u16string DateText(int32_t kind, TKDateFamily family, int32_t a, int32_t day, int32_t month,
                                   int32_t year, int32_t weekForm);
    static std::u16string WeekdayText(int32_t form, int32_t n);
    // The label of column i (from 0) of the schedule picture of period, by
    // the Week element's date and weekday forms.
    static std::u16string ScheduleColumnText(int32_t dateForm, int32_t weekForm, const TKPeriod& period, int32_t i);
    // The today button's label for a date, and whether that day is a
    // Sunday or a national holiday by the document's calendar.
    static TKTodayLabel TodayLabel(const TKDocument& document, const CivilDay& today);
};

// Today's date from the system clock (or as a tool or test fixed it).
CivilDay TodayDate();
