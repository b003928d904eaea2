// The element pages' panel: its groups of controls, how it is arranged for
// each page and calendar type, and the ranges of its number boxes. Making
// the panel, the page protocol, what the controls read and write and the
// adjustments some of them make are in element_panel_values.cpp.
#include "dialogs/element_panel.h"

#include "controls/kbutton.h"
#include "dialogs/kupdown.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using enum TKCalendarType;

namespace {

// Rows and columns of the panel.
constexpr int kRowHeight = 22;
// Labels sit 3 px below the top of their row's box and are 6 px shorter than kRowHeight (22 − 2×3
// = 16), so their text lines up with the box beside them.
constexpr int kLabelTop = 3;  // a label's offset from its box in the same row
// The left column (display, board, font and line groups) starts at 9 and is 224 wide, ending at
// 233. The right column (size and colour groups) starts 8 px later, at 241.
constexpr int kLeftColumn = 9;
constexpr int kLeftWidth = 224;
constexpr int kRightColumn = 241;
constexpr int kRightWidth = 300;
// Upper groups start at 8. The line and colour groups start at 266, just below the size group (8 +
// 250) and the font group (174 + 84), which both end at 258.
constexpr int kTopGroupsTop = 8;
constexpr int kLowerGroupsTop = 266;

// Room a drop-down list's item takes beside its text.
constexpr int kListItemMargins = 16;

// The two unit captions of the size rows. ArrangeSizeGroup switches the six size rows to
// millimetres only for variant 1.
const QString kPixel = QStringLiteral("pixel");
const QString kMillimetre = QStringLiteral("mm");

// Which variant of each group a page shows (-1: the line group hidden).
struct TPageArrangement {
    // 0 hides the display group; 1 to 4 pick which of its rows and date forms ArrangeDisplayGroup
    // shows.
    int Display;
    // 0 hides the board group. 1 shows the paper button and check box (Paper page); 2 shows the
    // DPI box and the calendar button (Board page).
    int Settings;
    // Picks the extra size rows ArrangeSizeGroup shows. Every variant keeps the six size and
    // margin rows, except 8, which hides the width row.
    int Size;
    // Whether the line group (kind, colour button and pen width row) is shown on the page.
    bool Line;
    // 0 hides the font group. 1 shows it; 2 shows it only for the month and year calendar types.
    int Font;
    // 0 hides the colour group; 1 to 6 choose which colour pairs show and, for 6, their captions.
    int Color;
};
// Indexed by the current page in ArrangePage, in the order of the page comments. Title, Header and
// Footer share one arrangement.
constexpr TPageArrangement kArrangements[TElementPanel::kItemPageCount] = {
    {0, 1, 1, false, 0, 0},  // Paper
    {0, 2, 2, false, 0, 1},  // Board
    {1, 0, 3, true, 1, 2},   // Week
    {2, 0, 4, true, 2, 3},   // Day
    {3, 0, 5, true, 1, 4},   // DayText
    {4, 0, 7, true, 1, 5},   // Title
    {4, 0, 7, true, 1, 5},   // Header
    {4, 0, 7, true, 1, 5},   // Footer
    {2, 0, 8, false, 0, 6},  // Moon
};

// Choices for the horizontal and vertical alignment lists.
const QStringList kHorizAligns = {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")};
const QStringList kVertAligns = {QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")};
// Weekday text forms, shown only with display variant 1.
const QStringList kWeekTextKinds = {QStringLiteral("漢字1文字"), QStringLiteral("英大文字3文字"),
                                    QStringLiteral("英大文字1文字"), QStringLiteral("英字")};
// Day forms, which are the date list's items on the Week page of a week calendar. Each item's data
// is its index.
const QStringList kDayDateTexts = {QStringLiteral("DD日"), QStringLiteral("DD"), QStringLiteral("MM月 DD日"),
                                   QStringLiteral("MM/DD")};
// Month forms, used for display variant 4 and for a schedule's variant 1. In the schedule case a
// weekday item follows them as form 6.
const QStringList kMonthDateTexts = {QStringLiteral("YYYY年"), QStringLiteral("YYYY"),
                                     QStringLiteral("MM月"),   QStringLiteral("MM"),
                                     QStringLiteral("YYYY年 MM月"), QStringLiteral("YYYY/MM")};
// The era forms of the Title, Header, Footer and the schedule picture's
// columns, month forms 7 and 8: they follow the list's items (six, and the
// schedule's weekday form), each item carrying its form as its data.
constexpr int32_t kEraYearForm = 7;
// Added after the ordinary forms with data 7 and 8, so their numbers stay the same whether six or
// seven items come before them.
const QStringList kEraDateTexts = {QStringLiteral("和暦YY年"), QStringLiteral("和暦YY年 MM月")};
// Line kinds offered by the line group's kind list.
const QStringList kLineKinds = {QStringLiteral("なし"), QStringLiteral("ボックス"), QStringLiteral("アンダーライン"),
                                QStringLiteral("上下ライン")};
// The offered font sizes. The list is editable, so any size from kMinFontSize to kMaxFontSize can
// also be typed.
const QStringList kFontSizes = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                                QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

// The colour buttons: Tag, parent group (0 colour, 1 line), position.
struct TColorButtonPlace {
    // The colour's number: the button carries it as its Tag, and ColorButton finds a button by it.
    int Tag;
    // True places the button in the line group instead of the colour group; Left and Top are
    // within that group.
    bool InLineGroup;
    int Left;
    int Top;
};
// Entry i becomes ColorButtons[i] and is named by labels[i] in CreateLineGroup, so this order must
// match that array. Odd tags 1 to 7 sit at 94 (text colours) and even tags at 235 (backgrounds),
// on the label rows 20, 47, 74 and 101. Tag 15 sits beside the line group's colour label.
constexpr TColorButtonPlace kColorButtonPlaces[TElementPanel::kColorButtonCount] = {
    {1, false, 94, 20}, {2, false, 235, 20}, {3, false, 94, 47},  {4, false, 235, 47}, {5, false, 94, 74},
    {6, false, 235, 74}, {7, false, 94, 101}, {8, false, 235, 101}, {15, true, 81, 47}};
// The colour group: three pairs of rows, four on the DayText page.
constexpr int kColorGroupHeight = 104;
// Also the spacing of the colour rows (20, 47, 74, 101). A fourth pair grows the group from 104 to
// 131.
constexpr int kColorRowStep = 27;

// The count box's up-down lies on its side: left counts down, right up.
class TKHorizontalUpDown : public TKUpDown {
public:
    // The count runs from 1 to kMaxCount, the same range FieldRange gives the count box.
    TKHorizontalUpDown(QLineEdit* buddy, int min, int max, QWidget* parent) : TKUpDown(buddy, min, max, 1, parent)
    {
        ButtonDown->setArrowType(Qt::LeftArrow);
        ButtonUp->setArrowType(Qt::RightArrow);
    }

protected:
    // Splits the control into two buttons side by side. At the width of 34 used for the count box
    // each button is 17 wide; an odd width gives the right button the extra pixel.
    void resizeEvent(QResizeEvent*) override
    {
        const int half = width() / 2;
        ButtonDown->setGeometry(0, 0, half, height());
        ButtonUp->setGeometry(half, 0, width() - half, height());
    }
};

// A null name leaves the label unnamed; the unit labels are named afterwards. The height
// kRowHeight − 2×kLabelTop, placed at a row's top + kLabelTop, centres the label in that row.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, kRowHeight - 2 * kLabelTop);
    return label;
}

// Item i of items becomes list index i, and the list is one row high.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, int left, int top, int width)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setGeometry(left, top, width, kRowHeight);
    return list;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, top, width, kRowHeight);
    return box;
}

