// The engine's drawings: the bands, rows, columns and cells of the four
// pictures, each picture one TKDrawing.
#include "render/picture_drawing.h"

#include "calc/dates.h"
#include "render/canvas.h"
#include "render/day_text_style.h"
#include "render/item_drawing.h"
#include "render/moondisc.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using enum TKCalendarType;

// The most cells of the week and schedule bodies and the most text lines one
// picture draws. Real layouts stay below (a year of days in 99 rows is
// 36,000 cells, a busy year some thousands of lines); a layout of cells too
// small to read, whatever its counts ask for, is left unfinished here, so
// that every drawing ends soon.
constexpr int kMaxDrawnCells = 40000;
constexpr int kMaxDrawnLines = 8000;

// Geometry of the working set is kept within this many pixels either way, so
// that positions computed from it stay far from integer overflow; no picture
// is larger than TKCale::kMaxPictureSide anyway.
constexpr int32_t kGeometryLimit = 4 * TKCale::kMaxPictureSide;

constexpr int kSunday = 7;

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
    if (step < 1)
        return {0, 1};
    long long first = 0;
    if (start + size <= 0)
        first = (-(start + size)) / step + 1;
    const long long end = start >= extent ? 0 : (extent - start + step - 1) / step;
    return {static_cast<int>(std::min<long long>(first, count)), static_cast<int>(std::clamp<long long>(end, 0, count))};
}

std::u16string Number(long long n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

int WeekdayOfValue(double dayValue)
{
    const CivilDay d = DayValueToDate(dayValue);
    return WeekdayOf(d.Year, d.Month, d.Day);
}

}  // namespace

void TKCale::DrawCalendar(Canvas& canvas, const TKDocument& document, const TKPeriod& period)
{
    DrawCalendar(canvas, document, period, TodayDate());
}

void TKCale::DrawCalendar(Canvas& canvas, const TKDocument& document, const TKPeriod& period, const CivilDay& today)
{
    const auto days = Days(document.CalendarMode, period.Year());
    TKDrawing(&canvas, QSize(canvas.Width(), canvas.Height()), document, period, *days, today).Draw();
}

QImage TKCale::Picture(const TKDocument& document, const TKPeriod& period, const CivilDay& today)
{
    QImage image(PictureSize(document, period.Type()), QImage::Format_RGB32);
    Canvas canvas(image);
    DrawCalendar(canvas, document, period, today);
    return image;
}

std::optional<TKHit> TKCale::Probe(const TKDocument& document, const TKPeriod& period, int x, int y)
{
    const auto days = Days(document.CalendarMode, period.Year());
    TKDrawing drawing(nullptr, PictureSize(document, period.Type()), document, period, *days, TodayDate(),
                      QPoint(x, y));
    drawing.Draw();
    return drawing.Hit();
}

TKDrawing::TKDrawing(Canvas* canvas, QSize size, const TKDocument& document, const TKPeriod& period,
                     const TKHol& days, const CivilDay& today, std::optional<QPoint> probe)
    : canvas_(canvas), width_(size.width()), height_(size.height()), document_(document), period_(period),
      days_(days), today_(today), probe_(probe), year_(period.Year()), month_(period.Month()), day_(period.Day()),
      weekStart_(DateToDayValue(period.WeekStart()))
{
    LoadWork();
}

void TKDrawing::Draw()
{
    switch (period_.Type()) {
    case ktMonth: DrawMonth(); break;
    case ktYear: DrawYear(); break;
    case ktWeek: DrawWeek(); break;
    case ktSchedule: DrawSchedule(); break;
    }
}

void TKDrawing::Item(const kclitem& item, int x, int y, int32_t mark, int32_t back, int32_t fore,
                     std::u16string_view text)
{
    if (canvas_)
        DrawItem(*canvas_, item, x, y, mark, back, fore, text);
}

void TKDrawing::SetMonth(int32_t year, int32_t month)
{
    year_ = year;
    month_ = month;
    // The grid starts on the first day of the week that holds the 1st.
    const CivilDay gridStart = period_.WithDate({year, month, 1}).WeekStart();
    gridOffset_ = static_cast<int32_t>(DateToDayValue(year, month, 1) - DateToDayValue(gridStart));
}

const TKMonthEntries& TKDrawing::Entries(int32_t year, int32_t month)
{
    if (!entries_ || entries_->Year() != year || entries_->Month() != month)
        entries_ = std::make_unique<TKMonthEntries>(document_.PrivateDays, TKMatchKind::mkPrivate, year, month);
    return *entries_;
}

