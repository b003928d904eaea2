#include "render/kcale.h"
#include "render/canvas.h"
#include "render/day_text_style.h"
#include "render/item_drawing.h"
#include "render/picture_drawing.h"
#include "render/picture_prefetch.h"
#include "render_support.h"
#include "day_entries.h"

#include "calc/dates.h"
#include "platform/system.h"
#include "precise/lunar_calendar.h"
#include "precise/precise_calendar.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using enum TKCalendarType;
using enum TKHitKind;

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
        for (TKCalendarType t : kCalendarTypes)
            document.Layout(t).SetDefaults(t);
        // Only the holidays: the other texts come from other calculators.
        document.DispSeason24 = 0;
        document.DispSeasonETC = 0;
        document.DispTobikan = 0;
        platform::SetToday(QDate(2016, 1, 5));
    }
    void TearDown() override { platform::SetToday(QDate()); }

    // The period of the document's type.
    TKPeriod Shown() const { return period.WithType(document.CalendarType); }
    QSize Size() const { return TKCale::PictureSize(document, document.CalendarType); }
    QImage Draw() const
    {
        QImage image = BlankImage(Size().width(), Size().height(), 0x000000);
        Canvas canvas(image);
        TKCale::DrawCalendar(canvas, document, Shown());
        return image;
    }
    std::optional<TKHit> ProbeAt(int x, int y) const { return TKCale::Probe(document, Shown(), x, y); }
    static int32_t At(const QImage& image, int x, int y) { return RgbToColorRef(image.pixel(x, y)); }

    int PublicSlot(int month, int day) const
    {
        const auto days = TKCale::Days(document.CalendarMode, period.Year());
        for (int i = 0; i < days->PublicDays.Count(); ++i) {
            const TKHDay& d = days->PublicDays[i];
            if (d.Rule.Month == month && d.Rule.Day == day && IsHolidayKind(d.Kind))
                return i;
        }
        return -1;
    }

    TKDocument document;
    TKPeriod period{ktMonth, 2016, 1, 5};
};

TEST_F(Engine, PictureSizeFollowsTheBoardWithinLimits)
{
    EXPECT_EQ(Size(), QSize(1046, 687));
    struct Case {
        int32_t w, h;
        QSize expected;
    };
    EXPECT_FALSE(TKCale::PictureCut(document, ktMonth));
    for (const Case& c : std::vector<Case>{{2000000, 300, QSize(10000, 300)},
                                           {-5, -50, QSize(1, 1)},
                                           {0, 2147483647, QSize(1, 10000)},
                                           {99999, 99999, QSize(5000, 10000)},
                                           {9000, 7000, QSize(7142, 7000)},
                                           {7000, 7142, QSize(7000, 7142)}}) {
        document.Layout(ktMonth).Board().Width = c.w;
        document.Layout(ktMonth).Board().Height = c.h;
        EXPECT_EQ(Size(), c.expected) << c.w << "x" << c.h;
        EXPECT_LE(int64_t{Size().width()} * Size().height(), TKCale::kMaxPicturePixels);
        EXPECT_EQ(TKCale::PictureCut(document, ktMonth), c.w > c.expected.width() || c.h > c.expected.height())
            << c.w << "x" << c.h;
    }
    // Each type by its own layout.
    EXPECT_EQ(TKCale::PictureSize(document, ktWeek), QSize(1046, 687));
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
}

