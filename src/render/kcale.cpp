/*
 * Draws the four calendar pictures (month, year, week, schedule) onto a Canvas from the document's
 * current layout, and finds which cell or text line lies under a point. Every drawing begins in
 * CommonStart, which reloads the working set Items, clamps its geometry and fills the board. The
 * picture then stacks bands, rows and columns downward, each returning its height minus one so
 * that neighbours share a border pixel. Hol.DayMatches is shared scratch state: it is emptied
 * around lookups and filled per cell just before DrawTextLines draws it. Probe draws the whole
 * picture with a probe point set, and each drawn element containing the point overwrites the Hit
 * fields, so the last one drawn wins.
 */
#include "render/kcale.h"

#include "calc/dates.h"
#include "platform/system.h"
#include "document/day_texts.h"
#include "render/canvas.h"
#include "render/item_drawing.h"
#include "render/moondisc.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The most cells of the week and schedule bodies and the most text lines one
// picture draws. Real layouts stay below (a year of days in 99 rows is
// 36,000 cells, a busy year some thousands of lines); a layout of cells too
// small to read, whatever its counts ask for, is left unfinished here, so
// that every drawing ends soon.
constexpr int kMaxDrawnCells = 40000;
// drawnCells_ and drawnLines_ count against these limits across a whole picture, and CommonStart
// resets both.
constexpr int kMaxDrawnLines = 8000;

// Geometry of the working set is kept within this many pixels either way, so
// that positions computed from it stay far from integer overflow; no picture
// is larger than TKCale::kMaxPictureSide anyway.
constexpr int32_t kGeometryLimit = 4 * TKCale::kMaxPictureSide;

// A layout value of INT32_MAX becomes kGeometryLimit and INT32_MIN becomes -kGeometryLimit; values
// in between pass unchanged.
int32_t ClampGeometry(int32_t v)
{
    return std::clamp(v, -kGeometryLimit, kGeometryLimit);
}

// The cells of a repeated row or column that can show on a side of the
// picture: `count` cells of `size` pixels whose starts lie `step` pixels
// apart from `start`. Only [First, End) are drawn, so the work is bounded
// by the picture, not by the stored count. Cells that do not advance (a
// step below one pixel) would all sit on one spot: only the first is drawn.
TKCellRange VisibleCells(long long start, long long size, long long step, int count, long long extent)
{
    if (count < 1)
        return {};
    // With a step below one, every cell starts at `start`, so one drawn cell stands for all of
    // them.
    if (step < 1)
        return {0, 1};
    long long first = 0;
    // Cell i ends at start + i*step + size, so cells before `first` end at or left of 0. For
    // example, start -100, size 30 and step 29 give 70/29 + 1 = 3, and cell 3 spans -13 to 17.
    if (start + size <= 0)
        first = (-(start + size)) / step + 1;
    // End is the first cell whose start reaches extent, ceil((extent - start) / step). For
    // example, start 10, step 29 and extent 100 give 118/29 = 4; cell 3 starts at 97 and cell 4 at
    // 126.
    const long long end = start >= extent ? 0 : (extent - start + step - 1) / step;
    // Both ends are kept within count, so a picture wider than the stored cells draws only count
    // of them; First may equal End, which draws nothing.
    return {static_cast<int>(std::min<long long>(first, count)), static_cast<int>(std::clamp<long long>(end, 0, count))};
}

// Plain ASCII decimal digits widened one by one to UTF-16; a negative number keeps its minus sign.
std::u16string Number(long long n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Unlike %, never negative: -1 gives 6 and 8 gives 1.
int PositiveMod7(long long a)
{
    return static_cast<int>(((a % 7) + 7) % 7);
}

// The moon phases of a month depend on nothing but the month, and finding
// them is by far the slowest step of a redraw: keep the months already found.
class MoonCache {
public:
    void Fill(TKCalendarMode mode, int32_t year, int32_t month, ::MoonTable& table)
    {
        // Year, month and mode packed into one key. For example, year 10, month 3 and precise mode
        // give (120 + 3)*2 + 1 = 247; for months 1 to 12 no two months or modes share a key.
        const long long key = (static_cast<long long>(year) * 12 + month) * 2 + (mode == TKCalendarMode::cmPrecise);
        // A linear search over at most kEntries entries; a hit copies the stored table into the
        // caller's.
        for (const auto& [k, t] : entries_) {
            if (k == key) {
                table = t;
                return;
            }
        }
        CalendarMonthPhases(mode, year, month, table);
        // When full, the entry inserted first is dropped; a hit does not move an entry, so
        // eviction is in insertion order.
        if (entries_.size() >= kEntries)
            entries_.erase(entries_.begin());
        entries_.emplace_back(key, table);
    }

private:
    static constexpr size_t kEntries = 48;
    std::vector<std::pair<long long, ::MoonTable>> entries_;
};

// One cache for every TKCale in the process, built on first use.
MoonCache& Moons()
{
    static MoonCache cache;
    return cache;
}

}  // namespace

