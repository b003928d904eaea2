// The settings dialog's page "休日予定": the grid, its cells' painting and
// editing, its views and its row commands.
#include "dialogs/holiday_page.h"

#include "base/color_text.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "window_seam/messages.h"
#include "dialogs/ics_import_dialog.h"
#include "render/canvas.h"
#include "render/day_text_style.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using enum TKCalendarType;

namespace {

struct TGridColumn {
    int Width;
    const char* Header;
};
constexpr TGridColumn kGridColumns[THolidayPage::kGridColCount] = {
    {100, "表示名"}, {40, "年"}, {30, "月"}, {30, "日"}, {30, "週"}, {30, "曜日"}, {30, "Row"}, {70, "文字色"}, {70, "背景色"}};
constexpr int kDayColumn = 3;     // no header in the schedule type
constexpr int kFirstColorColumn = 7;
constexpr int kCellTextInset = 3;  // between a cell's border and its text

// The grid reads back into the entry list, so it can never offer more rows
// than a list has slots.
static_assert(THolidayPage::kGridRowCount - TKGrid::FixedRows <= TKHDayList::kSlots);

// The eight numbers of an entry in column order, 1 to 8: its rule, then
// its colours.
std::array<int32_t*, 8> EntryNumbers(TKHDay& entry)
{
    TKDayRule& r = entry.Rule;
    return {&r.Year, &r.Month, &r.Day, &r.Week, &r.DayWeek, &r.Row, &entry.Color, &entry.BackColor};
}

constexpr int kSwatchWidth = 12;
constexpr int kSwatchInset = 3;  // between the swatch and the cell's border
// The widest colour text, for the colour columns' width.
const QString kWidestColorText = QStringLiteral("#888888");

bool IsColorColumn(int column)
{
    return column >= kFirstColorColumn;
}

// 0 means "any" or "none" in the rule columns, and no rule matches a value
// below it: both show as an empty cell. Colours keep their COLORREF number
// in the cell (the painter and the editor show it as #RRGGBB; 0 is black).
QString NumberCell(int column, int32_t value)
{
    return QString::fromStdU16String(IsColorColumn(column) ? IntToText(value) : IntToBlankText(value));
}

// What is not a number (blanks around a number aside) reads as 0.
int32_t CellNumber(const QString& text)
{
    return TextToInt(text.trimmed().toStdU16String());
}

// A colour cell: #RRGGBB or its COLORREF's number; nothing when empty or
// neither.
std::optional<int32_t> CellColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const std::optional<int32_t> hex = HexTextToColorRef(trimmed.toStdU16String()))
        return hex;
    if (trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    return CellNumber(trimmed);
}

// How a colour cell reads: #RRGGBB when it is one, else its text.
QString ColorCellShown(const QString& cell)
{
    const std::optional<int32_t> color = CellColor(cell);
    const std::optional<std::u16string> hex = color ? ColorRefToHexText(*color) : std::nullopt;
    return hex ? QString::fromStdU16String(*hex) : cell;
}

struct TMenuItem {
    int Tag;
    const char* Name;
    const char* Caption;
};
const TMenuItem kMenuItems[] = {
    {THolidayPage::kmCut, "PMenuSchedCut", "行切り取り(&T)"},
    {THolidayPage::kmCopy, "PMenuSchedCopy", "行コピー(&C)"},
    {THolidayPage::kmPaste, "PMenuSchedPaste", "行貼り付け(&P)"},
    {THolidayPage::kmInsert, "PMenuSchedInsert", "行挿入(&I)"},
    {THolidayPage::kmDelete, "PMenuSchedDelete", "行削除(&D)"},
};

}  // namespace