TEST_F(Engine, HolidayColoursStayWhenHolidayLinesAreOff)
{
    document.Layout(ktMonth).Day().BackColor1 = kHolidayBack;
    document.Layout(ktMonth).DayText().BackColor1 = kLineBack;
    document.Layout(ktMonth).Moon().Disp = 0;
    for (int32_t disp : {1, 0}) {
        document.DispPublicDay = disp;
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
    document.Layout(ktMonth).Moon().Disp = 0;
    const int x = CellX(1);  // 5 January: row 1, column 1
    const int y = MonthRowY(1);
    for (int32_t disp : {0, 1}) {
        document.DispToday = disp;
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
    document.DispToday = 1;
    document.Layout(ktMonth).DayText().BackColor1 = kLineBack;
    const int x = CellX(4);
    const int lineY = MonthRowY(0) + 28 + 8;
    QImage image = Draw();
    EXPECT_EQ(At(image, x + 1, lineY), kPen);  // the frame shows beside the line
    EXPECT_EQ(At(image, x + 2, lineY), kLineBack);
    EXPECT_EQ(At(image, x + 147, lineY), kLineBack);
    EXPECT_EQ(At(image, x + 148, lineY), kPen);

    document.DispToday = 0;
    image = Draw();
    EXPECT_EQ(At(image, x + 1, lineY), kLineBack);
    EXPECT_EQ(At(image, x + 148, lineY), kLineBack);
}

TEST_F(Engine, ClicksHitCellsAndLines)
{
    struct Case {
        int x, y;
        int32_t day;  // 0: nothing hit
    };
    const std::vector<Case> cases = {
        {CellX(1), MonthRowY(1) + 50, 5},       // border: the right cell
        {CellX(4) + 50, MonthRowY(1), 8},       // border: the lower cell
        {CellX(4) + 10, MonthRowY(0) + 10, 1},  // the date number
        {CellX(0) + 20, MonthRowY(0) + 60, 0},  // before the 1st: no hit
        {CellX(1) + 20, MonthRowY(5) + 60, 0},  // after the 31st
        {CellX(6) + 20, MonthRowY(4) + 60, 31},
    };
    for (const Case& c : cases) {
        const std::optional<TKHit> hit = ProbeAt(c.x, c.y);
        ASSERT_EQ(hit.has_value(), c.day != 0) << c.x << "," << c.y;
        if (hit) {
            EXPECT_EQ(*hit, (TKHit{hkMonthCell, TKMatchKind::mkPublic, 0, {2016, 1, c.day}, 0, 0}));
        }
    }
    // The holiday line of 1 January: a line of PublicDays, which opens no
    // dialog; it keeps the date of the cell it lies in.
    std::optional<TKHit> hit = ProbeAt(CellX(4) + 60, MonthRowY(0) + 28 + 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkTextLine);
    EXPECT_EQ(hit->List, TKMatchKind::mkPublic);
    EXPECT_EQ(hit->Index, PublicSlot(1, 1));
    EXPECT_GE(hit->Index, 0);
    EXPECT_EQ(hit->Date, (CivilDay{2016, 1, 1}));

    document.DispPublicDay = 0;  // no line: the cell itself
    hit = ProbeAt(CellX(4) + 60, MonthRowY(0) + 28 + 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkMonthCell);
    EXPECT_EQ(hit->Date.Day, 1);
}

// A click goes through the picture as the drawing does, without painting
// and without changing what it is given.
TEST_F(Engine, TheProbeChangesNothing)
{
    document.DispTobikan = 1;
    AddEntry(document.PrivateDays, {0, 0, 0, 0, 3, 2}, 0x0000FF, 0xE0FFE0, kvar(u"row entry"));
    for (TKCalendarType type : kCalendarTypes) {
        document.CalendarType = type;
        const TKDocument before = document;
        const QImage picture = Draw();
        int hits = 0;
        for (int x = 0; x < Size().width(); x += 97)
            for (int y = 0; y < Size().height(); y += 89)
                hits += ProbeAt(x, y).has_value();
        EXPECT_GT(hits, 0) << TypeIndex(type);
        EXPECT_EQ(document, before);
        EXPECT_EQ(Draw(), picture);
    }
}

TEST_F(Engine, HiddenBandsLetTheCellsStartAtTheBoardMargin)
{
    document.Layout(ktMonth).Week().Disp = 0;
    const QImage image = Draw();
    EXPECT_EQ(At(image, 75, 1), kPen);
    EXPECT_EQ(At(image, 75, 110), kPen);  // rows now from y 1
    EXPECT_NE(At(image, 75, 139), kPen);
    const std::optional<TKHit> hit = ProbeAt(CellX(4) + 20, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkMonthCell);
    EXPECT_EQ(hit->Date.Day, 1);
}

TEST_F(Engine, TextLinesTakeTheirKindsColours)
{
    kclitems& layout = document.Layout(ktMonth);
    layout.DayText().BackColor0 = 0xAAFFAA;
    layout.DayText().BackColor1 = 0xAAAAFF;
    layout.DayText().BackColor2 = 0xFFAAAA;
    struct Entry {
        TKDayKind kind;
        int32_t color, back;
        TKMatchKind source;
        int index;
        int32_t expected;
    };
    const std::vector<Entry> entries = {
        {NationalHolidayKind(1), 0, 0, TKMatchKind::mkPublic, 3, 0xAAAAFF},
        {TKDayKind::dkSubstituteHoliday, 0, 0, TKMatchKind::mkPublic, 4, 0xAAAAFF},
        {TKDayKind::dkMuseumDay, 0, 0, TKMatchKind::mkMuseum, 7, 0xFFAAAA},
        {TKDayKind::dkUserEntry, 0x0000FF, 0x55AA55, TKMatchKind::mkPrivate, 9, 0x55AA55},
        {TKDayKind::dkSolarTerm, 0, 0, TKMatchKind::mkPublic, 11, 0xAAFFAA},
        {TKDayKind::dkSeasonalDay, 0, 0, TKMatchKind::mkPublic, 12, 0xAAFFAA},
        {TKDayKind::dkUserEntry, 0x0000FF, 0xFFFFFF, TKMatchKind::mkPrivate, 13, 0x202020},  // white: what lies below
    };
    std::vector<TKHDay> records(entries.size());
    TKDayMatches lines;
    for (size_t k = 0; k < entries.size(); ++k) {
        records[k].Kind = entries[k].kind;
        records[k].Text = kvar(u"x");
        records[k].Color = entries[k].color;
        records[k].BackColor = entries[k].back;
        lines.push_back({&records[k], entries[k].source, entries[k].index});
    }
    QImage image = BlankImage(200, 200, 0x202020);
    Canvas canvas(image);
    const auto days = TKCale::Days(document.CalendarMode, 2016);
    // The point lies inside the fourth line.
    TKDrawing drawing(&canvas, image.size(), document, Shown(), *days, {2016, 1, 5}, QPoint(100, 28 + 3 * 15 + 4));
    drawing.DrawTextLines(0, 0, kmLine, lines);
    for (size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(canvas.Pixel(140, 28 + 15 * static_cast<int>(k) + 8), entries[k].expected) << "line " << k;
    EXPECT_EQ(canvas.Pixel(0, 28 + 8), 0x202020);  // mark 1: inset by one pixel
    ASSERT_TRUE(drawing.Hit());
    EXPECT_EQ(drawing.Hit()->Kind, hkTextLine);
    EXPECT_EQ(drawing.Hit()->List, TKMatchKind::mkPrivate);
    EXPECT_EQ(drawing.Hit()->Index, 9);
}

// The one rule from a kind to its colours: the lines are drawn by it and
// the settings grid shows it.
TEST(DayTextStyle, KindsTakeTheirSlotsAndEntriesTheirOwnColours)
{
    kclitems layout;
    layout.DayText().Color0 = 0x10;
    layout.DayText().Color1 = 0x11;
    layout.DayText().Color2 = 0x12;
    layout.DayText().BackColor0 = 0x20;
    layout.DayText().BackColor1 = 0x21;
    layout.DayText().BackColor2 = 0x22;
    layout.DayText().Color3 = 0x13;
    layout.DayText().BackColor3 = 0x23;
    TKHDay day;
    day.Color = 0x30;
    day.BackColor = 0x31;
    for (int32_t number = -1; number <= 30; ++number) {
        day.Kind = DayKindFromNumber(number);
        TKTextStyle expected{0x10, 0x20};
        if (number >= 1 && number <= 18)
            expected = {0x11, 0x21};
        else if (number == 19)
            expected = {0x12, 0x22};
        else if (number == 20 || number == 21)  // an entry, a subscribed event
            expected = {0x30, 0x31};
        else if (number == 26 || number == 27)  // 六曜 and 旧暦
            expected = {0x13, 0x23};
        EXPECT_EQ(DayTextStyle(day, layout), expected) << number;
    }
}

// A cell draws the lines that start inside it: the ninth line of a month
// cell 110 pixels high starts below it and is neither drawn nor hit. The
// last row's overflow would otherwise lie under the empty cells below it.
TEST_F(Engine, ACellDrawsOnlyTheLinesThatStartInIt)
{
    for (int i = 0; i < 12; ++i) {
        TKHDay e;
        e.Kind = TKDayKind::dkUserEntry;
        e.Rule.DayWeek = 7;  // every Sunday: 31 January in the last row of days
        e.Text = kvar(u"予定 " + kvar::FormatInt(i));
        e.Color = 0x0000FF;
        e.BackColor = kLineBack;
        document.PrivateDays.Add(e);
    }
    // Lines start 28 + 15 k pixels into the cell: the sixth (k = 5) at 103
    // is the last inside it.
    std::optional<TKHit> hit = ProbeAt(CellX(6) + 20, MonthRowY(4) + 28 + 5 * 15 + 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkTextLine);
    EXPECT_EQ(hit->Index, 5);
    for (int k : {6, 8}) {
        hit = ProbeAt(CellX(6) + 20, MonthRowY(4) + 28 + k * 15 + 4);
        EXPECT_TRUE(!hit || hit->Kind != hkTextLine) << "line " << k;
    }
    const QImage image = Draw();
    EXPECT_EQ(At(image, CellX(6) + 140, MonthRowY(4) + 28 + 4 * 15 + 8), kLineBack);
    EXPECT_NE(At(image, CellX(6) + 140, MonthRowY(5) + 20), kLineBack);
}

// Of a text taller than its cell, the cell shows one line: a font of the
// largest size in lines 16 pixels apart would otherwise draw every line at
// 2048 pixels, each over the one before.
TEST_F(Engine, ACellShowsOneLineOfATextTallerThanItself)
{
    for (int i = 0; i < 3; ++i) {
        TKHDay e;
        e.Kind = TKDayKind::dkUserEntry;
        e.Rule.DayWeek = 2;  // every Tuesday: 5 January in row 1
        e.Text = kvar(u"x");
        e.BackColor = kLineBack;
        document.PrivateDays.Add(e);
    }
    std::optional<TKHit> hit = ProbeAt(CellX(1) + 20, MonthRowY(1) + 28 + 15 + 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkTextLine);
    EXPECT_EQ(hit->Index, 1);

    document.Layout(ktMonth).DayText().FontSize = kclitem::kMaxFontSize;
    hit = ProbeAt(CellX(1) + 20, MonthRowY(1) + 28 + 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkTextLine);
    EXPECT_EQ(hit->Index, 0);
    hit = ProbeAt(CellX(1) + 20, MonthRowY(1) + 28 + 15 + 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkMonthCell);
    EXPECT_EQ(hit->Date.Day, 5);
}

TEST_F(Engine, MoonMarksComeFromTheTable)
{
    kclitems& layout = document.Layout(ktMonth);
    layout.Moon().Color0 = 0x00FF00;
    layout.Moon().Color1 = 0xFF0000;
    const auto days = TKCale::Days(document.CalendarMode, 2016);
    struct Case {
        double age;
        bool lit, shadow;
    };
    for (const Case& c : std::vector<Case>{{14.0, true, false}, {28.5, false, true}, {3.0, true, true}}) {
        MoonTable table{};
        // The last record counts too: the table is longer than five.
        table[kMoonTableSize - 1].Quarter = TKMoonQuarter::mqFull;
        table[kMoonTableSize - 1].Month = 1;
        table[kMoonTableSize - 1].Day = 17;
        table[kMoonTableSize - 1].Age = c.age;
        table[3].Quarter = TKMoonQuarter::mqFull;
        table[3].Month = 2;  // another month's record: not drawn
        table[3].Day = 18;
        table[3].Age = 14.0;
        QImage image = BlankImage(200, 200, 0xFFFFFF);
        Canvas canvas(image);
        TKDrawing drawing(&canvas, image.size(), document, Shown(), *days, {2016, 1, 5});
        drawing.DrawMoon(10, 20, 18, 1, table);
        EXPECT_TRUE(DrawnBounds(image, 0xFFFFFF).isEmpty());
        drawing.DrawMoon(10, 20, 17, 1, table);
        // Right-aligned: centre x = 10 + 150 - 10 - 12, centre y = 20 + 8 + 10.
        const QRect drawn = DrawnBounds(image, 0xFFFFFF);
        EXPECT_EQ(drawn, QRect(138 - 10, 38 - 9, 20, 19)) << c.age;
        EXPECT_EQ(CountPixels(image, 0x00FF00) > 0, c.lit) << c.age;
        EXPECT_EQ(CountPixels(image, 0xFF0000) > 0, c.shadow) << c.age;
    }
}

TEST_F(Engine, WeekAcrossTheYearEnd)
{
    document.CalendarType = ktWeek;
    period = TKPeriod(ktWeek, 2015, 12, 30);
    kclitems& layout = document.Layout(ktWeek);
    layout.Day().BackColor1 = kHolidayBack;
    layout.Week().BackColor1 = kHeaderHolidayBack;
    platform::SetToday(QDate(2015, 12, 30));
    document.DispToday = 1;
    layout.Moon().Disp = 0;
    const QImage image = Draw();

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

    // Crossing into January takes January's phases: 2 January's moon
    // (last quarter, in January's table) is drawn in its column.
    layout.Moon().Disp = 1;
    layout.Moon().Color0 = 0x00FF00;
    layout.Moon().Color1 = 0xFF0000;
    const QImage withMoons = Draw();
    MoonTable january{};
    MonthPhases(2016, 1, january);
    for (int column = 0; column < 7; ++column) {
        const CivilDay date = AddDays({2015, 12, 28}, column);
        bool phase = false;
        MoonTable table{};
        MonthPhases(date.Year, date.Month, table);
        for (const MoonPhase& p : table)
            phase = phase || (p.Quarter && p.Month == date.Month && p.Day == date.Day);
        const QImage cell = withMoons.copy(CellX(column) + 1, 31, 147, 128);
        EXPECT_EQ(CountPixels(cell, 0x00FF00) + CountPixels(cell, 0xFF0000) > 0, phase) << "column " << column;
    }

    const std::optional<TKHit> hit = ProbeAt(CellX(4), 30 + 130 + 60);  // between 31 December and 1 January
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (TKHit{hkWeekCell, TKMatchKind::mkPublic, 0, {2016, 1, 1}, 5, 2}));
}

TEST_F(Engine, PrivateSwitchGovernsDayCellsButNotWeekRows)
{
    constexpr int32_t kDayEntryBack = 0xAAFFAA;
    constexpr int32_t kRowEntryBack = 0xFFAAAA;
    AddEntry(document.PrivateDays, {0, 1, 6, 0, 0, 0}, 0x0000FF, kDayEntryBack, kvar(u"a"));
    AddEntry(document.PrivateDays, {0, 1, 6, 0, 0, 2}, 0x0000FF, kRowEntryBack, kvar(u"b"));
    document.Layout(ktMonth).Moon().Disp = 0;
    document.Layout(ktWeek).Moon().Disp = 0;
    const int x = CellX(2) + 140;  // Wednesday 6 January in both pictures
    for (int32_t disp : {1, 0}) {
        SCOPED_TRACE(disp);
        document.DispPrivateDay = disp;
        document.CalendarType = ktMonth;
        QImage image = Draw();
        EXPECT_EQ(CountPixels(image, kDayEntryBack) > 0, disp == 1);
        EXPECT_EQ(CountPixels(image, kRowEntryBack), 0);  // a row entry never shows in a day cell
        EXPECT_EQ(At(image, x, MonthRowY(1) + 28 + 8), disp ? kDayEntryBack : 0xFFFFFF);

        document.CalendarType = ktWeek;  // rows 131 high from y 30; lines from Spacing 8
        image = Draw();
        EXPECT_EQ(At(image, x, 30 + 8 + 8), disp ? kDayEntryBack : 0xFFFFFF);
        EXPECT_EQ(At(image, x, 30 + 130 + 8 + 8), kRowEntryBack);
    }
    // A click on the row entry's line names its slot in PrivateDays.
    const std::optional<TKHit> hit = ProbeAt(x, 30 + 130 + 8 + 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkTextLine);
    EXPECT_EQ(hit->List, TKMatchKind::mkPrivate);
    EXPECT_EQ(hit->Index, 1);
    EXPECT_EQ(hit->Row, 2);
}

TEST_F(Engine, ScheduleColumnsAndHits)
{
    document.CalendarType = ktSchedule;
    kclitems& layout = document.Layout(ktSchedule);
    const std::optional<TKHit> hit = ProbeAt(1 + 347 + 100, 30 + 218 * 2 + 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (TKHit{hkScheduleCell, TKMatchKind::mkPublic, 0, {2016, 1, 5}, 2, 3}));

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
    document.CalendarType = ktYear;
    kclitems& layout = document.Layout(ktYear);
    layout.Board().BackColor0 = 0xF0F0F0;
    layout.Day().Mode = kdBox;
    const QImage image = Draw();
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
    document.CalendarType = ktYear;
    period = TKPeriod(ktYear, 2016, 3, 5);
    kclitems& layout = document.Layout(ktYear);
    layout.Footer().DateTextKind = 2;  // M月
    const QImage image = Draw();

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
    document.CalendarType = ktYear;
    kclitems& layout = document.Layout(ktYear);
    layout.Moon().Disp = 1;
    layout.Moon().Height = 4;
    layout.Moon().Color0 = 0x00FF00;
    layout.Moon().Color1 = 0xFF0000;
    const QImage image = Draw();
    for (int month = 1; month <= 12; ++month) {
        MoonTable table{};
        MonthPhases(2016, month, table);
        bool phases = false;
        for (const MoonPhase& p : table)
            phases = phases || (p.Quarter && p.Month == month);
        const QRect block(20 + 157 * ((month - 1) % 3), 1 + 169 * ((month - 1) / 3), 148, 170);
        const QImage part = image.copy(block);
        EXPECT_EQ(CountPixels(part, 0x00FF00) + CountPixels(part, 0xFF0000) > 0, phases) << "month " << month;
    }
}

// Draws the four default pictures (January 2016; the week across the year
// end) and, when PELTO_PICTURE_DIR names a folder, writes them there as PNG
// files to be looked at.
TEST_F(Engine, DefaultPicturesFillTheirBoards)
{
    const QString folder = qEnvironmentVariable("PELTO_PICTURE_DIR");
    const char* names[] = {"month", "year", "week", "schedule"};
    for (TKCalendarType type : kCalendarTypes) {
        document.CalendarType = type;
        if (type == ktWeek) {
            period = TKPeriod(ktWeek, 2015, 12, 28);
            document.DispToday = 1;
            platform::SetToday(QDate(2015, 12, 30));
        }
        const QImage image = Draw();
        EXPECT_EQ(image.size(), QSize(1046, 687));
        // The Board covers the whole picture: nothing of the black underlay is left.
        EXPECT_EQ(CountPixels(image, 0x000000), 0) << names[TypeIndex(type)];
        if (!folder.isEmpty())
            image.save(folder + "/" + names[TypeIndex(type)] + ".png");
    }
}

// The month grid and the weekday headers start on the week's first day
// that the period gives: the 1st stands in the column of its weekday.
TEST_F(Engine, TheMonthGridStartsWithThePeriodsWeek)
{
    for (const auto& [year, month] : std::vector<std::pair<int, int>>{{2016, 2}, {2016, 5}, {2015, 11}}) {
        period = TKPeriod(ktMonth, year, month, 1);
        const int column = static_cast<int>(DateToDayValue(year, month, 1) - DateToDayValue(period.WeekStart()));
        const std::optional<TKHit> hit = ProbeAt(CellX(column) + 75, MonthRowY(0) + 50);
        ASSERT_TRUE(hit) << year << "-" << month;
        EXPECT_EQ(hit->Date, (CivilDay{year, month, 1}));
        if (column > 0) {
            EXPECT_FALSE(ProbeAt(CellX(column - 1) + 75, MonthRowY(0) + 50));
        }
    }
}

// From Sunday the month grid begins with Sunday: January 2016 has its 1st
// (a Friday) in the sixth column, the Sundays in the first, in the holiday
// colours, header included; the probe finds the dates where they are drawn.
TEST_F(Engine, ASundayFirstMonth)
{
    period = TKPeriod(ktMonth, {2016, 1, 5}, TKWeekStart::wsSunday);
    kclitems& layout = document.Layout(ktMonth);
    layout.Day().BackColor1 = kHolidayBack;
    layout.Week().BackColor1 = kHeaderHolidayBack;
    layout.Moon().Disp = 0;
    struct Case {
        int column, row;
        int32_t day;  // 0: no day there
    };
    for (const Case& c : std::vector<Case>{{5, 0, 1}, {6, 0, 2}, {0, 1, 3}, {1, 1, 4}, {4, 0, 0}, {0, 5, 31},
                                           {1, 5, 0}, {1, 2, 11}, {0, 4, 24}}) {
        const std::optional<TKHit> hit = ProbeAt(CellX(c.column) + 75, MonthRowY(c.row) + 50);
        ASSERT_EQ(hit.has_value(), c.day != 0) << c.column << "," << c.row;
        if (hit) {
            EXPECT_EQ(*hit, (TKHit{hkMonthCell, TKMatchKind::mkPublic, 0, {2016, 1, c.day}, 0, 0}));
        }
    }
    const QImage image = Draw();
    EXPECT_EQ(At(image, CellX(0) + 140, 20), kHeaderHolidayBack);  // 日
    for (int column = 1; column < 7; ++column)
        EXPECT_EQ(At(image, CellX(column) + 140, 20), 0xFFFFFF) << column;
    EXPECT_EQ(At(image, CellX(0) + 140, MonthRowY(1) + 100), kHolidayBack);  // Sunday the 3rd
    EXPECT_EQ(At(image, CellX(6) + 140, MonthRowY(1) + 100), 0xFFFFFF);     // Saturday the 9th
    EXPECT_EQ(At(image, CellX(1) + 140, MonthRowY(2) + 100), kHolidayBack);  // 成人の日, Monday the 11th
    EXPECT_EQ(At(image, CellX(5) + 140, MonthRowY(0) + 100), kHolidayBack);  // 元日

    // Monday first, the same date: the 1st in the fifth column.
    period = period.WithWeekStart(TKWeekStart::wsMonday);
    ASSERT_TRUE(ProbeAt(CellX(4) + 75, MonthRowY(0) + 50));
    EXPECT_EQ(ProbeAt(CellX(4) + 75, MonthRowY(0) + 50)->Date, (CivilDay{2016, 1, 1}));
    EXPECT_EQ(At(Draw(), CellX(6) + 140, 20), kHeaderHolidayBack);
}

// The week picture from Sunday: 27 December 2015 to 2 January 2016, its
// Sunday and New Year's Day in the holiday colours; the probe hits the
// day drawn.
TEST_F(Engine, ASundayFirstWeek)
{
    document.CalendarType = ktWeek;
    period = TKPeriod(ktWeek, {2015, 12, 30}, TKWeekStart::wsSunday);
    kclitems& layout = document.Layout(ktWeek);
    layout.Day().BackColor1 = kHolidayBack;
    layout.Week().BackColor1 = kHeaderHolidayBack;
    layout.Moon().Disp = 0;
    const QImage image = Draw();
    const std::vector<int32_t> headerBacks = {kHeaderHolidayBack, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                              0xFFFFFF, kHeaderHolidayBack, 0xFFFFFF};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(At(image, CellX(i) + 140, 1 + 25), headerBacks[i]) << "header " << i;
        EXPECT_EQ(At(image, CellX(i) + 140, 30 + 130 * 3 + 120), headerBacks[i] == 0xFFFFFF ? 0xFFFFFF : kHolidayBack)
            << "column " << i;
    }
    const std::optional<TKHit> hit = ProbeAt(CellX(0) + 60, 30 + 60);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (TKHit{hkWeekCell, TKMatchKind::mkPublic, 0, {2015, 12, 27}, 1, 1}));
    EXPECT_EQ(ProbeAt(CellX(6) + 60, 30 + 60)->Date, (CivilDay{2016, 1, 2}));
}