TKCale::TKCale()
{
    // Computed records take the document's colours; Hol.Warn is connected
    // by whoever can tell the user (the window, the command-line tool).
    Hol.DayTextColors = [this] { return Document.DayTextColors(); };
}

// Sets the shown date to today and WeekStart to the Monday on or before it, then reloads the
// working layout.
void TKCale::InitToday()
{
    const QDate today = platform::Today();
    Year = today.year();
    Month = today.month();
    Day = today.day();
    WeekStart = MondayOnOrBefore(DateToDayValue(Year, Month, Day));
    LoadWork();
}

void TKCale::LoadWork()
{
    // CommonStart reloads Items through here before every picture, then clamps it; DrawTextLines
    // also changes its DayText PaintWhite.
    Items.CopyFrom(Document.CurrentLayout());
}

void TKCale::MakeYear(int32_t year)
{
    MakeCalendarYear(Hol, Document.CalendarMode, year);
}

QSize TKCale::PictureSize() const
{
    return PictureSizeOf(Document.CurrentLayout().Board());
}

bool TKCale::PictureCut() const
{
    return PictureCutOf(Document.CurrentLayout().Board());
}

QSize TKCale::PictureSizeOf(const kclitem& board)
{
    // Each side is first kept within 1..kMaxPictureSide. If the area is still too large, the
    // longer side (the width on a tie) is cut to floor(kMaxPicturePixels / other side), so w*h no
    // longer exceeds the limit.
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
    // True when the stored board exceeds the picture on either side; a side below 1 only grows, so
    // it never counts as cut.
    return board.Width > size.width() || board.Height > size.height();
}

void TKCale::DrawCalendar(Canvas& canvas)
{
    // Any type other than year, week or schedule draws the month picture.
    switch (CurrentType()) {
    case ktYear: DrawYear(canvas); break;
    case ktWeek: DrawWeek(canvas); break;
    case ktSchedule: DrawSchedule(canvas); break;
    default: DrawMonth(canvas); break;
    }
}

void TKCale::Probe(Canvas& canvas, int x, int y)
{
    // Probe works by drawing. Every element that contains (x, y) records itself, and later ones
    // overwrite earlier ones, so a text line wins over the cell beneath it.
    HitKind = khNone;
    ProbeX = x;
    ProbeY = y;
    DrawCalendar(canvas);
}

// ---- Texts -------------------------------------------------------------

