/*
 * Tests the calendar bar: its buttons' tags, captions, tooltips and places, date navigation with
 * clamping, the Monday week label, the today button, type switching, and how Refresh sizes the
 * window and draws the picture. The fixture pins today to 2016-01-05 through platform::SetToday
 * and links the bar to a view, an image and its control. Each test then drives the bar through
 * BarButtonClick or a real mouse click and checks view.Period, button captions and picture pixels.
 * The destructor clears the pinned date so no other test sees it.
 */
#include "controls/dbar.h"

#include "platform/system.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "render/picture_prefetch.h"
#include "window_seam/help.h"

#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using enum TKCalendarType;

// The bar on a window with its view, a picture and the picture's control,
// as the main window wires them.
struct BarFixture : testing::Test {
    QWidget window;
    // Parented to window, so the window deletes it.
    QWidget* pictureControl = new QWidget(&window);
    QImage picture;
    TKCalendarView view;
    // Declared last so it is destroyed first, before the view and image it points to.
    TKBar bar{&window};

    BarFixture()
    {
        // A fixed today keeps the today caption and the navigation start points the same on every
        // run.
        platform::SetToday(QDate(2016, 1, 5));
        bar.View = &view;
        bar.Picture = &picture;
        bar.PictureControl = pictureControl;
        // Every calendar type gets a default layout, because type buttons and prefetching draw the
        // other types too.
        for (TKCalendarType type : kCalendarTypes)
            view.Document.Layout(type).SetDefaults(type);
        view.Period = TKPeriod(ktMonth, 2016, 1, 5);
        // Shows the panel, which starts hidden. It returns 36, the panel height.
        bar.ShowBar(1, 0);
        bar.Refresh(0);
    }
    ~BarFixture() override { platform::SetToday(QDate()); }

    // Sets the type before moving the date, then refreshes so the captions and the picture match
    // the new period.
    void GoTo(int year, int month, int day, TKCalendarType type = ktMonth)
    {
        view.SetType(type);
        view.Period = view.Period.WithDate({year, month, day});
        bar.Refresh(0);
    }
    // Rebuilds a QDate from the period's parts so it can be compared with plain dates.
    QDate Shown() const { return QDate(view.Period.Year(), view.Period.Month(), view.Period.Day()); }
    QString Caption(int tag) const { return bar.Button(tag)->Caption(); }
};