const TKMonthOldCalendar* TKDrawing::OldCalendarLines(int32_t year, int32_t month)
{
    if (document_.DispRokuyo != 1 && document_.DispLunar != 1)
        return nullptr;
    if (!oldCalendar_ || oldCalendar_->Year() != year || oldCalendar_->Month() != month)
        oldCalendar_ = std::make_unique<TKMonthOldCalendar>(TKCale::OldCalendar(year).get(), year, month);
    return oldCalendar_.get();
}

TKDayMatches TKDrawing::CellTexts(int32_t year, int32_t month, int32_t day)
{
    return DayTexts(days_, document_, Entries(year, month), day, OldCalendarLines(year, month));
}

void TKDrawing::FillMoonTable()
{
    // The moon only paints: a probe needs no phases.
    if (canvas_)
        moonTable_ = TKCale::MoonPhases(document_.CalendarMode, year_, month_);
}

// ---- Picture frame -----------------------------------------------------

bool TKDrawing::TextTallerThanCell()
{
    const int cellHeight = items_.Day().Height;
    if (canvas_)
        return ItemTextHeight(*canvas_, items_.DayText()) > cellHeight;
    // A probe measures as the drawing does, so that it hits what is drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas measure(scratch);
    return ItemTextHeight(measure, items_.DayText()) > cellHeight;
}

void TKDrawing::CommonStart(int& x0, int& y)
{
    drawnCells_ = 0;
    drawnLines_ = 0;
    tallText_ = TextTallerThanCell();

    const kclitem& board = items_.Board();
    if (canvas_) {
        canvas_->SetBrushColor(board.BackColor0);
        canvas_->FillRect(0, 0, board.Width, board.Height);
    }
    x0 = board.MarginLeft;
    y = board.MarginTop;
}

void TKDrawing::LoadWork()
{
    items_.CopyFrom(document_.Layout(period_.Type()));
    // A stored layout may ask for anything; the working set is kept drawable.
    for (kclitem& item : items_.Item) {
        item.Width = ClampGeometry(item.Width);
        item.Height = ClampGeometry(item.Height);
        item.MarginTop = ClampGeometry(item.MarginTop);
        item.MarginBottom = ClampGeometry(item.MarginBottom);
        item.MarginLeft = ClampGeometry(item.MarginLeft);
        item.MarginRight = ClampGeometry(item.MarginRight);
        item.Spacing = ClampGeometry(item.Spacing);
        item.PenWidth = std::clamp(item.PenWidth, 0, kGeometryLimit);
    }
    items_.Week().Count = std::clamp(items_.Week().Count, 1, TKCale::kMaxPictureSide);
    items_.Day().Count = std::clamp(items_.Day().Count, 1, TKCale::kMaxPictureSide);
}

int TKDrawing::DrawBand(const kclitem& item, int x, int y, int32_t weekForm)
{
    if (item.Disp == 0)
        return 0;
    Item(item, x, y, kmPlain, item.BackColor0, item.Color0,
         TKCale::DateText(item.DateTextKind, TKDateFamily::dfMonth, 0, day_, month_, year_, weekForm));
    return item.Height == 0 ? 0 : item.Height - 1;
}

int TKDrawing::DrawWeekRow(int x, int y)
{
    const kclitem& week = items_.Week();
    if (week.Disp == 0)
        return 0;
    // The week picture's dates, or the weekdays of the month grid's columns.
    double d = period_.Type() == ktWeek ? weekStart_ : DateToDayValue(year_, month_, 1) - gridOffset_;
    for (int i = 0; i < 7; ++i) {
        ++cellNo_;
        DrawWeekCell(x, y, d, cellNo_);
        d += 1;
        x += week.Width - 1;
    }
    return week.Height == 0 ? 0 : week.Height - 1;
}

int TKDrawing::DrawDayRow(int x, int y)
{
    const kclitem& day = items_.Day();
    if (day.Disp == 0)
        return 0;
    for (int i = 0; i < 7; ++i) {
        ++cellNo_;
        DrawMonthCell(x, y, cellNo_);
        x += day.Width - 1;
    }
    return day.Height == 0 ? 0 : day.Height - 1;
}

int TKDrawing::DrawScheduleHeaderRow(int x, int y)
{
    const kclitem& week = items_.Week();
    if (week.Disp == 0)
        return 0;
    const long long step = week.Width - 1;
    const TKCellRange cells = VisibleCells(x, week.Width, step, week.Count, width_);
    for (int i = cells.First; i < cells.End && drawnCells_ < kMaxDrawnCells; ++i, ++drawnCells_)
        DrawScheduleHeaderCell(static_cast<int>(x + i * step), y, i);
    return week.Height == 0 ? 0 : week.Height - 1;
}