std::u16string TKCale::WeekdayText(int32_t form, int32_t n)
{
    static const char16_t* const kanji[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    static const char16_t* const upper3[] = {u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT", u"SUN"};
    static const char16_t* const upper1[] = {u"M", u"T", u"W", u"T", u"F", u"S", u"S"};
    static const char16_t* const english[] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                              u"Friday", u"Saturday", u"Sunday"};
    // n runs from 1 for Monday to 7 for Sunday; any other n, or an unknown form, gives an empty
    // text.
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

std::u16string TKCale::DateText(int32_t kind, int32_t family, int32_t a, int32_t day, int32_t month,
                                int32_t year, int32_t weekForm)
{
    const std::u16string Y = Number(year);
    const std::u16string M = Number(month);
    const std::u16string D = Number(day);
    // The kfDate family has kinds 0 to 3 for the day, alone or with its month. Any other family
    // has kinds 0 to 6 for the year, the month, both, or a weekday taken from `a`.
    if (family == kfDate) {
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
    // `a` counts from Monday, so a = 9 gives PositiveMod7(9) + 1 = 3, Wednesday.
    case 6: return WeekdayText(weekForm, PositiveMod7(a) + 1);
    default: return {};
    }
}

TKTodayLabel TKCale::TodayLabel()
{
    // DebugDate 1 replaces today with a fixed day for the label and its holiday check.
    const QDate today = DebugDate == 1 ? QDate(2015, 1, 2) : platform::Today();
    const int y = today.year();
    const int m = today.month();
    const int d = today.day();
    const int weekday = WeekdayOf(y, m, d);
    TKTodayLabel label;
    label.Text = Number(y) + u"/" + Number(m) + u"/" + Number(d) + u"  " + WeekdayText(0, weekday);

    const double value = DateToDayValue(y, m, d);
    // The holiday lookup runs again only when the day or the calendar mode has changed since the
    // last label; otherwise TodayHoliday is reused.
    if (value != TodayDate || Document.CalendarMode != todayMode_) {
        TodayDate = value;
        todayMode_ = Document.CalendarMode;
        // MakeYear rebuilds Hol's records for today's year, which is why the shown Year is rebuilt
        // afterwards when it differs.
        MakeYear(y);
        Hol.ClearDays(Hol.DayMatches);
        const std::u16string name = Hol.FindDay(Hol.PublicDays, m, kgHoliday, d);
        // Today counts as a holiday when it has a public holiday name or is a Sunday (weekday 7).
        TodayHoliday = !name.empty() || weekday == 7 ? 1 : 0;
        // The pictures need the current year's entries back.
        if (Year != y)
            MakeYear(Year);
    }
    label.Holiday = TodayHoliday;
    return label;
}

// ---- Picture frame -----------------------------------------------------

void TKCale::CommonStart(Canvas& canvas, int& x0, int& y)
{
    LoadWork();
    // A stored layout may ask for anything; the working set is kept drawable.
    for (kclitem& item : Items.Item) {
        item.Width = ClampGeometry(item.Width);
        item.Height = ClampGeometry(item.Height);
        item.MarginTop = ClampGeometry(item.MarginTop);
        item.MarginBottom = ClampGeometry(item.MarginBottom);
        item.MarginLeft = ClampGeometry(item.MarginLeft);
        item.MarginRight = ClampGeometry(item.MarginRight);
        item.Spacing = ClampGeometry(item.Spacing);
        // A negative PenWidth becomes 0, so the frame and line loops in DrawItem run zero times.
        item.PenWidth = std::clamp(item.PenWidth, 0, kGeometryLimit);
    }
    // Week.Count is the number of body columns and Day.Count the number of rows per column; each
    // is kept between 1 and kMaxPictureSide.
    Items.Week().Count = std::clamp(Items.Week().Count, 1, kMaxPictureSide);
    Items.Day().Count = std::clamp(Items.Day().Count, 1, kMaxPictureSide);
    drawnCells_ = 0;
    drawnLines_ = 0;

    const kclitem& board = Items.Board();
    canvas.SetBrushColor(board.BackColor0);
    // The board is filled at its stored size, and the canvas clips whatever lies outside the
    // picture.
    canvas.FillRect(0, 0, board.Width, board.Height);
    x0 = board.MarginLeft;
    y = board.MarginTop;
}

// Returns Height - 1 so that the next band's top row overlaps this band's bottom row; a hidden
// band, or one of height 0, takes no room. Its text uses the shown Day, Month and Year, with
// weekday index 0.
int TKCale::DrawBand(Canvas& canvas, const kclitem& item, int x, int y, int32_t weekForm)
{
    if (item.Disp == 0)
        return 0;
    DrawItem(canvas, item, x, y, kmPlain, item.BackColor0, item.Color0,
                  DateText(item.DateTextKind, kfMonth, 0, Day, Month, Year, weekForm));
    return item.Height == 0 ? 0 : item.Height - 1;
}

int TKCale::DrawTitle(Canvas& canvas, int x, int y)
{
    // weekForm 1 for the title and header and 0 for the footer; only DateTextKind 6 reads it.
    return DrawBand(canvas, Items.Title(), x, y, 1);
}

int TKCale::DrawHeader(Canvas& canvas, int x, int y)
{
    return DrawBand(canvas, Items.Header(), x, y, 1);
}

int TKCale::DrawFooter(Canvas& canvas, int x, int y)
{
    return DrawBand(canvas, Items.Footer(), x, y, 0);
}

int TKCale::DrawWeekRow(Canvas& canvas, int x, int y)
{
    const kclitem& week = Items.Week();
    if (week.Disp == 0)
        return 0;
    double d = WeekStart;
    // CellNo, reset by the caller, numbers the cells 1 to 7 and serves as their weekday. d
    // advances one day per cell, but only the week picture reads it.
    for (int i = 0; i < 7; ++i) {
        ++CellNo;
        DrawWeekCell(canvas, x, y, d, CellNo);
        d += 1;
        x += week.Width - 1;
    }
    return week.Height == 0 ? 0 : week.Height - 1;
}

int TKCale::DrawDayRow(Canvas& canvas, int x, int y)
{
    const kclitem& day = Items.Day();
    if (day.Disp == 0)
        return 0;
    // CellNo keeps counting across the six rows, so DrawMonthCell can turn cell n into a day of
    // the month.
    for (int i = 0; i < 7; ++i) {
        ++CellNo;
        DrawMonthCell(canvas, x, y, CellNo);
        x += day.Width - 1;
    }
    return day.Height == 0 ? 0 : day.Height - 1;
}

int TKCale::DrawScheduleHeaderRow(Canvas& canvas, int x, int y)
{
    const kclitem& week = Items.Week();
    if (week.Disp == 0)
        return 0;
    const long long step = week.Width - 1;
    const TKCellRange cells = VisibleCells(x, week.Width, step, week.Count, canvas.Width());
    // Only visible columns are drawn, each given its index i from the first column, and every
    // drawn cell counts toward kMaxDrawnCells.
    for (int i = cells.First; i < cells.End && drawnCells_ < kMaxDrawnCells; ++i, ++drawnCells_)
        DrawScheduleHeaderCell(canvas, static_cast<int>(x + i * step), y, i);
    return week.Height == 0 ? 0 : week.Height - 1;
}

int TKCale::ColumnHeight() const
{
    const kclitem& day = Items.Day();
    if (day.Disp == 0 || day.Height == 0)
        return 0;
    // Count rows, each Height - 1 because neighbours share a border: 5 rows of 21 give 100. The
    // result is kept within half the int range, so adding it to a row position within the other
    // half cannot overflow.
    const long long h = static_cast<long long>(day.Count) * (day.Height - 1);
    return static_cast<int>(std::clamp<long long>(h, std::numeric_limits<int>::min() / 2,
                                                  std::numeric_limits<int>::max() / 2));
}

void TKCale::DrawColumn(Canvas& canvas, int x, double d, int y)
{
    const kclitem& day = Items.Day();
    if (day.Disp == 0)
        return;
    // In the week picture, the first row's cell sets ColumnHoliday, and the rows below take their
    // colours from it.
    ColumnHoliday = 0;
    ++ColumnNo;
    const long long step = day.Height - 1;
    const TKCellRange cells = VisibleCells(y, day.Height, step, day.Count, canvas.Height());
    // The first row decides the column's holiday colour, even when it lies
    // above the picture.
    if (cells.First > 0 && CurrentType() == ktWeek)
        ColumnHoliday = IsHolidayDate(DayValueToDate(d)) ? 1 : 0;
    // RowNo and CellNo skip the rows above the picture, so DrawColumnCell's increment gives the
    // first drawn cell its true 1-based row: First 3 gives RowNo 4.
    RowNo = cells.First;
    CellNo += cells.First;
    for (int i = cells.First; i < cells.End && drawnCells_ < kMaxDrawnCells; ++i, ++drawnCells_)
        DrawColumnCell(canvas, x, static_cast<int>(y + i * step), d);
}

void TKCale::FillMoonTable(int32_t year, int32_t month)
{
    // Fills the shared MoonTable from the cache; DrawMoon then reads it, matching entries against
    // the current Month.
    Moons().Fill(Document.CalendarMode, year, month, MoonTable);
}

// ---- The four pictures -------------------------------------------------

void TKCale::DrawMonth(Canvas& canvas)
{
    int x0 = 0;
    int y = 0;
    CommonStart(canvas, x0, y);
    const int32_t savedDay = Day;
    FillMoonTable(Year, Month);
    y += DrawTitle(canvas, x0, y);
    y += DrawHeader(canvas, x0, y);
    CellNo = 0;
    // CellNo is reset before the weekday row and again before the grid, since both count from 1.
    y += DrawWeekRow(canvas, x0, y);
    CellNo = 0;
    for (int row = 0; row < 6; ++row)  // always six rows, whatever Day.Count says
        y += DrawDayRow(canvas, x0, y);
    DrawFooter(canvas, x0, y);
    Day = savedDay;
}

void TKCale::DrawYear(Canvas& canvas)
{
    int x0 = 0;
    int y = 0;
    CommonStart(canvas, x0, y);
    const int32_t savedMonth = Month;
    const int32_t savedDay = Day;
    // Month runs from 1 to 12 during the drawing and is restored before the footer, so the footer
    // shows the saved month.
    Month = 1;
    y += DrawTitle(canvas, x0, y);
    int rowTop = y;
    int bottom = y;
    // A block is seven week cells sharing borders, plus the board's Spacing: Week.Width 41 and
    // Spacing 10 give 7*40 + 10 = 290.
    const int columnStep = 7 * (Items.Week().Width - 1) + Items.Board().Spacing;
    for (int row = 0; row < 4; ++row) {
        int colX = x0;
        for (int column = 0; column < 3; ++column) {
            // Each month block marks its own month's phases.
            if (Items.Moon().Disp == 1)
                FillMoonTable(Year, Month);
            // Every block of a row starts at rowTop. All blocks draw the same items, so they end
            // at the same y, and bottom becomes the next row's top.
            y = rowTop;
            y += DrawHeader(canvas, colX, y);
            CellNo = 0;
            y += DrawWeekRow(canvas, colX, y);
            CellNo = 0;
            for (int week = 0; week < 6; ++week)
                y += DrawDayRow(canvas, colX, y);
            ++Month;
            colX += columnStep;
            bottom = y;
        }
        rowTop = bottom;
    }
    Month = savedMonth;
    DrawFooter(canvas, x0, bottom);
    Day = savedDay;
}

TKCellRange TKCale::BodyColumns(const Canvas& canvas, int x0) const
{
    const kclitem& week = Items.Week();
    // Columns step Week.Width - 1 and are as wide as the wider of the header and day cells, so a
    // column whose day cells reach past its header still counts as visible.
    return VisibleCells(x0, std::max(week.Width, Items.Day().Width), week.Width - 1, week.Count, canvas.Width());
}

void TKCale::DrawWeek(Canvas& canvas)
{
    int x0 = 0;
    int y = 0;
    CommonStart(canvas, x0, y);
    const int32_t savedYear = Year;
    const int32_t savedMonth = Month;
    const int32_t savedDay = Day;
    y += DrawTitle(canvas, x0, y);
    y += DrawHeader(canvas, x0, y);
    CellNo = 0;
    y += DrawWeekRow(canvas, x0, y);
    const int bodyTop = y;

    const long long step = Items.Week().Width - 1;
    const TKCellRange columns = BodyColumns(canvas, x0);
    CellNo = 0;
    ColumnNo = columns.First;
    // The body starts at day WeekStart + First, so columns left of the picture are skipped without
    // computing their dates.
    double d = WeekStart + columns.First;
    // Year and Month follow each column's date, and the moon table is refilled whenever the month
    // changes from one column to the next.
    CivilDay date = DayValueToDate(d);
    Year = date.Year;
    Month = date.Month;
    FillMoonTable(Year, Month);
    for (int i = columns.First; i < columns.End; ++i) {
        DrawColumn(canvas, static_cast<int>(x0 + i * step), d, bodyTop);
        d += 1;
        date = DayValueToDate(d);
        if (date.Month != Month) {
            Year = date.Year;
            Month = date.Month;
            FillMoonTable(Year, Month);
        }
    }
    // The footer goes below the full column height, whether or not those rows showed.
    DrawFooter(canvas, x0, bodyTop + ColumnHeight());
    // Restored because DrawColumnCell sets Year, Month and Day to each cell's date.
    Year = savedYear;
    Month = savedMonth;
    Day = savedDay;
}

void TKCale::DrawSchedule(Canvas& canvas)
{
    int x0 = 0;
    int y = 0;
    CommonStart(canvas, x0, y);
    y += DrawTitle(canvas, x0, y);
    y += DrawHeader(canvas, x0, y);
    CellNo = 0;
    y += DrawScheduleHeaderRow(canvas, x0, y);
    const int bodyTop = y;

    const long long step = Items.Week().Width - 1;
    const TKCellRange columns = BodyColumns(canvas, x0);
    CellNo = 0;
    ColumnNo = columns.First;
    // Each column is passed its index i in place of a day value, and DrawColumnCell reads it back
    // as an integer.
    for (int i = columns.First; i < columns.End; ++i)
        DrawColumn(canvas, static_cast<int>(x0 + i * step), i, bodyTop);
    DrawFooter(canvas, x0, bodyTop + ColumnHeight());
}

// ---- Cells -------------------------------------------------------------

bool TKCale::Contains(int x, int y, int w, int h) const
{
    const long long px = ProbeX;
    const long long py = ProbeY;
    // Edges are included on all four sides, so a w-wide box matches w + 1 columns, and a point on
    // a shared border matches both neighbours, the later-drawn one winning. Wide arithmetic keeps
    // x + w from overflowing.
    return x <= px && px <= static_cast<long long>(x) + w && y <= py && py <= static_cast<long long>(y) + h;
}

bool TKCale::IsToday(int32_t year, int32_t month, int32_t day) const
{
    // Reads the system date on every call; DebugDate does not affect it.
    const QDate today = platform::Today();
    return today.year() == year && today.month() == month && today.day() == day;
}

bool TKCale::IsNationalHoliday(int32_t month, int32_t day)
{
    return !Hol.FindDay(Hol.PublicDays, month, kgHoliday, day).empty();
}

bool TKCale::IsHolidayDate(const CivilDay& date)
{
    // DayMatches is emptied before and after the check, so the lookup leaves nothing behind for
    // the next cell's text lines.
    Hol.ClearDays(Hol.DayMatches);
    const bool holiday = IsNationalHoliday(date.Month, date.Day) || WeekdayOf(date.Year, date.Month, date.Day) == 7;
    Hol.ClearDays(Hol.DayMatches);
    return holiday;
}

void TKCale::DrawWeekCell(Canvas& canvas, int x, int y, double d, int32_t n)
{
    const kclitem& week = Items.Week();
    // Outside the week picture the header shows weekday names only: cells 1 to 6 in the first
    // colours and cell 7, Sunday, in the second.
    if (CurrentType() != ktWeek) {
        const std::u16string text = WeekdayText(week.WeekTextKind, n);
        if (n < 7)
            DrawItem(canvas, week, x, y, kmPlain, week.BackColor0, week.Color0, text);
        else
            DrawItem(canvas, week, x, y, kmPlain, week.BackColor1, week.Color1, text);
        return;
    }
    const CivilDay date = DayValueToDate(d);
    Hol.ClearDays(Hol.DayMatches);
    const std::u16string name = Hol.FindDay(Hol.PublicDays, date.Month, kgHoliday, date.Day);
    // In the week picture, today's frame goes on this header cell, because DrawColumnCell never
    // marks its cells.
    const int32_t mark = Document.DispToday == 1 && IsToday(date.Year, date.Month, date.Day) ? kmToday : kmPlain;
    const std::u16string text = DateText(week.DateTextKind, kfDate, 0, date.Day, date.Month, date.Year, 0) +
                                u" " + WeekdayText(week.WeekTextKind, n);
    const bool holiday = !name.empty() || n == 7;
    DrawItem(canvas, week, x, y, mark, holiday ? week.BackColor1 : week.BackColor0,
                  holiday ? week.Color1 : week.Color0, text);
}

void TKCale::DrawMonthCell(Canvas& canvas, int x, int y, int32_t n)
{
    const kclitem& day = Items.Day();
    // Cell n holds day n + 1 - the weekday of the 1st: a month starting on Wednesday (3) puts day
    // 1 in cell 3. Cells outside 1..DaysInMonth are drawn empty.
    const int first = WeekdayOf(Year, Month, 1);
    const int D = n + 1 - first;
    if (D < 1 || D > DaysInMonth(Year, Month)) {
        DrawItem(canvas, day, x, y, kmPlain, day.BackColor0, day.Color0, {});
        return;
    }
    // The cell records the hit before its text lines are drawn, so a line under the probe point
    // replaces it.
    if (Contains(x, y, day.Width, day.Height)) {
        HitKind = khMonthCell;
        HitList = 0;
        HitIndex = 0;
        HitYear = Year;
        HitMonth = Month;
        HitDay = D;
        HitColumn = 0;
        HitRow = 0;
    }
    const bool today = Document.DispToday == 1 && IsToday(Year, Month, D);
    Hol.ClearDays(Hol.DayMatches);
    const bool holiday = IsNationalHoliday(Month, D) || WeekdayOf(Year, Month, D) == 7;
    // The date number is always plain decimal.
    DrawItem(canvas, day, x, y, today ? kmToday : kmPlain, holiday ? day.BackColor1 : day.BackColor0,
                 holiday ? day.Color1 : day.Color0, Number(D));
    Hol.ClearDays(Hol.DayMatches);
    // Fills DayMatches with the day's records, which DrawTextLines then draws below the date.
    CollectDayTexts(Hol, Document, Year, Month, D);
    DrawTextLines(canvas, x, y, today ? kmTodayLine : kmLine);
    if (Items.Moon().Disp == 1)
        DrawMoon(canvas, x, y, D);
}

void TKCale::DrawTextLines(Canvas& canvas, int x, int y, int32_t mark)
{
    // Lines are stacked starting Day.Spacing below the cell's top, each Height - 1 below the last.
    // Colours come from the document's layout rather than the working copy.
    kclitem& line = Items.DayText();
    const kclitem& colors = Document.CurrentLayout().DayText();
    line.PaintWhite = 0;  // white line backgrounds let the cell show through
    long long offset = Items.Day().Spacing;
    for (const TKHDay& entry : Hol.DayMatches) {
        int slot = 0;
        // Kinds 1 to kdCitizensHoliday take slot 1, museum days slot 2 and any other kind slot 0;
        // user entries and subscribed events then override these with their own colours.
        if (entry.Kind >= 1 && entry.Kind <= kdCitizensHoliday)
            slot = 1;
        else if (entry.Kind == kdMuseumDay)
            slot = 2;
        int32_t back = colors.BackColor(slot);
        int32_t fore = colors.Color(slot);
        if (entry.Kind == kdUserEntry || entry.Kind == kdSubscribedEvent) {
            back = entry.BackColor;
            fore = entry.Color;
        }
        const long long top = y + offset;
        // Lines are not clipped to their cell, but one that starts below the
        // picture cannot show, nor can any after it.
        if (top >= canvas.Height() || std::llabs(top) > 4LL * kGeometryLimit || drawnLines_ >= kMaxDrawnLines)
            break;
        // Counted across the whole picture; once kMaxDrawnLines lines have been drawn, every later
        // cell draws none.
        ++drawnLines_;
        DrawItem(canvas, line, x, static_cast<int>(top), mark, back, fore, entry.Text.AsText());
        // Checked after the cell's own hit, so a line under the probe point replaces the cell in
        // the Hit fields.
        if (Contains(x, static_cast<int>(top), line.Width, line.Height)) {
            HitKind = khTextLine;
            HitList = entry.MatchKind;
            HitIndex = entry.SourceIndex;
        }
        // Lines that do not advance would all sit on the first one.
        if (line.Height - 1 < 1)
            break;
        offset += line.Height - 1;
    }
}

void TKCale::DrawScheduleHeaderCell(Canvas& canvas, int x, int y, int32_t i)
{
    const kclitem& week = Items.Week();
    // The header kind sets the columns' unit: kinds 0 and 1 count years from Year, 2 to 5 count
    // months from Month, and 6 counts weekdays from Monday.
    const int32_t k = week.DateTextKind;
    std::u16string text;
    if (k <= 1) {
        text = DateText(k, kfMonth, i, Day, Month, Year + i, week.WeekTextKind);
    } else if (k <= 5) {
        // Months are counted from zero so that the carry into the year is a plain division: Month
        // 11 and i = 3 give 13, which is year + 1, month 2.
        const long long months = static_cast<long long>(Month) - 1 + i;
        const int32_t year = static_cast<int32_t>(Year + months / 12);
        const int32_t month = static_cast<int32_t>(months % 12 + 1);
        text = DateText(k, kfMonth, i, Day, month, year, week.WeekTextKind);
    } else if (k == 6) {
        text = WeekdayText(week.WeekTextKind, PositiveMod7(i) + 1);
    }
    // Only weekday headers have a Sunday; columns 6, 13 and so on take the second colours.
    const bool sunday = k == 6 && PositiveMod7(i) == 6;
    DrawItem(canvas, week, x, y, kmPlain, sunday ? week.BackColor1 : week.BackColor0,
                  sunday ? week.Color1 : week.Color0, text);
}

void TKCale::DrawColumnCell(Canvas& canvas, int x, int y, double d)
{
    const kclitem& day = Items.Day();
    ++CellNo;
    ++RowNo;
    if (CurrentType() == ktSchedule) {
        // In the schedule picture, d is the column index from DrawSchedule, not a day value.
        const int i = static_cast<int>(d);
        const bool sunday = Items.Week().DateTextKind == 6 && PositiveMod7(i) == 6;
        DrawItem(canvas, day, x, y, kmPlain, sunday ? day.BackColor1 : day.BackColor0,
                     sunday ? day.Color1 : day.Color0, {});
        if (Contains(x, y, day.Width, day.Height)) {
            HitKind = khScheduleCell;
            HitList = 0;
            HitIndex = 0;
            HitYear = Year;
            HitMonth = Month;
            HitDay = Day;
            HitColumn = ColumnNo;
            HitRow = RowNo;
        }
        Hol.ClearDays(Hol.DayMatches);
        // Unit 0 for year columns and 1 for month columns, matching the header's kinds.
        const int32_t unit = Items.Week().DateTextKind <= 1 ? 0 : 1;
        Hol.MatchScheduleDays(Document.ScheduleDays, Year, Month, ColumnNo, unit, RowNo);
        DrawTextLines(canvas, x, y, kmLine);
        return;
    }

    // Each week cell derives Year, Month and Day again from d, which is why DrawWeek restores
    // them.
    const CivilDay date = DayValueToDate(d);
    Year = date.Year;
    Month = date.Month;
    Day = date.Day;
    // Only the first row collects the date's records and decides ColumnHoliday; the rows below
    // keep its colours and start with an empty DayMatches.
    if (RowNo == 1) {
        Hol.ClearDays(Hol.DayMatches);
        const bool holiday = IsNationalHoliday(Month, Day) || WeekdayOf(Year, Month, Day) == 7;
        DrawItem(canvas, day, x, y, kmPlain, holiday ? day.BackColor1 : day.BackColor0,
                     holiday ? day.Color1 : day.Color0, {});
        if (holiday)
            ColumnHoliday = 1;
        Hol.ClearDays(Hol.DayMatches);
        CollectDayTexts(Hol, Document, Year, Month, Day);
    } else {
        DrawItem(canvas, day, x, y, kmPlain, ColumnHoliday == 1 ? day.BackColor1 : day.BackColor0,
                     ColumnHoliday == 1 ? day.Color1 : day.Color0, {});
        Hol.ClearDays(Hol.DayMatches);
    }
    if (Contains(x, y, day.Width, day.Height)) {
        HitKind = khWeekCell;
        HitList = 0;
        HitIndex = 0;
        HitYear = Year;
        HitMonth = Month;
        HitDay = Day;
        HitColumn = ColumnNo;
        HitRow = RowNo;
    }
    Hol.MatchRowDays(Document.PrivateDays, Year, Month, Day, RowNo);
    // Today's frame sits on the header cell above, not here.
    DrawTextLines(canvas, x, y, kmLine);
    // The moon appears only in the first row, the one that carries the date.
    if (RowNo == 1 && Items.Moon().Disp == 1)
        DrawMoon(canvas, x, y, Day);
}

void TKCale::DrawMoon(Canvas& canvas, int x, int y, int32_t day)
{
    const kclitem& moon = Items.Moon();
    const kclitem& cell = Items.Day();
    if (moon.Height == 0)
        return;
    // A disc of radius moon.Height is drawn for every MoonTable phase on this day of the current
    // Month, so the table must have been filled for that month.
    const int r = moon.Height;
    for (const MoonPhase& phase : MoonTable) {
        if (phase.Day != day || phase.Month != Month)
            continue;
        // Ages outside the four snapping windows stay as computed: 15.2 becomes 14.765, but 10.3
        // is drawn as 10.3.
        double age = phase.Age;
        // Snapped to the nominal ages of the four principal phases.
        if (age > 28 || age < 2)
            age = 0;
        else if (age > 5 && age < 9)
            age = 7.4;
        else if (age > 13 && age < 17)
            age = 14.765;
        else if (age > 20 && age < 24)
            age = 22.2;
        // Left alignment puts the disc's edge MarginLeft from the cell's left, centre alignment
        // puts its centre in the middle of the cell, and right alignment puts its edge MarginRight
        // from the right; the vertical alignment works the same way.
        int cx = x + moon.MarginLeft + r;
        if (moon.HorizAlign == 1)
            cx = x + cell.Width / 2;
        else if (moon.HorizAlign == 2)
            cx = x + cell.Width - r - moon.MarginRight;
        int cy = y + moon.MarginTop + r;
        if (moon.VertAlign == 1)
            cy = y + cell.Height / 2;
        else if (moon.VertAlign == 2)
            cy = y + cell.Height - r - moon.MarginBottom;
        DrawMoonDisc(canvas, age, r, moon.Color0, moon.Color1, cx, cy);
    }
}