// Uses its own bar with no Refresh, so the year and month captions are the bar's defaults. Tags 9
// and 18 carry no expected caption because theirs depend on the date.
TEST(TKBar, ButtonsHaveTheirTagsCaptionsHintsAndPlaces)
{
    QWidget window;
    TKBar bar(&window);
    // Lefts run edge to edge inside a group, with 10 pixels between groups: 10+60=70, 70+23=93,
    // 93+23=116, then +10 gives 126 for tag 3.
    const struct { int tag; const char* caption; const char* hint; int left; int width; bool hidden; } cases[] = {
        {0, "2015年", "年", 10, 60, false},      {1, "<", "前年", 70, 23, false},
        {2, ">", "次年", 93, 23, false},         {3, "12月", "月", 126, 40, false},
        {4, "<", "前月", 166, 23, false},        {5, ">", "次月", 189, 23, false},
        {6, "週", "週", 222, 40, false},         {7, "<", "前週", 262, 23, false},
        {8, ">", "次週", 285, 23, false},        {9, nullptr, "今日", 318, 110, false},
        {10, "週", "週", 438, 40, false},        {11, "月", "月", 478, 40, false},
        {12, "年", "年", 518, 40, false},        {13, "予定", "予定", 558, 40, false},
        {14, "", "設定", 608, 23, false},        {15, "", "ヘルプ", 631, 23, false},
        {16, "DB", "デバッグ", 654, 23, true},   {17, "day", "", 687, 40, true},
        {18, nullptr, "WeekDay", 727, 80, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TKButton* b = bar.Button(c.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Tag, c.tag);
        if (c.caption) {
            EXPECT_EQ(b->Caption(), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(b->geometry(), QRect(c.left, 8, c.width, 22));
        EXPECT_EQ(b->isHidden(), c.hidden);
        EXPECT_EQ(b->Style(), ksSingle);
        EXPECT_EQ(b->Contrast(), kcSoft2);
    }
    EXPECT_FALSE(bar.Button(14)->Glyph().isNull());
    EXPECT_FALSE(bar.Button(15)->Glyph().isNull());
    EXPECT_NE(bar.Button(14)->Glyph(), bar.Button(15)->Glyph());
    EXPECT_EQ(bar.BarPanel->height(), 36);
    EXPECT_TRUE(bar.BarPanel->isHidden());
    EXPECT_EQ(bar.ShowBar(1, 0), 36);
    EXPECT_FALSE(bar.BarPanel->isHidden());
    // One slot is left; after that the bar refuses.
    EXPECT_EQ(bar.AddButton(-1, 0, "x", "x", 10), 19);
    EXPECT_EQ(bar.AddButton(-1, 0, "y", "y", 10), -1);
}

TEST_F(BarFixture, IconsAreSixteenPixelsOnAFuchsiaKey)
{
    for (const QImage& icon : bar.ImageListIcon) {
        EXPECT_EQ(icon.size(), QSize(16, 16));
        // The bottom-left pixel holds the fuchsia key colour.
        EXPECT_EQ(icon.pixelColor(0, 15), QColor(255, 0, 255));
        bool drawn = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn = drawn || icon.pixelColor(x, y) != QColor(255, 0, 255);
        EXPECT_TRUE(drawn);
    }
}

TEST_F(BarFixture, NavigationMovesAndClampsTheDate)
{
    struct Date { int y, m, d; };
    // Month steps clamp to the target month's last day, e.g. 31 March → 30 April and 31 March 2016
    // → 29 February. Tags 0, 3 and 6 jump to the first day of the year or month. Week steps move
    // between Mondays: 29 December 2015 is in the week of Monday 28 December, so the next week
    // starts 4 January.
    const struct { Date from; TKCalendarType type; int tag; Date to; const char* year; const char* month; } cases[] = {
        {{2016, 3, 31}, ktMonth, 5, {2016, 4, 30}, "2016年", "4月"},
        {{2016, 3, 31}, ktMonth, 4, {2016, 2, 29}, "2016年", "2月"},
        {{2015, 3, 31}, ktMonth, 4, {2015, 2, 28}, "2015年", "2月"},
        {{2016, 1, 15}, ktMonth, 4, {2015, 12, 15}, "2015年", "12月"},
        {{2015, 12, 15}, ktMonth, 5, {2016, 1, 15}, "2016年", "1月"},
        // The precise calendar's years, a first start's.
        {{2200, 6, 10}, ktMonth, 2, {2200, 6, 10}, "2200年", "6月"},
        {{1900, 6, 10}, ktMonth, 1, {1900, 6, 10}, "1900年", "6月"},
        {{2016, 2, 29}, ktYear, 2, {2017, 2, 28}, "2017年", "2月"},
        {{2016, 6, 18}, ktMonth, 0, {2016, 1, 1}, "2016年", "1月"},
        {{2016, 6, 18}, ktMonth, 3, {2016, 6, 1}, "2016年", "6月"},
        {{2015, 12, 29}, ktWeek, 8, {2016, 1, 4}, "2016年", "1月"},  // across the year end
        {{2016, 1, 5}, ktWeek, 7, {2015, 12, 28}, "2015年", "12月"},
        {{2016, 3, 17}, ktWeek, 6, {2016, 3, 1}, "2016年", "3月"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.y << "-" << c.from.m << "-" << c.from.d << " tag " << c.tag);
        GoTo(c.from.y, c.from.m, c.from.d, c.type);
        bar.BarButtonClick(c.tag);
        // The whole period is compared, type included, so a step must not change the calendar
        // type.
        EXPECT_EQ(view.Period, TKPeriod(c.type, c.to.y, c.to.m, c.to.d));
        EXPECT_EQ(Caption(0), QString::fromUtf8(c.year));
        EXPECT_EQ(Caption(3), QString::fromUtf8(c.month));
    }
}

// In precise mode, 1980 steps back to 1979, while 1900 and 2200 are the limits and stay put.
TEST_F(BarFixture, ThePreciseCalendarWidensTheYears)
{
    view.Document.CalendarMode = TKCalendarMode::cmPrecise;
    GoTo(1980, 6, 10);
    bar.BarButtonClick(TKBar::kbYearPrev);
    EXPECT_EQ(view.Period.Year(), 1979);
    GoTo(1900, 6, 10);
    bar.BarButtonClick(TKBar::kbYearPrev);
    EXPECT_EQ(view.Period.Year(), 1900);
    GoTo(2200, 6, 10);
    bar.BarButtonClick(TKBar::kbYearNext);
    EXPECT_EQ(view.Period.Year(), 2200);
    view.Document.CalendarMode = TKCalendarMode::cmTable;
    // A refresh alone pulls the year back into the table calendar's range, so 2200 becomes 2100.
    bar.Refresh(0);
    EXPECT_EQ(view.Period.Year(), 2100);
}

TEST_F(BarFixture, WeekStartIsTheMondayOfTheCurrentDayAndLabelled)
{
    // Tag 18's label is the Monday of the current day's week, as y/M/d without padding.
    const struct { int y, m, d; const char* label; } cases[] = {
        {2016, 3, 1, "2016/2/29"},   // a Tuesday
        {2016, 1, 3, "2015/12/28"},  // a Sunday belongs to the week before
        {2016, 1, 4, "2016/1/4"},    // a Monday starts its own week
    };
    for (const auto& c : cases) {
        GoTo(c.y, c.m, c.d, ktWeek);
        EXPECT_EQ(Caption(18), QString::fromUtf8(c.label)) << c.label;
    }
    // Stepping a week from a Sunday's week keeps the Monday rhythm.
    GoTo(2016, 1, 3, ktWeek);
    // Next week from Sunday 3 January, whose week starts 28 December, lands on Monday 4 January,
    // and the period day follows.
    bar.BarButtonClick(8);
    EXPECT_EQ(Caption(18), "2016/1/4");
    EXPECT_EQ(view.Period.Day(), 4);
}

// The picture of another year shows that year's days: 6 May is a
// substitute holiday in 2015 (3 May was a Sunday), not in 2016.
TEST_F(BarFixture, YearChangeShowsTheYearsDays)
{
    // The holiday background gets a known colour, and the moon is hidden so it cannot cover the
    // sampled pixel.
    view.Document.Layout(ktMonth).Day().BackColor1 = 0xE0E0FF;
    view.Document.Layout(ktMonth).Moon().Disp = 0;
    const QRgb holiday = ColorRefToRgb(0xE0E0FF);
    // Cells are 149 by 109 pixels from an origin of (1, 30), and the point is 140 by 100 into the
    // cell, so cell(4, 1) is (737, 239). Column 4 being Friday puts Monday in column 0.
    const auto cell = [](int column, int row) { return QPoint(1 + 149 * column + 140, 30 + 109 * row + 100); };
    GoTo(2016, 5, 15);
    EXPECT_NE(picture.pixel(cell(4, 1)), holiday);  // Friday 6 May 2016
    bar.BarButtonClick(TKBar::kbYearPrev);
    EXPECT_EQ(view.Period, TKPeriod(ktMonth, 2015, 5, 15));
    EXPECT_EQ(picture.pixel(cell(2, 1)), holiday);  // Wednesday 6 May 2015
}

TEST_F(BarFixture, TodayButtonReturnsAndIsRedOnSundaysAndHolidays)
{
    // Each case pins a different today, and the button's font colour is compared as the raw value
    // stored on it.
    const struct { QDate today; uint32_t color; } cases[] = {
        {QDate(2016, 1, 3), 0x0000FF},   // Sunday
        {QDate(2016, 1, 11), 0x0000FF},  // Coming of Age Day, a Monday
        {QDate(2016, 1, 5), 0x000000},   // an ordinary Tuesday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.today.toString(Qt::ISODate)));
        platform::SetToday(c.today);
        // Starts in a week far from today, so the click must really move the view back.
        GoTo(2020, 7, 7, ktWeek);
        bar.BarButtonClick(9);
        EXPECT_EQ(Shown(), c.today);
        EXPECT_EQ(bar.Button(9)->FontColor(), c.color);
        EXPECT_TRUE(Caption(9).startsWith(c.today.toString("yyyy/M/d")));
    }
    // The loop's last case leaves today at 2016-01-05. The caption is the date, two spaces, then
    // the weekday.
    EXPECT_EQ(Caption(9), QStringLiteral("2016/1/5  火"));
}

TEST_F(BarFixture, TypeButtonsSwitchKeepTheDateAndResetTheEditType)
{
    // lastShown is the highest navigation tag left visible: week shows all of 0–8, month and
    // schedule show 0–5, and year shows only 0–2.
    const struct { int tag; TKCalendarType type; int lastShown; } cases[] = {
        {10, ktWeek, 8}, {11, ktMonth, 5}, {12, ktYear, 2}, {13, ktSchedule, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        GoTo(2016, 5, 17, ktMonth);
        view.EditType = TKEntryType::etWeekly;
        // A real click goes through the button's own click handling instead of calling
        // BarButtonClick.
        QTest::mouseClick(bar.Button(c.tag), Qt::LeftButton);
        EXPECT_EQ(view.Document.CalendarType, c.type);
        EXPECT_EQ(view.Period.Type(), c.type);
        EXPECT_EQ(view.EditType, TKEntryType::etDate);
        EXPECT_EQ(Shown(), QDate(2016, 5, 17));
        // Hidden and shown navigation buttons must change with the type: every tag above lastShown
        // is hidden.
        for (int tag = 0; tag <= 8; ++tag)
            EXPECT_EQ(bar.Button(tag)->isHidden(), tag > c.lastShown) << tag;
        for (int tag = 10; tag <= 13; ++tag)
            EXPECT_EQ(bar.Button(tag)->FaceColor(), tag == c.tag ? 0xD0D0D0u : 0xF0F0F0u) << tag;
        // The image is resized to the picture size of the new type.
        EXPECT_EQ(picture.size(), TKCale::PictureSize(view.Document, c.type));
    }
}

TEST_F(BarFixture, RefreshSizesWindowAndPictureWithinTheScreen)
{
    const QSize screen = platform::ScreenSize();
    kclitem& board = view.Document.Layout(ktMonth).Board();
    board.Width = 300;
    board.Height = 200;
    window.move(50, 60);
    bar.Refresh(view.Period.Year());
    // The window is the board's width and the board's height plus the 36-pixel bar: 200 + 36 =
    // 236.
    EXPECT_EQ(window.size(), QSize(300, 236));
    EXPECT_EQ(picture.size(), QSize(300, 200));
    EXPECT_EQ(pictureControl->size(), QSize(300, 200));
    EXPECT_EQ(window.pos(), QPoint(50, 60));

    board.Width = screen.width() + 100;
    board.Height = screen.height() + 100;
    bar.Refresh(view.Period.Year());
    // An oversized board caps the window at the screen width and the screen height minus 30, and
    // moves it to the origin.
    EXPECT_EQ(window.size(), QSize(screen.width(), screen.height() - 30));
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    // The image keeps the full board size even when the window is capped.
    EXPECT_EQ(picture.size(), QSize(screen.width() + 100, screen.height() + 100));

    view.DebugDate = 1;
    bar.Refresh(view.Period.Year());
    // With a debug date set, the window takes a fixed 680×400.
    EXPECT_EQ(window.size(), QSize(680, 400));
}

TEST_F(BarFixture, RefreshDrawsThePicture)
{
    // Filled black first, so only real drawing can make pixels differ.
    picture.fill(Qt::black);
    bar.Refresh(view.Period.Year());
    const QRgb first = picture.pixel(0, 0);
    bool varied = false;
    // Samples every seventh pixel in each direction and stops at the first difference.
    for (int y = 0; y < picture.height() && !varied; y += 7)
        for (int x = 0; x < picture.width() && !varied; x += 7)
            varied = picture.pixel(x, y) != first;
    EXPECT_TRUE(varied);
    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(0, 0, 0));
}

// With pictures drawn ahead, a step shows the picture drawn ahead, which is
// the picture of the new period, and the next steps are drawn ahead again.
TEST_F(BarFixture, StepsShowThePicturesDrawnAhead)
{
    TKPicturePrefetch prefetch;
    bar.Prefetch = &prefetch;
    const CivilDay today{2016, 1, 5};
    for (const auto& [type, tag] : {std::pair{ktMonth, int(TKBar::kbMonthNext)}, std::pair{ktWeek, int(TKBar::kbWeekPrev)},
                                    std::pair{ktYear, int(TKBar::kbYearNext)}}) {
        SCOPED_TRACE(TypeIndex(type));
        GoTo(2016, 1, 5, type);
        // Waits for the background drawing so Ready reflects the finished work.
        prefetch.Wait();
        const TKPeriod before = view.Period;
        // Neighbours depends on the year range of the calendar mode, so it is asked with the
        // document's current mode.
        for (const TKPeriod& p : before.Neighbours(CalendarYears(view.Document.CalendarMode)))
            EXPECT_TRUE(prefetch.Ready(view.Document, p, today)) << TypeIndex(p.Type());
        bar.BarButtonClick(tag);
        EXPECT_NE(view.Period, before);
        // The shown image must equal a fresh drawing of the new period for the pinned day.
        EXPECT_EQ(picture, TKCale::Picture(view.Document, view.Period, today));
    }
    // A type button shows the other type's picture drawn ahead.
    prefetch.Wait();
    ASSERT_TRUE(prefetch.Ready(view.Document, view.Period.WithType(ktSchedule), today));
    bar.BarButtonClick(TKBar::kbTypeSchedule);
    EXPECT_EQ(picture, TKCale::Picture(view.Document, view.Period, today));
    // A changed document forgets what was drawn for the one before.
    prefetch.Wait();
    // Changing a document field makes the earlier drawings stale, so Ready must report false.
    view.Document.DispTobikan = 1;
    EXPECT_FALSE(prefetch.Ready(view.Document, view.Period.WithType(ktMonth), today));
    // Even without a ready drawing, the click must still show the correct picture.
    bar.BarButtonClick(TKBar::kbTypeMonth);
    EXPECT_EQ(picture, TKCale::Picture(view.Document, view.Period, today));
    // prefetch lives only in this test while the bar outlives it, so the bar's pointer to it is
    // cleared.
    bar.Prefetch = nullptr;
}

TEST_F(BarFixture, TheDebugDateNamesTodayOnTheLabel)
{
    view.DebugDate = 1;
    bar.Refresh(view.Period.Year());
    // A debug date of 1 replaces the pinned today on the label.
    EXPECT_EQ(Caption(9), QStringLiteral("2015/1/2  金"));
    view.DebugDate = 0;
    bar.Refresh(view.Period.Year());
    // Clearing the debug date brings back the pinned 2016-01-05.
    EXPECT_EQ(Caption(9), QStringLiteral("2016/1/5  火"));
}

TEST_F(BarFixture, SettingsButtonPopsTheMenuAndHelpOpensTheHelpWindow)
{
    QMenu menu;
    menu.addAction("開く(&O)...");
    // Button 14 pops whatever menu is set here.
    bar.PopupMenu = &menu;
    window.show();
    bar.BarButtonClick(14);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    bar.BarButtonClick(15);
    // Button 15 opens the shared help window, which is found through window_seam.
    QWidget* help = window_seam::HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // The browser must hold the help text, not merely exist.
    EXPECT_TRUE(browser->toPlainText().contains("四種類のカレンダー"));
    help->close();
}

}  // namespace