int TKDrawing::ColumnHeight() const
{
    const kclitem& day = items_.Day();
    if (day.Disp == 0 || day.Height == 0)
        return 0;
    const long long h = static_cast<long long>(day.Count) * (day.Height - 1);
    return static_cast<int>(std::clamp<long long>(h, std::numeric_limits<int>::min() / 2,
                                                  std::numeric_limits<int>::max() / 2));
}

void TKDrawing::DrawColumn(int x, double d, int y)
{
    const kclitem& day = items_.Day();
    if (day.Disp == 0)
        return;
    columnHoliday_ = false;
    ++columnNo_;
    const long long step = day.Height - 1;
    const TKCellRange cells = VisibleCells(y, day.Height, step, day.Count, height_);
    // The first row decides the column's holiday colour, even when it lies
    // above the picture.
    if (cells.First > 0 && period_.Type() == ktWeek)
        columnHoliday_ = IsHolidayDate(DayValueToDate(d));
    rowNo_ = cells.First;
    cellNo_ += cells.First;
    for (int i = cells.First; i < cells.End && drawnCells_ < kMaxDrawnCells; ++i, ++drawnCells_)
        DrawColumnCell(x, static_cast<int>(y + i * step), d);
}

TKCellRange TKDrawing::BodyColumns(int x0) const
{
    const kclitem& week = items_.Week();
    return VisibleCells(x0, std::max(week.Width, items_.Day().Width), week.Width - 1, week.Count, width_);
}

// ---- The four pictures -------------------------------------------------

void TKDrawing::DrawMonth()
{
    int x0 = 0;
    int y = 0;
    CommonStart(x0, y);
    SetMonth(year_, month_);
    FillMoonTable();
    y += DrawBand(items_.Title(), x0, y, 1);
    y += DrawBand(items_.Header(), x0, y, 1);
    cellNo_ = 0;
    y += DrawWeekRow(x0, y);
    cellNo_ = 0;
    for (int row = 0; row < 6; ++row)  // always six rows, whatever Day.Count says
        y += DrawDayRow(x0, y);
    DrawBand(items_.Footer(), x0, y, 0);
}

void TKDrawing::DrawYear()
{
    int x0 = 0;
    int y = 0;
    CommonStart(x0, y);
    const int32_t shownMonth = month_;
    month_ = 1;
    y += DrawBand(items_.Title(), x0, y, 1);
    int rowTop = y;
    int bottom = y;
    const int columnStep = 7 * (items_.Week().Width - 1) + items_.Board().Spacing;
    int32_t month = 1;
    for (int row = 0; row < 4; ++row) {
        int colX = x0;
        for (int column = 0; column < 3; ++column, ++month) {
            SetMonth(year_, month);
            // Each month block marks its own month's phases.
            if (items_.Moon().Disp == 1)
                FillMoonTable();
            y = rowTop;
            y += DrawBand(items_.Header(), colX, y, 1);
            cellNo_ = 0;
            y += DrawWeekRow(colX, y);
            cellNo_ = 0;
            for (int week = 0; week < 6; ++week)
                y += DrawDayRow(colX, y);
            colX += columnStep;
            bottom = y;
        }
        rowTop = bottom;
    }
    month_ = shownMonth;
    DrawBand(items_.Footer(), x0, bottom, 0);
}

void TKDrawing::DrawColumnPicture(int (TKDrawing::*headRow)(int x, int y),
                                  const std::function<void(int i, int x, int bodyTop)>& drawColumn)
{
    int x0 = 0;
    int y = 0;
    CommonStart(x0, y);
    y += DrawBand(items_.Title(), x0, y, 1);
    y += DrawBand(items_.Header(), x0, y, 1);
    cellNo_ = 0;
    y += (this->*headRow)(x0, y);
    const int bodyTop = y;

    const long long step = items_.Week().Width - 1;
    const TKCellRange columns = BodyColumns(x0);
    cellNo_ = 0;
    columnNo_ = columns.First;
    for (int i = columns.First; i < columns.End; ++i)
        drawColumn(i, static_cast<int>(x0 + i * step), bodyTop);
    DrawBand(items_.Footer(), x0, bodyTop + ColumnHeight(), 0);
}

