#include "render/kcale.h"
#include "render/canvas.h"
#include "render/item_drawing.h"
#include "render_support.h"

#include "calc/dates.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kPen = 0x808080;       // default ruled-line colour
constexpr int32_t kHolidayBack = 0xE0E0FF;
constexpr int32_t kHeaderHolidayBack = 0xD0FFD0;
constexpr int32_t kLineBack = 0xC0FFC0;

// Month picture of January 2016 with the default layouts: cells 150 x 110,
// the week row from y 1, day rows from y 30, columns from x 1.
int CellX(int column) { return 1 + 149 * column; }
int MonthRowY(int row) { return 30 + 109 * row; }

class Engine : public testing::Test {
protected:
    void SetUp() override
    {
        for (int t = 0; t < 4; ++t)
            cale.Document.Layouts[t].SetDefaults(t);
        cale.Year = 2016;
        cale.Month = 1;
        cale.Day = 5;
        cale.WeekStart = DateToDayValue(2016, 1, 4);
        // Only the holidays: the other texts come from other calculators.
        cale.Document.DispSeason24 = 0;
        cale.Document.DispSeasonETC = 0;
        cale.Document.DispTobikan = 0;
        cale.MakeYear(2016);
        platform::SetToday(QDate(2016, 1, 5));
    }
    void TearDown() override { platform::SetToday(QDate()); }

    QImage Draw()
    {
        QImage image = BlankImage(cale.PictureSize().width(), cale.PictureSize().height(), 0x000000);
        Canvas canvas(image);
        cale.DrawCalendar(canvas);
        return image;
    }
    void ProbeAt(int x, int y)
    {
        QImage image = BlankImage(cale.PictureSize().width(), cale.PictureSize().height(), 0x000000);
        Canvas canvas(image);
        cale.Probe(canvas, x, y);
    }
    static int32_t At(const QImage& image, int x, int y) { return RgbToColorRef(image.pixel(x, y)); }

    int PublicSlot(int month, int day)
    {
        for (int i = 0; i < cale.Hol.PublicDays.Count(); ++i) {
            const TKHDay& d = cale.Hol.PublicDays[i];
            if (d.Month == month && d.Day == day && d.Kind >= 1 && d.Kind <= kdCitizensHoliday)
                return i;
        }
        return -1;
    }

    TKCale cale;
};

TEST_F(Engine, PictureSizeFollowsTheBoardWithinLimits)
{
    EXPECT_EQ(cale.PictureSize(), QSize(1046, 687));
    struct Case {
        int32_t w, h;
        QSize expected;
    };
    EXPECT_FALSE(cale.PictureCut());
    for (const Case& c : std::vector<Case>{{2000000, 300, QSize(10000, 300)},
                                           {-5, -50, QSize(1, 1)},
                                           {0, 2147483647, QSize(1, 10000)},
                                           {99999, 99999, QSize(5000, 10000)},
                                           {9000, 7000, QSize(7142, 7000)},
                                           {7000, 7142, QSize(7000, 7142)}}) {
        cale.Document.Layouts[0].Board().Width = c.w;
        cale.Document.Layouts[0].Board().Height = c.h;
        EXPECT_EQ(cale.PictureSize(), c.expected) << c.w << "x" << c.h;
        EXPECT_LE(int64_t{cale.PictureSize().width()} * cale.PictureSize().height(), TKCale::kMaxPicturePixels);
        EXPECT_EQ(cale.PictureCut(), c.w > c.expected.width() || c.h > c.expected.height()) << c.w << "x" << c.h;
    }
    cale.Document.CalendarType = 9;  // acts as the month type
    EXPECT_EQ(cale.PictureSize(), QSize(7000, 7142));
}

