#pragma once
// The settings dialog's page "休日予定": a grid that shows the year's
// computed days (holidays, solar terms, seasonal days) for looking, or edits
// the entries of the dialog's calendar type, with a pop-up menu of row
// commands and a button that clears the entries.

#include "calc/calendar_type.h"
#include "calc/khol.h"
#include "controls/kgrid.h"
#include "document/kclitem.h"
#include "document/kdocument.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;

class THolidayPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGridColCount = 9;
    // A row for every slot of a list, below the header row.
    static constexpr int kGridRowCount = TKHDayList::kSlots + TKGrid::FixedRows;
    static constexpr int kTopHeight = 33;
    // The grid's views.
    enum : int { kvPublic = 0, kvWork = 1 };
    // Tags of the grid's pop-up menu (0: the menu opening).
    enum : int { kmPopup = 0, kmCut = 1, kmCopy = 2, kmPaste = 3, kmInsert = 4, kmDelete = 5 };

    // Shows publicDays and edits entries, the list the dialog works on;
    // items are the layout being edited (the computed days show the colours
    // of their lines), source the document as given (the standard entries'
    // colours). Opens on the entries, in the year type on the holidays.
    // year: the year the window shows, whose events and the next year's an
    // iCalendar import adds.
    THolidayPage(const TKDocument& source, const TKHDayList& publicDays, TKHDayList& entries, const kclitems& items,
                 int32_t year, QWidget* parent);

    // The page protocol: Store puts the entries as the grid shows them into
    // the list (the holiday view was never edited and is not read).
    void Store();

    // The grid: FillGrid shows the computed days (view kvPublic) or the
    // entries (kvWork); ReadGrid rebuilds the entries from the rows whose
    // name is not empty, in row order. GridView is the view shown.
    void FillGrid(int view);
    void ReadGrid();
    int GridView() const { return gridView_; }

    // Draws a cell of the grid: the header, a colour as a swatch and its
    // #RRGGBB, any other cell as its text.
    void GridScheduleDrawCell(TKGrid& grid, QPainter& canvas, int col, int row, const QRect& rect,
                              TGridDrawState state);

private:
    void PMenuSchedClick(int tag);
    void RadioButtonPublicClick();
    void ButtonScheduleClearClick();
    void ButtonIcsImportClick();

    const TKDocument& source_;
    const TKCalendarType type_;
    const TKHDayList& publicDays_;
    TKHDayList& entries_;
    const kclitems& items_;
    const int32_t year_;
    int gridView_ = kvWork;

    QWidget* PanelHolidayTop = nullptr;
    QRadioButton* RadioButtonPublic = nullptr;   // "休日", Tag 0
    QRadioButton* RadioButtonPrivate = nullptr;  // "予定", Tag 1
    QPushButton* ButtonScheduleClear = nullptr;
    // Adds an iCalendar file's events to the entries being edited (the day
    // cells' list: month and week types only).
    QPushButton* ButtonIcsImport = nullptr;
    QWidget* PanelHoliday = nullptr;
    TKGrid* GridSchedule = nullptr;
    QMenu* PMenuSched = nullptr;
    std::array<QAction*, kmDelete> MenuActions{};  // by Tag, from kmCut
};