// Geometry is relative to parent, and the panel's groups sit at the column positions above.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(left, top, width, height);
    return group;
}

// Digits only, in the box's range; no group separators, which the strict
// reading would refuse.
void SetRange(QLineEdit* box, int min, int max)
{
    // A box that already has a QIntValidator only gets its range changed, so ArrangePage can run
    // this on every page change without adding validators. A box with no validator, or another
    // kind, gets a new one owned by the box.
    auto* validator = qobject_cast<QIntValidator*>(const_cast<QValidator*>(box->validator()));
    if (!validator) {
        validator = new QIntValidator(box);
        // The C locale makes the validator read plain digits whatever the system's locale.
        QLocale locale(QLocale::C);
        locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        validator->setLocale(locale);
        box->setValidator(validator);
    }
    validator->setRange(min, max);
}

}  // namespace

// ---- Creation ----------------------------------------------------------------

void TElementPanel::CreateDisplayGroup()
{
    // A show check box, then four label-and-list rows at 46, 74, 102 and 130, which fit the
    // group's 158 px height.
    GroupBoxItemDisp = MakeGroup(this, "GroupBoxItemDisp", QStringLiteral("表示"), kLeftColumn, kTopGroupsTop,
                                 kLeftWidth, 158);
    CheckBoxItemDisp = new QCheckBox(QStringLiteral("表示する"), GroupBoxItemDisp);
    CheckBoxItemDisp->setObjectName(QStringLiteral("CheckBoxItemDisp"));
    CheckBoxItemDisp->setGeometry(10, 20, 200, kRowHeight);
    const int labelWidth = 72, listLeft = 84, listWidth = 130;
    int top = 46;
    // Each call places one row at the current top and then moves top down 28. The label's buddy is
    // its list.
    auto row = [&](const char* labelName, const QString& caption, const char* listName, const QStringList& items,
                   QLabel*& label, QComboBox*& list) {
        label = MakeLabel(GroupBoxItemDisp, labelName, caption, 10, top + kLabelTop, labelWidth);
        list = MakeList(GroupBoxItemDisp, listName, items, listLeft, top, listWidth);
        label->setBuddy(list);
        top += 28;
    };
    row("LabelItemHorizAlign", QStringLiteral("ヨコ配置："), "ComboBoxItemHorizAlign", kHorizAligns,
        LabelItemHorizAlign, ComboBoxItemHorizAlign);
    row("LabelItemVertAlign", QStringLiteral("タテ配置："), "ComboBoxItemVertAlign", kVertAligns, LabelItemVertAlign,
        ComboBoxItemVertAlign);
    // The date list starts empty; ArrangeDisplayGroup fills it for the page shown.
    row("LabelItemDateTextKind", QStringLiteral("日付文字："), "ComboBoxItemDateTextKind", {}, LabelItemDateTextKind,
        ComboBoxItemDateTextKind);
    row("LabelItemWeekTextKind", QStringLiteral("曜日文字："), "ComboBoxItemWeekTextKind", kWeekTextKinds,
        LabelItemWeekTextKind, ComboBoxItemWeekTextKind);
}

