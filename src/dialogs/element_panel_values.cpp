// The element pages' panel at work: made and joined to its handlers, the
// page protocol, filling the controls from an element and reading them back,
// the adjustments some boxes make by themselves, the relayout, and the paper
// and image pages' commands.
#include "dialogs/element_panel.h"

#include "base/numbers.h"
#include "controls/kbutton.h"
#include "dialogs/fpalette.h"
#include "window_seam/messages.h"
#include "render/canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace {

// The title of each message box this file shows.
const QString kMessageCaption = QStringLiteral("PeltoCalendar");

// A box's number the way the adjustments read it: anything else is 0.
int32_t LenientNumber(const QLineEdit* box)
{
    // ParseWholeInt gives no value for empty or non-numeric text, so "" or "12a" read as 0 and
    // "12" as 12; callers clamp the result or test it against 0.
    return ParseWholeInt(box->text().toStdU16String()).value_or(0);
}

QString WithoutColon(QString caption)
{
    // Only one trailing full-width colon is removed, so a size row's caption can be quoted inside
    // a message.
    if (caption.endsWith(QChar(u'：')))
        caption.chop(1);
    return caption;
}

bool Ask(const QString& question)
{
    // True only for a Yes answer; any other answer counts as no.
    return window_seam::ShowMessage(question, kMessageCaption, window_seam::MessageIcon::Warning,
                                 window_seam::MessageButtons::YesNo) == window_seam::MessageAnswer::Yes;
}

}  // namespace

// ---- Making the panel and the page protocol ---------------------------------

TElementPanel::TElementPanel(TKCalendarType type, kclitems& items, QWidget* parent)
    : QWidget(parent), type_(type), items_(items)
{
    // The controls must exist before they are connected, since every control pointer starts as
    // nullptr.
    CreateControls();
    ConnectHandlers();
}

void TElementPanel::ConnectHandlers()
{
    connect(ButtonItemSetPaper, &QPushButton::clicked, this, &TElementPanel::ButtonItemSetPaperClick);
    connect(ButtonItemSetCalendar, &QPushButton::clicked, this, &TElementPanel::ButtonItemSetCalendarClick);
    // toggled and textChanged also fire when the code itself sets a control, which is why each
    // handler first checks loading_.
    connect(CheckBoxItemBoardKind, &QCheckBox::toggled, this, &TElementPanel::CheckBoxItemBoardKindClick);
    connect(CheckBoxItemDisp, &QCheckBox::toggled, this, &TElementPanel::CheckBoxItemDispClick);
    connect(EditItemHeight, &QLineEdit::textChanged, this, &TElementPanel::EditItemHeightChange);
    connect(EditItemCount, &QLineEdit::textChanged, this, &TElementPanel::EditItemCountChange);
    connect(ComboBoxItemFontSize, &QComboBox::editTextChanged, this, &TElementPanel::ComboBoxItemFontSizeChange);
}

void TElementPanel::Load(int page)
{
    // page_ is set first because PageItem and the handlers read it.
    page_ = page;
    // The previous flag is restored rather than cleared, so a Load made while another fill is
    // running keeps that fill's handlers silenced.
    const bool loading = loading_;
    loading_ = true;
    ArrangePage();
    FillControls(PageItem(page_));
    loading_ = loading;
}

void TElementPanel::Leave()
{
    // With -1, Store and ShowRecomputed do nothing, and no handler's page test matches.
    page_ = -1;
}

// ---- Sizes in range -----------------------------------------------------------

