#pragma once
// The calendar engine: draws the month, year, week and schedule pictures of
// the document it is given for the current period, with hit testing by
// redrawing around a probe point. The period, the drawing counters, the hit
// record and the caches are the engine's own; everything a file holds is in
// Document.

#include "calc/dates.h"
#include "calc/khol.h"
#include "calc/kmoon.h"
#include "document/kdocument.h"

#include <QSize>

#include <array>
#include <cstdint>
#include <string>

class Canvas;

// DateText families.
enum : int32_t {
    kfDate = 0,   // D日, D, M月 D日, M/D
    kfMonth = 1,  // Y年, Y, M月, M, Y年 M月, Y/M, weekday name, 令和8年, 令和8年 M月
};

// Hit kinds of the probe record.
enum : int32_t { khNone = 0, khMonthCell = 1, khWeekCell = 2, khScheduleCell = 3, khTextLine = 4 };

// The cells of a repeated row or column that are drawn: [First, End).
struct TKCellRange {
    int First = 0;
    int End = 0;
};

struct TKTodayLabel {
    std::u16string Text;     // e.g. 2016/1/5, two blanks, 火
    int32_t Holiday = 0;     // 1 on a Sunday or a national holiday
};

class TKCale {
public:
    // The largest picture any layout gets: enough for an A3 page at 600 dots
    // per inch (about 9,900 x 7,000), and within a memory budget (50 million
    // pixels are 200 MB as an image). Larger boards are cut to this size.
    static constexpr int kMaxPictureSide = 10000;
    static constexpr int64_t kMaxPicturePixels = 50'000'000;

    TKCale();
    TKCale(const TKCale&) = delete;
    TKCale& operator=(const TKCale&) = delete;

    // Current period.
    int32_t Year = 0;
    int32_t Month = 1;
    int32_t Day = 1;
    double WeekStart = 0;  // day value (MJD) of the Monday of the current week
    ::MoonTable MoonTable{};

    TKDocument Document;  // what is drawn: layouts, switches, the user's entries
    kclitems Items;       // working set, refilled before each drawing

    // Drawing counters (1-based while a picture is drawn).
    int32_t CellNo = 0;
    int32_t ColumnNo = 0;
    int32_t RowNo = 0;
    int32_t ColumnHoliday = 0;

    // Probe point and hit record.
    int32_t ProbeX = -1;
    int32_t ProbeY = -1;
    int32_t HitKind = khNone;
    int32_t HitList = 0;
    int32_t HitIndex = 0;
    int32_t HitYear = 0;
    int32_t HitMonth = 0;
    int32_t HitDay = 0;
    int32_t HitColumn = 0;
    int32_t HitRow = 0;

    int32_t EditType = 0;  // schedule type the entry dialog preselects
    int32_t DebugDate = 0; // 1: TodayLabel takes today as 2015-01-02
    double TodayDate = 0;  // TodayLabel's cache
    int32_t TodayHoliday = 0;

    TKHol Hol;  // the day store

    // Year, Month, Day and WeekStart from today; then LoadWork.
    void InitToday();
    // Items := the current type's layout (element by element, CopyFrom).
    void LoadWork();
    // Rebuilds the store's computed lists for a year.
    void MakeYear(int32_t year);
    // The document's calendar type, a type outside the four acting as a month.
    int32_t CurrentType() const { return SafeCalendarType(Document.CalendarType); }

    // Pixel size of the current type's picture: the Board, kept within
    // 1 ... kMaxPictureSide on each side and kMaxPicturePixels in all (the
    // longer side gives way). Every picture is made this size.
    QSize PictureSize() const;
    // True when the Board asks for more than PictureSize gives.
    bool PictureCut() const;
    // The same for any layout's Board.
    static QSize PictureSizeOf(const kclitem& board);
    static bool PictureCutOf(const kclitem& board);

    // The four pictures and the dispatch by CalendarType.
    void DrawMonth(Canvas& canvas);
    void DrawYear(Canvas& canvas);
    void DrawWeek(Canvas& canvas);
    void DrawSchedule(Canvas& canvas);
    void DrawCalendar(Canvas& canvas);
    // The probe protocol's first half: HitKind 0, the probe point, a redraw.
    void Probe(Canvas& canvas, int x, int y);

    // Texts of the layout's date, month and weekday forms.
    static std::u16string DateText(int32_t kind, int32_t family, int32_t a, int32_t day, int32_t month,
                                   int32_t year, int32_t weekForm);
    static std::u16string WeekdayText(int32_t form, int32_t n);
    // The today button's label and whether today is a Sunday or a holiday.
    TKTodayLabel TodayLabel();

    // Cells (public so that they can be checked one by one).
    void DrawWeekCell(Canvas& canvas, int x, int y, double d, int32_t n);
    void DrawMonthCell(Canvas& canvas, int x, int y, int32_t n);
    void DrawScheduleHeaderCell(Canvas& canvas, int x, int y, int32_t i);
    void DrawColumnCell(Canvas& canvas, int x, int y, double d);
    void DrawTextLines(Canvas& canvas, int x, int y, int32_t mark);
    void DrawMoon(Canvas& canvas, int x, int y, int32_t day);

private:
    void CommonStart(Canvas& canvas, int& x0, int& y);
    int DrawTitle(Canvas& canvas, int x, int y);
    int DrawHeader(Canvas& canvas, int x, int y);
    int DrawFooter(Canvas& canvas, int x, int y);
    int DrawBand(Canvas& canvas, const kclitem& item, int x, int y, int32_t weekForm);
    int DrawWeekRow(Canvas& canvas, int x, int y);
    int DrawDayRow(Canvas& canvas, int x, int y);
    int DrawScheduleHeaderRow(Canvas& canvas, int x, int y);
    // A column of Day cells; the engine's ColumnNo and RowNo count along.
    void DrawColumn(Canvas& canvas, int x, double d, int y);
    int ColumnHeight() const;
    // The body columns of the week and schedule pictures that can show.
    TKCellRange BodyColumns(const Canvas& canvas, int x0) const;
    bool IsHolidayDate(const CivilDay& date);
    void FillMoonTable(int32_t year, int32_t month);
    bool Contains(int x, int y, int w, int h) const;
    bool IsToday(int32_t year, int32_t month, int32_t day) const;
    bool IsNationalHoliday(int32_t month, int32_t day);

    TKCalendarMode todayMode_ = TKCalendarMode::cmTable;  // the calendar TodayHoliday was found in
    int drawnCells_ = 0;  // body cells and text lines of the picture being drawn
    int drawnLines_ = 0;
};