void TKDrawing::DrawWeek()
{
    // Each column is a day; the moon table follows the month of the days.
    bool moonsFilled = false;
    DrawColumnPicture(&TKDrawing::DrawWeekRow, [&](int i, int x, int bodyTop) {
        const double d = weekStart_ + i;
        const CivilDay date = DayValueToDate(d);
        if (!moonsFilled || date.Month != month_) {
            year_ = date.Year;
            month_ = date.Month;
            FillMoonTable();
            moonsFilled = true;
        }
        DrawColumn(x, d, bodyTop);
    });
}

void TKDrawing::DrawSchedule()
{
    DrawColumnPicture(&TKDrawing::DrawScheduleHeaderRow,
                      [&](int i, int x, int bodyTop) { DrawColumn(x, i, bodyTop); });
}

// ---- Cells -------------------------------------------------------------

bool TKDrawing::Contains(int x, int y, int w, int h) const
{
    if (!probe_)
        return false;
    const long long px = probe_->x();
    const long long py = probe_->y();
    return x <= px && px <= static_cast<long long>(x) + w && y <= py && py <= static_cast<long long>(y) + h;
}

bool TKDrawing::IsToday(int32_t year, int32_t month, int32_t day) const
{
    return today_ == CivilDay{year, month, day};
}

bool TKDrawing::IsHolidayDate(const CivilDay& date) const
{
    return days_.IsHoliday(date.Month, date.Day) || WeekdayOf(date.Year, date.Month, date.Day) == kSunday;
}

void TKDrawing::RecordCell(TKHitKind kind, const CivilDay& date, int32_t column, int32_t row)
{
    hit_ = TKHit{kind, TKMatchKind::mkPublic, 0, date, column, row};
}

void TKDrawing::DrawWeekCell(int x, int y, double d, int32_t n)
{
    const kclitem& week = items_.Week();
    const int weekday = WeekdayOfValue(d);
    if (period_.Type() != ktWeek) {
        const std::u16string text = TKCale::WeekdayText(week.WeekTextKind, weekday);
        if (weekday != kSunday)
            Item(week, x, y, kmPlain, week.BackColor0, week.Color0, text);
        else
            Item(week, x, y, kmPlain, week.BackColor1, week.Color1, text);
        return;
    }
    (void)n;
    const CivilDay date = DayValueToDate(d);
    const int32_t mark = document_.DispToday == 1 && IsToday(date.Year, date.Month, date.Day) ? kmToday : kmPlain;
    const std::u16string text =
        TKCale::DateText(week.DateTextKind, TKDateFamily::dfDate, 0, date.Day, date.Month, date.Year, 0) + u" " +
        TKCale::WeekdayText(week.WeekTextKind, weekday);
    const bool holiday = days_.IsHoliday(date.Month, date.Day) || weekday == kSunday;
    Item(week, x, y, mark, holiday ? week.BackColor1 : week.BackColor0, holiday ? week.Color1 : week.Color0, text);
}

void TKDrawing::DrawMonthCell(int x, int y, int32_t n)
{
    const kclitem& day = items_.Day();
    const int D = n - gridOffset_;
    if (D < 1 || D > DaysInMonth(year_, month_)) {
        Item(day, x, y, kmPlain, day.BackColor0, day.Color0, {});
        return;
    }
    if (Contains(x, y, day.Width, day.Height))
        RecordCell(TKHitKind::hkMonthCell, {year_, month_, D}, 0, 0);
    const bool today = document_.DispToday == 1 && IsToday(year_, month_, D);
    const bool holiday = IsHolidayDate({year_, month_, D});
    // The date number is always plain decimal.
    Item(day, x, y, today ? kmToday : kmPlain, holiday ? day.BackColor1 : day.BackColor0,
         holiday ? day.Color1 : day.Color0, Number(D));
    DrawTextLines(x, y, today ? kmTodayLine : kmLine, CellTexts(year_, month_, D));
    if (items_.Moon().Disp == 1)
        DrawMoon(x, y, D, month_, moonTable_);
}