// The schedule's weekday columns from Sunday: the first is Sunday, in the
// holiday colours, and an entry of every Sunday shows there.
TEST_F(Engine, ASundayFirstScheduleOfWeekdays)
{
    constexpr int32_t kEntryBack = 0xAAFFAA;
    document.CalendarType = ktSchedule;
    period = TKPeriod(ktSchedule, {2016, 1, 5}, TKWeekStart::wsSunday);
    kclitems& layout = document.Layout(ktSchedule);
    layout.Week().DateTextKind = 6;
    layout.Week().Count = 7;
    layout.Day().BackColor1 = kHolidayBack;
    layout.Week().BackColor1 = kHeaderHolidayBack;
    layout.FitCells(ktSchedule);
    AddEntry(document.ScheduleDays, {0, 0, 0, 0, 7, 1}, 0x0000FF, kEntryBack, kvar(u"sunday"));
    const QImage image = Draw();
    EXPECT_EQ(At(image, CellX(0) + 140, 20), kHeaderHolidayBack);
    EXPECT_EQ(At(image, CellX(6) + 140, 20), 0xFFFFFF);
    EXPECT_EQ(At(image, CellX(0) + 140, 200), kHolidayBack);
    EXPECT_EQ(At(image, CellX(6) + 140, 200), 0xFFFFFF);
    EXPECT_GT(CountPixels(image.copy(CellX(0), 0, 149, 687), kEntryBack), 0);
    EXPECT_EQ(CountPixels(image.copy(CellX(1), 0, 149 * 6, 687), kEntryBack), 0);
}