void TElementPanel::CreateBoardGroup()
{
    // Never shown together with the display group: it takes the same place.
    GroupBoxItemBoard = MakeGroup(this, "GroupBoxItemBoard", QStringLiteral("設定"), kLeftColumn, kTopGroupsTop,
                                  kLeftWidth, 158);
    ButtonItemSetPaper = new QPushButton(QStringLiteral("用紙設定"), GroupBoxItemBoard);
    ButtonItemSetPaper->setObjectName(QStringLiteral("ButtonItemSetPaper"));
    ButtonItemSetPaper->setGeometry(10, 22, 110, 25);
    // Shares the row at 56 with ButtonItemSetCalendar. ArrangeBoardGroup shows the check box only
    // in variant 1 and the button only in variant 2, so they never overlap.
    CheckBoxItemBoardKind = new QCheckBox(QStringLiteral("Tovikの画像を作成する"), GroupBoxItemBoard);
    CheckBoxItemBoardKind->setObjectName(QStringLiteral("CheckBoxItemBoardKind"));
    CheckBoxItemBoardKind->setGeometry(10, 56, 200, kRowHeight);
    LabelItemBoardDPI = MakeLabel(GroupBoxItemBoard, "LabelItemBoardDPI", QStringLiteral("DPI："), 10,
                                  22 + kLabelTop, 40);
    EditItemBoardDPI = MakeBox(GroupBoxItemBoard, "EditItemBoardDPI", 52, 22, 60);
    LabelItemBoardDPI->setBuddy(EditItemBoardDPI);
    // The DPI is only displayed: it cannot be edited, it is left out of the tab order, and it is
    // drawn on the window colour so it does not look like a box to type into.
    EditItemBoardDPI->setReadOnly(true);
    EditItemBoardDPI->setFocusPolicy(Qt::NoFocus);
    QPalette readOnly = EditItemBoardDPI->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    EditItemBoardDPI->setPalette(readOnly);
    ButtonItemSetCalendar = new QPushButton(QStringLiteral("カレンダー作成"), GroupBoxItemBoard);
    ButtonItemSetCalendar->setObjectName(QStringLiteral("ButtonItemSetCalendar"));
    ButtonItemSetCalendar->setGeometry(10, 56, 120, 25);
}

