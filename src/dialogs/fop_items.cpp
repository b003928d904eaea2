// The settings dialog's element controls: the shared panel, how it is
// arranged for each page and calendar type, which control edits which field,
// and the adjustments some controls make by themselves.
#include "dialogs/fop.h"

#include "base/numbers.h"
#include "controls/kbutton.h"
#include "dialogs/fpalette.h"
#include "dialogs/kupdown.h"
#include "window_seam/messages.h"
#include "render/canvas.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <climits>

using enum TKCalendarType;

namespace {

// Rows and columns of the panel.
constexpr int kRowHeight = 22;
// Labels are kRowHeight - 2 * kLabelTop = 16 pixels tall and start 3 pixels below their box's top,
// so a label sits centred beside a 22-pixel box in the same row.
constexpr int kLabelTop = 3;  // a label's offset from its box in the same row
// The left column runs from x 9 for 224 pixels (to 233) and the right one from x 241 for 300
// pixels, leaving 8 pixels between them.
constexpr int kLeftColumn = 9;
constexpr int kLeftWidth = 224;
constexpr int kRightColumn = 241;
constexpr int kRightWidth = 300;
constexpr int kTopGroupsTop = 8;
// The line and colour groups start at 266, below both the font group (174 + 84 = 258) and the
// 250-high size group (8 + 250 = 258).
constexpr int kLowerGroupsTop = 266;

// Room a drop-down list's item takes beside its text.
constexpr int kListItemMargins = 16;

// ArrangeSizeGroup writes kPixel into the unit labels on every page and replaces it with
// kMillimetre on the Paper page only.
const QString kPixel = QStringLiteral("pixel");
const QString kMillimetre = QStringLiteral("mm");

// Which variant of each group a page shows (-1: the line group hidden).
struct TPageArrangement {
    // Variant for ArrangeDisplayGroup: 0 hides the display group, 1 to 4 choose which of its rows
    // and date forms show.
    int Display;
    // Variant for ArrangeBoardGroup: 0 hides the settings group, 1 shows the paper controls, 2 the
    // picture's DPI and calendar button.
    int Settings;
    // Variant for ArrangeSizeGroup; values without a case there (5 and 7) show just the six base
    // rows.
    int Size;
    // Whether the line group shows; LoadPage applies it directly, with no arrange method.
    bool Line;
    // Variant for ArrangeFontGroup: 0 hidden, 1 shown, 2 shown only in the month and year types.
    int Font;
    // Variant for ArrangeColorGroup: 0 hides the colour group, 1 to 6 pick which text and
    // background pairs show.
    int Color;
};
// LoadPage indexes this by the selected page, so the rows must follow the page order. The Title,
// Header and Footer rows are identical: those pages differ only in the element PageItem gives
// them.
constexpr TPageArrangement kArrangements[TFormOption::kItemPageCount] = {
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

// A list's index is the stored value: FillControls selects index HorizAlign (or VertAlign) and
// ReadControls writes the index back, so reordering these items changes what the documents mean.
const QStringList kHorizAligns = {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")};
const QStringList kVertAligns = {QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")};
// The index in this list is the element's WeekTextKind, read and written as it stands.
const QStringList kWeekTextKinds = {QStringLiteral("漢字1文字"), QStringLiteral("英大文字3文字"),
                                    QStringLiteral("英大文字1文字"), QStringLiteral("英字")};
// The week type's day forms on the Week page; ArrangeDisplayGroup gives each item its index as
// data, 0 to 3.
const QStringList kDayDateTexts = {QStringLiteral("DD日"), QStringLiteral("DD"), QStringLiteral("MM月 DD日"),
                                   QStringLiteral("MM/DD")};
// Month forms with data 0 to 5; on the schedule type's Week page ArrangeDisplayGroup appends a
// weekday item, which gets data 6.
const QStringList kMonthDateTexts = {QStringLiteral("YYYY年"), QStringLiteral("YYYY"),
                                     QStringLiteral("MM月"),   QStringLiteral("MM"),
                                     QStringLiteral("YYYY年 MM月"), QStringLiteral("YYYY/MM")};
// The era forms of the Title, Header, Footer and the schedule picture's
// columns, month forms 7 and 8: they follow the list's items (six, and the
// schedule's weekday form), each item carrying its form as its data.
constexpr int32_t kEraYearForm = 7;
// The first era item carries kEraYearForm (7) as data and the second 8, whatever precedes them; on
// the band pages there are six month forms before them, so no item there carries 6.
const QStringList kEraDateTexts = {QStringLiteral("和暦YY年"), QStringLiteral("和暦YY年 MM月")};
// The index in this list is the element's line Mode.
const QStringList kLineKinds = {QStringLiteral("なし"), QStringLiteral("ボックス"), QStringLiteral("アンダーライン"),
                                QStringLiteral("上下ライン")};
// Suggestions only: the size list is editable, and what ReadControls stores is the typed number,
// kept by its validator between kMinFontSize and kMaxFontSize.
const QStringList kFontSizes = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                                QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

// The colour buttons: Tag, parent group (0 colour, 1 line), position.
struct TColorButtonPlace {
    // The Tag ColorButton looks the button up by.
    int Tag;
    bool InLineGroup;
    int Left;
    int Top;
};
// Entry i pairs with colour field i in FillControls and ReadControls and with label i in
// CreateLineGroup. Tags 1 to 8 are the four text and background pairs of the colour group; the
// last, tag 15, is the line colour in the line group. ArrangeColorGroup finds buttons 1 to 8 by
// tag.
constexpr TColorButtonPlace kColorButtonPlaces[TFormOption::kColorButtonCount] = {
    {1, false, 94, 20}, {2, false, 235, 20}, {3, false, 94, 47},  {4, false, 235, 47}, {5, false, 94, 74},
    {6, false, 235, 74}, {7, false, 94, 101}, {8, false, 235, 101}, {15, true, 81, 47}};
// The colour group: three pairs of rows, four on the DayText page.
constexpr int kColorGroupHeight = 104;
// The fourth row's buttons sit at y 101 and reach 123, past the 104-high group; ArrangeColorGroup
// grows the group by this step (to 131) only when the fourth pair shows.
constexpr int kColorRowStep = 27;

// The count box's up-down lies on its side: left counts down, right up.
class TKHorizontalUpDown : public TKUpDown {
public:
    // Steps of 1 between min and max, with buddy as the box it counts in.
    TKHorizontalUpDown(QLineEdit* buddy, int min, int max, QWidget* parent) : TKUpDown(buddy, min, max, 1, parent)
    {
        ButtonDown->setArrowType(Qt::LeftArrow);
        ButtonUp->setArrowType(Qt::RightArrow);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // A width of 34 gives two 17-pixel buttons; with an odd width such as 35 the up (right)
        // button takes the extra pixel, 17 and 18.
        const int half = width() / 2;
        ButtonDown->setGeometry(0, 0, half, height());
        ButtonUp->setGeometry(half, 0, width() - half, height());
    }
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    // A null name leaves the label unnamed, as the size group's unit labels are.
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, kRowHeight - 2 * kLabelTop);
    return label;
}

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
    // A box that already has a QIntValidator keeps it and only gets the new range, so setting
    // ranges on every page load stacks no validators.
    auto* validator = qobject_cast<QIntValidator*>(const_cast<QValidator*>(box->validator()));
    if (!validator) {
        validator = new QIntValidator(box);
        // The C locale accepts plain ASCII digits and a minus sign whatever the system locale is.
        QLocale locale(QLocale::C);
        locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        validator->setLocale(locale);
        box->setValidator(validator);
    }
    validator->setRange(min, max);
}

// A box's number the way the adjustments read it: anything else is 0.
int32_t LenientNumber(const QLineEdit* box)
{
    // Empty text, letters or anything else ParseWholeInt refuses counts as 0.
    return ParseWholeInt(box->text().toStdU16String()).value_or(0);
}

QString WithoutColon(QString caption)
{
    // Only the full-width colon the captions end with is dropped: "幅：" becomes "幅" in messages.
    if (caption.endsWith(QChar(u'：')))
        caption.chop(1);
    return caption;
}

bool Ask(const QString& question)
{
    // A warning box with Yes and No; only Yes returns true.
    return window_seam::ShowMessage(question, TFormOption::kCaption, window_seam::MessageIcon::Warning,
                                 window_seam::MessageButtons::YesNo) == window_seam::MessageAnswer::Yes;
}

}  // namespace

// ---- The page shown ------------------------------------------------------------

kclitem& TFormOption::PageItem(int page)
{
    // page must be 0 to kItemPageCount - 1; kPageItem maps it to its element in WorkItems.
    return WorkItems[kPageItem[page]];
}

bool TFormOption::IsPaperPage() const
{
    // The Paper page is what makes RangeOf use millimetre ranges and lets TakePaperBoxes act.
    return selectedPage_ == kpPaper;
}

// ---- Creation ----------------------------------------------------------------

void TFormOption::CreateItemControls()
{
    // One panel of element controls, created once on the Paper tab sheet; how it looks on each
    // page comes from the Arrange methods that LoadPage calls, not from separate widgets.
    PanelItem = new QWidget(TabSheets[kpPaper]);
    PanelItem->setObjectName(QStringLiteral("PanelItem"));
    PanelItem->resize(kPanelWidth, kPanelHeight);
    PanelItem->setBackgroundRole(QPalette::Window);
    PanelItem->setAutoFillBackground(true);
    // The groups must all exist before FillFontNames fills the font list and ConnectItemHandlers
    // connects controls from several groups.
    CreateDisplayGroup();
    CreateBoardGroup();
    CreateSizeGroup();
    CreateFontGroup();
    CreateColorGroup();
    CreateLineGroup();
    FillFontNames();
    ConnectItemHandlers();
}

void TFormOption::CreateDisplayGroup()
{
    // Height 158 holds the switch at y 20 and the four rows at 46, 74, 102 and 130 (130 + 22 =
    // 152).
    GroupBoxItemDisp = MakeGroup(PanelItem, "GroupBoxItemDisp", QStringLiteral("表示"), kLeftColumn, kTopGroupsTop,
                                 kLeftWidth, 158);
    CheckBoxItemDisp = new QCheckBox(QStringLiteral("表示する"), GroupBoxItemDisp);
    CheckBoxItemDisp->setObjectName(QStringLiteral("CheckBoxItemDisp"));
    CheckBoxItemDisp->setGeometry(10, 20, 200, kRowHeight);
    const int labelWidth = 72, listLeft = 84, listWidth = 130;
    int top = 46;
    // Each row puts the label 10 pixels in and the list at 84, then moves top down by 28.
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
    // The date-form list starts empty; ArrangeDisplayGroup fills it, with each form as item data,
    // on the pages that show it.
    row("LabelItemDateTextKind", QStringLiteral("日付文字："), "ComboBoxItemDateTextKind", {}, LabelItemDateTextKind,
        ComboBoxItemDateTextKind);
    row("LabelItemWeekTextKind", QStringLiteral("曜日文字："), "ComboBoxItemWeekTextKind", kWeekTextKinds,
        LabelItemWeekTextKind, ComboBoxItemWeekTextKind);
}

void TFormOption::CreateBoardGroup()
{
    // Never shown together with the display group: it takes the same place.
    GroupBoxItemBoard = MakeGroup(PanelItem, "GroupBoxItemBoard", QStringLiteral("設定"), kLeftColumn, kTopGroupsTop,
                                  kLeftWidth, 158);
    // The paper button and board-kind switch (tops 22 and 56) share their places with the DPI row
    // and the calendar button; ArrangeBoardGroup shows only one of the two sets.
    ButtonItemSetPaper = new QPushButton(QStringLiteral("用紙設定"), GroupBoxItemBoard);
    ButtonItemSetPaper->setObjectName(QStringLiteral("ButtonItemSetPaper"));
    ButtonItemSetPaper->setGeometry(10, 22, 110, 25);
    CheckBoxItemBoardKind = new QCheckBox(QStringLiteral("Tovikの画像を作成する"), GroupBoxItemBoard);
    CheckBoxItemBoardKind->setObjectName(QStringLiteral("CheckBoxItemBoardKind"));
    CheckBoxItemBoardKind->setGeometry(10, 56, 200, kRowHeight);
    LabelItemBoardDPI = MakeLabel(GroupBoxItemBoard, "LabelItemBoardDPI", QStringLiteral("DPI："), 10,
                                  22 + kLabelTop, 40);
    EditItemBoardDPI = MakeBox(GroupBoxItemBoard, "EditItemBoardDPI", 52, 22, 60);
    LabelItemBoardDPI->setBuddy(EditItemBoardDPI);
    // The DPI is shown, not edited: read-only, out of the tab order and painted in the window
    // colour; ReadControls still reads it back into BoardDPI.
    EditItemBoardDPI->setReadOnly(true);
    EditItemBoardDPI->setFocusPolicy(Qt::NoFocus);
    QPalette readOnly = EditItemBoardDPI->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    EditItemBoardDPI->setPalette(readOnly);
    ButtonItemSetCalendar = new QPushButton(QStringLiteral("カレンダー作成"), GroupBoxItemBoard);
    ButtonItemSetCalendar->setObjectName(QStringLiteral("ButtonItemSetCalendar"));
    ButtonItemSetCalendar->setGeometry(10, 56, 120, 25);
}

void TFormOption::CreateSizeGroup()
{
    GroupBoxItemSize = MakeGroup(PanelItem, "GroupBoxItemSize", QStringLiteral("サイズ"), kRightColumn,
                                 kTopGroupsTop, kRightWidth, 250);
    // The row order is SizeLabels' order: index 6 is the spacing row and 7 the count row, which
    // LabelItemSpacing, LabelItemCount, ArrangeSizeGroup and BoxCaption rely on.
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
    // Rows step 27 from y 20, so the last box, at 209, ends at 231 inside the 250-high group.
    const int labelWidth = 100, boxLeft = 112, boxWidth = 64, unitLeft = 182;
    int top = 20;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SizeLabels[i] = MakeLabel(GroupBoxItemSize, rows[i].labelName, QString::fromUtf8(rows[i].caption), 8,
                                  top + kLabelTop, labelWidth);
        SizeLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *rows[i].box = MakeBox(GroupBoxItemSize, rows[i].boxName, boxLeft, top, boxWidth);
        // Named by its own row, not by the group.
        SizeLabels[i]->setBuddy(*rows[i].box);
        // Only the first UnitLabels.size() rows get a unit label; ArrangeSizeGroup writes the
        // units of rows 0 to 6.
        if (i < UnitLabels.size())
            UnitLabels[i] = MakeLabel(GroupBoxItemSize, nullptr, kPixel, unitLeft, top + kLabelTop, 60);
        top += 27;
    }
    // The spacing and count rows are made with empty captions; ArrangeSizeGroup writes the caption
    // of whichever page shows them.
    LabelItemSpacing = SizeLabels[6];
    LabelItemCount = SizeLabels[7];
    // The up-down counts the count box from 1 to kMaxCount in steps of 1, placed 2 pixels right of
    // the box at x 178.
    UpDownItemCount = new TKHorizontalUpDown(EditItemCount, 1, kMaxCount, GroupBoxItemSize);
    UpDownItemCount->setObjectName(QStringLiteral("UpDownItemCount"));
    UpDownItemCount->setGeometry(boxLeft + boxWidth + 2, EditItemCount->y(), 34, kRowHeight);
}