TEST_F(Engine, MonthGridSharesItsBorderLines)
{
    const QImage image = Draw();
    EXPECT_EQ(image.size(), QSize(1046, 687));
    // Vertical borders every 149 pixels, in the week row and in every day row.
    for (int column = 0; column <= 7; ++column)
        for (int y : {15, 80, 300, 650})
            EXPECT_EQ(At(image, CellX(column), y), kPen) << "column " << column << " y " << y;
    // Horizontal borders: the week row's top and bottom, then every 109 pixels.
    for (int y : {1, 30, 139, 248, 357, 466, 575, 684})
        EXPECT_EQ(At(image, 75, y), kPen) << "y " << y;
    EXPECT_EQ(At(image, 75, 685), 0xFFFFFF);  // the Board below the grid
    EXPECT_EQ(At(image, 75, 100), 0xFFFFFF);  // a blank cell before the 1st
    EXPECT_EQ(At(image, 1045, 300), 0xFFFFFF); // right of the grid: the Board
    EXPECT_EQ(cale.Year, 2016);
    EXPECT_EQ(cale.Month, 1);
    EXPECT_EQ(cale.Day, 5);
}

TEST_F(Engine, HolidayColoursStayWhenHolidayLinesAreOff)
{
    cale.Document.Layouts[0].Day().BackColor1 = kHolidayBack;
    cale.Document.Layouts[0].DayText().BackColor1 = kLineBack;
    cale.Document.Layouts[0].Moon().Disp = 0;
    for (int32_t disp : {1, 0}) {
        cale.Document.DispPublicDay = disp;
        const QImage image = Draw();
        SCOPED_TRACE(disp);
        // 1 January (Friday, column 4), 3 January (Sunday), 4 January (Monday).
        EXPECT_EQ(At(image, CellX(4) + 140, MonthRowY(0) + 100), kHolidayBack);
        EXPECT_EQ(At(image, CellX(6) + 140, MonthRowY(0) + 100), kHolidayBack);
        EXPECT_EQ(At(image, CellX(0) + 140, MonthRowY(1) + 100), 0xFFFFFF);
        // 11 January, Coming of Age Day (second Monday).
        EXPECT_EQ(At(image, CellX(0) + 140, MonthRowY(2) + 100), kHolidayBack);
        // The holiday line of 1 January, Spacing 28 below the cell top.
        EXPECT_EQ(At(image, CellX(4) + 140, MonthRowY(0) + 28 + 8), disp ? kLineBack : kHolidayBack);
    }
}

TEST_F(Engine, TodayIsFramedInsideItsCell)
{
    cale.Document.Layouts[0].Moon().Disp = 0;
    const int x = CellX(1);  // 5 January: row 1, column 1
    const int y = MonthRowY(1);
    for (int32_t disp : {0, 1}) {
        cale.Document.DispToday = disp;
        const QImage image = Draw();
        EXPECT_EQ(At(image, x + 1, y + 60), disp ? kPen : 0xFFFFFF);
        EXPECT_EQ(At(image, x + 148, y + 60), disp ? kPen : 0xFFFFFF);
        EXPECT_EQ(At(image, x + 60, y + 1), disp ? kPen : 0xFFFFFF);
        EXPECT_EQ(At(image, x + 60, y + 108), disp ? kPen : 0xFFFFFF);
        EXPECT_EQ(At(image, x + 2, y + 60), 0xFFFFFF);
        // The neighbours carry no frame.
        EXPECT_EQ(At(image, CellX(2) + 1, y + 60), 0xFFFFFF);
    }
}

TEST_F(Engine, TodaysTextLinesAreInsetByTwoPixels)
{
    platform::SetToday(QDate(2016, 1, 1));
    cale.Document.DispToday = 1;
    cale.Document.Layouts[0].DayText().BackColor1 = kLineBack;
    const int x = CellX(4);
    const int lineY = MonthRowY(0) + 28 + 8;
    QImage image = Draw();
    EXPECT_EQ(At(image, x + 1, lineY), kPen);  // the frame shows beside the line
    EXPECT_EQ(At(image, x + 2, lineY), kLineBack);
    EXPECT_EQ(At(image, x + 147, lineY), kLineBack);
    EXPECT_EQ(At(image, x + 148, lineY), kPen);

    cale.Document.DispToday = 0;
    image = Draw();
    EXPECT_EQ(At(image, x + 1, lineY), kLineBack);
    EXPECT_EQ(At(image, x + 148, lineY), kLineBack);
}