void TElementPanel::CreateSizeGroup()
{
    // Eight rows 27 apart, starting at 20 and ending with the last at 209, fit the group's 250 px
    // height.
    GroupBoxItemSize = MakeGroup(this, "GroupBoxItemSize", QStringLiteral("サイズ"), kRightColumn,
                                 kTopGroupsTop, kRightWidth, 250);
    // Row i's label becomes SizeLabels[i] and its box the member the row names. ArrangeSizeGroup
    // and the spacing and count names below depend on this order, with spacing at 6 and count at
    // 7.
    const struct {
        const char* labelName;
        const char* caption;
        const char* boxName;
        QLineEdit** box;
    } rows[] = {
        {"LabelItemWidth", "幅：", "EditItemWidth", &EditItemWidth},
        {"LabelItemHeight", "高さ：", "EditItemHeight", &EditItemHeight},
        {"LabelItemMarginTop", "マージン上：", "EditItemMarginTop", &EditItemMarginTop},
        {"LabelItemMarginBottom", "マージン下：", "EditItemMarginBottom", &EditItemMarginBottom},
        {"LabelItemMarginLeft", "マージン左：", "EditItemMarginLeft", &EditItemMarginLeft},
        {"LabelItemMarginRight", "マージン右：", "EditItemMarginRight", &EditItemMarginRight},
        {"LabelItemSpacing", "", "EditItemSpacing", &EditItemSpacing},
        {"LabelItemCount", "", "EditItemCount", &EditItemCount},
    };
    // Labels are right-aligned from 8 to 108, boxes span 112 to 176, and the unit captions start
    // at 182.
    const int labelWidth = 100, boxLeft = 112, boxWidth = 64, unitLeft = 182;
    int top = 20;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SizeLabels[i] = MakeLabel(GroupBoxItemSize, rows[i].labelName, QString::fromUtf8(rows[i].caption), 8,
                                  top + kLabelTop, labelWidth);
        SizeLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *rows[i].box = MakeBox(GroupBoxItemSize, rows[i].boxName, boxLeft, top, boxWidth);
        // Named by its own row, not by the group.
        SizeLabels[i]->setBuddy(*rows[i].box);
        // Only rows that have a unit label get one. It starts with the pixel caption, and
        // ArrangeSizeGroup re-captions it for each page.
        if (i < UnitLabels.size())
            UnitLabels[i] = MakeLabel(GroupBoxItemSize, nullptr, kPixel, unitLeft, top + kLabelTop, 60);
        if (i < UnitLabels.size())
            UnitLabels[i]->setObjectName(QString::fromLatin1(rows[i].labelName) + QStringLiteral("Unit"));
        top += 27;
    }
    // The spacing and count rows start blank because ArrangeSizeGroup gives them their captions
    // page by page; these names reach their labels.
    LabelItemSpacing = SizeLabels[6];
    LabelItemCount = SizeLabels[7];
    // Placed just right of the count box (112 + 64 + 2 = 178), on the same row.
    UpDownItemCount = new TKHorizontalUpDown(EditItemCount, 1, kMaxCount, GroupBoxItemSize);
    UpDownItemCount->setObjectName(QStringLiteral("UpDownItemCount"));
    UpDownItemCount->setGeometry(boxLeft + boxWidth + 2, EditItemCount->y(), 34, kRowHeight);
}

void TElementPanel::CreateFontGroup()
{
    // Starts at 174, below the display and board groups (8 + 158 = 166), and ends at 258.
    GroupBoxItemFont = MakeGroup(this, "GroupBoxItemFont", QStringLiteral("フォント"), kLeftColumn, 174,
                                 kLeftWidth, 84);
    QLabel* nameLabel =
        MakeLabel(GroupBoxItemFont, "LabelItemFontName", QStringLiteral("フォント名："), 10, 20 + kLabelTop, 80);
    ComboBoxItemFontName = MakeList(GroupBoxItemFont, "ComboBoxItemFontName", {}, 90, 20, 126);
    // Editable so that a name or size missing from the list can be typed. NoInsert keeps typed
    // text from being added to the list's items.
    ComboBoxItemFontName->setEditable(true);
    ComboBoxItemFontName->setInsertPolicy(QComboBox::NoInsert);
    QLabel* sizeLabel =
        MakeLabel(GroupBoxItemFont, "LabelItemFontSize", QStringLiteral("フォントサイズ："), 10, 50 + kLabelTop, 106);
    ComboBoxItemFontSize = MakeList(GroupBoxItemFont, "ComboBoxItemFontSize", kFontSizes, 118, 50, 64);
    ComboBoxItemFontSize->setEditable(true);
    ComboBoxItemFontSize->setInsertPolicy(QComboBox::NoInsert);
    // The box one types into is the list's own line, which no label names.
    for (const auto& [label, list] : {std::pair{nameLabel, ComboBoxItemFontName}, std::pair{sizeLabel, ComboBoxItemFontSize}}) {
        label->setBuddy(list);
        // The editable line inside the list gets the label's caption as its accessible name.
        list->lineEdit()->setAccessibleName(label->text());
    }
    // Typed sizes are held to kMinFontSize through kMaxFontSize by the validator SetRange
    // installs.
    SetRange(ComboBoxItemFontSize->lineEdit(), kMinFontSize, kMaxFontSize);
}

