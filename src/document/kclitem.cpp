/*
 * Holds the layout elements of a calendar picture and works out their sizes. Defaults for each
 * calendar type are set in a fixed order: common values, the type's own values, then PaperToBoard,
 * ApplyBoardKind and FitCells. PaperToBoard turns the paper's printable millimetres into board
 * pixels. ApplyBoardKind takes the title off the board, and FitCells divides the rest among the
 * cells and sizes the title, header and footer to the grid. CopyFrom copies everything except
 * PaintWhite.
 */
#include "document/kclitem.h"

#include "base/numbers.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Smallest c with n * c >= a (n >= 1): n cells of width c sharing their
// borders cover n * (c - 1) + 1 pixels.
long long CeilDiv(long long a, long long n)
{
    // For example, 1000 over 7 is 142 with remainder 6, giving 143. A negative a has no positive
    // remainder, so it yields the quotient truncated toward zero, e.g. -5 over 7 gives 0.
    long long c = a / n;
    if (a % n > 0)
        ++c;
    return c;
}

// A count that is divided by: 0 or less acts as 1.
long long DivisorCount(int32_t count)
{
    return count < 1 ? 1 : count;
}

}  // namespace

int32_t kclitem::Color(int slot) const
{
    // Any slot other than 1 to 3, including 0 and out-of-range values, gives Color0; BackColor
    // does the same.
    switch (slot) {
    case 1: return Color1;
    case 2: return Color2;
    case 3: return Color3;
    default: return Color0;
    }
}

int32_t kclitem::BackColor(int slot) const
{
    switch (slot) {
    case 1: return BackColor1;
    case 2: return BackColor2;
    case 3: return BackColor3;
    default: return BackColor0;
    }
}

void kclitem::CopyFrom(const kclitem& source)
{
    // PaintWhite is saved and put back, so copying another element keeps this element's own
    // setting.
    const int32_t paintWhite = PaintWhite;
    *this = source;
    PaintWhite = paintWhite;
}

void kclitems::CopyFrom(const kclitems& source)
{
    for (int i = 0; i < kCount; ++i)
        Item[i].CopyFrom(source.Item[i]);
}

void kclitems::PaperToBoard()
{
    const kclitem& paper = Paper();
    kclitem& board = Board();
    const double mmWidth = static_cast<double>(paper.Width) - paper.MarginLeft - paper.MarginRight;
    const double mmHeight = static_cast<double>(paper.Height) - paper.MarginTop - paper.MarginBottom;
    // Millimetres times 0.1 is centimetres, times 0.3937 is inches, times DPI is pixels: with the
    // common defaults, 277 mm at 96 DPI is 1046.9 before TruncToInt32.
    board.Width = TruncToInt32(mmWidth * 0.1 * board.BoardDPI * 0.39370078740157477);
    board.Height = TruncToInt32(mmHeight * 0.1 * board.BoardDPI * 0.39370078740157477);
}

void kclitems::ApplyBoardKind()
{
    // Only BoardKind 1 changes anything. The board loses the title's height and the title is
    // hidden, so FitCells no longer subtracts it.
    if (Paper().BoardKind != 1)
        return;
    Board().Height = ClampToInt32(static_cast<long long>(Board().Height) - Title().Height);
    Title().Disp = 0;
}