TEST_F(Engine, ClicksHitCellsAndLines)
{
    struct Case {
        int x, y;
        int32_t kind, day;
    };
    const std::vector<Case> cases = {
        {CellX(1), MonthRowY(1) + 50, khMonthCell, 5},       // border: the right cell
        {CellX(4) + 50, MonthRowY(1), khMonthCell, 8},       // border: the lower cell
        {CellX(4) + 10, MonthRowY(0) + 10, khMonthCell, 1},  // the date number
        {CellX(0) + 20, MonthRowY(0) + 60, khNone, 0},       // before the 1st: no hit
        {CellX(1) + 20, MonthRowY(5) + 60, khNone, 0},       // after the 31st
        {CellX(6) + 20, MonthRowY(4) + 60, khMonthCell, 31},
    };
    for (const Case& c : cases) {
        ProbeAt(c.x, c.y);
        EXPECT_EQ(cale.HitKind, c.kind) << c.x << "," << c.y;
        if (c.kind == khMonthCell) {
            EXPECT_EQ(cale.HitDay, c.day);
            EXPECT_EQ(cale.HitYear, 2016);
            EXPECT_EQ(cale.HitMonth, 1);
            EXPECT_EQ(cale.HitList, 0);
            EXPECT_EQ(cale.HitColumn, 0);
        }
    }
    // The holiday line of 1 January: kind 4 from PublicDays, which opens no dialog.
    ProbeAt(CellX(4) + 60, MonthRowY(0) + 28 + 8);
    EXPECT_EQ(cale.HitKind, khTextLine);
    EXPECT_EQ(cale.HitList, 0);
    EXPECT_EQ(cale.HitIndex, PublicSlot(1, 1));
    EXPECT_GE(cale.HitIndex, 0);
    EXPECT_EQ(cale.ProbeX, CellX(4) + 60);

    cale.Document.DispPublicDay = 0;  // no line: the cell itself
    ProbeAt(CellX(4) + 60, MonthRowY(0) + 28 + 8);
    EXPECT_EQ(cale.HitKind, khMonthCell);
    EXPECT_EQ(cale.HitDay, 1);
}

TEST_F(Engine, HiddenBandsLetTheCellsStartAtTheBoardMargin)
{
    cale.Document.Layouts[0].Week().Disp = 0;
    const QImage image = Draw();
    EXPECT_EQ(At(image, 75, 1), kPen);
    EXPECT_EQ(At(image, 75, 110), kPen);  // rows now from y 1
    EXPECT_NE(At(image, 75, 139), kPen);
    ProbeAt(CellX(4) + 20, 20);
    EXPECT_EQ(cale.HitKind, khMonthCell);
    EXPECT_EQ(cale.HitDay, 1);
}