TEST_F(Engine, AbsurdLayoutsStayBounded)
{
    struct Case {
        TKCalendarType type;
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
        document.CalendarType = c.type;
        c.spoil(document.Layout(c.type));
        const QSize size = Size();
        EXPECT_LE(size.width(), TKCale::kMaxPictureSide);
        EXPECT_LE(size.height(), TKCale::kMaxPictureSide);
        QImage image = BlankImage(std::min(size.width(), 1100), std::min(size.height(), 800), 0);
        Canvas canvas(image);
        TKCale::DrawCalendar(canvas, document, Shown());
        ProbeAt(300, 200);
        document.Layout(c.type).SetDefaults(c.type);
    }
}

TEST(EngineTexts, DateAndWeekdayForms)
{
    using enum TKDateFamily;
    struct Case {
        int32_t kind;
        TKDateFamily family;
        int32_t a;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {0, dfDate, 0, u"5日"},
        {1, dfDate, 0, u"5"},
        {2, dfDate, 0, u"1月 5日"},
        {3, dfDate, 0, u"1/5"},
        {4, dfDate, 0, u""},
        {0, dfMonth, 0, u"2016年"},
        {1, dfMonth, 0, u"2016"},
        {2, dfMonth, 0, u"1月"},
        {3, dfMonth, 0, u"1"},
        {4, dfMonth, 0, u"2016年 1月"},
        {5, dfMonth, 0, u"2016/1"},
        {6, dfMonth, 0, u"MON"},
        {6, dfMonth, 6, u"SUN"},
        {6, dfMonth, 13, u"SUN"},
        {6, dfMonth, -1, u"SUN"},
        {7, dfMonth, 0, u"平成28年"},
        {8, dfMonth, 0, u"平成28年 1月"},
        {9, dfMonth, 0, u""},
        {-1, dfMonth, 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKCale::DateText(c.kind, c.family, c.a, 5, 1, 2016, 1), c.expected) << c.kind << "/" << c.a;

    // The era years: by the era in force on the 1st of the month.
    EXPECT_EQ(TKCale::DateText(8, dfMonth, 0, 30, 4, 2019, 1), u"平成31年 4月");
    EXPECT_EQ(TKCale::DateText(8, dfMonth, 0, 1, 5, 2019, 1), u"令和元年 5月");
    EXPECT_EQ(TKCale::DateText(8, dfMonth, 0, 31, 1, 1989, 1), u"昭和64年 1月");
    EXPECT_EQ(TKCale::DateText(7, dfMonth, 0, 13, 12, 2026, 1), u"令和8年");
    EXPECT_EQ(TKCale::DateText(7, dfMonth, 0, 1, 5, 2019, 1), u"令和元年");

    EXPECT_EQ(TKCale::WeekdayText(0, 1), u"月");
    EXPECT_EQ(TKCale::WeekdayText(0, 7), u"日");
    EXPECT_EQ(TKCale::WeekdayText(1, 3), u"WED");
    EXPECT_EQ(TKCale::WeekdayText(2, 4), u"T");
    EXPECT_EQ(TKCale::WeekdayText(3, 6), u"Saturday");
    EXPECT_EQ(TKCale::WeekdayText(0, 0), u"");
    EXPECT_EQ(TKCale::WeekdayText(0, 8), u"");
    EXPECT_EQ(TKCale::WeekdayText(4, 1), u"");
}

// The schedule picture's column labels: each column by its own first day,
// so that the era changes between April and May 2019.
TEST(EngineTexts, ScheduleColumnsByTheirOwnFirstDay)
{
    struct Case {
        int32_t form;
        CivilDay start;
        int32_t column;
        std::u16string text;
    };
    const Case cases[] = {
        {8, {2019, 3, 15}, 0, u"平成31年 3月"},
        {8, {2019, 3, 15}, 1, u"平成31年 4月"},
        {8, {2019, 3, 15}, 2, u"令和元年 5月"},
        {8, {2019, 3, 15}, 12, u"令和2年 3月"},
        {8, {1988, 12, 1}, 1, u"昭和64年 1月"},
        {8, {1989, 1, 1}, 1, u"平成元年 2月"},
        {7, {2018, 6, 1}, 0, u"平成30年"},
        {7, {2018, 6, 1}, 1, u"平成31年"},  // on 1 January 2019
        {7, {2018, 6, 1}, 2, u"令和2年"},
        {7, {1988, 6, 1}, 1, u"昭和64年"},
        {4, {2019, 3, 15}, 2, u"2019年 5月"},
        {0, {2019, 3, 15}, 2, u"2021年"},
        {6, {2019, 3, 15}, 6, u"日"},
        {9, {2019, 3, 15}, 0, u""},
        {-1, {2019, 3, 15}, 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKCale::ScheduleColumnText(c.form, 0, TKPeriod(ktSchedule, c.start), c.column), c.text)
            << c.form << "/" << c.column;
}

TEST_F(Engine, TodayLabelAndItsHolidayFlag)
{
    struct Case {
        CivilDay today;
        std::u16string text;
        bool holiday;
    };
    const std::vector<Case> cases = {
        {{2016, 1, 5}, u"2016/1/5  火", false},
        {{2016, 1, 3}, u"2016/1/3  日", true},    // Sunday
        {{2016, 1, 11}, u"2016/1/11  月", true},  // Coming of Age Day
        {{2017, 1, 9}, u"2017/1/9  月", true},    // another year's holiday
        {{2017, 1, 10}, u"2017/1/10  火", false},
        {{2015, 1, 2}, u"2015/1/2  金", false},
    };
    for (const Case& c : cases) {
        const TKTodayLabel label = TKCale::TodayLabel(document, c.today);
        EXPECT_EQ(label.Text, c.text);
        EXPECT_EQ(label.Holiday, c.holiday) << c.today.Year << "-" << c.today.Month << "-" << c.today.Day;
    }
    // By the document's calendar: 23 February is the emperor's birthday
    // in 2026 only by the precise calendar.
    document.CalendarMode = TKCalendarMode::cmTable;
    EXPECT_FALSE(TKCale::TodayLabel(document, {2026, 2, 23}).Holiday);
    document.CalendarMode = TKCalendarMode::cmPrecise;
    EXPECT_TRUE(TKCale::TodayLabel(document, {2026, 2, 23}).Holiday);
}

TEST_F(Engine, ThePreciseCalendarGivesEachYearItsOwnHolidays)
{
    const auto holidayOn = [](TKCalendarMode mode, int month, int day) {
        const auto found = TKHol::FindDay(TKCale::Days(mode, 2026)->PublicDays, month, TKDayCategory::dcHoliday, day);
        return found ? found->Day->Text.Text() : std::u16string();
    };
    EXPECT_EQ(holidayOn(TKCalendarMode::cmTable, 12, 23), u"天皇誕生日");  // the table's one date for every year
    EXPECT_EQ(holidayOn(TKCalendarMode::cmTable, 2, 23), u"");
    EXPECT_EQ(holidayOn(TKCalendarMode::cmPrecise, 12, 23), u"");
    EXPECT_EQ(holidayOn(TKCalendarMode::cmPrecise, 2, 23), u"天皇誕生日");
    EXPECT_EQ(holidayOn(TKCalendarMode::cmPrecise, 10, 12), u"スポーツの日");

    // The picture takes the document's calendar: 23 February 2026 in the holiday colours.
    document.Layout(ktMonth).Day().BackColor1 = kHolidayBack;
    period = TKPeriod(ktMonth, 2026, 2, 1);
    const std::optional<TKHit> cell = ProbeAt(CellX(0) + 75, MonthRowY(4) + 50);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->Date, (CivilDay{2026, 2, 23}));
    document.CalendarMode = TKCalendarMode::cmTable;
    EXPECT_EQ(At(Draw(), CellX(0) + 140, MonthRowY(4) + 100), 0xFFFFFF);
    document.CalendarMode = TKCalendarMode::cmPrecise;
    EXPECT_EQ(At(Draw(), CellX(0) + 140, MonthRowY(4) + 100), kHolidayBack);
}

// Lines draw in the layout's colours of their kinds: a change of the month
// layout's DayText shows at once, without making the year again.
TEST_F(Engine, ComputedDaysTakeTheLayoutsColours)
{
    document.Layout(ktMonth).DayText().BackColor1 = 0x123456;
    EXPECT_EQ(At(Draw(), CellX(4) + 140, MonthRowY(0) + 28 + 8), 0x123456);
    document.Layout(ktMonth).DayText().BackColor1 = 0x654321;
    EXPECT_EQ(At(Draw(), CellX(4) + 140, MonthRowY(0) + 28 + 8), 0x654321);
}

// The old calendar's lines: in the DayText element's fourth colour pair,
// after the day's other computed lines, in both calendars; a click on one
// hits it as a computed line.
TEST_F(Engine, OldCalendarLinesTakeTheirOwnSlot)
{
    period = TKPeriod(ktMonth, 2026, 12, 13);
    document.DispSeason24 = 1;
    kclitems& layout = document.Layout(ktMonth);
    layout.DayText().BackColor0 = 0xAAFFAA;
    layout.DayText().BackColor3 = 0xAAAAFF;
    // 13 December 2026, a Sunday: row 1, column 6. 22 December, 冬至: row 3, column 1.
    const int x13 = CellX(6) + 140;
    const int y13 = MonthRowY(1) + 28 + 8;
    const int x22 = CellX(1) + 140;
    const int y22 = MonthRowY(3) + 28 + 8;
    const QImage off = Draw();
    EXPECT_EQ(At(off, x13, y13), 0xFFFFFF);
    EXPECT_EQ(At(off, x22, y22), 0xAAFFAA);
    EXPECT_EQ(At(off, x22, y22 + 15), 0xFFFFFF);

    for (TKCalendarMode mode : {TKCalendarMode::cmPrecise, TKCalendarMode::cmTable}) {
        document.CalendarMode = mode;
        for (const auto& [rokuyo, lunar] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 1}}) {
            document.DispRokuyo = rokuyo;
            document.DispLunar = lunar;
            const int count = rokuyo + lunar;
            const QImage on = Draw();
            for (int line = 0; line < 3; ++line)
                EXPECT_EQ(At(on, x13, y13 + 15 * line), line < count ? 0xAAAAFF : 0xFFFFFF) << line;
            EXPECT_EQ(At(on, x22, y22), 0xAAFFAA);
            for (int line = 1; line < 4; ++line)
                EXPECT_EQ(At(on, x22, y22 + 15 * line), line <= count ? 0xAAAAFF : 0xFFFFFF) << line;
        }
    }
    const std::optional<TKHit> hit = ProbeAt(x13, y13);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, hkTextLine);
    EXPECT_EQ(hit->List, TKMatchKind::mkOldCalendar);
    EXPECT_EQ(hit->Date, (CivilDay{2026, 12, 13}));
}