void kclitems::FitCells(TKCalendarType calendarType)
{
    kclitem& board = Board();
    kclitem& week = Week();
    kclitem& day = Day();
    // The subtraction is done in long long, so margins taken from int32 fields cannot overflow
    // before ClampToInt32.
    long long availW = static_cast<long long>(board.Width) - board.MarginLeft - board.MarginRight;
    long long availH = static_cast<long long>(board.Height) - board.MarginTop - board.MarginBottom;
    if (Title().Disp == 1)
        availH -= Title().Height;
    if (Footer().Disp == 1)
        availH -= Footer().Height;

    if (calendarType == TKCalendarType::ktYear) {
        if (availW > availH)  // a landscape picture gets its year calendar in the left half
            availW = static_cast<long long>(board.Width) / 2 - board.MarginLeft - board.MarginRight;
        // Twelve months are laid out as 3 blocks across and 4 down. Each block is divided into 7
        // columns and 7 rows: one weekday row plus the 6 day rows.
        const long long blockW = availW / 3 - board.Spacing;
        const long long blockH = availH / 4 - Header().Height;
        week.Count = 7;
        day.Count = 6;
        week.Width = day.Width = ClampToInt32(CeilDiv(blockW, 7));
        week.Height = day.Height = ClampToInt32(CeilDiv(blockH, 7));
        // Cells share their borders, so 7 cells of width w span (w - 1) * 7 + 1. The title spans
        // three such headers, two spacings and one pixel more.
        Header().Width = ClampToInt32((static_cast<long long>(week.Width) - 1) * week.Count + 1);
        Title().Width = ClampToInt32((static_cast<long long>(Header().Width) - 1) * 3 + 2LL * board.Spacing + 1);
        Footer().Width = Title().Width;
        return;
    }

    // Outside the year layout, the header and the weekday row each take their height once, above
    // the grid.
    if (Header().Disp == 1)
        availH -= Header().Height;
    if (week.Disp == 1)
        availH -= week.Height;
    const long long columns = DivisorCount(week.Count);
    // For example, 1044 pixels over 7 columns gives 150, and (150 - 1) * 7 + 1 = 1044 fills the
    // width exactly. A Count of 0 or less counts as 1 column.
    week.Width = day.Width = ClampToInt32(CeilDiv(availW, columns));
    day.Height = ClampToInt32(CeilDiv(availH, DivisorCount(day.Count)));
    // DayText takes the same width as a cell.
    DayText().Width = week.Width;
    Title().Width = Header().Width = Footer().Width =
        ClampToInt32((static_cast<long long>(week.Width) - 1) * columns + 1);
}

namespace {

void SetCommonDefaults(kclitems& s)
{
    // With BoardKind 1, all four default layouts have ApplyBoardKind take the title's height off
    // the board and hide the title.
    s.Paper().BoardKind = 1;
    s.Paper().Width = 297;
    s.Paper().Height = 210;
    s.Paper().MarginTop = s.Paper().MarginBottom = s.Paper().MarginLeft = s.Paper().MarginRight = 10;
    s.Board().BoardDPI = 96;
    s.Board().MarginTop = 1;
    s.Board().MarginBottom = 1;
    s.Title().Height = 31;
    s.Title().VertAlign = 1;
    s.Title().FontSize = 14;
    s.Title().Color0 = 0x606060;
    s.Moon().Color0 = 0x00FFFF;
    s.Moon().Color1 = 0xA0A0A0;
}

// The month layout's Week, Day, DayText and Moon, which the week and
// schedule layouts vary.
void SetMonthCells(kclitems& s)
{
    kclitem& week = s.Week();
    week.Disp = 1;
    week.VertAlign = 1;
    week.Height = 30;
    week.MarginLeft = 10;
    week.Count = 7;
    week.Mode = kdBox;
    week.Color0 = 0x808080;

    kclitem& day = s.Day();
    day.Disp = 1;
    day.MarginTop = 8;
    day.MarginLeft = 10;
    day.Spacing = 28;
    day.Count = 6;
    day.Mode = kdBox;
    day.Color0 = 0x808080;

    kclitem& text = s.DayText();
    text.Disp = 1;
    text.VertAlign = 1;
    text.Height = 16;
    text.MarginLeft = 10;
    text.Spacing = 0;
    text.Color0 = 0x808080;
    text.FontSize = 9;
}

void SetMonthMoon(kclitems& s)
{
    kclitem& moon = s.Moon();
    moon.Disp = 1;
    moon.HorizAlign = 2;
    moon.Width = 10;
    moon.Height = 10;
    moon.MarginTop = 8;
    moon.MarginRight = 12;
}

// The footer of the month and week pictures: its text right-aligned, 30
// pixels above its own (zero-height) box, inside the last row of cells.
void SetRightFooter(kclitems& s, int32_t dateTextKind)
{
    kclitem& footer = s.Footer();
    footer.Disp = 1;
    footer.HorizAlign = 2;
    footer.DateTextKind = dateTextKind;
    footer.MarginTop = -30;
    footer.MarginRight = 20;
    footer.Color0 = 0x808080;
}

void FinishDefaults(kclitems& s, TKCalendarType calendarType)
{
    // The order matters: FitCells uses the board size that PaperToBoard made and ApplyBoardKind
    // shrank.
    s.PaperToBoard();
    s.ApplyBoardKind();
    s.FitCells(calendarType);
}

}  // namespace