TEST_F(Engine, TextLinesTakeTheirKindsColours)
{
    kclitems& layout = cale.Document.Layouts[0];
    layout.DayText().BackColor0 = 0xAAFFAA;
    layout.DayText().BackColor1 = 0xAAAAFF;
    layout.DayText().BackColor2 = 0xFFAAAA;
    cale.LoadWork();
    TKHDay line;
    line.Text = kvar(u"x");
    struct Entry {
        int32_t kind, color, back, matchKind, source;
        int32_t expected;
    };
    const std::vector<Entry> entries = {
        {1, 0, 0, 0, 3, 0xAAAAFF},
        {kdSubstituteHoliday, 0, 0, 0, 4, 0xAAAAFF},
        {kdMuseumDay, 0, 0, 2, 7, 0xFFAAAA},
        {kdUserEntry, 0x0000FF, 0x55AA55, 1, 9, 0x55AA55},
        {kdSolarTerm, 0, 0, 0, 11, 0xAAFFAA},
        {kdSeasonalDay, 0, 0, 0, 12, 0xAAFFAA},
        {kdUserEntry, 0x0000FF, 0xFFFFFF, 1, 13, 0x202020},  // white: what lies below
    };
    cale.Hol.ClearDays(cale.Hol.DayMatches);
    for (const Entry& e : entries) {
        line.Kind = e.kind;
        line.Color = e.color;
        line.BackColor = e.back;
        cale.Hol.AddMatch(line, e.matchKind, e.source);
    }
    QImage image = BlankImage(200, 200, 0x202020);
    Canvas canvas(image);
    cale.ProbeX = 100;
    cale.ProbeY = 28 + 3 * 15 + 4;  // inside the fourth line
    cale.HitKind = khNone;
    cale.DrawTextLines(canvas, 0, 0, kmLine);
    for (size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(canvas.Pixel(140, 28 + 15 * static_cast<int>(k) + 8), entries[k].expected) << "line " << k;
    EXPECT_EQ(canvas.Pixel(0, 28 + 8), 0x202020);  // mark 1: inset by one pixel
    EXPECT_EQ(cale.HitKind, khTextLine);
    EXPECT_EQ(cale.HitList, 1);
    EXPECT_EQ(cale.HitIndex, 9);
}

TEST_F(Engine, MoonMarksComeFromTheTable)
{
    kclitems& layout = cale.Document.Layouts[0];
    layout.Moon().Color0 = 0x00FF00;
    layout.Moon().Color1 = 0xFF0000;
    cale.LoadWork();
    struct Case {
        double age;
        bool lit, shadow;
    };
    for (const Case& c : std::vector<Case>{{14.0, true, false}, {28.5, false, true}, {3.0, true, true}}) {
        cale.MoonTable = {};
        // The last record counts too: the table is longer than five.
        cale.MoonTable[kMoonTableSize - 1].Month = 1;
        cale.MoonTable[kMoonTableSize - 1].Day = 17;
        cale.MoonTable[kMoonTableSize - 1].Age = c.age;
        cale.MoonTable[3].Month = 2;  // another month's record: not drawn
        cale.MoonTable[3].Day = 18;
        cale.MoonTable[3].Age = 14.0;
        QImage image = BlankImage(200, 200, 0xFFFFFF);
        Canvas canvas(image);
        cale.DrawMoon(canvas, 10, 20, 18);
        EXPECT_TRUE(DrawnBounds(image, 0xFFFFFF).isEmpty());
        cale.DrawMoon(canvas, 10, 20, 17);
        // Right-aligned: centre x = 10 + 150 - 10 - 12, centre y = 20 + 8 + 10.
        const QRect drawn = DrawnBounds(image, 0xFFFFFF);
        EXPECT_EQ(drawn, QRect(138 - 10, 38 - 9, 20, 19)) << c.age;
        EXPECT_EQ(CountPixels(image, 0x00FF00) > 0, c.lit) << c.age;
        EXPECT_EQ(CountPixels(image, 0xFF0000) > 0, c.shadow) << c.age;
    }
}

TEST_F(Engine, WeekAcrossTheYearEnd)
{
    cale.Document.CalendarType = ktWeek;
    cale.Year = 2015;
    cale.Month = 12;
    cale.Day = 30;
    cale.WeekStart = DateToDayValue(2015, 12, 28);
    kclitems& layout = cale.Document.Layouts[ktWeek];
    layout.Day().BackColor1 = kHolidayBack;
    layout.Week().BackColor1 = kHeaderHolidayBack;
    layout.Moon().Disp = 0;
    platform::SetToday(QDate(2015, 12, 30));
    cale.Document.DispToday = 1;
    const QImage image = Draw();
    EXPECT_EQ(cale.Year, 2015);
    EXPECT_EQ(cale.Month, 12);
    EXPECT_EQ(cale.Day, 30);
    // Crossing into January refilled the moon table with January's phases.
    MoonTable january{};
    MonthPhases(2016, 1, january);
    for (int i = 0; i < kMoonTableSize; ++i) {
        EXPECT_EQ(cale.MoonTable[i].Month, january[i].Month);
        EXPECT_EQ(cale.MoonTable[i].Day, january[i].Day);
    }

    // Header cells: 1 January (a holiday) and 3 January (Sunday) in the holiday colours.
    const std::vector<int32_t> headerBacks = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                              kHeaderHolidayBack, 0xFFFFFF, kHeaderHolidayBack};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(At(image, CellX(i) + 140, 1 + 25), headerBacks[i]) << "header " << i;
    // Today's frame is on the header cell (30 December), not on the column below.
    EXPECT_EQ(At(image, CellX(2) + 1, 15), kPen);
    EXPECT_EQ(At(image, CellX(2) + 1, 100), 0xFFFFFF);
    // Every row of a holiday column has the holiday background.
    for (int row = 0; row < 5; ++row) {
        const int y = 30 + 130 * row + 120;
        EXPECT_EQ(At(image, CellX(4) + 140, y), kHolidayBack) << "row " << row;
        EXPECT_EQ(At(image, CellX(6) + 140, y), kHolidayBack) << "row " << row;
        EXPECT_EQ(At(image, CellX(3) + 140, y), 0xFFFFFF) << "row " << row;
    }

    ProbeAt(CellX(4), 30 + 130 + 60);  // border between 31 December and 1 January
    EXPECT_EQ(cale.HitKind, khWeekCell);
    EXPECT_EQ(cale.HitYear, 2016);
    EXPECT_EQ(cale.HitMonth, 1);
    EXPECT_EQ(cale.HitDay, 1);
    EXPECT_EQ(cale.HitColumn, 5);
    EXPECT_EQ(cale.HitRow, 2);
    EXPECT_EQ(cale.Year, 2015);
}