// The year and week pictures show the lines where their other computed
// lines show; the schedule picture, which shows no days, does not.
TEST_F(Engine, OldCalendarLinesInTheOtherPictures)
{
    period = TKPeriod(ktMonth, 2026, 12, 13);
    for (TKCalendarType type : {ktYear, ktWeek, ktSchedule}) {
        document.CalendarType = type;
        if (type == ktYear)
            document.Layout(ktYear).DayText().Disp = 1;
        document.DispRokuyo = document.DispLunar = 0;
        const QImage off = Draw();
        document.DispRokuyo = document.DispLunar = 1;
        if (type == ktSchedule)
            EXPECT_EQ(Draw(), off);
        else
            EXPECT_NE(Draw(), off) << TypeIndex(type);
    }
}

// A picture drawn ahead is shown only for a document that draws alike: the
// old calendar's switches change the picture, the window's place does not.
TEST(EngineOldCalendar, TheSwitchesChangeWhatDrawsAlike)
{
    const TKDocument d = TKDocument::Defaults();
    for (int32_t TKDocument::*key : {&TKDocument::DispRokuyo, &TKDocument::DispLunar}) {
        TKDocument other = d;
        other.*key = 1;
        EXPECT_FALSE(DrawsAlike(d, other));
    }
    TKDocument moved = d;
    moved.WindowTop += 10;
    EXPECT_TRUE(DrawsAlike(d, moved));
}