void TKDrawing::DrawTextLines(int x, int y, int32_t mark, const TKDayMatches& lines)
{
    kclitem& line = items_.DayText();
    line.PaintWhite = 0;  // white line backgrounds let the cell show through
    long long offset = items_.Day().Spacing;
    // A cell shows the lines that start inside it; of a text taller than the
    // cell, only the first line, as every further one would start inside it.
    const long long cellBottom = static_cast<long long>(y) + items_.Day().Height;
    for (const TKDayMatch& match : lines) {
        const long long top = y + offset;
        // Lines are not clipped to their cell, but one that starts below it
        // or below the picture is not drawn, nor is any after it.
        if (top >= cellBottom || top >= height_ || std::llabs(top) > 4LL * kGeometryLimit ||
            drawnLines_ >= kMaxDrawnLines)
            break;
        ++drawnLines_;
        if (canvas_) {
            const TKTextStyle style = DayTextStyle(*match.Day, items_);
            // The entry's text itself, not a copy of it (it may be millions
            // of characters long; DrawItem cuts it to what can show).
            const kvar& text = match.Day->Text;
            const bool isText = text.Kind() == kvar::kkText;
            const std::u16string converted = isText ? std::u16string() : text.AsText();
            DrawItem(*canvas_, line, x, static_cast<int>(top), mark, style.BackColor, style.Color,
                     isText ? std::u16string_view(text.Text()) : std::u16string_view(converted));
        }
        if (Contains(x, static_cast<int>(top), line.Width, line.Height)) {
            TKHit hit = hit_.value_or(TKHit{});
            hit.Kind = TKHitKind::hkTextLine;
            hit.List = match.Source;
            hit.Index = match.Index;
            hit_ = hit;
        }
        // Lines that do not advance would all sit on the first one.
        if (line.Height - 1 < 1 || tallText_)
            break;
        offset += line.Height - 1;
    }
}

void TKDrawing::DrawScheduleHeaderCell(int x, int y, int32_t i)
{
    const kclitem& week = items_.Week();
    const std::u16string text = TKCale::ScheduleColumnText(week.DateTextKind, week.WeekTextKind, period_, i);
    const bool sunday =
        ScheduleColumnsOf(week.DateTextKind) == TKScheduleColumns::scWeekdays && period_.WeekdayAt(i) == kSunday;
    Item(week, x, y, kmPlain, sunday ? week.BackColor1 : week.BackColor0, sunday ? week.Color1 : week.Color0, text);
}

void TKDrawing::DrawColumnCell(int x, int y, double d)
{
    const kclitem& day = items_.Day();
    ++cellNo_;
    ++rowNo_;
    if (period_.Type() == ktSchedule) {
        const int i = static_cast<int>(d);
        const TKScheduleColumns columns = ScheduleColumnsOf(items_.Week().DateTextKind);
        const bool sunday = columns == TKScheduleColumns::scWeekdays && period_.WeekdayAt(i) == kSunday;
        Item(day, x, y, kmPlain, sunday ? day.BackColor1 : day.BackColor0, sunday ? day.Color1 : day.Color0, {});
        if (Contains(x, y, day.Width, day.Height))
            RecordCell(TKHitKind::hkScheduleCell, {year_, month_, day_}, columnNo_, rowNo_);
        DrawTextLines(x, y, kmLine,
                      MatchScheduleDays(document_.ScheduleDays, period_, columnNo_, ScheduleUnitOf(columns), rowNo_));
        return;
    }

    const CivilDay date = DayValueToDate(d);
    year_ = date.Year;
    month_ = date.Month;
    day_ = date.Day;
    TKDayMatches lines;
    if (rowNo_ == 1) {
        const bool holiday = IsHolidayDate(date);
        Item(day, x, y, kmPlain, holiday ? day.BackColor1 : day.BackColor0, holiday ? day.Color1 : day.Color0, {});
        if (holiday)
            columnHoliday_ = true;
        lines = CellTexts(year_, month_, day_);
    } else {
        Item(day, x, y, kmPlain, columnHoliday_ ? day.BackColor1 : day.BackColor0,
             columnHoliday_ ? day.Color1 : day.Color0, {});
    }
    if (Contains(x, y, day.Width, day.Height))
        RecordCell(TKHitKind::hkWeekCell, date, columnNo_, rowNo_);
    Entries(year_, month_).Match(day_, rowNo_, lines);
    // Today's frame sits on the header cell above, not here.
    DrawTextLines(x, y, kmLine, lines);
    if (rowNo_ == 1 && items_.Moon().Disp == 1)
        DrawMoon(x, y, day_, month_, moonTable_);
}

void TKDrawing::DrawMoon(int x, int y, int32_t day, int32_t month, const MoonTable& table)
{
    const kclitem& moon = items_.Moon();
    const kclitem& cell = items_.Day();
    if (moon.Height == 0 || !canvas_)
        return;
    const int r = moon.Height;
    for (const MoonPhase& phase : table) {
        if (phase.Day != day || phase.Month != month)
            continue;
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
        DrawMoonDisc(*canvas_, age, r, moon.Color0, moon.Color1, cx, cy);
    }
}