TEST_F(Engine, PrivateSwitchGovernsDayCellsButNotWeekRows)
{
    constexpr int32_t kDayEntryBack = 0xAAFFAA;
    constexpr int32_t kRowEntryBack = 0xFFAAAA;
    cale.Hol.AddDay(cale.Document.PrivateDays, kdUserEntry, 0, 1, 6, 0, 0, 0, 0x0000FF, kDayEntryBack, kvar(u"a"));
    cale.Hol.AddDay(cale.Document.PrivateDays, kdUserEntry, 0, 1, 6, 0, 0, 2, 0x0000FF, kRowEntryBack, kvar(u"b"));
    cale.Document.Layouts[ktMonth].Moon().Disp = 0;
    cale.Document.Layouts[ktWeek].Moon().Disp = 0;
    const int x = CellX(2) + 140;  // Wednesday 6 January in both pictures
    for (int32_t disp : {1, 0}) {
        SCOPED_TRACE(disp);
        cale.Document.DispPrivateDay = disp;
        cale.Document.CalendarType = ktMonth;
        QImage image = Draw();
        EXPECT_EQ(CountPixels(image, kDayEntryBack) > 0, disp == 1);
        EXPECT_EQ(CountPixels(image, kRowEntryBack), 0);  // a row entry never shows in a day cell
        EXPECT_EQ(At(image, x, MonthRowY(1) + 28 + 8), disp ? kDayEntryBack : 0xFFFFFF);

        cale.Document.CalendarType = ktWeek;  // rows 131 high from y 30; lines from Spacing 8
        image = Draw();
        EXPECT_EQ(At(image, x, 30 + 8 + 8), disp ? kDayEntryBack : 0xFFFFFF);
        EXPECT_EQ(At(image, x, 30 + 130 + 8 + 8), kRowEntryBack);
    }
    // A click on the row entry's line names its slot in PrivateDays.
    ProbeAt(x, 30 + 130 + 8 + 8);
    EXPECT_EQ(cale.HitKind, khTextLine);
    EXPECT_EQ(cale.HitList, 1);
    EXPECT_EQ(cale.HitIndex, 1);
}

TEST_F(Engine, ScheduleColumnsAndHits)
{
    cale.Document.CalendarType = ktSchedule;
    kclitems& layout = cale.Document.Layouts[ktSchedule];
    ProbeAt(1 + 347 + 100, 30 + 218 * 2 + 50);
    EXPECT_EQ(cale.HitKind, khScheduleCell);
    EXPECT_EQ(cale.HitColumn, 2);
    EXPECT_EQ(cale.HitRow, 3);
    EXPECT_EQ(cale.HitYear, 2016);
    EXPECT_EQ(cale.HitMonth, 1);
    EXPECT_EQ(cale.HitDay, 5);

    // Weekday columns: the seventh is Sunday.
    layout.Week().DateTextKind = 6;
    layout.Week().Count = 7;
    layout.Day().BackColor1 = kHolidayBack;
    layout.Week().BackColor1 = kHeaderHolidayBack;
    layout.FitCells(ktSchedule);
    const QImage image = Draw();
    EXPECT_EQ(At(image, CellX(6) + 140, 200), kHolidayBack);
    EXPECT_EQ(At(image, CellX(6) + 140, 20), kHeaderHolidayBack);
    EXPECT_EQ(At(image, CellX(0) + 140, 200), 0xFFFFFF);
    EXPECT_EQ(At(image, CellX(5) + 140, 20), 0xFFFFFF);
}

