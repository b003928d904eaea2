#pragma once
// The settings dialog: edits the layout of the calendar type a document
// shows (its nine elements, one page each, through one shared panel of
// element controls), that type's entry list and the display switches. It
// works on copies taken from the document it is given; OK builds the changed
// document, Cancel or closing leaves nothing. Three commands act at once,
// whatever the result: the printer's paper setup, the cell layout
// ("カレンダー作成") and, on the page "その他", the file association and the
// hidden picture with the debug switches.

#include "calc/khol.h"
#include "controls/kgrid.h"
#include "dialogs/printer_paper.h"
#include "document/kdocument.h"
#include "persist/kfileresult.h"
#include "render/kcale.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TKButton;
class TKUpDown;

class TFormOption;
// The dialog while RunFormOption shows it, else null.
extern TFormOption* FormOption;

// What the dialog needs besides the document, and what it hands back
// besides it whatever the result.
struct TFormOptionContext {
    // The computed days of the year shown (holidays, solar terms, seasonal
    // days): the page "休日予定" shows them.
    TKHDayList PublicDays;
    // The file association: 1 registers, 0 removes (TKSys::RegisterFileType).
    // Without it the association buttons are disabled.
    std::function<KFileResult(int on)> RegisterFileType;
    // Whether the association is made for every user of the system (the
    // program runs as the administrator) or for the user alone.
    bool AllUsers = false;
    // Shows or hides the navigation bar's debug button; called at once.
    std::function<void(bool visible)> ShowDebugButton;
    // The engine's debug date: the caption click sets it to 1, and the
    // caller applies it after the dialog, OK or not.
    int32_t DebugDate = 0;
    // The year the window shows: an iCalendar import on the page "休日予定"
    // reads its events of that year and the next.
    int32_t Year = 0;
};

// Shows the settings dialog modally over owner for the document's calendar
// type. The document with the changes after OK; nothing after Cancel or
// closing the window. context.DebugDate holds the debug date afterwards.
std::optional<TKDocument> RunFormOption(const TKDocument& document, TFormOptionContext& context, QWidget* owner);

class TFormOption : public QDialog {
    Q_OBJECT
public:
    // Pages.
    enum : int {
        kpPaper = 0,
        kpBoard = 1,
        kpWeek = 2,
        kpDay = 3,
        kpDayText = 4,
        kpTitle = 5,
        kpHeader = 6,
        kpFooter = 7,
        kpMoon = 8,
        kpHoliday = 9,
        kpAbort = 10,
        kPageCount = 11,
        kItemPageCount = 9,  // pages 0 to 8 edit one element each
    };
    // The element each of pages 0 to 8 edits (page and element order differ).
    static constexpr std::array<int, kItemPageCount> kPageItem = {kiPaper, kiBoard,  kiWeek,   kiDay, kiDayText,
                                                                  kiTitle, kiHeader, kiFooter, kiMoon};

    static constexpr int kClientWidth = 560;
    static constexpr int kClientHeight = 531;
    static constexpr int kPanelWidth = 550;
    static constexpr int kPanelHeight = 457;
    static constexpr int kColorButtonCount = 9;
    static constexpr int kColorButtonWidth = 53;
    // Typed values are held to what the engine draws without clamping: a
    // picture side, a font height, and rows or columns a picture can tell
    // apart in a drawing time of a fraction of a second.
    static constexpr int kMaxPixels = TKCale::kMaxPictureSide;
    static constexpr int kMaxCount = 1000;
    static constexpr int kMinFontSize = kclitem::kMinFontSize;
    static constexpr int kMaxFontSize = kclitem::kMaxFontSize;
    static constexpr int kDefaultFontSize = 11;
    static inline const QString kCaption = QStringLiteral("PeltoCalendar");

    // Page "休日予定": the grid's columns and views.
    static constexpr int kGridColCount = 9;
    // A row for every slot of a list, below the header row.
    static constexpr int kGridRowCount = TKHDayList::kSlots + TKGrid::FixedRows;
    enum : int { kvPublic = 0, kvWork = 1 };
    // Tags of the grid's pop-up menu (0: the menu opening).
    enum : int { kmPopup = 0, kmCut = 1, kmCopy = 2, kmPaste = 3, kmInsert = 4, kmDelete = 5 };
    static constexpr int kHolidayTopHeight = 33;
    static constexpr int kEasterEggWidth = 230;
    static constexpr int kEasterEggHeight = 360;

    // Copies the document's layout of its calendar type and that type's
    // entry list, and opens on page 0.
    explicit TFormOption(const TKDocument& document, TFormOptionContext context = {}, QWidget* parent = nullptr);
    ~TFormOption() override;

    // State.
    const TKDocument Source;         // the document as given
    const TKCalendarType DialogType; // its calendar type, fixed while the dialog is open
    kclitems WorkItems;              // the layout being edited
    TKHDayList WorkDays;             // the entry list being edited (empty in the year type)
    bool Loading = false;            // set while a page's values are put into the controls
    std::optional<TKDocument> Changed;  // what OK built
    TFormOptionContext Context;         // what the caller gave; DebugDate as the dialog leaves it