void TFormOption::CreateFontGroup()
{
    GroupBoxItemFont = MakeGroup(PanelItem, "GroupBoxItemFont", QStringLiteral("フォント"), kLeftColumn, 174,
                                 kLeftWidth, 84);
    QLabel* nameLabel =
        MakeLabel(GroupBoxItemFont, "LabelItemFontName", QStringLiteral("フォント名："), 10, 20 + kLabelTop, 80);
    ComboBoxItemFontName = MakeList(GroupBoxItemFont, "ComboBoxItemFontName", {}, 90, 20, 126);
    // Editable with NoInsert: a typed name or size is used as typed and is never added to the
    // list.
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
        list->lineEdit()->setAccessibleName(label->text());
    }
    // The same range as RangeOf gives for this box, so ReadBox's message quotes what the validator
    // allows.
    SetRange(ComboBoxItemFontSize->lineEdit(), kMinFontSize, kMaxFontSize);
}

void TFormOption::CreateColorGroup()
{
    GroupBoxItemColor = MakeGroup(PanelItem, "GroupBoxItemColor", QStringLiteral("色"), kRightColumn,
                                  kLowerGroupsTop, kRightWidth, kColorGroupHeight);
    // The text column's labels start at 10 and the background column's at 153, before the buttons
    // at 94 and 235 in kColorButtonPlaces.
    const int textLeft = 10, backLeft = 153, width = 80;
    // The first two text captions start empty: ArrangeColorGroup writes them on every page, as the
    // Moon page uses other words.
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

void TFormOption::CreateLineGroup()
{
    GroupBoxItemLine = MakeGroup(PanelItem, "GroupBoxItemLine", QStringLiteral("罫線"), kLeftColumn,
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
    // The pen-width row is hidden here and no arrangement shows it, but FillControls and
    // ReadControls still fill and read its box with the rest.
    LabelItemPenWidth->hide();
    EditItemPenWidth->hide();

    for (int i = 0; i < kColorButtonCount; ++i) {
        const TColorButtonPlace& place = kColorButtonPlaces[i];
        // Tag 15's button goes into the line group, tags 1 to 8 into the colour group.
        auto* button = new TKButton(place.InLineGroup ? GroupBoxItemLine : GroupBoxItemColor);
        button->setObjectName(QStringLiteral("ColorButton%1").arg(place.Tag));
        button->SetStyle(ksSingle);
        button->Tag = place.Tag;
        button->setGeometry(place.Left, place.Top, kColorButtonWidth, kRowHeight);
        // Each button's click opens the colour choice for that button only; ColorButtons keeps the
        // order of kColorButtonPlaces.
        button->OnClick = [this, button] { ColorButtonClick(button); };
        ColorButtons[i] = button;
    }
    // Each colour is named by the label before it (captions change by page;
    // the buddy follows them).
    const std::array<QLabel*, kColorButtonCount> labels = {
        LabelItemTextColor01, LabelItemBackColor01, LabelItemTextColor02, LabelItemBackColor02, LabelItemTextColor03,
        LabelItemBackColor03, LabelItemTextColor04, LabelItemBackColor04, lineColorLabel};
    // Label i names button i, so each colour button is announced by the caption beside it.
    for (int i = 0; i < kColorButtonCount; ++i)
        labels[i]->setBuddy(ColorButtons[i]);
}

TKButton* TFormOption::ColorButton(int tag) const
{
    // A linear search by Tag; null when no button carries the tag, so callers pass 1 to 8 or 15.
    for (TKButton* button : ColorButtons)
        if (button->Tag == tag)
            return button;
    return nullptr;
}

void TFormOption::FillFontNames()
{
    // The faces that can write Japanese first: the pictures are Japanese.
    QStringList names;
    // Private families are skipped; a family listed under Japanese comes first, in the database's
    // order, and is not added again from the full list.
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
    const QFontMetrics metrics(view->font());
    int longest = 0;
    for (const QString& name : names)
        longest = std::max(longest, metrics.horizontalAdvance(name));
    // The drop-down gets at least the longest name's width plus the scroll bar and
    // kListItemMargins, wider than the 126-pixel box.
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(longest + scrollBar + kListItemMargins);
}

void TFormOption::ConnectItemHandlers()
{
    // toggled and textChanged also fire for changes made in code (setChecked, setText), not only
    // for clicks and typing; this is why the handlers return at once while Loading is set.
    connect(ButtonItemSetPaper, &QPushButton::clicked, this, &TFormOption::ButtonItemSetPaperClick);
    connect(ButtonItemSetCalendar, &QPushButton::clicked, this, &TFormOption::ButtonItemSetCalendarClick);
    connect(CheckBoxItemBoardKind, &QCheckBox::toggled, this, &TFormOption::CheckBoxItemBoardKindClick);
    connect(CheckBoxItemDisp, &QCheckBox::toggled, this, &TFormOption::CheckBoxItemDispClick);
    connect(EditItemHeight, &QLineEdit::textChanged, this, &TFormOption::EditItemHeightChange);
    connect(EditItemCount, &QLineEdit::textChanged, this, &TFormOption::EditItemCountChange);
    connect(ComboBoxItemFontSize, &QComboBox::editTextChanged, this, &TFormOption::ComboBoxItemFontSizeChange);
}

// ---- Arranging the panel -------------------------------------------------------

void TFormOption::ArrangeDisplayGroup(int variant)
{
    // Variant 0 hides the whole group and leaves its rows and lists as they were.
    GroupBoxItemDisp->setVisible(variant != 0);
    if (variant == 0)
        return;
    // In the week and schedule types, variant 2 (the Day and Moon pages) hides both alignment
    // rows; every other shown variant keeps them.
    const bool manyColumns = DialogType == ktWeek || DialogType == ktSchedule;
    const bool aligns = variant != 2 || !manyColumns;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelItemHorizAlign, ComboBoxItemHorizAlign,
                                                      LabelItemVertAlign, ComboBoxItemVertAlign})
        w->setVisible(aligns);

    bool dateTexts = false;
    QStringList items;
    // A date-form list shows on the Week page (variant 1) only in the week and schedule types, and
    // on the band pages (variant 4) in every type.
    if (variant == 1 && DialogType == ktWeek) {
        dateTexts = true;
        items = kDayDateTexts;
    } else if (variant == 1 && DialogType == ktSchedule) {
        dateTexts = true;
        items = kMonthDateTexts;
        items << QStringLiteral("曜日");
    } else if (variant == 4) {
        dateTexts = true;
        items = kMonthDateTexts;
    }
    if (dateTexts) {
        // The list is rebuilt on each load, before FillControls looks the stored form up by data.
        ComboBoxItemDateTextKind->clear();
        for (int i = 0; i < items.size(); ++i)
            ComboBoxItemDateTextKind->addItem(items[i], i);
        // The era forms: the bands' month texts and the schedule's columns.
        if (variant == 4 || DialogType == ktSchedule) {
            // The era forms follow the other items, e.g. on the schedule type's Week page the data
            // run 0 to 6 and then 7 and 8.
            for (int i = 0; i < kEraDateTexts.size(); ++i)
                ComboBoxItemDateTextKind->addItem(kEraDateTexts[i], kEraYearForm + i);
        }
    }
    LabelItemDateTextKind->setVisible(dateTexts);
    ComboBoxItemDateTextKind->setVisible(dateTexts);
    // The weekday-text row shows on the Week page alone (variant 1).
    LabelItemWeekTextKind->setVisible(variant == 1);
    ComboBoxItemWeekTextKind->setVisible(variant == 1);
}

