/*
 * Checks the calendar layout records. A single kclitem is checked for its defaults and for
 * CopyFrom, which carries every field but PaintWhite. A kclitems set is checked for turning paper
 * millimetres into board pixels, for BoardKind taking the title's height off the board, and for
 * the per-type default layouts sizing week and day cells to the board. The default setters run
 * PaperToBoard, ApplyBoardKind and FitCells themselves, which is why each case starts from a bare
 * set.
 */
#include "document/kclitem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Kclitem, CopyFromCopiesEverythingButPaintWhite)
{
    kclitem source;
    source.Disp = 1;
    source.FontName = u"ＭＳ ゴシック";
    source.FontSize = 20;
    source.FontColor = 0x123456;
    source.PenStyle = 3;
    source.PenWidth = 4;
    source.Count = 9;
    source.Color3 = 0x010203;
    source.BackColor2 = 0x040506;
    source.PaintWhite = 1;
    kclitem target;
    // The target's PaintWhite is set to 0 because the default is 1 and the source's is also 1;
    // only a different value shows that CopyFrom left it alone.
    target.PaintWhite = 0;
    target.CopyFrom(source);
    EXPECT_EQ(target.PaintWhite, 0);
    EXPECT_EQ(target.Disp, 1);
    EXPECT_EQ(target.FontName, u"ＭＳ ゴシック");
    EXPECT_EQ(target.FontSize, 20);
    EXPECT_EQ(target.FontColor, 0x123456);
    EXPECT_EQ(target.PenStyle, 3);
    EXPECT_EQ(target.PenWidth, 4);
    EXPECT_EQ(target.Count, 9);
    EXPECT_EQ(target.Color3, 0x010203);
    EXPECT_EQ(target.BackColor2, 0x040506);
}

TEST(Kclitem, RecordDefaults)
{
    const kclitem item;
    EXPECT_EQ(item.Disp, 0);
    EXPECT_EQ(item.FontName, u"ＭＳ Ｐゴシック");
    EXPECT_EQ(item.FontSize, 11);
    EXPECT_EQ(item.BoardDPI, 96);
    EXPECT_EQ(item.PenColor, 0x808080);
    EXPECT_EQ(item.PenWidth, 1);
    EXPECT_EQ(item.Color(0), 0x808080);
    EXPECT_EQ(item.Color(1), 0x0000FF);
    EXPECT_EQ(item.BackColor(3), 0xFFFFFF);
    EXPECT_EQ(item.PaintWhite, 1);
}

TEST(Kclitems, PaperToBoardAndBoardKind)
{
    kclitems set;
    set.Paper().Width = 297;
    set.Paper().Height = 210;
    // 297 by 210 mm less 10 mm on each side leaves 277 by 190 mm for the board.
    set.Paper().MarginLeft = set.Paper().MarginRight = set.Paper().MarginTop = set.Paper().MarginBottom = 10;
    // At the default 96 DPI, 277 mm is 1046.9 pixels and 190 mm is 718.1; the expected 1046 and
    // 718 drop the fractions.
    set.PaperToBoard();
    EXPECT_EQ(set.Board().Width, 1046);
    EXPECT_EQ(set.Board().Height, 718);

    set.Title().Disp = 1;
    set.Title().Height = 31;
    set.ApplyBoardKind();  // BoardKind 0: nothing changes
    EXPECT_EQ(set.Board().Height, 718);
    EXPECT_EQ(set.Title().Disp, 1);
    set.Paper().BoardKind = 1;
    // BoardKind 1 takes the shown title's height off the board (718 - 31 = 687) and hides the
    // title.
    set.ApplyBoardKind();
    EXPECT_EQ(set.Board().Height, 687);
    EXPECT_EQ(set.Title().Disp, 0);

    // 277 mm at this DPI is far beyond the int range, so the width is expected to clamp to INT_MAX
    // rather than wrap.
    set.Board().BoardDPI = 2000000000;  // absurd: saturates, no overflow
    set.PaperToBoard();
    EXPECT_EQ(set.Board().Width, 2147483647);
}