    // The printer step of the paper setup (the page setup dialog on the
    // dialog's printer); tests put their own page here.
    std::function<std::optional<TKPrinterPage>()> PrinterSetup;

    // The frame.
    QWidget* PanelBottom = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QTabWidget* PageControlOption = nullptr;
    std::array<QWidget*, kPageCount> TabSheets{};  // TabSheetPaper ... TabSheetAbort
    QWidget* PanelItem = nullptr;

    // Display group.
    QGroupBox* GroupBoxItemDisp = nullptr;
    QCheckBox* CheckBoxItemDisp = nullptr;
    QLabel* LabelItemHorizAlign = nullptr;
    QComboBox* ComboBoxItemHorizAlign = nullptr;
    QLabel* LabelItemVertAlign = nullptr;
    QComboBox* ComboBoxItemVertAlign = nullptr;
    QLabel* LabelItemDateTextKind = nullptr;
    QComboBox* ComboBoxItemDateTextKind = nullptr;
    QLabel* LabelItemWeekTextKind = nullptr;
    QComboBox* ComboBoxItemWeekTextKind = nullptr;
    // Settings group (paper and image pages).
    QGroupBox* GroupBoxItemBoard = nullptr;
    QPushButton* ButtonItemSetPaper = nullptr;
    QCheckBox* CheckBoxItemBoardKind = nullptr;
    QLabel* LabelItemBoardDPI = nullptr;
    QLineEdit* EditItemBoardDPI = nullptr;
    QPushButton* ButtonItemSetCalendar = nullptr;
    // Size group: one row per value, a box with its caption and unit.
    QGroupBox* GroupBoxItemSize = nullptr;
    QLineEdit* EditItemWidth = nullptr;
    QLineEdit* EditItemHeight = nullptr;
    QLineEdit* EditItemMarginTop = nullptr;
    QLineEdit* EditItemMarginBottom = nullptr;
    QLineEdit* EditItemMarginLeft = nullptr;
    QLineEdit* EditItemMarginRight = nullptr;
    QLabel* LabelItemSpacing = nullptr;
    QLineEdit* EditItemSpacing = nullptr;
    QLabel* LabelItemCount = nullptr;
    QLineEdit* EditItemCount = nullptr;
    TKUpDown* UpDownItemCount = nullptr;
    std::array<QLabel*, 8> SizeLabels{};  // the captions, width row first
    std::array<QLabel*, 7> UnitLabels{};  // "pixel" or "mm"; the spacing row's last
    // Font group.
    QGroupBox* GroupBoxItemFont = nullptr;
    QComboBox* ComboBoxItemFontName = nullptr;
    QComboBox* ComboBoxItemFontSize = nullptr;
    // Colour group.
    QGroupBox* GroupBoxItemColor = nullptr;
    QLabel* LabelItemTextColor01 = nullptr;
    QLabel* LabelItemTextColor02 = nullptr;
    QLabel* LabelItemTextColor03 = nullptr;
    QLabel* LabelItemBackColor01 = nullptr;
    QLabel* LabelItemBackColor02 = nullptr;
    QLabel* LabelItemBackColor03 = nullptr;
    QLabel* LabelItemTextColor04 = nullptr;  // the DayText page's fourth pair: the old calendar's lines
    QLabel* LabelItemBackColor04 = nullptr;
    // Line group.
    QGroupBox* GroupBoxItemLine = nullptr;
    QComboBox* ComboBoxItemLineKind = nullptr;
    QLabel* LabelItemPenWidth = nullptr;
    QLineEdit* EditItemPenWidth = nullptr;
    // The seven colour buttons, by Tag: 1 to 6 the colour group's
    // (text, background; three rows), 15 the line colour.
    std::array<TKButton*, kColorButtonCount> ColorButtons{};
    TKButton* ColorButton(int tag) const;

    // Page "休日予定".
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
    QAction* PMenuSchedCut = nullptr;
    QAction* PMenuSchedCopy = nullptr;
    QAction* PMenuSchedPaste = nullptr;
    QAction* PMenuSchedInsert = nullptr;
    QAction* PMenuSchedDelete = nullptr;