void TFormOption::ArrangeBoardGroup(int variant)
{
    // Variant 0 hides the group; 1 and 2 each show one of the two control sets that share its
    // places.
    GroupBoxItemBoard->setVisible(variant != 0);
    ButtonItemSetPaper->setVisible(variant == 1);
    CheckBoxItemBoardKind->setVisible(variant == 1);
    LabelItemBoardDPI->setVisible(variant == 2);
    EditItemBoardDPI->setVisible(variant == 2);
    ButtonItemSetCalendar->setVisible(variant == 2);
}

void TFormOption::ArrangeSizeGroup(int variant)
{
    // Shows or hides one row: label, box, its unit label where the row has one, and the up-down on
    // the count row.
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
    // Every call starts from the same base (six rows in pixels and shown, spacing and count
    // hidden) and the switch only adds to it, so nothing from the page left before carries over.
    for (int row = 0; row < 6; ++row)
        UnitLabels[row]->setText(kPixel);
    UnitLabels[kSpacingRow]->setText(kPixel);
    for (int row = 0; row < 6; ++row)
        showRow(row, true);
    showRow(kSpacingRow, false);
    showRow(kCountRow, false);

    switch (variant) {
    // Paper: its six sizes are in millimetres.
    case 1:
        for (int row = 0; row < 6; ++row)
            UnitLabels[row]->setText(kMillimetre);
        break;
    case 2:
        // The Board page shows the spacing row only in the year type, captioned "月間隔".
        if (DialogType == ktYear) {
            LabelItemSpacing->setText(QStringLiteral("月間隔："));
            showRow(kSpacingRow, true);
        }
        break;
    case 3:
        // The Week page shows the count row only in the schedule type, captioned "桁数".
        if (DialogType == ktSchedule) {
            LabelItemCount->setText(QStringLiteral("桁数："));
            showRow(kCountRow, true);
        }
        break;
    case 4:
        // The Day page shows spacing in the month type ("文字高") or count in the week and schedule
        // types ("行数"); other types only the base rows.
        if (DialogType == ktMonth) {
            LabelItemSpacing->setText(QStringLiteral("文字高："));
            showRow(kSpacingRow, true);
        } else if (DialogType == ktWeek || DialogType == ktSchedule) {
            LabelItemCount->setText(QStringLiteral("行数："));
            showRow(kCountRow, true);
        }
        break;
    // The Moon page has no width row.
    case 8: showRow(kWidthRow, false); break;
    default: break;
    }
}

