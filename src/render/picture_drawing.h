#pragma once
// One drawing of a picture: the working state of the engine while it goes
// through the bands, rows, columns and cells of a picture (the working
// layout, the date being drawn, the running counters, the moon table and
// the hit record). It lives for one picture; TKCale makes one per call.

#include "calc/khol.h"
#include "calc/kmoon.h"
#include "calc/period.h"
#include "document/day_texts.h"
#include "document/kdocument.h"
#include "render/kcale.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Canvas;

// The cells of a repeated row or column that are drawn: [First, End).
struct TKCellRange {
    int First = 0;
    int End = 0;
};

class TKDrawing {
public:
    // Draws onto canvas, or (canvas null) only finds what the probe point
    // hits, on a picture of size. days: the computed days of the period's
    // year by the document's calendar.
    TKDrawing(Canvas* canvas, QSize size, const TKDocument& document, const TKPeriod& period, const TKHol& days,
              const CivilDay& today, std::optional<QPoint> probe = std::nullopt);
    TKDrawing(const TKDrawing&) = delete;
    TKDrawing& operator=(const TKDrawing&) = delete;

    // The picture of the period's type.
    void Draw();
    // What the probe point hit.
    const std::optional<TKHit>& Hit() const { return hit_; }

    // Cells (public so that they can be checked one by one; the working
    // layout is the period's type's from the document).
    void DrawTextLines(int x, int y, int32_t mark, const TKDayMatches& lines);
    void DrawMoon(int x, int y, int32_t day, int32_t month, const MoonTable& table);

private:
    void DrawMonth();
    void DrawYear();
    void DrawWeek();
    void DrawSchedule();
    // The frame the week and schedule pictures share: title, header, the
    // row of column heads, each visible column (by its index, left edge and
    // the body's top), then the footer under the columns.
    void DrawColumnPicture(int (TKDrawing::*headRow)(int x, int y),
                           const std::function<void(int i, int x, int bodyTop)>& drawColumn);

    // The working layout: the period's type's, its geometry kept drawable.
    void LoadWork();
    void CommonStart(int& x0, int& y);
    int DrawBand(const kclitem& item, int x, int y, int32_t weekForm);
    int DrawWeekRow(int x, int y);
    int DrawDayRow(int x, int y);
    int DrawScheduleHeaderRow(int x, int y);
    // A column of Day cells; ColumnNo and RowNo count along.
    void DrawColumn(int x, double d, int y);
    int ColumnHeight() const;
    TKCellRange BodyColumns(int x0) const;

    void DrawWeekCell(int x, int y, double d, int32_t n);
    void DrawMonthCell(int x, int y, int32_t n);
    void DrawScheduleHeaderCell(int x, int y, int32_t i);
    void DrawColumnCell(int x, int y, double d);

    // DrawItem onto the canvas; nothing while probing.
    void Item(const kclitem& item, int x, int y, int32_t mark, int32_t back, int32_t fore, std::u16string_view text);
    // Whether a day text's line is taller than a day cell.
    bool TextTallerThanCell();
    // The month being drawn (Year, Month): its moon phases, the user's
    // entries of its days and where its grid starts.
    void SetMonth(int32_t year, int32_t month);
    const TKMonthEntries& Entries(int32_t year, int32_t month);
    // The old calendar's lines of the month drawn, made once a month; null
    // while both of its switches are off.
    const TKMonthOldCalendar* OldCalendarLines(int32_t year, int32_t month);
    // The lines of a day cell of the month drawn.
    TKDayMatches CellTexts(int32_t year, int32_t month, int32_t day);
    void FillMoonTable();
    bool Contains(int x, int y, int w, int h) const;
    bool IsToday(int32_t year, int32_t month, int32_t day) const;
    bool IsHolidayDate(const CivilDay& date) const;
    void RecordCell(TKHitKind kind, const CivilDay& date, int32_t column, int32_t row);

    Canvas* canvas_;
    int width_;
    int height_;
    const TKDocument& document_;
    const TKPeriod period_;
    const TKHol& days_;
    const CivilDay today_;
    const std::optional<QPoint> probe_;

    kclitems items_;  // the period's layout, kept drawable
    // The date being drawn: the period's, moved by the year and week
    // pictures as they go through their months and days.
    int32_t year_;
    int32_t month_;
    int32_t day_;
    double weekStart_;       // day value of the period's week's first day
    int32_t gridOffset_ = 0; // days from the month grid's first cell to the 1st
    bool tallText_ = false;  // a day text taller than its cell: one line a cell
    MoonTable moonTable_{};
    std::unique_ptr<TKMonthEntries> entries_;  // the user's entries of the month drawn
    std::unique_ptr<TKMonthOldCalendar> oldCalendar_;  // its old calendar's lines

    // Running numbers (1-based while a picture is drawn).
    int32_t cellNo_ = 0;
    int32_t columnNo_ = 0;
    int32_t rowNo_ = 0;
    bool columnHoliday_ = false;
    int drawnCells_ = 0;  // body cells and text lines of the picture
    int drawnLines_ = 0;

    std::optional<TKHit> hit_;
};