THolidayPage::THolidayPage(const TKDocument& source, const TKHDayList& publicDays, TKHDayList& entries,
                           const kclitems& items, int32_t year, QWidget* parent)
    : QWidget(parent), source_(source), type_(source.CalendarType), publicDays_(publicDays), entries_(entries),
      items_(items), year_(year)
{
    setObjectName(QStringLiteral("TabSheetHoliday"));
    PanelHolidayTop = new QWidget(this);
    PanelHolidayTop->setObjectName(QStringLiteral("PanelHolidayTop"));
    PanelHolidayTop->setFixedHeight(kTopHeight);
    RadioButtonPublic = new QRadioButton(QStringLiteral("休日"), PanelHolidayTop);
    RadioButtonPublic->setObjectName(QStringLiteral("RadioButtonPublic"));
    RadioButtonPublic->setGeometry(10, 8, 60, 18);
    RadioButtonPrivate = new QRadioButton(QStringLiteral("予定"), PanelHolidayTop);
    RadioButtonPrivate->setObjectName(QStringLiteral("RadioButtonPrivate"));
    RadioButtonPrivate->setGeometry(76, 8, 60, 18);
    RadioButtonPrivate->setChecked(true);
    ButtonScheduleClear = new QPushButton(QStringLiteral("クリア"), PanelHolidayTop);
    ButtonScheduleClear->setObjectName(QStringLiteral("ButtonScheduleClear"));
    ButtonScheduleClear->setGeometry(150, 4, 75, 25);
    ButtonIcsImport = new QPushButton(kIcsImportCaption, PanelHolidayTop);
    ButtonIcsImport->setObjectName(QStringLiteral("ButtonIcsImport"));
    ButtonIcsImport->setGeometry(235, 4, 150, 25);
    // An import adds to the day cells' entries, which the schedule and year
    // types do not edit here.
    ButtonIcsImport->setEnabled(type_ == TKCalendarType::ktMonth || type_ == TKCalendarType::ktWeek);

    PanelHoliday = new QWidget(this);
    PanelHoliday->setObjectName(QStringLiteral("PanelHoliday"));
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(PanelHolidayTop);
    pageLayout->addWidget(PanelHoliday, 1);

    GridSchedule = new TKGrid(PanelHoliday);
    GridSchedule->setObjectName(QStringLiteral("GridSchedule"));
    auto* gridLayout = new QVBoxLayout(PanelHoliday);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(GridSchedule);
    GridSchedule->SetColCount(kGridColCount);
    GridSchedule->SetRowCount(kGridRowCount);
    // A colour column is as wide as a swatch and its #RRGGBB need, and no
    // narrower than a number needs.
    const int colorWidth = kSwatchInset + kSwatchWidth + kSwatchInset +
                           QFontMetrics(GridSchedule->font()).horizontalAdvance(kWidestColorText) + kCellTextInset;
    for (int col = 0; col < kGridColCount; ++col)
        GridSchedule->SetColWidths(col, IsColorColumn(col) ? std::max(kGridColumns[col].Width, colorWidth)
                                                           : kGridColumns[col].Width);
    GridSchedule->OnDrawCell = [this](TKGrid& grid, QPainter& canvas, int col, int row, const QRect& rect,
                                      TGridDrawState state) {
        GridScheduleDrawCell(grid, canvas, col, row, rect, state);
    };
    // Colours are edited as #RRGGBB or as their number, and kept as the
    // number; a text that is neither leaves the cell as it was.
    GridSchedule->OnGetEditText = [](int col, int, const QString& cell) {
        return IsColorColumn(col) ? ColorCellShown(cell) : cell;
    };
    GridSchedule->OnSetEditText = [](int col, int, const QString& typed) -> std::optional<QString> {
        if (!IsColorColumn(col) || typed.trimmed().isEmpty())
            return typed;
        if (const std::optional<int32_t> hex = HexTextToColorRef(typed.toStdU16String()))
            return QString::fromStdU16String(IntToText(*hex));
        if (const std::optional<int32_t> number = ParseWholeInt(typed.trimmed().toStdU16String()))
            return QString::fromStdU16String(IntToText(*number));
        QApplication::beep();
        return std::nullopt;
    };

    PMenuSched = new QMenu(this);
    PMenuSched->setObjectName(QStringLiteral("PMenuSched"));
    for (const TMenuItem& item : kMenuItems) {
        if (item.Tag == kmInsert)
            PMenuSched->addSeparator()->setObjectName(QStringLiteral("N1"));
        QAction* action = PMenuSched->addAction(QString::fromUtf8(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        MenuActions[static_cast<size_t>(item.Tag - kmCut)] = action;
        connect(action, &QAction::triggered, this, [this, tag = item.Tag] { PMenuSchedClick(tag); });
    }
    connect(PMenuSched, &QMenu::aboutToShow, this, [this] { PMenuSchedClick(kmPopup); });
    GridSchedule->PopupMenu = PMenuSched;

    for (QRadioButton* radio : {RadioButtonPublic, RadioButtonPrivate})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButtonPublicClick();
        });
    connect(ButtonScheduleClear, &QPushButton::clicked, this, &THolidayPage::ButtonScheduleClearClick);
    connect(ButtonIcsImport, &QPushButton::clicked, this, &THolidayPage::ButtonIcsImportClick);

    // Every type opens on its entries, except the year type, which has none
    // and opens on the holidays.
    FillGrid(kvWork);
    if (type_ == ktYear)
        RadioButtonPublic->setChecked(true);
}