    // Page "その他".
    QLabel* LabelCaption = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* ImageEasterEgg = nullptr;
    QGroupBox* GroupBoxHolidayDisp = nullptr;
    QCheckBox* CheckBoxDispPublicDay = nullptr;
    QCheckBox* CheckBoxDispPrivateDay = nullptr;
    QCheckBox* CheckBoxDispSeason24 = nullptr;
    QCheckBox* CheckBoxDispSeasonETC = nullptr;
    QCheckBox* CheckBoxDispTobikan = nullptr;
    QLabel* LabelDispTobikan = nullptr;
    QCheckBox* CheckBoxDispToday = nullptr;
    QCheckBox* CheckBoxDispRokuyo = nullptr;
    QCheckBox* CheckBoxDispLunar = nullptr;
    QGroupBox* GroupBoxCalendarMode = nullptr;
    QCheckBox* CheckBoxCalendarMode = nullptr;  // checked: the precise calendar
    QLabel* LabelCalendarMode = nullptr;
    QGroupBox* GroupBoxRelate = nullptr;
    QLabel* LabelRelate = nullptr;
    QPushButton* ButtonRelate = nullptr;    // Tag 1
    QPushButton* ButtonUnRelate = nullptr;  // Tag 2
    QLabel* LabelWeekStart = nullptr;  // "週の始まり"
    QComboBox* ComboBoxWeekStart = nullptr;  // "月曜日", "日曜日": TKWeekStart's order

    // The page shown (the page protocol's selected page).
    int SelectedPage() const { return selectedPage_; }
    // Selects a page as a click on its tab does: the page being left is
    // stored first, and stays selected when one of its boxes is wrong.
    void SelectPage(int page);
    // The element a page edits (pages 0 to 8).
    kclitem& PageItem(int page);

    // The page protocol: StorePage puts the selected page's controls into
    // its element (false, after saying which box and selecting it, when a
    // number box holds no integer or a typed value beyond its range; the
    // element then keeps what it had); LoadPage arranges the panel for the
    // selected page and fills the controls from its element.
    bool StorePage();
    void LoadPage();

    // The grid: FillGrid shows PublicDays (view kvPublic) or WorkDays
    // (kvWork); ReadGrid rebuilds WorkDays from the rows whose name is not
    // empty, in row order. GridView is the view shown.
    void FillGrid(int view);
    void ReadGrid();
    int GridView() const { return gridView_; }

    // Recomputes the Board and the cells from WorkItems. A size it computes
    // is held to the same range as a typed one: when one falls outside, the
    // user is told which and WorkItems stay as they were (false).
    enum class TRelayout { rlPaper, rlFull, rlCells };
    bool Relayout(TRelayout variant);

    // Handlers.
    void PageControlOptionChange(int page);
    // OK: applies into Changed and closes with Accepted; false (and the
    // dialog stays open, nothing applied) when a box is wrong.
    bool ButtonOkClick();
    void ButtonItemSetPaperClick();
    void ButtonItemSetCalendarClick();
    void CheckBoxItemBoardKindClick();
    void CheckBoxItemDispClick();
    void EditItemHeightChange();
    void EditItemCountChange();
    void ComboBoxItemFontSizeChange();
    void ColorButtonClick(TKButton* button);
    void RadioButtonPublicClick();
    void ButtonScheduleClearClick();
    void ButtonIcsImportClick();
    void PMenuSchedClick(int tag);
    void GridScheduleDrawCell(TKGrid& grid, QPainter& canvas, int col, int row, const QRect& rect,
                              TGridDrawState state);
    void ButtonRelateClick(int tag);
    void LabelCaptionClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The range of a number box on the selected page, and of an element's
    // size field (millimetres on the paper, else pixels).
    struct TBoxRange {
        int Min;
        int Max;
    };
    enum class TSizeField { sfWidth, sfHeight, sfMargin, sfSpacing, sfCount, sfPenWidth };
    TBoxRange RangeOf(const QLineEdit* box) const;
    TBoxRange FieldRange(bool paper, TSizeField field) const;
    // The first size of computed that differs from WorkItems and lies
    // outside its range is reported; false then.
    bool ComputedSizesInRange(const kclitems& computed);

    void CreateFrame();
    void CreateHolidayPage();
    void CreateOtherPage();
    void ApplyOtherPage(TKDocument& document) const;
    void CreateItemControls();
    void CreateDisplayGroup();
    void CreateBoardGroup();
    void CreateSizeGroup();
    void CreateFontGroup();
    void CreateColorGroup();
    void CreateLineGroup();
    void ConnectItemHandlers();
    void FillFontNames();

    // Arranging the panel (the first half of LoadPage).
    void ArrangeDisplayGroup(int variant);
    void ArrangeBoardGroup(int variant);
    void ArrangeSizeGroup(int variant);
    void ArrangeFontGroup(int variant);
    void ArrangeColorGroup(int variant);
    void SetBoxRanges();
    void FillControls(const kclitem& item);
    bool ReadControls(kclitem& item);
    void ShowRecomputed(const kclitem& before);
    void TakePaperBoxes();
    // The paper page's six size boxes from the Paper element.
    void ShowPaper();

    // Strict reading of a number box; on failure says which box it is,
    // selects its page and puts the focus into it.
    std::optional<int32_t> ReadBox(QLineEdit* box);
    QString BoxCaption(const QLineEdit* box) const;
    // The "あ" height plus the margin boxes, in the font the boxes name.
    int MeasuredNeed();
    bool PanelHidden(int page) const;
    bool IsPaperPage() const;

    int selectedPage_ = -1;
    int gridView_ = kvWork;
    std::unique_ptr<QPrinter> printer_;
};