void TElementPanel::CreateColorGroup()
{
    // 104 px holds three rows of pairs; ArrangeColorGroup grows the group when a fourth row is
    // shown.
    GroupBoxItemColor = MakeGroup(this, "GroupBoxItemColor", QStringLiteral("色"), kRightColumn,
                                  kLowerGroupsTop, kRightWidth, kColorGroupHeight);
    const int textLeft = 10, backLeft = 153, width = 80;
    // The first two text labels start without a caption. ArrangeColorGroup sets them for each
    // page, because the Moon page renames them.
    LabelItemTextColor01 = MakeLabel(GroupBoxItemColor, "LabelItemTextColor01", {}, textLeft, 20 + kLabelTop, width);
    LabelItemBackColor01 = MakeLabel(GroupBoxItemColor, "LabelItemBackColor01", QStringLiteral("背景："), backLeft,
                                     20 + kLabelTop, width);
    LabelItemTextColor02 = MakeLabel(GroupBoxItemColor, "LabelItemTextColor02", {}, textLeft, 47 + kLabelTop, width);
    LabelItemBackColor02 = MakeLabel(GroupBoxItemColor, "LabelItemBackColor02", QStringLiteral("休日背景："),
                                     backLeft, 47 + kLabelTop, width);
    LabelItemTextColor03 = MakeLabel(GroupBoxItemColor, "LabelItemTextColor03", QStringLiteral("他文字："),
                                     textLeft, 74 + kLabelTop, width);
    LabelItemBackColor03 = MakeLabel(GroupBoxItemColor, "LabelItemBackColor03", QStringLiteral("他背景："),
                                     backLeft, 74 + kLabelTop, width);
    LabelItemTextColor04 = MakeLabel(GroupBoxItemColor, "LabelItemTextColor04", QStringLiteral("旧暦文字："),
                                     textLeft, 101 + kLabelTop, width);
    LabelItemBackColor04 = MakeLabel(GroupBoxItemColor, "LabelItemBackColor04", QStringLiteral("旧暦背景："),
                                     backLeft, 101 + kLabelTop, width);
}

void TElementPanel::CreateLineGroup()
{
    GroupBoxItemLine = MakeGroup(this, "GroupBoxItemLine", QStringLiteral("罫線"), kLeftColumn,
                                 kLowerGroupsTop, kLeftWidth, 104);
    QLabel* kindLabel =
        MakeLabel(GroupBoxItemLine, "LabelItemLineKind", QStringLiteral("種類："), 10, 20 + kLabelTop, 60);
    ComboBoxItemLineKind = MakeList(GroupBoxItemLine, "ComboBoxItemLineKind", kLineKinds, 81, 20, 130);
    kindLabel->setBuddy(ComboBoxItemLineKind);
    QLabel* lineColorLabel =
        MakeLabel(GroupBoxItemLine, "LabelItemLineColor", QStringLiteral("色："), 10, 47 + kLabelTop, 60);
    LabelItemPenWidth = MakeLabel(GroupBoxItemLine, "LabelItemPenWidth", QStringLiteral("太さ："), 10,
                                  74 + kLabelTop, 60);
    EditItemPenWidth = MakeBox(GroupBoxItemLine, "EditItemPenWidth", 81, 74, 64);
    LabelItemPenWidth->setBuddy(EditItemPenWidth);
    // The pen width row is created hidden, and ArrangePage does not show it, though SetBoxRanges
    // still gives its box a range.
    LabelItemPenWidth->hide();
    EditItemPenWidth->hide();

    // Made here because most buttons go into the colour group, which must already exist. A click
    // passes the button itself to ColorButtonClick.
    for (int i = 0; i < kColorButtonCount; ++i) {
        const TColorButtonPlace& place = kColorButtonPlaces[i];
        auto* button = new TKButton(place.InLineGroup ? GroupBoxItemLine : GroupBoxItemColor);
        button->setObjectName(QStringLiteral("ColorButton%1").arg(place.Tag));
        button->SetStyle(ksSingle);
        button->Tag = place.Tag;
        button->setGeometry(place.Left, place.Top, kColorButtonWidth, kRowHeight);
        button->OnClick = [this, button] { ColorButtonClick(button); };
        ColorButtons[i] = button;
    }
    // Each colour is named by the label before it (captions change by page;
    // the buddy follows them).
    const std::array<QLabel*, kColorButtonCount> labels = {
        LabelItemTextColor01, LabelItemBackColor01, LabelItemTextColor02, LabelItemBackColor02, LabelItemTextColor03,
        LabelItemBackColor03, LabelItemTextColor04, LabelItemBackColor04, lineColorLabel};
    // labels[i] names ColorButtons[i]; both arrays follow kColorButtonPlaces' order.
    for (int i = 0; i < kColorButtonCount; ++i)
        labels[i]->setBuddy(ColorButtons[i]);
}