void THolidayPage::Store()
{
    // The holiday view was never edited and is not read.
    if (gridView_ == kvWork)
        ReadGrid();
}

void THolidayPage::FillGrid(int view)
{
    GridSchedule->FinishEditing();
    for (int col = 0; col < kGridColCount; ++col) {
        const bool blank = col == kDayColumn && type_ == ktSchedule;
        GridSchedule->SetCells(col, 0, blank ? QString() : QString::fromUtf8(kGridColumns[col].Header));
    }
    RadioButtonPublic->setEnabled(type_ != ktSchedule);
    RadioButtonPrivate->setEnabled(type_ != ktYear);

    const TKHDayList& list = view == kvPublic ? publicDays_ : entries_;
    for (int row = TKGrid::FixedRows; row < kGridRowCount; ++row) {
        const TKHDay* entry = list.Slot(row - TKGrid::FixedRows);
        if (entry == nullptr) {
            for (int col = 0; col < kGridColCount; ++col)
                GridSchedule->SetCells(col, row, QString());
            continue;
        }
        TKHDay copy = *entry;
        // The computed days show the colours their lines are drawn in.
        if (view == kvPublic) {
            const TKTextStyle style = DayTextStyle(copy, items_);
            copy.Color = style.Color;
            copy.BackColor = style.BackColor;
        }
        GridSchedule->SetCells(0, row, QString::fromStdU16String(copy.Text.AsText()));
        const std::array<int32_t*, 8> numbers = EntryNumbers(copy);
        for (int col = 1; col < kGridColCount; ++col)
            GridSchedule->SetCells(col, row, NumberCell(col, *numbers[col - 1]));
    }
    gridView_ = view;
    // The computed days are for looking only: nothing typed there could be kept.
    GridSchedule->SetReadOnly(view == kvPublic);
    GridSchedule->setAccessibleName(view == kvPublic ? QStringLiteral("休日の一覧") : QStringLiteral("予定の一覧"));
}

void THolidayPage::ReadGrid()
{
    GridSchedule->FinishEditing();
    entries_.Clear();
    // An empty colour is the one an entry takes unless it names its own
    // (not black, on which nothing could be read).
    const kclitem& standard = source_.Layout(TKCalendarType::ktMonth).DayText();
    const int32_t standardColors[] = {standard.Color(TKDocument::kEntryColorSlot),
                                      standard.BackColor(TKDocument::kEntryColorSlot)};
    for (int row = TKGrid::FixedRows; row < GridSchedule->RowCount(); ++row) {
        const QString name = GridSchedule->Cells(0, row);
        if (name.isEmpty())
            continue;
        TKHDay entry;
        entry.Kind = TKDayKind::dkUserEntry;
        entry.Text.SetText(name.toStdU16String());
        const std::array<int32_t*, 8> numbers = EntryNumbers(entry);
        for (int col = 1; col < kGridColCount; ++col) {
            const QString cell = GridSchedule->Cells(col, row);
            if (!IsColorColumn(col))
                *numbers[col - 1] = CellNumber(cell);
            else if (cell.trimmed().isEmpty())
                *numbers[col - 1] = standardColors[col - kFirstColorColumn];
            else
                *numbers[col - 1] = CellColor(cell).value_or(0);
        }
        entries_.Add(entry);
    }
}