// One default layout: the setter to call through a member pointer, then the expected cell width
// (shared by week and day rows), row heights, title width and the week and day counts.
struct DefaultCase {
    const char* name;
    void (kclitems::*set)();
    int cellW, weekH, dayH, titleW;
    int weekCount, dayCount;
};

TEST(Kclitems, DefaultLayoutsFitTheirCells)
{
    const std::vector<DefaultCase> cases = {
        {"month", &kclitems::SetMonthDefaults, 150, 30, 110, 1044, 7, 6},
        {"year", &kclitems::SetYearDefaults, 22, 21, 21, 462, 7, 6},
        {"week", &kclitems::SetWeekDefaults, 150, 30, 131, 1044, 7, 5},
        {"schedule", &kclitems::SetScheduleDefaults, 348, 30, 219, 1042, 3, 3},
    };
    for (const DefaultCase& c : cases) {
        kclitems set;
        (set.*c.set)();
        SCOPED_TRACE(c.name);
        // Every default is expected to come out as the landscape board with the title's 31 pixels
        // taken off (718 - 31 = 687) and the title hidden.
        EXPECT_EQ(set.Board().Width, 1046);
        EXPECT_EQ(set.Board().Height, 687);
        EXPECT_EQ(set.Title().Disp, 0);
        EXPECT_EQ(set.Week().Width, c.cellW);
        EXPECT_EQ(set.Day().Width, c.cellW);
        EXPECT_EQ(set.Week().Height, c.weekH);
        EXPECT_EQ(set.Day().Height, c.dayH);
        EXPECT_EQ(set.Title().Width, c.titleW);
        EXPECT_EQ(set.Week().Count, c.weekCount);
        EXPECT_EQ(set.Day().Count, c.dayCount);
        EXPECT_EQ(set.Moon().Color0, 0x00FFFF);
        EXPECT_EQ(set.Moon().Color1, 0xA0A0A0);
    }
}

TEST(Kclitems, YearDefaultsPlaceTheFooterFromTheBoard)
{
    kclitems set;
    set.SetYearDefaults();
    EXPECT_EQ(set.Footer().MarginLeft, 946);
    EXPECT_EQ(set.Header().Width, 148);
    EXPECT_EQ(set.Board().Spacing, 10);
}

TEST(Kclitems, FitCellsTreatsBadCountsSoundly)
{
    kclitems set;
    set.SetMonthDefaults();
    // A count of zero and a negative count are both expected to act as one, so that FitCells never
    // divides by zero or by a negative number.
    set.Week().Count = 0;
    set.Day().Count = -3;
    set.FitCells(TKCalendarType::ktMonth);
    // With a single column, the week width is the full title width of 1044.
    EXPECT_EQ(set.Week().Width, 1044);  // one column
    EXPECT_EQ(set.Day().Height, 655);   // one row
    EXPECT_EQ(set.Title().Width, 1044);
}

TEST(Kclitems, YearOnALandscapeBoardUsesTheLeftHalf)
{
    kclitems set;
    set.SetYearDefaults();
    // 151 / 7 is 21.6; the expected 22 shows that the cell width is rounded to the nearest pixel,
    // not truncated.
    EXPECT_EQ(set.Week().Width, 22);  // (1046 / 2 - 40) / 3 - 10 = 151 over 7 columns
    // The same paper upright: the whole inner width is used.
    set.Paper().Width = 210;
    set.Paper().Height = 297;
    // The upright sheet keeps 190 mm across between its margins, which is 718 pixels at 96 DPI.
    set.PaperToBoard();
    set.FitCells(TKCalendarType::ktYear);
    EXPECT_EQ(set.Board().Width, 718);
    // 216 / 7 is 30.9, again rounded to 31.
    EXPECT_EQ(set.Week().Width, 31);  // (718 - 40) / 3 - 10 = 216 over 7 columns
}

}  // namespace
