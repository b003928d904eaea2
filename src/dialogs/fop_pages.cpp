// The settings dialog's pages "休日予定" and "その他": the grid that shows
// the year's computed days or edits the entries of the dialog's type, and
// the display switches, the calendar mode, the file association, the week's
// first day and the hidden picture.
#include "dialogs/fop.h"

#include "base/color_text.h"
#include "base/numbers.h"
#include "base/version.h"
#include "dialogs/relate.h"
#include "persist/ksys.h"
#include "window_seam/messages.h"
#include "render/canvas.h"
#include "render/day_text_style.h"
#include "resources/resources.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVersionNumber>

#include <algorithm>
#include <array>

using enum TKCalendarType;

namespace {

// ---- Page "休日予定" ---------------------------------------------------------

struct TGridColumn {
    int Width;
    const char* Header;
};
constexpr TGridColumn kGridColumns[TFormOption::kGridColCount] = {
    {100, "表示名"}, {40, "年"}, {30, "月"}, {30, "日"}, {30, "週"}, {30, "曜日"}, {30, "Row"}, {70, "文字色"}, {70, "背景色"}};
constexpr int kDayColumn = 3;     // no header in the schedule type
constexpr int kFirstColorColumn = 7;
constexpr int kCellTextInset = 3;  // between a cell's border and its text

// The grid reads back into WorkDays, so it can never offer more rows than a
// list has slots.
static_assert(TFormOption::kGridRowCount - TKGrid::FixedRows <= TKHDayList::kSlots);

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
    return IsColorColumn(column) ? IntToText(value) : IntToBlankText(value);
}

// What is not a number (blanks around a number aside) reads as 0.
int32_t CellNumber(const QString& text)
{
    return TextToInt(text.trimmed());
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
    QAction* TFormOption::*Item;
    const char* Name;
    const char* Caption;
};
const TMenuItem kMenuItems[] = {
    {TFormOption::kmCut, &TFormOption::PMenuSchedCut, "PMenuSchedCut", "行切り取り(&T)"},
    {TFormOption::kmCopy, &TFormOption::PMenuSchedCopy, "PMenuSchedCopy", "行コピー(&C)"},
    {TFormOption::kmPaste, &TFormOption::PMenuSchedPaste, "PMenuSchedPaste", "行貼り付け(&P)"},
    {TFormOption::kmInsert, &TFormOption::PMenuSchedInsert, "PMenuSchedInsert", "行挿入(&I)"},
    {TFormOption::kmDelete, &TFormOption::PMenuSchedDelete, "PMenuSchedDelete", "行削除(&D)"},
};

// ---- Page "その他" ------------------------------------------------------------

constexpr int kCaptionFontPixels = 27;
constexpr int kPageMargin = 16;
constexpr int kRightColumn = 262;
constexpr int kRightWidth = 282;
constexpr int kGroupGap = 8;
constexpr int kGroupTitle = 22;  // the first row's offset inside a group
constexpr int kCheckRow = 22;
constexpr int kCheckLeft = 12;
constexpr int kNoteLeft = 30;  // notes stand under their check box's caption
constexpr int kNoteLine = 15;
constexpr int kRelateButtonWidth = 125;
constexpr int kRelateButtonHeight = 25;
constexpr QRgb kNoteColor = 0x808080;

// The display switches: check box, caption, document field.
struct TDisplaySwitch {
    QCheckBox* TFormOption::*Box;
    const char* Name;
    const char* Caption;
    int32_t TKDocument::*Field;
};
const TDisplaySwitch kDisplaySwitches[] = {
    {&TFormOption::CheckBoxDispPublicDay, "CheckBoxDispPublicDay", "国民の祝日を表示する", &TKDocument::DispPublicDay},
    {&TFormOption::CheckBoxDispPrivateDay, "CheckBoxDispPrivateDay", "予定を表示する", &TKDocument::DispPrivateDay},
    {&TFormOption::CheckBoxDispSeason24, "CheckBoxDispSeason24", "24節季を表示する", &TKDocument::DispSeason24},
    {&TFormOption::CheckBoxDispSeasonETC, "CheckBoxDispSeasonETC", "雑節季を表示する", &TKDocument::DispSeasonETC},
    {&TFormOption::CheckBoxDispTobikan, "CheckBoxDispTobikan", "東京都美術館休日を表示する", &TKDocument::DispTobikan},
    {&TFormOption::CheckBoxDispToday, "CheckBoxDispToday", "今日を表示する", &TKDocument::DispToday},
    {&TFormOption::CheckBoxDispRokuyo, "CheckBoxDispRokuyo", "六曜を表示する", &TKDocument::DispRokuyo},
    {&TFormOption::CheckBoxDispLunar, "CheckBoxDispLunar", "旧暦を表示する", &TKDocument::DispLunar},
};

