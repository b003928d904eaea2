#pragma once
// The settings dialog's element pages (用紙 to 月): one panel of element
// controls that the frame moves onto the tab of the page shown. Each page
// arranges the same groups (display or settings, size, font, colour, line)
// for its element and the calendar type, fills them from the element and
// reads them back into it. The paper and image pages' commands and the
// adjustments some boxes make recompute the layout being edited.

#include "calc/calendar_type.h"
#include "dialogs/option_pages.h"
#include "dialogs/printer_paper.h"
#include "document/kclitem.h"
#include "render/kcale.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKButton;
class TKUpDown;

class TElementPanel : public QWidget, public TOptionPages {
    Q_OBJECT
public:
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

    // Edits items, the layout the dialog works on, for a calendar type.
    TElementPanel(TKCalendarType type, kclitems& items, QWidget* parent);

    // What the panel asks of the frame: a page's tab caption (the messages
    // name the page), and the printer step of the paper setup.
    std::function<QString(int page)> PageCaption;
    std::function<std::optional<TKPrinterPage>()> PrinterSetup;

    // The page protocol. Load arranges the panel for an element page and
    // fills it from that page's element; Store puts the controls into the
    // element (false, after saying which box, when a number box holds no
    // integer or a typed value beyond its range; the element then keeps what
    // it had); Leave is called when a page without the panel is shown.
    void Load(int page);
    bool Store();
    void Leave();
    // The element page shown, or -1.
    int Page() const { return page_; }

    // The colour button of a Tag: 1 to 8 the colour group's (text,
    // background; four rows), 15 the line colour.
    TKButton* ColorButton(int tag) const;

    // Recomputes the Board and the cells from the layout. A size it computes
    // is held to the same range as a typed one: when one falls outside, the
    // user is told which and the layout stays as it was (false).
    enum class TRelayout { rlPaper, rlFull, rlCells };
    bool Relayout(TRelayout variant);

private:
    // The range of a number box on the page shown, and of an element's size
    // field (millimetres on the paper, else pixels).
    struct TBoxRange {
        int Min;
        int Max;
    };
    enum class TSizeField { sfWidth, sfHeight, sfMargin, sfSpacing, sfCount, sfPenWidth };
    TBoxRange RangeOf(const QLineEdit* box) const;
    TBoxRange FieldRange(bool paper, TSizeField field) const;
    // The first size of computed that differs from the layout and lies
    // outside its range is reported; false then.
    bool ComputedSizesInRange(const kclitems& computed);
    kclitem& PageItem(int page) { return items_[kPageItem[page]]; }

    void CreateDisplayGroup();
    void CreateBoardGroup();
    void CreateSizeGroup();
    void CreateFontGroup();
    void CreateColorGroup();
    void CreateLineGroup();
    // The controls, made once and placed for a page (element_panel.cpp);
    // their handlers, joined to them (element_panel_values.cpp).
    void CreateControls();
    void ArrangePage();
    void ConnectHandlers();
    void FillFontNames();

    // Arranging the panel (the first half of Load).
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

    // Strict reading of a number box; on failure says which box it is and
    // puts the focus into it.
    std::optional<int32_t> ReadBox(QLineEdit* box);
    QString BoxCaption(const QLineEdit* box) const;
    // The "あ" height plus the margin boxes, in the font the boxes name.
    int MeasuredNeed();
    bool IsPaperPage() const { return page_ == kpPaper; }

    // Handlers.
    void ButtonItemSetPaperClick();
    void ButtonItemSetCalendarClick();
    void CheckBoxItemBoardKindClick();
    void CheckBoxItemDispClick();
    void EditItemHeightChange();
    void EditItemCountChange();
    void ComboBoxItemFontSizeChange();
    void ColorButtonClick(TKButton* button);

    const TKCalendarType type_;
    kclitems& items_;
    int page_ = -1;
    bool loading_ = false;  // set while the controls are filled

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
    std::array<TKButton*, kColorButtonCount> ColorButtons{};
};