// Searches the buttons by Tag and returns nullptr when no button has it. ArrangeColorGroup only
// asks for tags 1 to 8, all of which kColorButtonPlaces defines.
TKButton* TElementPanel::ColorButton(int tag) const
{
    for (TKButton* button : ColorButtons)
        if (button->Tag == tag)
            return button;
    return nullptr;
}

void TElementPanel::FillFontNames()
{
    // The faces that can write Japanese first: the pictures are Japanese.
    QStringList names;
    // Private families are skipped. The second pass then appends every remaining family once,
    // after the Japanese ones.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
        if (!QFontDatabase::isPrivateFamily(family))
            names << family;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && !names.contains(family))
            names << family;
    ComboBoxItemFontName->addItems(names);
    // The list drops down as wide as its longest name (the box is narrow),
    // with room for the scroll bar and the item's margins.
    QAbstractItemView* view = ComboBoxItemFontName->view();
    // Measured in the drop-down view's own font, which need not be the box's font.
    const QFontMetrics metrics(view->font());
    int longest = 0;
    for (const QString& name : names)
        longest = std::max(longest, metrics.horizontalAdvance(name));
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // The drop-down view is never narrower than this, so no font name is cut off.
    view->setMinimumWidth(longest + scrollBar + kListItemMargins);
}


// Order matters. CreateColorGroup must run before CreateLineGroup, because the line group's colour
// buttons go into the colour group and take its labels as buddies. FillFontNames needs the font
// list made by CreateFontGroup.
void TElementPanel::CreateControls()
{
    setObjectName(QStringLiteral("PanelItem"));
    resize(kPanelWidth, kPanelHeight);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    CreateDisplayGroup();
    CreateBoardGroup();
    CreateSizeGroup();
    CreateFontGroup();
    CreateColorGroup();
    CreateLineGroup();
    FillFontNames();
}

// ---- Arranging the panel -------------------------------------------------------

void TElementPanel::ArrangeDisplayGroup(int variant)
{
    GroupBoxItemDisp->setVisible(variant != 0);
    if (variant == 0)
        return;
    // Week and schedule calendars hide the alignment rows in variant 2 (the Day and Moon pages);
    // every other case shows them.
    const bool manyColumns = type_ == ktWeek || type_ == ktSchedule;
    const bool aligns = variant != 2 || !manyColumns;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelItemHorizAlign, ComboBoxItemHorizAlign,
                                                      LabelItemVertAlign, ComboBoxItemVertAlign})
        w->setVisible(aligns);

    bool dateTexts = false;
    QStringList items;
    // Variant 1 (Week page) gives week calendars the day forms and schedules the month forms plus
    // a weekday item. Variant 4 (Title, Header, Footer) gets the month forms. In any other case
    // the date list is hidden and keeps its old items.
    if (variant == 1 && type_ == ktWeek) {
        dateTexts = true;
        items = kDayDateTexts;
    } else if (variant == 1 && type_ == ktSchedule) {
        dateTexts = true;
        items = kMonthDateTexts;
        items << QStringLiteral("曜日");
    } else if (variant == 4) {
        dateTexts = true;
        items = kMonthDateTexts;
    }
    if (dateTexts) {
        // Rebuilt on each arrangement, with each item's data being its form number. A schedule
        // gets forms 0 to 6, then era forms 7 and 8; variant 4 gets forms 0 to 5, then 7 and 8.
        ComboBoxItemDateTextKind->clear();
        for (int i = 0; i < items.size(); ++i)
            ComboBoxItemDateTextKind->addItem(items[i], i);
        // The era forms: the bands' month texts and the schedule's columns.
        if (variant == 4 || type_ == ktSchedule) {
            for (int i = 0; i < kEraDateTexts.size(); ++i)
                ComboBoxItemDateTextKind->addItem(kEraDateTexts[i], kEraYearForm + i);
        }
    }
    LabelItemDateTextKind->setVisible(dateTexts);
    ComboBoxItemDateTextKind->setVisible(dateTexts);
    // Weekday text is offered only in variant 1, whatever the calendar type.
    LabelItemWeekTextKind->setVisible(variant == 1);
    ComboBoxItemWeekTextKind->setVisible(variant == 1);
}