void kclitems::SetMonthDefaults()
{
    SetCommonDefaults(*this);
    Board().MarginLeft = 1;
    Board().MarginRight = 1;
    SetMonthCells(*this);
    SetMonthMoon(*this);
    Title().MarginLeft = 16;
    Title().DateTextKind = 4;
    SetRightFooter(*this, 5);
    FinishDefaults(*this, TKCalendarType::ktMonth);
}

void kclitems::SetYearDefaults()
{
    SetCommonDefaults(*this);
    Board().MarginLeft = 20;
    Board().MarginRight = 20;
    Board().Spacing = 10;
    Week().Disp = 1;
    Week().HorizAlign = 1;
    Week().VertAlign = 1;
    Day().Disp = 1;
    Day().HorizAlign = 1;
    Day().VertAlign = 1;
    Day().Color0 = 0x606060;
    Title().MarginLeft = 8;
    Title().DateTextKind = 0;
    kclitem& header = Header();
    header.Disp = 1;
    header.DateTextKind = 2;
    header.Height = 30;
    header.HorizAlign = 1;
    header.VertAlign = 1;
    header.Color0 = 0x606060;
    Footer().Disp = 1;
    Footer().DateTextKind = 0;
    Footer().MarginTop = -30;
    PaperToBoard();
    // This margin uses the board width, so it is set after PaperToBoard. ApplyBoardKind changes
    // only the board's height, so running it afterwards leaves the value right.
    Footer().MarginLeft = Board().Width - 100;
    ApplyBoardKind();
    FitCells(TKCalendarType::ktYear);
}

void kclitems::SetWeekDefaults()
{
    SetCommonDefaults(*this);
    Board().MarginLeft = 1;
    Board().MarginRight = 1;
    Board().BackColor0 = 0xD0D0D0;
    SetMonthCells(*this);
    Week().DateTextKind = 3;
    Day().Spacing = 8;
    Day().Count = 5;
    DayText().MarginLeft = 8;
    SetMonthMoon(*this);
    Title().MarginLeft = 16;
    Title().DateTextKind = 0;
    SetRightFooter(*this, 0);
    FinishDefaults(*this, TKCalendarType::ktWeek);
}

void kclitems::SetScheduleDefaults()
{
    SetCommonDefaults(*this);
    Board().MarginLeft = 1;
    Board().MarginRight = 1;
    Board().BackColor0 = 0xD0D0D0;
    SetMonthCells(*this);
    // The schedule picture's grid is 3 cells across (Week Count) and 3 rows (Day Count).
    Week().Count = 3;
    Week().DateTextKind = 4;
    Day().Spacing = 8;
    Day().Count = 3;
    DayText().MarginLeft = 8;
    Title().MarginLeft = 16;
    Title().DateTextKind = 0;
    FinishDefaults(*this, TKCalendarType::ktSchedule);
}

void kclitems::SetDefaults(TKCalendarType calendarType)
{
    // A value outside the four types leaves the items unchanged.
    switch (calendarType) {
    case TKCalendarType::ktMonth: SetMonthDefaults(); break;
    case TKCalendarType::ktYear: SetYearDefaults(); break;
    case TKCalendarType::ktWeek: SetWeekDefaults(); break;
    case TKCalendarType::ktSchedule: SetScheduleDefaults(); break;
    }
}