void TFormOption::ArrangeFontGroup(int variant)
{
    // Variant 1 always shows the font group, variant 2 (Day page) only in the month and year
    // types, 0 (Paper, Board, Moon) never.
    GroupBoxItemFont->setVisible(variant == 1 || (variant == 2 && (DialogType == ktMonth || DialogType == ktYear)));
}

void TFormOption::ArrangeColorGroup(int variant)
{
    // The two captions the Moon page changes are set back on every load, so they never stay on
    // another page.
    LabelItemTextColor01->setText(QStringLiteral("文字："));
    LabelItemTextColor02->setText(QStringLiteral("休日文字："));
    // Pairs by Tag: 1 text 1, 2 background 1, 3 text 2, 4 background 2, 5 text 3, 6 background 3,
    // 7 text 4, 8 background 4 (the DayText page's: the pairs its lines take, render/day_text_style.h).
    const std::array<QLabel*, 8> labels = {LabelItemTextColor01, LabelItemBackColor01, LabelItemTextColor02,
                                           LabelItemBackColor02, LabelItemTextColor03, LabelItemBackColor03,
                                           LabelItemTextColor04, LabelItemBackColor04};
    // All false by default, so variant 0 or any unknown value hides every pair.
    std::array<bool, 8> shown{};
    switch (variant) {
    // Board: its background only.
    case 1: shown = {false, true, false, false, false, false, false, false}; break;
    case 2: shown = {true, true, true, true, false, false, false, false}; break;
    case 3:
        // The Day page shows just the two backgrounds in the week and schedule types, both pairs
        // elsewhere.
        if (DialogType == ktWeek || DialogType == ktSchedule)
            shown = {false, true, false, true, false, false, false, false};
        else
            shown = {true, true, true, true, false, false, false, false};
        break;
    // DayText: all four pairs, the only variant with the fourth row.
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
    // The fourth pair decides the height, e.g. the DayText page gets 104 + 27 = 131.
    const bool fourPairs = shown[6];
    GroupBoxItemColor->resize(GroupBoxItemColor->width(), kColorGroupHeight + (fourPairs ? kColorRowStep : 0));
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setVisible(shown[i]);
        // Label i goes with tag i + 1, as laid down in kColorButtonPlaces.
        ColorButton(static_cast<int>(i) + 1)->setVisible(shown[i]);
    }
}