TEST_F(Engine, YearOnALandscapeBoardFillsTheLeftHalf)
{
    cale.Document.CalendarType = ktYear;
    kclitems& layout = cale.Document.Layouts[ktYear];
    layout.Board().BackColor0 = 0xF0F0F0;
    layout.Day().Mode = kdBox;
    const QImage image = Draw();
    EXPECT_EQ(cale.Month, 1);
    EXPECT_EQ(cale.Day, 5);
    // Three blocks of 148 pixels from x 20, 157 apart: nothing right of 20 + 2 * 157 + 148.
    const QRect drawn = DrawnBounds(image.copy(0, 0, 1046, 600), 0xF0F0F0);
    EXPECT_GE(drawn.left(), 20);
    EXPECT_LE(drawn.right(), 20 + 2 * 157 + 147);
    // A block is 169 pixels high: the Header (30), the week row (21) and six day rows (21).
    for (int y : {50, 170, 219, 339, 508, 557, 677})
        EXPECT_EQ(At(image, 30, y), kPen) << "y " << y;
    EXPECT_EQ(At(image, 30, 218), 0xFFFFFF);
}

TEST_F(Engine, YearFooterNamesTheCurrentMonth)
{
    cale.Document.CalendarType = ktYear;
    cale.Month = 3;
    kclitems& layout = cale.Document.Layouts[ktYear];
    layout.Footer().DateTextKind = 2;  // M月
    const QImage image = Draw();
    EXPECT_EQ(cale.Month, 3);

    // The same footer drawn alone with the current month's text.
    QImage expected = BlankImage(1046, 687, layout.Board().BackColor0);
    Canvas canvas(expected);
    const int bottom = 1 + 4 * 169;
    DrawItem(canvas, layout.Footer(), 20, bottom, kmPlain, layout.Footer().BackColor0, layout.Footer().Color0,
                             u"3月");
    const QRect footerArea(900, 600, 146, 87);
    EXPECT_FALSE(DrawnBounds(expected.copy(footerArea), layout.Board().BackColor0).isEmpty());
    EXPECT_EQ(image.copy(footerArea), expected.copy(footerArea));
}

TEST_F(Engine, YearMarksEveryMonthsMoon)
{
    cale.Document.CalendarType = ktYear;
    kclitems& layout = cale.Document.Layouts[ktYear];
    layout.Moon().Disp = 1;
    layout.Moon().Height = 4;
    layout.Moon().Color0 = 0x00FF00;
    layout.Moon().Color1 = 0xFF0000;
    const QImage image = Draw();
    int monthsWithPhases = 0;
    for (int month = 1; month <= 12; ++month) {
        MoonTable table{};
        MonthPhases(2016, month, table);
        bool phases = false;
        for (const MoonPhase& p : table)
            phases = phases || p.Month == month;
        monthsWithPhases += phases;
        const QRect block(20 + 157 * ((month - 1) % 3), 1 + 169 * ((month - 1) / 3), 148, 170);
        const QImage part = image.copy(block);
        EXPECT_EQ(CountPixels(part, 0x00FF00) + CountPixels(part, 0xFF0000) > 0, phases) << "month " << month;
    }
    MoonTable december{};
    MonthPhases(2016, 12, december);
    for (int i = 0; i < kMoonTableSize; ++i)
        EXPECT_EQ(cale.MoonTable[i].Day, december[i].Day);
    EXPECT_EQ(cale.Month, 1);
    (void)monthsWithPhases;
}

// Draws the four default pictures (January 2016; the week across the year
// end) and, when PELTO_PICTURE_DIR names a folder, writes them there as PNG
// files to be looked at.
TEST_F(Engine, DefaultPicturesFillTheirBoards)
{
    const QString folder = qEnvironmentVariable("PELTO_PICTURE_DIR");
    const char* names[] = {"month", "year", "week", "schedule"};
    for (int32_t type : {ktMonth, ktYear, ktWeek, ktSchedule}) {
        cale.Document.CalendarType = type;
        if (type == ktWeek) {
            cale.WeekStart = DateToDayValue(2015, 12, 28);
            cale.Document.DispToday = 1;
            platform::SetToday(QDate(2015, 12, 30));
        }
        const QImage image = Draw();
        EXPECT_EQ(image.size(), QSize(1046, 687));
        // The Board covers the whole picture: nothing of the black underlay is left.
        EXPECT_EQ(CountPixels(image, 0x000000), 0) << names[type];
        if (!folder.isEmpty())
            image.save(folder + "/" + names[type] + ".png");
    }
}