// The old calendar of a year, kept for the drawings; none outside its years.
TEST(EngineOldCalendar, OnlyForItsYears)
{
    EXPECT_EQ(TKCale::OldCalendar(1899), nullptr);
    EXPECT_EQ(TKCale::OldCalendar(2201), nullptr);
    for (int32_t year : {1900, 2033, 2200}) {
        const auto calendar = TKCale::OldCalendar(year);
        ASSERT_NE(calendar, nullptr) << year;
        EXPECT_EQ(calendar->FirstYear(), year);
        EXPECT_EQ(TKCale::OldCalendar(year), calendar);  // the one kept
    }
}

// Pictures may be drawn on several threads at once (the window draws the
// neighbouring periods ahead): each gives what it gives alone.
TEST_F(Engine, PicturesDrawnOnThreadsAreThePicturesDrawnAlone)
{
    document.DispTobikan = 1;
    std::vector<TKPeriod> periods;
    for (TKCalendarType type : kCalendarTypes)
        for (int month : {1, 7})
            periods.push_back(TKPeriod(type, 2017, month, 9));
    std::vector<QImage> alone;
    for (const TKPeriod& p : periods)
        alone.push_back(TKCale::Picture(document, p, {2017, 1, 9}));
    std::vector<QImage> threaded(periods.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < periods.size(); ++i)
        threads.emplace_back([&, i] { threaded[i] = TKCale::Picture(document, periods[i], {2017, 1, 9}); });
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < periods.size(); ++i)
        EXPECT_EQ(threaded[i], alone[i]) << i;
}

}  // namespace