TFormOption::TBoxRange TFormOption::FieldRange(bool paper, TSizeField field) const
{
    // The count is 1 to kMaxCount on every page, the Paper page too.
    if (field == TSizeField::sfCount)
        return {1, kMaxCount};
    // On the Paper page every field but the spacing is in millimetres.
    if (paper && field != TSizeField::sfSpacing) {
        // Millimetres: the most paper whose Board (mm x dpi / 25.4, cut to
        // whole pixels) is no larger than the largest picture.
        const long long dpi = std::max(1, WorkItems.Board().BoardDPI);
        // The largest mm whose pixels, mm x dpi x 10 / 254 cut down, stay within kMaxPixels; e.g.
        // with a limit of 10000 at 300 dpi: (10001 x 254 - 1) / 3000 = 846, and 846 mm gives 9992
        // pixels while 847 would give 10003.
        return {0, static_cast<int>(((kMaxPixels + 1LL) * 254 - 1) / (10 * dpi))};
    }
    // Width, height and pen width cannot be negative; margins and spacing, the paper's spacing
    // too, may run from -kMaxPixels.
    if (field == TSizeField::sfWidth || field == TSizeField::sfHeight || field == TSizeField::sfPenWidth)
        return {0, kMaxPixels};
    return {-kMaxPixels, kMaxPixels};
}

TFormOption::TBoxRange TFormOption::RangeOf(const QLineEdit* box) const
{
    // Boxes are told apart by pointer; the font size's box is the list's own line.
    if (box == ComboBoxItemFontSize->lineEdit())
        return {kMinFontSize, kMaxFontSize};
    // The read-only DPI box accepts any 32-bit number.
    if (box == EditItemBoardDPI)
        return {INT32_MIN, INT32_MAX};
    // A box not named below is read as a margin.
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
    // The range depends on the page shown: the same width box takes millimetres on the Paper page
    // and pixels elsewhere.
    return FieldRange(IsPaperPage(), field);
}