QLabel* MakeNote(QWidget* parent, const char* name, const QString& text, int top, int lines)
{
    auto* note = new QLabel(text, parent);
    note->setObjectName(QString::fromLatin1(name));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, QColor(kNoteColor));
    note->setPalette(pal);
    note->setGeometry(kNoteLeft, top, kRightWidth - kNoteLeft - kCheckLeft, lines * kNoteLine);
    return note;
}

// The choices of "週の始まり", in the order the combo box lists them.
struct TWeekStartItem {
    TKWeekStart Start;
    const char* Caption;
};
constexpr std::array<TWeekStartItem, 2> kWeekStartItems{
    {{TKWeekStart::wsMonday, "月曜日"}, {TKWeekStart::wsSunday, "日曜日"}}};
constexpr int kWeekStartGap = 2;  // under the hidden picture
constexpr int kWeekStartLabelWidth = 80;
constexpr int kWeekStartWidth = 120;
constexpr int kWeekStartHeight = 24;

int WeekStartIndex(TKWeekStart start)
{
    for (size_t i = 0; i < kWeekStartItems.size(); ++i)
        if (kWeekStartItems[i].Start == start)
            return static_cast<int>(i);
    return 0;
}

// "Version 0.3": the program's major and minor version.
QString VersionText()
{
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(PELTO_VERSION));
    return QStringLiteral("Version %1.%2").arg(version.majorVersion()).arg(version.minorVersion());
}

}  // namespace

// ---- Page "休日予定" -----------------------------------------------------------

void TFormOption::CreateHolidayPage()
{
    QWidget* page = TabSheets[kpHoliday];
    PanelHolidayTop = new QWidget(page);
    PanelHolidayTop->setObjectName(QStringLiteral("PanelHolidayTop"));
    PanelHolidayTop->setFixedHeight(kHolidayTopHeight);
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

    PanelHoliday = new QWidget(page);
    PanelHoliday->setObjectName(QStringLiteral("PanelHoliday"));
    auto* pageLayout = new QVBoxLayout(page);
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
            return IntToText(*hex);
        if (const std::optional<int32_t> number = ParseWholeInt(typed.trimmed().toStdU16String()))
            return IntToText(*number);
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
        this->*item.Item = action;
        connect(action, &QAction::triggered, this, [this, tag = item.Tag] { PMenuSchedClick(tag); });
    }
    connect(PMenuSched, &QMenu::aboutToShow, this, [this] { PMenuSchedClick(kmPopup); });
    GridSchedule->PopupMenu = PMenuSched;

    for (QRadioButton* radio : {RadioButtonPublic, RadioButtonPrivate})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButtonPublicClick();
        });
    connect(ButtonScheduleClear, &QPushButton::clicked, this, &TFormOption::ButtonScheduleClearClick);

    // Every type opens on its entries, except the year type, which has none
    // and opens on the holidays.
    FillGrid(kvWork);
    if (DialogType == ktYear)
        RadioButtonPublic->setChecked(true);
}

void TFormOption::FillGrid(int view)
{
    GridSchedule->FinishEditing();
    for (int col = 0; col < kGridColCount; ++col) {
        const bool blank = col == kDayColumn && DialogType == ktSchedule;
        GridSchedule->SetCells(col, 0, blank ? QString() : QString::fromUtf8(kGridColumns[col].Header));
    }
    RadioButtonPublic->setEnabled(DialogType != ktSchedule);
    RadioButtonPrivate->setEnabled(DialogType != ktYear);

    const TKHDayList& list = view == kvPublic ? Context.PublicDays : WorkDays;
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
            const TKTextStyle style = DayTextStyle(copy, WorkItems);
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

void TFormOption::ReadGrid()
{
    GridSchedule->FinishEditing();
    WorkDays.Clear();
    // An empty colour is the one an entry takes unless it names its own
    // (not black, on which nothing could be read).
    const kclitem& standard = Source.Layout(TKCalendarType::ktMonth).DayText();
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
        WorkDays.Add(entry);
    }
}

void TFormOption::RadioButtonPublicClick()
{
    if (RadioButtonPublic->isChecked()) {
        // The entries as edited so far wait in WorkDays.
        if (gridView_ == kvWork)
            ReadGrid();
        FillGrid(kvPublic);
        ButtonScheduleClear->hide();
    } else {
        FillGrid(kvWork);
        ButtonScheduleClear->show();
    }
}