void TElementPanel::ArrangeBoardGroup(int variant)
{
    // Variant 0 hides the group. Variants 1 and 2 each show only their own controls, so the
    // overlapping positions never clash.
    GroupBoxItemBoard->setVisible(variant != 0);
    ButtonItemSetPaper->setVisible(variant == 1);
    CheckBoxItemBoardKind->setVisible(variant == 1);
    LabelItemBoardDPI->setVisible(variant == 2);
    EditItemBoardDPI->setVisible(variant == 2);
    ButtonItemSetCalendar->setVisible(variant == 2);
}

void TElementPanel::ArrangeSizeGroup(int variant)
{
    // Shows or hides a whole row: its label, its box, its unit label if it has one, and for row 7
    // the up-down beside the count box.
    auto showRow = [this](int row, bool shown) {
        SizeLabels[row]->setVisible(shown);
        const std::array<QLineEdit*, 8> boxes = {EditItemWidth,        EditItemHeight,     EditItemMarginTop,
                                                 EditItemMarginBottom, EditItemMarginLeft, EditItemMarginRight,
                                                 EditItemSpacing,      EditItemCount};
        boxes[row]->setVisible(shown);
        if (row < static_cast<int>(UnitLabels.size()))
            UnitLabels[row]->setVisible(shown);
        if (row == 7)
            UpDownItemCount->setVisible(shown);
    };
    constexpr int kWidthRow = 0, kSpacingRow = 6, kCountRow = 7;
    // Each call first resets to pixel units, the six size rows shown and spacing and count hidden,
    // so nothing from the previous page remains.
    for (int row = 0; row < 6; ++row)
        UnitLabels[row]->setText(kPixel);
    UnitLabels[kSpacingRow]->setText(kPixel);
    for (int row = 0; row < 6; ++row)
        showRow(row, true);
    showRow(kSpacingRow, false);
    showRow(kCountRow, false);

    switch (variant) {
    // Paper page: its sizes are in millimetres.
    case 1:
        for (int row = 0; row < 6; ++row)
            UnitLabels[row]->setText(kMillimetre);
        break;
    // Board page: year calendars add a month spacing row.
    case 2:
        if (type_ == ktYear) {
            LabelItemSpacing->setText(QStringLiteral("月間隔："));
            showRow(kSpacingRow, true);
        }
        break;
    // Week page: schedules add a digit count row with its up-down.
    case 3:
        if (type_ == ktSchedule) {
            LabelItemCount->setText(QStringLiteral("桁数："));
            showRow(kCountRow, true);
        }
        break;
    // Day page: month calendars add a text height row, while week and schedule calendars add a row
    // count.
    case 4:
        if (type_ == ktMonth) {
            LabelItemSpacing->setText(QStringLiteral("文字高："));
            showRow(kSpacingRow, true);
        } else if (type_ == ktWeek || type_ == ktSchedule) {
            LabelItemCount->setText(QStringLiteral("行数："));
            showRow(kCountRow, true);
        }
        break;
    // Moon page: the width row is hidden.
    case 8: showRow(kWidthRow, false); break;
    default: break;
    }
}

void TElementPanel::ArrangeFontGroup(int variant)
{
    // Shown in variant 1. In variant 2 (Day page) it is shown only for month and year calendars.
    GroupBoxItemFont->setVisible(variant == 1 || (variant == 2 && (type_ == ktMonth || type_ == ktYear)));
}

void TElementPanel::ArrangeColorGroup(int variant)
{
    // These captions are reset first because variant 6 renames the two labels, and a later page
    // must not keep those names.
    LabelItemTextColor01->setText(QStringLiteral("文字："));
    LabelItemTextColor02->setText(QStringLiteral("休日文字："));
    // Pairs by Tag: 1 text 1, 2 background 1, 3 text 2, 4 background 2, 5 text 3, 6 background 3,
    // 7 text 4, 8 background 4 (the DayText page's: the pairs its lines take, render/day_text_style.h).
    const std::array<QLabel*, 8> labels = {LabelItemTextColor01, LabelItemBackColor01, LabelItemTextColor02,
                                           LabelItemBackColor02, LabelItemTextColor03, LabelItemBackColor03,
                                           LabelItemTextColor04, LabelItemBackColor04};
    // Flags in tag order 1 to 8. Variant 0 (Paper page) leaves them all false while the group
    // itself is hidden.
    std::array<bool, 8> shown{};
    switch (variant) {
    case 1: shown = {false, true, false, false, false, false, false, false}; break;
    case 2: shown = {true, true, true, true, false, false, false, false}; break;
    // Day page: week and schedule calendars show only the two backgrounds, while the other types
    // show two full pairs.
    case 3:
        if (type_ == ktWeek || type_ == ktSchedule)
            shown = {false, true, false, true, false, false, false, false};
        else
            shown = {true, true, true, true, false, false, false, false};
        break;
    case 4: shown = {true, true, true, true, true, true, true, true}; break;
    case 5: shown = {true, true, false, false, false, false, false, false}; break;
    case 6:
        shown = {true, false, true, false, false, false, false, false};
        LabelItemTextColor01->setText(QStringLiteral("月色："));
        LabelItemTextColor02->setText(QStringLiteral("影色："));
        break;
    default: break;
    }
    GroupBoxItemColor->setVisible(variant != 0);
    // Only variant 4 (DayText) shows the fourth pair, so only then is the group 104 + 27 = 131
    // high.
    const bool fourPairs = shown[6];
    GroupBoxItemColor->resize(GroupBoxItemColor->width(), kColorGroupHeight + (fourPairs ? kColorRowStep : 0));
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setVisible(shown[i]);
        // The button with tag i + 1 follows its label. The line group's button (tag 15) is left to
        // the line group's visibility.
        ColorButton(static_cast<int>(i) + 1)->setVisible(shown[i]);
    }
}