bool TFormOption::ComputedSizesInRange(const kclitems& computed)
{
    const struct {
        int32_t kclitem::*Field;
        TSizeField Kind;
        const char* Caption;
    } sizes[] = {
        {&kclitem::Width, TSizeField::sfWidth, "幅"},
        {&kclitem::Height, TSizeField::sfHeight, "高さ"},
        {&kclitem::MarginTop, TSizeField::sfMargin, "マージン上"},
        {&kclitem::MarginBottom, TSizeField::sfMargin, "マージン下"},
        {&kclitem::MarginLeft, TSizeField::sfMargin, "マージン左"},
        {&kclitem::MarginRight, TSizeField::sfMargin, "マージン右"},
        {&kclitem::Spacing, TSizeField::sfSpacing, "間隔"},
        {&kclitem::Count, TSizeField::sfCount, "数"},
    };
    // Every element page is checked, not just the one shown, because a relayout can change any
    // element; the Paper element is judged in millimetres.
    for (int page = 0; page < kItemPageCount; ++page) {
        const kclitem& now = WorkItems[kPageItem[page]];
        const kclitem& next = computed[kPageItem[page]];
        for (const auto& size : sizes) {
            const int32_t value = next.*size.Field;
            // A value the relayout left unchanged passes even when out of range.
            const TBoxRange range = FieldRange(page == kpPaper, size.Kind);
            // What the document held already is not the computation's doing.
            if (value == now.*size.Field || (value >= range.Min && value <= range.Max))
                continue;
            // Only the first offending field is reported, with its page's tab caption, its
            // caption, the computed value and the range.
            window_seam::ShowMessage(QStringLiteral("計算すると「%1」ページの「%2」が %3 になり、%4 から %5 までに"
                                                 "収まらないため、大きさを変えません。")
                                      .arg(PageControlOption->tabText(page), QString::fromUtf8(size.Caption))
                                      .arg(value)
                                      .arg(range.Min)
                                      .arg(range.Max),
                                  kCaption, window_seam::MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

void TFormOption::SetBoxRanges()
{
    // The hidden pen-width box gets its range as well.
    for (QLineEdit* box : {EditItemWidth, EditItemHeight, EditItemMarginTop, EditItemMarginBottom,
                           EditItemMarginLeft, EditItemMarginRight, EditItemSpacing, EditItemCount, EditItemPenWidth}) {
        const TBoxRange range = RangeOf(box);
        SetRange(box, range.Min, range.Max);
    }
}

// ---- LoadPage and StorePage ----------------------------------------------------

void TFormOption::LoadPage()
{
    // Arranging comes first: it rebuilds the date-form list that FillControls selects from, then
    // the ranges are set for the page now shown.
    const TPageArrangement& a = kArrangements[selectedPage_];
    ArrangeDisplayGroup(a.Display);
    ArrangeBoardGroup(a.Settings);
    ArrangeSizeGroup(a.Size);
    GroupBoxItemLine->setVisible(a.Line);
    ArrangeFontGroup(a.Font);
    ArrangeColorGroup(a.Color);
    SetBoxRanges();
    FillControls(PageItem(selectedPage_));
}

void TFormOption::FillControls(const kclitem& item)
{
    // Loading is saved and restored, not reset, so a call made while it is already set leaves it
    // set.
    const bool loading = Loading;
    Loading = true;
    CheckBoxItemDisp->setChecked(item.Disp != 0);
    ComboBoxItemHorizAlign->setCurrentIndex(item.HorizAlign);
    ComboBoxItemVertAlign->setCurrentIndex(item.VertAlign);
    // findData gives -1 for a form the list does not hold, leaving no selection, and ReadControls
    // then keeps the stored form.
    ComboBoxItemDateTextKind->setCurrentIndex(ComboBoxItemDateTextKind->findData(item.DateTextKind));
    ComboBoxItemWeekTextKind->setCurrentIndex(item.WeekTextKind);
    CheckBoxItemBoardKind->setChecked(item.BoardKind != 0);
    EditItemBoardDPI->setText(QString::number(item.BoardDPI));
    // setText marks a box unmodified, which lets ReadBox hand a loaded value back even when it is
    // out of range.
    EditItemWidth->setText(QString::number(item.Width));
    EditItemHeight->setText(QString::number(item.Height));
    EditItemMarginTop->setText(QString::number(item.MarginTop));
    EditItemMarginBottom->setText(QString::number(item.MarginBottom));
    EditItemMarginLeft->setText(QString::number(item.MarginLeft));
    EditItemMarginRight->setText(QString::number(item.MarginRight));
    EditItemSpacing->setText(QString::number(item.Spacing));
    EditItemCount->setText(QString::number(item.Count));
    ComboBoxItemFontName->setEditText(QString::fromStdU16String(item.FontName));
    ComboBoxItemFontSize->setEditText(QString::number(item.FontSize));
    ComboBoxItemLineKind->setCurrentIndex(item.Mode);
    EditItemPenWidth->setText(QString::number(item.PenWidth));
    const int32_t colors[kColorButtonCount] = {item.Color0, item.BackColor0, item.Color1, item.BackColor1, item.Color2,
                                               item.BackColor2, item.Color3, item.BackColor3, item.PenColor};
    // Colours pass as their bits, cast between signed and unsigned.
    for (int i = 0; i < kColorButtonCount; ++i)
        ColorButtons[i]->SetFaceColor(static_cast<uint32_t>(colors[i]));
    Loading = loading;
}

bool TFormOption::StorePage()
{
    // The holiday and other pages hold no element: there is nothing to store and the call
    // succeeds.
    if (selectedPage_ < 0 || selectedPage_ >= kItemPageCount)
        return true;
    // Read into a copy, so a wrong box leaves WorkItems as it was.
    kclitem item = PageItem(selectedPage_);
    if (!ReadControls(item))
        return false;
    PageItem(selectedPage_) = item;
    return true;
}

bool TFormOption::ReadControls(kclitem& item)
{
    // The boxes are read in this order; the first one that fails gets the message and focus and
    // stops the read.
    const std::pair<QLineEdit*, int32_t*> numbers[] = {
        {EditItemBoardDPI, &item.BoardDPI},
        {EditItemWidth, &item.Width},
        {EditItemHeight, &item.Height},
        {EditItemMarginTop, &item.MarginTop},
        {EditItemMarginBottom, &item.MarginBottom},
        {EditItemMarginLeft, &item.MarginLeft},
        {EditItemMarginRight, &item.MarginRight},
        {EditItemSpacing, &item.Spacing},
        {EditItemCount, &item.Count},
        {ComboBoxItemFontSize->lineEdit(), &item.FontSize},
        {EditItemPenWidth, &item.PenWidth},
    };
    for (const auto& [box, field] : numbers) {
        const std::optional<int32_t> value = ReadBox(box);
        if (!value)
            return false;
        *field = *value;
    }

    // A switch keeps a stored "on" value other than 1, and a list that
    // cannot show a stored value (no selection) keeps it.
    auto flag = [](const QCheckBox* box, int32_t& field) {
        // The stored value is kept while the switch stays on: e.g. Disp 2 and checked stays 2,
        // unchecked becomes 0, and 0 turned on becomes 1.
        if (!box->isChecked())
            field = 0;
        else if (field == 0)
            field = 1;
    };
    auto index = [](const QComboBox* list, int32_t& field) {
        // A list without a selection (-1) leaves its field as stored.
        if (list->currentIndex() >= 0)
            field = list->currentIndex();
    };
    flag(CheckBoxItemDisp, item.Disp);
    flag(CheckBoxItemBoardKind, item.BoardKind);
    index(ComboBoxItemHorizAlign, item.HorizAlign);
    index(ComboBoxItemVertAlign, item.VertAlign);
    // The form's data is stored, not the index: e.g. the second era item stores 8.
    if (ComboBoxItemDateTextKind->currentIndex() >= 0)
        item.DateTextKind = ComboBoxItemDateTextKind->currentData().toInt();
    index(ComboBoxItemWeekTextKind, item.WeekTextKind);
    index(ComboBoxItemLineKind, item.Mode);
    // The name as typed, even one not in the list, or empty.
    item.FontName = ComboBoxItemFontName->currentText().toStdU16String();
    int32_t* colors[kColorButtonCount] = {&item.Color0, &item.BackColor0, &item.Color1,     &item.BackColor1, &item.Color2,
                                          &item.BackColor2, &item.Color3,  &item.BackColor3, &item.PenColor};
    for (int i = 0; i < kColorButtonCount; ++i)
        *colors[i] = static_cast<int32_t>(ColorButtons[i]->FaceColor());
    return true;
}

QString TFormOption::BoxCaption(const QLineEdit* box) const
{
    // The font size, DPI and pen width have fixed captions.
    if (box == ComboBoxItemFontSize->lineEdit())
        return QStringLiteral("フォントサイズ");
    if (box == EditItemBoardDPI)
        return QStringLiteral("DPI");
    if (box == EditItemPenWidth)
        return QStringLiteral("太さ");
    const std::array<const QLineEdit*, 8> boxes = {EditItemWidth,        EditItemHeight,     EditItemMarginTop,
                                                   EditItemMarginBottom, EditItemMarginLeft, EditItemMarginRight,
                                                   EditItemSpacing,      EditItemCount};
    // A size row is named by its label, so spacing and count carry the caption of the page shown.
    for (size_t row = 0; row < boxes.size(); ++row)
        if (boxes[row] == box)
            return WithoutColon(SizeLabels[row]->text());
    // A box not listed is named by its object name.
    return box->objectName();
}

std::optional<int32_t> TFormOption::ReadBox(QLineEdit* box)
{
    // Text ParseWholeInt refuses always gets the message; a number out of range gets it only once
    // the user has edited the box, e.g. a loaded width above the range passes until it is touched.
    const std::optional<int32_t> value = ParseWholeInt(box->text().toStdU16String());
    const TBoxRange range = RangeOf(box);
    // What the page was filled with goes back as it came; what was typed
    // must be a number the picture can be drawn with.
    if (value && (!box->isModified() || (*value >= range.Min && *value <= range.Max)))
        return value;
    window_seam::ShowMessage(QStringLiteral("「%1」ページの「%2」には %3 から %4 までの整数を入力してください。")
                              .arg(PageControlOption->tabText(selectedPage_), BoxCaption(box))
                              .arg(range.Min)
                              .arg(range.Max),
                          kCaption, window_seam::MessageIcon::Warning);
    // Focus and selection go to the wrong box so it can be retyped at once.
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

// ---- Adjustments -------------------------------------------------------------

void TFormOption::ShowRecomputed(const kclitem& before)
{
    // Only an element page has boxes to refresh.
    if (selectedPage_ < 0 || selectedPage_ >= kItemPageCount)
        return;
    // Only what the relayout changed: what the user is typing elsewhere stays.
    const kclitem& now = PageItem(selectedPage_);
    const bool loading = Loading;
    // Loading keeps these writes from running the height, count and switch handlers, which would
    // start another relayout.
    Loading = true;
    if (now.Width != before.Width)
        EditItemWidth->setText(QString::number(now.Width));
    if (now.Height != before.Height)
        EditItemHeight->setText(QString::number(now.Height));
    if (now.Count != before.Count)
        EditItemCount->setText(QString::number(now.Count));
    if (now.Disp != before.Disp)
        CheckBoxItemDisp->setChecked(now.Disp != 0);
    Loading = loading;
}

void TFormOption::CheckBoxItemDispClick()
{
    // Only the Title's switch acts at once; on other pages the switch is read when the page is
    // stored.
    if (Loading || selectedPage_ != kpTitle)
        return;
    const int32_t before = WorkItems.Title().Disp;
    WorkItems.Title().Disp = CheckBoxItemDisp->isChecked() ? 1 : 0;
    // rlCells: the Title's display changes the room left, so only the cells are fitted again
    // inside the Board.
    if (Relayout(TRelayout::rlCells))
        return;
    // The cells would not fit: the Title stays as it was, and says so.
    WorkItems.Title().Disp = before;
    // The switch is put back under Loading so this handler does not run for its own change.
    Loading = true;
    CheckBoxItemDisp->setChecked(before != 0);
    Loading = false;
}

void TFormOption::EditItemHeightChange()
{
    if (Loading || selectedPage_ != kpTitle)
        return;
    const TBoxRange range = RangeOf(EditItemHeight);
    const int32_t before = WorkItems.Title().Height;
    // The box is read leniently and clamped, e.g. "abc" gives 0 and a number past the range its
    // maximum; the box text stays as typed. rlFull then recomputes from the paper, the board kind
    // and the cells.
    WorkItems.Title().Height = std::clamp(LenientNumber(EditItemHeight), range.Min, range.Max);
    // A height that leaves the cells no room keeps the picture laid out
    // for the one before.
    if (!Relayout(TRelayout::rlFull))
        WorkItems.Title().Height = before;
}

void TFormOption::EditItemCountChange()
{
    if (Loading)
        return;
    // Clamped to at least 1, so an empty or zero box divides by 1 and never by zero.
    const long long count = std::clamp(LenientNumber(EditItemCount), 1, kMaxCount);
    if (selectedPage_ == kpWeek) {
        // The Week page: e.g. a Board width of 700 and a count of 7 gives 100 for the width box
        // (the Week's width once stored) and for the Day and DayText widths.
        const int32_t width = static_cast<int32_t>(WorkItems.Board().Width / count);
        EditItemWidth->setText(QString::number(width));
        WorkItems.Day().Width = width;
        WorkItems.DayText().Width = width;
    } else if (selectedPage_ == kpDay) {
        // The Day page: e.g. a Board height of 600 less a Week height of 40 over a count of 5
        // gives 112 in the height box, stored with the page.
        const long long rest = static_cast<long long>(WorkItems.Board().Height) - WorkItems.Week().Height;
        EditItemHeight->setText(QString::number(ClampToInt32(rest / count)));
    }
}

int TFormOption::MeasuredNeed()
{
    const std::optional<int32_t> points =
        ParseWholeInt(ComboBoxItemFontSize->currentText().toStdU16String());
    // A 1 x 1 image only gives the canvas something to measure text on.
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas canvas(scratch);
    // A size box that is not a number measures with kDefaultFontSize.
    canvas.SetFont(ComboBoxItemFontName->currentText().toStdU16String(), points.value_or(kDefaultFontSize));
    // The margins are read leniently; the sum is in long long so large margins cannot overflow
    // before the clamp.
    const long long need = static_cast<long long>(canvas.TextExtent(u"あ").height()) +
                           LenientNumber(EditItemMarginTop) + LenientNumber(EditItemMarginBottom);
    return static_cast<int>(std::clamp<long long>(need, 0, kMaxPixels));
}

void TFormOption::ComboBoxItemFontSizeChange()
{
    // Only a displayed element on the pages from Week to Footer is raised.
    if (Loading || !CheckBoxItemDisp->isChecked())
        return;
    if (selectedPage_ < kpWeek || selectedPage_ > kpFooter)
        return;
    const int need = MeasuredNeed();
    // An unset (0) size is never raised, a larger one never lowered.
    auto raise = [need](QLineEdit* box) {
        // An unset (0) size stays, a larger one stays, a smaller one is raised: e.g. a need of 18
        // turns a height of 12 into 18 and leaves 0 and 30.
        const int32_t value = LenientNumber(box);
        if (value > 0 && value < need)
            box->setText(QString::number(need));
    };
    // Writing the height box fires EditItemHeightChange, which relayouts on the Title page.
    raise(EditItemHeight);
    // On the Day page the spacing is raised to the same need.
    if (selectedPage_ == kpDay)
        raise(EditItemSpacing);
}

void TFormOption::ColorButtonClick(TKButton* button)
{
    // SelectColor starts from the button's present colour, and its result becomes the button's
    // colour.
    button->SetFaceColor(static_cast<uint32_t>(SelectColor(static_cast<int32_t>(button->FaceColor()))));
}

// ---- Relayout --------------------------------------------------------------

bool TFormOption::Relayout(TRelayout variant)
{
    const bool itemPage = selectedPage_ >= 0 && selectedPage_ < kItemPageCount;
    // A page without an element gets an empty kclitem, and ShowRecomputed then writes nothing.
    const kclitem before = itemPage ? PageItem(selectedPage_) : kclitem();
    kclitems computed = WorkItems;
    // rlCells only fits the cells; rlPaper also derives the Board from the paper first; rlFull
    // also applies the board kind between the two.
    if (variant != TRelayout::rlCells)
        computed.PaperToBoard();
    if (variant == TRelayout::rlFull)
        computed.ApplyBoardKind();
    computed.FitCells(DialogType);
    // Nothing is committed unless every page's sizes fit, and on false the caller restores the
    // change it made.
    if (!ComputedSizesInRange(computed))
        return false;
    WorkItems = computed;
    // The boxes of the page shown follow the new values.
    ShowRecomputed(before);
    return true;
}

// ---- Paper page --------------------------------------------------------------

void TFormOption::ButtonItemSetPaperClick()
{
    // Nothing changes unless the question is answered Yes.
    if (!Ask(QStringLiteral("用紙を設定しますか？")))
        return;
    // With no PrinterSetup, or a setup that returns nothing, the paper stays as it is.
    const std::optional<TKPrinterPage> page = PrinterSetup ? PrinterSetup() : std::nullopt;
    if (!page)
        return;
    // Margins typed on the page count as the paper's before they are raised.
    TakePaperBoxes();
    // The snapshot is taken after the typed boxes were taken in, so a paper that fails restores
    // what the user typed.
    const kclitems before = WorkItems;
    const bool card = CheckBoxItemBoardKind->isChecked();
    // The printer's page goes into the Paper element, and ShowPaper puts it in the boxes
    // unmodified.
    ApplyPrinterPage(*page, WorkItems.Paper());
    ShowPaper();
    // A card picture was made for another paper: it is switched off (its
    // handler recomputes the Board), then the Board follows the new paper.
    CheckBoxItemBoardKind->setChecked(false);
    // The setChecked(false) above runs the board-kind handler only if the switch was on; then
    // rlPaper derives the Board from the new paper.
    if (Relayout(TRelayout::rlPaper))
        return;
    // A paper on which the picture cannot be laid out changes nothing.
    WorkItems = before;
    // The old paper returns to the boxes, and the switch is set back under Loading so its handler
    // does not relayout again.
    ShowPaper();
    Loading = true;
    CheckBoxItemBoardKind->setChecked(card);
    Loading = false;
}

void TFormOption::ShowPaper()
{
    const kclitem& paper = WorkItems.Paper();
    Loading = true;
    // Written under Loading so no text handler runs; setText also marks each box unmodified.
    EditItemWidth->setText(QString::number(paper.Width));
    EditItemHeight->setText(QString::number(paper.Height));
    EditItemMarginTop->setText(QString::number(paper.MarginTop));
    EditItemMarginBottom->setText(QString::number(paper.MarginBottom));
    EditItemMarginLeft->setText(QString::number(paper.MarginLeft));
    EditItemMarginRight->setText(QString::number(paper.MarginRight));
    Loading = false;
}

void TFormOption::CheckBoxItemBoardKindClick()
{
    if (Loading)
        return;
    // Typed paper sizes count before the board kind is applied.
    TakePaperBoxes();
    const int32_t before = WorkItems.Paper().BoardKind;
    WorkItems.Paper().BoardKind = CheckBoxItemBoardKind->isChecked() ? 1 : 0;
    // rlFull: the Board is derived from the paper again, the kind applied and the cells fitted.
    if (Relayout(TRelayout::rlFull))
        return;
    // On failure the kind goes back, and the switch is reset under Loading so the handler does not
    // run again.
    WorkItems.Paper().BoardKind = before;
    Loading = true;
    CheckBoxItemBoardKind->setChecked(before != 0);
    Loading = false;
}

// The paper's size boxes as the Board is recomputed from them: what the page
// shows, as far as it is a number in range; anything else stays for
// StorePage to report.
void TFormOption::TakePaperBoxes()
{
    // Only the Paper page's boxes show the paper.
    if (!IsPaperPage())
        return;
    kclitem& paper = WorkItems.Paper();
    const std::pair<QLineEdit*, int32_t*> boxes[] = {
        {EditItemWidth, &paper.Width},           {EditItemHeight, &paper.Height},
        {EditItemMarginTop, &paper.MarginTop},   {EditItemMarginBottom, &paper.MarginBottom},
        {EditItemMarginLeft, &paper.MarginLeft}, {EditItemMarginRight, &paper.MarginRight}};
    for (const auto& [box, field] : boxes) {
        const QString text = box->text();
        const std::optional<int32_t> value = ParseWholeInt(text.toStdU16String());
        const TBoxRange range = RangeOf(box);
        // A box that is not a number or out of range leaves its field as stored; StorePage reports
        // it later.
        if (value && *value >= range.Min && *value <= range.Max)
            *field = *value;
    }
}

// ---- Image page --------------------------------------------------------------

void TFormOption::ButtonItemSetCalendarClick()
{
    // Nothing changes unless the question is answered Yes.
    if (!Ask(QStringLiteral("カレンダーを作成しますか？")))
        return;
    // The Board keeps the size typed in pixels; the cells are fitted into it.
    kclitem board = WorkItems.Board();
    // The six Board boxes are read strictly through ReadBox; the first wrong one shows its message
    // and ends the click with nothing changed.
    const std::pair<QLineEdit*, int32_t*> boxes[] = {
        {EditItemWidth, &board.Width},           {EditItemHeight, &board.Height},
        {EditItemMarginTop, &board.MarginTop},   {EditItemMarginBottom, &board.MarginBottom},
        {EditItemMarginLeft, &board.MarginLeft}, {EditItemMarginRight, &board.MarginRight}};
    for (const auto& [box, field] : boxes) {
        const std::optional<int32_t> value = ReadBox(box);
        if (!value)
            return;
        *field = *value;
    }
    // The cells are fitted into the size typed; a size they cannot fit
    // into leaves the layout as it was.
    const kclitem before = WorkItems.Board();
    WorkItems.Board() = board;
    // rlCells keeps the typed Board as it is and fits only the cells inside it.
    if (!Relayout(TRelayout::rlCells))
        WorkItems.Board() = before;
}