void THolidayPage::RadioButtonPublicClick()
{
    if (RadioButtonPublic->isChecked()) {
        // The entries as edited so far wait in entries_.
        if (gridView_ == kvWork)
            ReadGrid();
        FillGrid(kvPublic);
        ButtonScheduleClear->hide();
        ButtonIcsImport->hide();
    } else {
        FillGrid(kvWork);
        ButtonScheduleClear->show();
        ButtonIcsImport->show();
    }
}

void THolidayPage::ButtonIcsImportClick()
{
    // Into the entries as edited so far; OK hands them back with the rest.
    ReadGrid();
    TKDocument document = source_;
    document.PrivateDays = entries_;
    if (!RunIcsImport(document, TKIcsYears{year_, year_ + 1}, this))
        return;
    entries_ = document.PrivateDays;
    FillGrid(kvWork);
}

void THolidayPage::ButtonScheduleClearClick()
{
    if (window_seam::ShowMessage(QStringLiteral("予定をすべて削除しますか？"), QStringLiteral("Pelto"),
                              window_seam::MessageIcon::Warning, window_seam::MessageButtons::YesNo,
                              window_seam::MessageAnswer::No) != window_seam::MessageAnswer::Yes)
        return;
    entries_.Clear();
    if (type_ != ktSchedule) {
        // The four standard entries, in the colours of the month layout as
        // the document holds it (not as this dialog may have changed it).
        TKDocument standard = source_;
        standard.PrivateDays.Clear();
        standard.AddStandardEntries();
        entries_ = standard.PrivateDays;
    }
    FillGrid(kvWork);
}

void THolidayPage::PMenuSchedClick(int tag)
{
    switch (tag) {
    case kmPopup: {
        const bool editable = !RadioButtonPublic->isChecked();
        for (QAction* action : MenuActions)
            action->setEnabled(editable);
        MenuActions[kmPaste - kmCut]->setEnabled(editable && TKGrid::CanRowPaste());
        break;
    }
    case kmCut: GridSchedule->RowCut(); break;
    case kmCopy: GridSchedule->RowCopy(); break;
    case kmPaste: GridSchedule->RowPaste(); break;
    case kmInsert:
        // Refused when the last row holds an entry: it would fall off the list.
        if (!GridSchedule->RowInsert())
            QApplication::beep();
        break;
    case kmDelete: GridSchedule->RowDelete(); break;
    default: break;
    }
}

void THolidayPage::GridScheduleDrawCell(TKGrid& grid, QPainter& canvas, int col, int row, const QRect& rect,
                                       TGridDrawState)
{
    canvas.setFont(grid.font());
    const bool header = row < TKGrid::FixedRows;
    canvas.fillRect(rect, header ? grid.FixedColor() : grid.Color());
    if (header) {
        // The header row has no grid lines of its own.
        canvas.setPen(grid.palette().color(QPalette::Mid));
        canvas.drawLine(rect.topRight(), rect.bottomRight());
        canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    canvas.setPen(grid.palette().color(header ? QPalette::ButtonText : QPalette::Text));
    QRect textRect = rect.adjusted(kCellTextInset, 0, -kCellTextInset, 0);
    QString text = grid.Cells(col, row);
    if (!header && IsColorColumn(col)) {
        // A colour: a swatch of it, then #RRGGBB.
        const std::optional<int32_t> color = CellColor(text);
        if (color && ColorRefToHexText(*color)) {
            const QRect swatch(rect.left() + kSwatchInset, rect.top() + kSwatchInset, kSwatchWidth,
                               rect.height() - 2 * kSwatchInset);
            canvas.fillRect(swatch, QColor::fromRgb(ColorRefToRgb(*color)));
            canvas.setPen(grid.palette().color(QPalette::Dark));
            canvas.drawRect(swatch.adjusted(0, 0, -1, -1));
            canvas.setPen(grid.palette().color(QPalette::Text));
            textRect.setLeft(swatch.right() + kSwatchInset);
            text = ColorCellShown(text);
            // The text follows the swatch: seven characters fill the column.
            canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            return;
        }
    }
    const int align = header || col != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    canvas.drawText(textRect, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