TEST_F(Engine, UnknownCalendarTypeDrawsTheMonth)
{
    const QImage month = Draw();
    cale.Document.CalendarType = 17;
    EXPECT_EQ(Draw(), month);
    cale.Document.CalendarType = -1;
    EXPECT_EQ(Draw(), month);
}

TEST_F(Engine, AbsurdLayoutsStayBounded)
{
    struct Case {
        int32_t type;
        void (*spoil)(kclitems&);
    };
    const std::vector<Case> cases = {
        {ktWeek, [](kclitems& s) { s.Day().Count = 2000000000; }},
        {ktWeek, [](kclitems& s) { s.Week().Count = 2000000000; s.Day().Height = 1; }},
        {ktSchedule, [](kclitems& s) { s.Week().Count = 2000000000; s.Week().Width = -3; }},
        {ktWeek, [](kclitems& s) { s.Week().Count = 0; s.Day().Count = -4; }},
        {ktMonth, [](kclitems& s) { s.Board().Width = 2000000; s.Board().Height = 2000000; s.Day().Height = 2000000000; }},
        {ktMonth, [](kclitems& s) { s.Day().PenWidth = 2000000000; s.Day().Width = -2000000000; }},
        {ktYear, [](kclitems& s) { s.Week().Width = 2000000000; s.Board().Spacing = -2000000000; }},
        {ktMonth, [](kclitems& s) { s.Moon().Height = 2000000000; s.Day().Spacing = -2000000000; }},
    };
    for (const Case& c : cases) {
        cale.Document.CalendarType = c.type;
        c.spoil(cale.Document.Layouts[c.type]);
        const QSize size = cale.PictureSize();
        EXPECT_LE(size.width(), TKCale::kMaxPictureSide);
        EXPECT_LE(size.height(), TKCale::kMaxPictureSide);
        QImage image = BlankImage(std::min(size.width(), 1100), std::min(size.height(), 800), 0);
        Canvas canvas(image);
        cale.DrawCalendar(canvas);
        EXPECT_LE(cale.CellNo, 16384 * 7);
        EXPECT_EQ(cale.Year, 2016);
        cale.Document.Layouts[c.type].SetDefaults(c.type);
    }
}

TEST_F(Engine, InitTodayAndLoadWork)
{
    platform::SetToday(QDate(2016, 1, 7));  // a Thursday
    cale.Document.CalendarType = ktWeek;
    cale.Document.Layouts[ktWeek].Title().FontSize = 33;
    cale.Items.DayText().PaintWhite = 0;
    cale.InitToday();
    EXPECT_EQ(cale.Year, 2016);
    EXPECT_EQ(cale.Month, 1);
    EXPECT_EQ(cale.Day, 7);
    EXPECT_EQ(cale.WeekStart, DateToDayValue(2016, 1, 4));
    EXPECT_EQ(cale.Items.Title().FontSize, 33);
    EXPECT_EQ(cale.Items.Week().DateTextKind, 3);
    EXPECT_EQ(cale.Items.DayText().PaintWhite, 0);  // not copied
}

