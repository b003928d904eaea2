#pragma once
// The settings dialog: edits the layout of the calendar type a document
// shows (its nine elements, one page each, through one shared panel of
// element controls), that type's entry list and the display switches. It
// works on copies taken from the document it is given; OK builds the changed
// document, Cancel or closing leaves nothing. Three commands act at once,
// whatever the result: the printer's paper setup, the cell layout
// ("カレンダー作成") and, on the page "その他", the file association.

#include "calc/khol.h"
#include "dialogs/printer_paper.h"
#include "document/kdocument.h"
#include "render/kcale.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class TKButton;
class TKUpDown;

class TFormOption;
// The dialog while RunFormOption shows it, else null.
extern TFormOption* FormOption;

// Shows the settings dialog modally over owner for the document's calendar
// type. The document with the changes after OK; nothing after Cancel or
// closing the window.
std::optional<TKDocument> RunFormOption(const TKDocument& document, QWidget* owner);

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
    static constexpr int kColorButtonCount = 7;
    static constexpr int kColorButtonWidth = 53;
    // Typed values are held to what the engine draws without clamping: a
    // picture side, a font height, and rows or columns a picture can tell
    // apart in a drawing time of a fraction of a second.
    static constexpr int kMaxPixels = TKCale::kMaxPictureSide;
    static constexpr int kMaxCount = 1000;
    static constexpr int kMinFontSize = 1;
    static constexpr int kDefaultFontSize = 11;
    static inline const QString kCaption = QStringLiteral("PeltoCalendar");

    // Copies the document's layout of its calendar type and that type's
    // entry list, and opens on page 0.
    explicit TFormOption(const TKDocument& document, QWidget* parent = nullptr);
    ~TFormOption() override;

    // State.
    const TKDocument Source;         // the document as given
    const int32_t DialogType;        // its calendar type, fixed while the dialog is open
    kclitems WorkItems;              // the layout being edited
    TKHDayList WorkDays;             // the entry list being edited (empty in the year type)
    bool Loading = false;            // set while a page's values are put into the controls
    std::optional<TKDocument> Changed;  // what OK built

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
    // Line group.
    QGroupBox* GroupBoxItemLine = nullptr;
    QComboBox* ComboBoxItemLineKind = nullptr;
    QLabel* LabelItemPenWidth = nullptr;
    QLineEdit* EditItemPenWidth = nullptr;
    // The seven colour buttons, by Tag: 1 to 6 the colour group's
    // (text, background; three rows), 15 the line colour.
    std::array<TKButton*, kColorButtonCount> ColorButtons{};
    TKButton* ColorButton(int tag) const;

    // The page shown (the page protocol's selected page).
    int SelectedPage() const { return selectedPage_; }
    // Selects a page as a click on its tab does: the page being left is
    // stored first, and stays selected when one of its boxes is wrong.
    void SelectPage(int page);
    // The element a page edits (pages 0 to 8).
    kclitem& PageItem(int page) { return WorkItems[kPageItem[page]]; }

    // The page protocol: StorePage puts the selected page's controls into
    // its element (false, after saying which box and selecting it, when a
    // number box holds no integer or a typed value beyond its range; the
    // element then keeps what it had); LoadPage arranges the panel for the
    // selected page and fills the controls from its element.
    bool StorePage();
    void LoadPage();

    // Recomputes the Board and the cells from WorkItems.
    enum class TRelayout { rlPaper, rlFull, rlCells };
    void Relayout(TRelayout variant);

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

private:
    // The range of a number box on the selected page.
    struct TBoxRange {
        int Min;
        int Max;
    };
    TBoxRange RangeOf(const QLineEdit* box) const;

    void CreateFrame();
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

    // Strict reading of a number box; on failure says which box it is,
    // selects its page and puts the focus into it.
    std::optional<int32_t> ReadBox(QLineEdit* box);
    QString BoxCaption(const QLineEdit* box) const;
    // The "あ" height plus the margin boxes, in the font the boxes name.
    int MeasuredNeed();
    bool PanelHidden(int page) const;
    bool IsPaperPage() const { return selectedPage_ == kpPaper; }

    int selectedPage_ = -1;
    std::unique_ptr<QPrinter> printer_;
};