TElementPanel::TBoxRange TElementPanel::FieldRange(bool paper, TSizeField field) const
{
    // The count box gets 1 to kMaxCount, the same range as its up-down.
    if (field == TSizeField::sfCount)
        return {1, kMaxCount};
    if (paper && field != TSizeField::sfSpacing) {
        // Millimetres: the most paper whose Board (mm x dpi / 25.4, cut to
        // whole pixels) is no larger than the largest picture.
        const long long dpi = std::max(1, items_.Board().BoardDPI);
        // The largest mm whose pixel count, cut to whole pixels, is at most kMaxPixels:
        // floor(mm·dpi·10/254) ≤ kMaxPixels exactly when mm·10·dpi ≤ (kMaxPixels+1)·254 − 1. For
        // example, were kMaxPixels 9999 at 254 dpi, 2539999 / 2540 gives 999, while 1000 mm would
        // be 10000 pixels. The dpi is at least 1 and the arithmetic is in long long, so there is
        // no division by zero or overflow.
        return {0, static_cast<int>(((kMaxPixels + 1LL) * 254 - 1) / (10 * dpi))};
    }
    // Sizes and pen width cannot go below 0. Margins and spacing may be negative, down to
    // −kMaxPixels.
    if (field == TSizeField::sfWidth || field == TSizeField::sfHeight || field == TSizeField::sfPenWidth)
        return {0, kMaxPixels};
    return {-kMaxPixels, kMaxPixels};
}

TElementPanel::TBoxRange TElementPanel::RangeOf(const QLineEdit* box) const
{
    // The font size is typed into the list's own line edit, so that is the box compared here.
    if (box == ComboBoxItemFontSize->lineEdit())
        return {kMinFontSize, kMaxFontSize};
    // The read-only DPI box gets the whole int range.
    if (box == EditItemBoardDPI)
        return {INT32_MIN, INT32_MAX};
    // Any box not matched below, which means the four margin boxes, gets the margin range.
    TSizeField field = TSizeField::sfMargin;
    if (box == EditItemWidth)
        field = TSizeField::sfWidth;
    else if (box == EditItemHeight)
        field = TSizeField::sfHeight;
    else if (box == EditItemSpacing)
        field = TSizeField::sfSpacing;
    else if (box == EditItemCount)
        field = TSizeField::sfCount;
    else if (box == EditItemPenWidth)
        field = TSizeField::sfPenWidth;
    // IsPaperPage decides between millimetre and pixel ranges.
    return FieldRange(IsPaperPage(), field);
}

void TElementPanel::ArrangePage()
{
    const TPageArrangement& a = kArrangements[page_];
    ArrangeDisplayGroup(a.Display);
    ArrangeBoardGroup(a.Settings);
    ArrangeSizeGroup(a.Size);
    GroupBoxItemLine->setVisible(a.Line);
    ArrangeFontGroup(a.Font);
    ArrangeColorGroup(a.Color);
    // Ranges are set last because they depend on the page (millimetres on Paper) and on the
    // board's DPI.
    SetBoxRanges();
}

void TElementPanel::SetBoxRanges()
{
    // All nine boxes get a range, hidden ones included, so a box shown later already holds the
    // current page's range.
    for (QLineEdit* box : {EditItemWidth, EditItemHeight, EditItemMarginTop, EditItemMarginBottom,
                           EditItemMarginLeft, EditItemMarginRight, EditItemSpacing, EditItemCount, EditItemPenWidth}) {
        const TBoxRange range = RangeOf(box);
        SetRange(box, range.Min, range.Max);
    }
}