TEST(EngineTexts, DateAndWeekdayForms)
{
    struct Case {
        int32_t kind, family, a;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {0, kfDate, 0, u"5日"},
        {1, kfDate, 0, u"5"},
        {2, kfDate, 0, u"1月 5日"},
        {3, kfDate, 0, u"1/5"},
        {4, kfDate, 0, u""},
        {0, kfMonth, 0, u"2016年"},
        {1, kfMonth, 0, u"2016"},
        {2, kfMonth, 0, u"1月"},
        {3, kfMonth, 0, u"1"},
        {4, kfMonth, 0, u"2016年 1月"},
        {5, kfMonth, 0, u"2016/1"},
        {6, kfMonth, 0, u"MON"},
        {6, kfMonth, 6, u"SUN"},
        {6, kfMonth, 13, u"SUN"},
        {6, kfMonth, -1, u"SUN"},
        {7, kfMonth, 0, u"平成28年"},
        {8, kfMonth, 0, u"平成28年 1月"},
        {9, kfMonth, 0, u""},
        {-1, kfMonth, 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKCale::DateText(c.kind, c.family, c.a, 5, 1, 2016, 1), c.expected)
            << c.kind << "/" << c.family << "/" << c.a;

    // The era years: by the era in force on the 1st of the month.
    EXPECT_EQ(TKCale::DateText(8, kfMonth, 0, 30, 4, 2019, 1), u"平成31年 4月");
    EXPECT_EQ(TKCale::DateText(8, kfMonth, 0, 1, 5, 2019, 1), u"令和元年 5月");
    EXPECT_EQ(TKCale::DateText(8, kfMonth, 0, 31, 1, 1989, 1), u"昭和64年 1月");
    EXPECT_EQ(TKCale::DateText(7, kfMonth, 0, 13, 12, 2026, 1), u"令和8年");
    EXPECT_EQ(TKCale::DateText(7, kfMonth, 0, 1, 5, 2019, 1), u"令和元年");

    EXPECT_EQ(TKCale::WeekdayText(0, 1), u"月");
    EXPECT_EQ(TKCale::WeekdayText(0, 7), u"日");
    EXPECT_EQ(TKCale::WeekdayText(1, 3), u"WED");
    EXPECT_EQ(TKCale::WeekdayText(2, 4), u"T");
    EXPECT_EQ(TKCale::WeekdayText(3, 6), u"Saturday");
    EXPECT_EQ(TKCale::WeekdayText(0, 0), u"");
    EXPECT_EQ(TKCale::WeekdayText(0, 8), u"");
    EXPECT_EQ(TKCale::WeekdayText(4, 1), u"");
}

TEST_F(Engine, TodayLabelAndItsHolidayFlag)
{
    struct Case {
        QDate today;
        std::u16string text;
        int32_t holiday;
    };
    const std::vector<Case> cases = {
        {QDate(2016, 1, 5), u"2016/1/5  火", 0},
        {QDate(2016, 1, 3), u"2016/1/3  日", 1},    // Sunday
        {QDate(2016, 1, 11), u"2016/1/11  月", 1},  // Coming of Age Day
        {QDate(2017, 1, 9), u"2017/1/9  月", 1},    // another year's holiday
        {QDate(2017, 1, 10), u"2017/1/10  火", 0},
    };
    for (const Case& c : cases) {
        platform::SetToday(c.today);
        const TKTodayLabel label = cale.TodayLabel();
        EXPECT_EQ(label.Text, c.text);
        EXPECT_EQ(label.Holiday, c.holiday) << c.today.toString().toStdString();
    }
    // The store holds the engine's year again: 11 January is 2016's holiday, not 9 January.
    EXPECT_GE(PublicSlot(1, 11), 0);
    EXPECT_LT(PublicSlot(1, 9), 0);

    cale.DebugDate = 1;
    EXPECT_EQ(cale.TodayLabel().Text, u"2015/1/2  金");
}

TEST_F(Engine, ThePreciseCalendarGivesEachYearItsOwnHolidays)
{
    auto holidayOn = [&](int month, int day) {
        cale.Hol.ClearDays(cale.Hol.DayMatches);
        return cale.Hol.FindDay(cale.Hol.PublicDays, month, kgHoliday, day);
    };
    cale.Document.CalendarMode = TKCalendarMode::cmTable;
    cale.MakeYear(2026);
    EXPECT_EQ(holidayOn(12, 23), u"天皇誕生日");  // the table's one date for every year
    EXPECT_EQ(holidayOn(2, 23), u"");
    cale.Document.CalendarMode = TKCalendarMode::cmPrecise;
    cale.MakeYear(2026);
    EXPECT_EQ(holidayOn(12, 23), u"");
    EXPECT_EQ(holidayOn(2, 23), u"天皇誕生日");
    EXPECT_EQ(holidayOn(10, 12), u"スポーツの日");
}

TEST_F(Engine, ComputedDaysTakeTheDocumentsColours)
{
    cale.Document.Layouts[ktMonth].DayText().Color1 = 0x123456;
    cale.MakeYear(2016);
    const int slot = PublicSlot(1, 1);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(cale.Hol.PublicDays[slot].Color, 0x123456);
}

}  // namespace