bool TElementPanel::ComputedSizesInRange(const kclitems& computed)
{
    // Each row pairs a size field, by member pointer, with its range kind and the caption used in
    // the message, so one loop checks all eight fields.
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
    // Every element page is checked, not only the one shown, because a relayout can change any
    // element.
    for (int page = 0; page < kItemPageCount; ++page) {
        const kclitem& now = items_[kPageItem[page]];
        const kclitem& next = computed[kPageItem[page]];
        for (const auto& size : sizes) {
            const int32_t value = next.*size.Field;
            // The Paper element's sizes are judged in millimetres and every other element's in
            // pixels.
            const TBoxRange range = FieldRange(page == kpPaper, size.Kind);
            // What the document held already is not the computation's doing.
            if (value == now.*size.Field || (value >= range.Min && value <= range.Max))
                continue;
            // The message names the page, the field, the computed value and the range; only the
            // first offending field is reported.
            window_seam::ShowMessage(QStringLiteral("計算すると「%1」ページの「%2」が %3 になり、%4 から %5 までに"
                                                 "収まらないため、大きさを変えません。")
                                      .arg(PageCaption(page), QString::fromUtf8(size.Caption))
                                      .arg(value)
                                      .arg(range.Min)
                                      .arg(range.Max),
                                  kMessageCaption, window_seam::MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

// ---- Filling and reading -----------------------------------------------------

void TElementPanel::FillControls(const kclitem& item)
{
    const bool loading = loading_;
    loading_ = true;
    CheckBoxItemDisp->setChecked(item.Disp != 0);
    ComboBoxItemHorizAlign->setCurrentIndex(item.HorizAlign);
    ComboBoxItemVertAlign->setCurrentIndex(item.VertAlign);
    // This list carries its values as item data, so the entry is found by data; with no match,
    // findData gives -1 and the list shows no selection.
    ComboBoxItemDateTextKind->setCurrentIndex(ComboBoxItemDateTextKind->findData(item.DateTextKind));
    ComboBoxItemWeekTextKind->setCurrentIndex(item.WeekTextKind);
    CheckBoxItemBoardKind->setChecked(item.BoardKind != 0);
    EditItemBoardDPI->setText(QString::number(item.BoardDPI));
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
    // The colours are in button order, each row's text and background colour in turn and then the
    // pen colour; ReadControls uses the same order.
    const int32_t colors[kColorButtonCount] = {item.Color0, item.BackColor0, item.Color1, item.BackColor1, item.Color2,
                                               item.BackColor2, item.Color3, item.BackColor3, item.PenColor};
    for (int i = 0; i < kColorButtonCount; ++i)
        ColorButtons[i]->SetFaceColor(static_cast<uint32_t>(colors[i]));
    loading_ = loading;
}

bool TElementPanel::Store()
{
    // With no element page shown there is nothing to store, and that counts as success.
    if (page_ < 0 || page_ >= kItemPageCount)
        return true;
    // The controls are read into a copy, and the copy replaces the element only when every box has
    // been read.
    kclitem item = PageItem(page_);
    if (!ReadControls(item))
        return false;
    PageItem(page_) = item;
    return true;
}

bool TElementPanel::ReadControls(kclitem& item)
{
    // Every number box is read, hidden ones included; hidden boxes still hold their filled,
    // unmodified text, so ReadBox lets them through.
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
    // The first box that fails stops the read, and the boxes after it are not checked.
    for (const auto& [box, field] : numbers) {
        const std::optional<int32_t> value = ReadBox(box);
        if (!value)
            return false;
        *field = *value;
    }

    // A switch keeps a stored "on" value other than 1, and a list that
    // cannot show a stored value (no selection) keeps it.
    auto flag = [](const QCheckBox* box, int32_t& field) {
        // For example, a stored 2 stays 2 while checked and becomes 0 when unchecked, and a stored
        // 0 that is checked becomes 1.
        if (!box->isChecked())
            field = 0;
        else if (field == 0)
            field = 1;
    };
    auto index = [](const QComboBox* list, int32_t& field) {
        // A list with no selection (-1) leaves the stored value as it was.
        if (list->currentIndex() >= 0)
            field = list->currentIndex();
    };
    flag(CheckBoxItemDisp, item.Disp);
    flag(CheckBoxItemBoardKind, item.BoardKind);
    index(ComboBoxItemHorizAlign, item.HorizAlign);
    index(ComboBoxItemVertAlign, item.VertAlign);
    // The value is read from the item data, matching how FillControls found the entry with
    // findData.
    if (ComboBoxItemDateTextKind->currentIndex() >= 0)
        item.DateTextKind = ComboBoxItemDateTextKind->currentData().toInt();
    index(ComboBoxItemWeekTextKind, item.WeekTextKind);
    index(ComboBoxItemLineKind, item.Mode);
    // The font name is taken as typed, without checking it against the list.
    item.FontName = ComboBoxItemFontName->currentText().toStdU16String();
    int32_t* colors[kColorButtonCount] = {&item.Color0, &item.BackColor0, &item.Color1,     &item.BackColor1, &item.Color2,
                                          &item.BackColor2, &item.Color3,  &item.BackColor3, &item.PenColor};
    for (int i = 0; i < kColorButtonCount; ++i)
        *colors[i] = static_cast<int32_t>(ColorButtons[i]->FaceColor());
    return true;
}

QString TElementPanel::BoxCaption(const QLineEdit* box) const
{
    // Three boxes have fixed captions; the size boxes take theirs from the row labels.
    if (box == ComboBoxItemFontSize->lineEdit())
        return QStringLiteral("フォントサイズ");
    if (box == EditItemBoardDPI)
        return QStringLiteral("DPI");
    if (box == EditItemPenWidth)
        return QStringLiteral("太さ");
    // This order matches SizeLabels, width row first, so a row index here picks that box's caption
    // label.
    const std::array<const QLineEdit*, 8> boxes = {EditItemWidth,        EditItemHeight,     EditItemMarginTop,
                                                   EditItemMarginBottom, EditItemMarginLeft, EditItemMarginRight,
                                                   EditItemSpacing,      EditItemCount};
    for (size_t row = 0; row < boxes.size(); ++row)
        if (boxes[row] == box)
            return WithoutColon(SizeLabels[row]->text());
    // A box not listed above falls back to its object name.
    return box->objectName();
}

std::optional<int32_t> TElementPanel::ReadBox(QLineEdit* box)
{
    // The parse is strict: text that is not a whole number gives no value.
    const std::optional<int32_t> value = ParseWholeInt(box->text().toStdU16String());
    const TBoxRange range = RangeOf(box);
    // What the page was filled with goes back as it came; what was typed
    // must be a number the picture can be drawn with.
    if (value && (!box->isModified() || (*value >= range.Min && *value <= range.Max)))
        return value;
    window_seam::ShowMessage(QStringLiteral("「%1」ページの「%2」には %3 から %4 までの整数を入力してください。")
                              .arg(PageCaption(page_), BoxCaption(box))
                              .arg(range.Min)
                              .arg(range.Max),
                          kMessageCaption, window_seam::MessageIcon::Warning);
    // Putting the focus in the box and selecting its text lets the user type over the bad value at
    // once.
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

// ---- Adjustments -------------------------------------------------------------

void TElementPanel::ShowRecomputed(const kclitem& before)
{
    // When no element page is shown there are no controls to refresh.
    if (page_ < 0 || page_ >= kItemPageCount)
        return;
    // Only what the relayout changed: what the user is typing elsewhere stays.
    const kclitem& now = PageItem(page_);
    const bool loading = loading_;
    loading_ = true;
    // Width, height, count and the display switch are the only controls refreshed, and each only
    // when the relayout changed it; the other boxes keep what the user typed.
    if (now.Width != before.Width)
        EditItemWidth->setText(QString::number(now.Width));
    if (now.Height != before.Height)
        EditItemHeight->setText(QString::number(now.Height));
    if (now.Count != before.Count)
        EditItemCount->setText(QString::number(now.Count));
    if (now.Disp != before.Disp)
        CheckBoxItemDisp->setChecked(now.Disp != 0);
    loading_ = loading;
}

void TElementPanel::CheckBoxItemDispClick()
{
    // Only the Title page's switch triggers a relayout; on other pages it is read only by Store.
    if (loading_ || page_ != kpTitle)
        return;
    const int32_t before = items_.Title().Disp;
    // The new value goes into the layout itself, because Relayout fits the cells from items_.
    items_.Title().Disp = CheckBoxItemDisp->isChecked() ? 1 : 0;
    if (Relayout(TRelayout::rlCells))
        return;
    // The cells would not fit: the Title stays as it was, and says so.
    items_.Title().Disp = before;
    // The box is set back with loading_ raised, so that this handler does not run again for the
    // reverted state.
    loading_ = true;
    CheckBoxItemDisp->setChecked(before != 0);
    loading_ = false;
}

void TElementPanel::EditItemHeightChange()
{
    if (loading_ || page_ != kpTitle)
        return;
    // Every edit relayouts at once; for example, an emptied box reads as 0 and is raised to the
    // range's minimum before the relayout.
    const TBoxRange range = RangeOf(EditItemHeight);
    const int32_t before = items_.Title().Height;
    // A full relayout runs PaperToBoard, then ApplyBoardKind, then FitCells.
    items_.Title().Height = std::clamp(LenientNumber(EditItemHeight), range.Min, range.Max);
    // A height that leaves the cells no room keeps the picture laid out
    // for the one before.
    if (!Relayout(TRelayout::rlFull))
        items_.Title().Height = before;
}

void TElementPanel::EditItemCountChange()
{
    if (loading_)
        return;
    // The count is clamped to 1 through kMaxCount, so the division below never divides by 0.
    const long long count = std::clamp(LenientNumber(EditItemCount), 1, kMaxCount);
    if (page_ == kpWeek) {
        // For example, a Board 700 wide with 7 columns gives 100; Day and DayText take this width
        // at once, while the Week element gets it only from the box at Store.
        const int32_t width = static_cast<int32_t>(items_.Board().Width / count);
        EditItemWidth->setText(QString::number(width));
        items_.Day().Width = width;
        items_.DayText().Width = width;
    } else if (page_ == kpDay) {
        // For example, a Board 600 high minus a Week 60 high, over 6 rows, gives 90; the sum is
        // taken in long long so that it cannot overflow, and the result is only shown in the box.
        const long long rest = static_cast<long long>(items_.Board().Height) - items_.Week().Height;
        EditItemHeight->setText(QString::number(ClampToInt32(rest / count)));
    }
}

int TElementPanel::MeasuredNeed()
{
    // An unparsable font size falls back to kDefaultFontSize.
    const std::optional<int32_t> points =
        ParseWholeInt(ComboBoxItemFontSize->currentText().toStdU16String());
    // A 1×1 image gives the canvas something to measure on; nothing is drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas canvas(scratch);
    canvas.SetFont(ComboBoxItemFontName->currentText().toStdU16String(), points.value_or(kDefaultFontSize));
    // For example, a text height of 15 with margins of 2 and 3 gives 20; the sum is clamped to 0
    // through kMaxPixels.
    const long long need = static_cast<long long>(canvas.TextExtent(u"あ").height()) +
                           LenientNumber(EditItemMarginTop) + LenientNumber(EditItemMarginBottom);
    return static_cast<int>(std::clamp<long long>(need, 0, kMaxPixels));
}

void TElementPanel::ComboBoxItemFontSizeChange()
{
    // The font size only drives a resize while the element is displayed, and only on pages from
    // kpWeek through kpFooter.
    if (loading_ || !CheckBoxItemDisp->isChecked())
        return;
    if (page_ < kpWeek || page_ > kpFooter)
        return;
    const int need = MeasuredNeed();
    // An unset (0) size is never raised, a larger one never lowered.
    auto raise = [need](QLineEdit* box) {
        const int32_t value = LenientNumber(box);
        if (value > 0 && value < need)
            box->setText(QString::number(need));
    };
    raise(EditItemHeight);
    // On the Day page the spacing box is raised the same way.
    if (page_ == kpDay)
        raise(EditItemSpacing);
}

void TElementPanel::ColorButtonClick(TKButton* button)
{
    // The picker starts from the button's colour, and whatever it returns becomes the new face
    // colour.
    button->SetFaceColor(static_cast<uint32_t>(SelectColor(static_cast<int32_t>(button->FaceColor()))));
}

// ---- Relayout --------------------------------------------------------------

bool TElementPanel::Relayout(TRelayout variant)
{
    // The shown element's state before the relayout lets ShowRecomputed refresh only the values
    // that changed; on other pages it is a default item.
    const bool itemPage = page_ >= 0 && page_ < kItemPageCount;
    const kclitem before = itemPage ? PageItem(page_) : kclitem();
    // All work is done on a copy, so a result out of range leaves items_ untouched.
    kclitems computed = items_;
    // rlCells keeps the Board as it stands, rlPaper first derives the Board from the paper, and
    // rlFull also applies the board kind; every variant then fits the cells.
    if (variant != TRelayout::rlCells)
        computed.PaperToBoard();
    if (variant == TRelayout::rlFull)
        computed.ApplyBoardKind();
    computed.FitCells(type_);
    if (!ComputedSizesInRange(computed))
        return false;
    // The computed layout is committed only after every page's sizes have passed the range check.
    items_ = computed;
    ShowRecomputed(before);
    return true;
}

// ---- Paper page --------------------------------------------------------------

void TElementPanel::ButtonItemSetPaperClick()
{
    if (!Ask(QStringLiteral("用紙を設定しますか？")))
        return;
    // Without a PrinterSetup callback, or when it gives no page, nothing changes.
    const std::optional<TKPrinterPage> page = PrinterSetup ? PrinterSetup() : std::nullopt;
    if (!page)
        return;
    // Margins typed on the page count as the paper's before they are raised.
    TakePaperBoxes();
    // The whole layout is saved, because both the paper and the card switch's relayout can change
    // it.
    const kclitems before = items_;
    const bool card = CheckBoxItemBoardKind->isChecked();
    ApplyPrinterPage(*page, items_.Paper());
    ShowPaper();
    // A card picture was made for another paper: it is switched off (its
    // handler recomputes the Board), then the Board follows the new paper.
    CheckBoxItemBoardKind->setChecked(false);
    if (Relayout(TRelayout::rlPaper))
        return;
    // A paper on which the picture cannot be laid out changes nothing.
    items_ = before;
    ShowPaper();
    loading_ = true;
    CheckBoxItemBoardKind->setChecked(card);
    loading_ = false;
}

void TElementPanel::ShowPaper()
{
    const kclitem& paper = items_.Paper();
    // loading_ is then set to false rather than restored, which ends any fill that was running
    // around this call.
    loading_ = true;
    EditItemWidth->setText(QString::number(paper.Width));
    EditItemHeight->setText(QString::number(paper.Height));
    EditItemMarginTop->setText(QString::number(paper.MarginTop));
    EditItemMarginBottom->setText(QString::number(paper.MarginBottom));
    EditItemMarginLeft->setText(QString::number(paper.MarginLeft));
    EditItemMarginRight->setText(QString::number(paper.MarginRight));
    loading_ = false;
}

void TElementPanel::CheckBoxItemBoardKindClick()
{
    if (loading_)
        return;
    // The Board is recomputed from the paper sizes the boxes show, even before Store.
    TakePaperBoxes();
    const int32_t before = items_.Paper().BoardKind;
    items_.Paper().BoardKind = CheckBoxItemBoardKind->isChecked() ? 1 : 0;
    if (Relayout(TRelayout::rlFull))
        return;
    // On failure both the Paper element's value and the switch go back; the switch is set under
    // loading_ so the handler does not run again.
    items_.Paper().BoardKind = before;
    loading_ = true;
    CheckBoxItemBoardKind->setChecked(before != 0);
    loading_ = false;
}

// The paper's size boxes as the Board is recomputed from them: what the page
// shows, as far as it is a number in range; anything else stays for
// Store to report.
void TElementPanel::TakePaperBoxes()
{
    // On any other page these boxes show another element's sizes.
    if (!IsPaperPage())
        return;
    kclitem& paper = items_.Paper();
    const std::pair<QLineEdit*, int32_t*> boxes[] = {
        {EditItemWidth, &paper.Width},           {EditItemHeight, &paper.Height},
        {EditItemMarginTop, &paper.MarginTop},   {EditItemMarginBottom, &paper.MarginBottom},
        {EditItemMarginLeft, &paper.MarginLeft}, {EditItemMarginRight, &paper.MarginRight}};
    for (const auto& [box, field] : boxes) {
        const QString text = box->text();
        const std::optional<int32_t> value = ParseWholeInt(text.toStdU16String());
        const TBoxRange range = RangeOf(box);
        // Unlike ReadBox, a value must be in range even when the code put it there; a box that
        // fails is skipped here and reported later by Store.
        if (value && *value >= range.Min && *value <= range.Max)
            *field = *value;
    }
}

// ---- Image page --------------------------------------------------------------

void TElementPanel::ButtonItemSetCalendarClick()
{
    if (!Ask(QStringLiteral("カレンダーを作成しますか？")))
        return;
    // The Board keeps the size typed in pixels; the cells are fitted into it.
    kclitem board = items_.Board();
    const std::pair<QLineEdit*, int32_t*> boxes[] = {
        {EditItemWidth, &board.Width},           {EditItemHeight, &board.Height},
        {EditItemMarginTop, &board.MarginTop},   {EditItemMarginBottom, &board.MarginBottom},
        {EditItemMarginLeft, &board.MarginLeft}, {EditItemMarginRight, &board.MarginRight}};
    for (const auto& [box, field] : boxes) {
        // Strict reading: a typed value out of range, or any non-integer, abandons the command
        // after its message.
        const std::optional<int32_t> value = ReadBox(box);
        if (!value)
            return;
        *field = *value;
    }
    // The cells are fitted into the size typed; a size they cannot fit
    // into leaves the layout as it was.
    const kclitem before = items_.Board();
    items_.Board() = board;
    // rlCells keeps the Board just set and fits only the cells into it.
    if (!Relayout(TRelayout::rlCells))
        items_.Board() = before;
}