void TFormOption::ButtonScheduleClearClick()
{
    if (window_seam::ShowMessage(QStringLiteral("予定をすべて削除しますか？"), QStringLiteral("Pelto"),
                              window_seam::MessageIcon::Warning, window_seam::MessageButtons::YesNo,
                              window_seam::MessageAnswer::No) != window_seam::MessageAnswer::Yes)
        return;
    WorkDays.Clear();
    if (DialogType != ktSchedule) {
        // The four standard entries, in the colours of the month layout as
        // the document holds it (not as this dialog may have changed it).
        TKDocument standard = Source;
        standard.PrivateDays.Clear();
        standard.AddStandardEntries();
        WorkDays = standard.PrivateDays;
    }
    FillGrid(kvWork);
}

void TFormOption::PMenuSchedClick(int tag)
{
    switch (tag) {
    case kmPopup: {
        const bool editable = !RadioButtonPublic->isChecked();
        for (const TMenuItem& item : kMenuItems)
            (this->*item.Item)->setEnabled(editable);
        PMenuSchedPaste->setEnabled(editable && TKGrid::CanRowPaste());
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

void TFormOption::GridScheduleDrawCell(TKGrid& grid, QPainter& canvas, int col, int row, const QRect& rect,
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

// ---- Page "その他" -------------------------------------------------------------

void TFormOption::CreateOtherPage()
{
    resources::Load();
    QWidget* page = TabSheets[kpAbort];

    LabelCaption = new QLabel(QStringLiteral("Pelto"), page);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    QFont captionFont(FontFamilyFor(u"MS UI Gothic"));
    captionFont.setPixelSize(kCaptionFontPixels);
    LabelCaption->setFont(captionFont);
    LabelCaption->setGeometry(kPageMargin, 10, kEasterEggWidth, 36);
    LabelCaption->installEventFilter(this);
    LabelVersion = new QLabel(VersionText(), page);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setGeometry(kPageMargin + 2, 48, kEasterEggWidth, 18);
    ImageEasterEgg = new QLabel(page);
    ImageEasterEgg->setObjectName(QStringLiteral("ImageEasterEgg"));
    ImageEasterEgg->setPixmap(QPixmap(resources::kEasterEggPicture));
    ImageEasterEgg->setGeometry(kPageMargin, 76, kEasterEggWidth, kEasterEggHeight);
    ImageEasterEgg->hide();

    // Display: the switches, the museum's note under its own.
    int top = kGroupGap;
    GroupBoxHolidayDisp = new QGroupBox(QStringLiteral("表示"), page);
    GroupBoxHolidayDisp->setObjectName(QStringLiteral("GroupBoxHolidayDisp"));
    int y = kGroupTitle;
    for (const TDisplaySwitch& s : kDisplaySwitches) {
        auto* box = new QCheckBox(QString::fromUtf8(s.Caption), GroupBoxHolidayDisp);
        box->setObjectName(QString::fromLatin1(s.Name));
        box->setGeometry(kCheckLeft, y, kRightWidth - 2 * kCheckLeft, kCheckRow - 2);
        box->setChecked(Source.*s.Field != 0);
        this->*s.Box = box;
        y += kCheckRow;
        if (s.Field == &TKDocument::DispTobikan) {
            LabelDispTobikan = MakeNote(GroupBoxHolidayDisp, "LabelDispTobikan",
                                        QStringLiteral("東京都美術館のスケジュールで\n確認してください"), y, 2);
            y += 2 * kNoteLine + 4;
        }
    }
    GroupBoxHolidayDisp->setGeometry(kRightColumn, top, kRightWidth, y + kGroupGap);
    top += GroupBoxHolidayDisp->height() + kGroupGap;

    // The calendar the days come from.
    GroupBoxCalendarMode = new QGroupBox(QStringLiteral("暦"), page);
    GroupBoxCalendarMode->setObjectName(QStringLiteral("GroupBoxCalendarMode"));
    CheckBoxCalendarMode = new QCheckBox(QStringLiteral("暦を正確に計算する"), GroupBoxCalendarMode);
    CheckBoxCalendarMode->setObjectName(QStringLiteral("CheckBoxCalendarMode"));
    CheckBoxCalendarMode->setGeometry(kCheckLeft, kGroupTitle, kRightWidth - 2 * kCheckLeft, kCheckRow - 2);
    CheckBoxCalendarMode->setChecked(Source.CalendarMode == TKCalendarMode::cmPrecise);
    LabelCalendarMode =
        MakeNote(GroupBoxCalendarMode, "LabelCalendarMode",
                 QStringLiteral("年ごとの祝日法と実際の太陽・月で\n計算します（1900～2200年）"),
                 kGroupTitle + kCheckRow, 2);
    GroupBoxCalendarMode->setGeometry(kRightColumn, top, kRightWidth,
                                      kGroupTitle + kCheckRow + 2 * kNoteLine + 4 + kGroupGap);
    top += GroupBoxCalendarMode->height() + kGroupGap;

    // The file association. A user registers it for themselves; the
    // administrator for every user of the system.
    GroupBoxRelate = new QGroupBox(QStringLiteral("データファイルの関連付け"), page);
    GroupBoxRelate->setObjectName(QStringLiteral("GroupBoxRelate"));
    LabelRelate = new QLabel(Context.AllUsers ? QStringLiteral("すべてのユーザーに関連付けます。")
                                              : QStringLiteral("このユーザーに関連付けます。すべてのユーザーに"
                                                               "関連付けるには、Peltoを管理者として実行してください"),
                             GroupBoxRelate);
    LabelRelate->setObjectName(QStringLiteral("LabelRelate"));
    LabelRelate->setWordWrap(true);
    LabelRelate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelRelate->setGeometry(kCheckLeft, kGroupTitle, kRightWidth - 2 * kCheckLeft, 3 * kNoteLine);
    const int buttonTop = kGroupTitle + 3 * kNoteLine + 4;
    ButtonRelate = new QPushButton(QStringLiteral("関連付けを行う"), GroupBoxRelate);
    ButtonRelate->setObjectName(QStringLiteral("ButtonRelate"));
    ButtonRelate->setGeometry(kCheckLeft, buttonTop, kRelateButtonWidth, kRelateButtonHeight);
    ButtonUnRelate = new QPushButton(QStringLiteral("関連付けを解除する"), GroupBoxRelate);
    ButtonUnRelate->setObjectName(QStringLiteral("ButtonUnRelate"));
    ButtonUnRelate->setGeometry(kCheckLeft + kRelateButtonWidth + 8, buttonTop, kRelateButtonWidth,
                                kRelateButtonHeight);
    for (QPushButton* button : {ButtonRelate, ButtonUnRelate})
        button->setEnabled(static_cast<bool>(Context.RegisterFileType));
    connect(ButtonRelate, &QPushButton::clicked, this, [this] { ButtonRelateClick(kRelateRegister); });
    connect(ButtonUnRelate, &QPushButton::clicked, this, [this] { ButtonRelateClick(kRelateRemove); });
    GroupBoxRelate->setGeometry(kRightColumn, top, kRightWidth, buttonTop + kRelateButtonHeight + kGroupGap + 2);

    // The weekday the pictures' weeks begin on: a captioned choice at the
    // foot of the left column, under the hidden picture's place (the right
    // column is full).
    const int weekStartTop = ImageEasterEgg->y() + ImageEasterEgg->height() + kWeekStartGap;
    LabelWeekStart = new QLabel(QStringLiteral("週の始まり"), page);
    LabelWeekStart->setObjectName(QStringLiteral("LabelWeekStart"));
    LabelWeekStart->setGeometry(kPageMargin, weekStartTop, kWeekStartLabelWidth, kWeekStartHeight);
    ComboBoxWeekStart = new QComboBox(page);
    ComboBoxWeekStart->setObjectName(QStringLiteral("ComboBoxWeekStart"));
    ComboBoxWeekStart->setAccessibleName(QStringLiteral("週の始まり"));
    LabelWeekStart->setBuddy(ComboBoxWeekStart);
    for (const TWeekStartItem& item : kWeekStartItems)
        ComboBoxWeekStart->addItem(QString::fromUtf8(item.Caption));
    ComboBoxWeekStart->setCurrentIndex(WeekStartIndex(Source.WeekStart));
    ComboBoxWeekStart->setGeometry(kPageMargin + kWeekStartLabelWidth, weekStartTop, kWeekStartWidth,
                                   kWeekStartHeight);
}

void TFormOption::ApplyOtherPage(TKDocument& document) const
{
    for (const TDisplaySwitch& s : kDisplaySwitches)
        document.*s.Field = (this->*s.Box)->isChecked() ? 1 : 0;
    document.CalendarMode = CheckBoxCalendarMode->isChecked() ? TKCalendarMode::cmPrecise : TKCalendarMode::cmTable;
    document.WeekStart = kWeekStartItems[static_cast<size_t>(std::max(ComboBoxWeekStart->currentIndex(), 0))].Start;
}

void TFormOption::ButtonRelateClick(int tag)
{
    // Takes effect at once, whatever the dialog's result.
    if (Context.RegisterFileType)
        RelateFileType(tag, Context.RegisterFileType);
}

void TFormOption::LabelCaptionClick()
{
    Context.DebugDate = 1;
    const bool shown = ImageEasterEgg->isHidden();
    ImageEasterEgg->setVisible(shown);
    if (Context.ShowDebugButton)
        Context.ShowDebugButton(shown);
}

bool TFormOption::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabelCaption && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LabelCaptionClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
