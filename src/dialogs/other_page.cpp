// The settings dialog's page "その他".
#include "dialogs/other_page.h"

#include "base/version.h"
#include "dialogs/relate.h"
#include "render/canvas.h"
#include "resources/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVersionNumber>

#include <algorithm>
#include <array>

namespace {

constexpr int kCaptionFontPixels = 27;
constexpr int kPageMargin = 16;
// Every group box sits at this x with kRightWidth, and the boxes are stacked downward.
constexpr int kRightColumn = 262;
constexpr int kRightWidth = 282;
constexpr int kGroupGap = 8;
constexpr int kGroupTitle = 22;  // the first row's offset inside a group
// The row pitch of the check boxes; each box is drawn 2 pixels shorter than this.
constexpr int kCheckRow = 22;
constexpr int kCheckLeft = 12;
constexpr int kNoteLeft = 30;  // notes stand under their check box's caption
constexpr int kNoteLine = 15;
constexpr int kRelateButtonWidth = 125;
constexpr int kRelateButtonHeight = 25;
// The grey used for the notes' text.
constexpr QRgb kNoteColor = 0x808080;

// The display switches: name, caption, document field.
struct TDisplaySwitch {
    const char* Name;
    const char* Caption;
    // A pointer to member: Load and Store read and write the document field through it, so this
    // one table drives construction, Load and Store.
    int32_t TKDocument::*Field;
};
// The order here sets the order of the boxes on the page and their index in DisplaySwitches, whose
// eight slots match these eight entries.
const TDisplaySwitch kDisplaySwitches[] = {
    {"CheckBoxDispPublicDay", "国民の祝日を表示する", &TKDocument::DispPublicDay},
    {"CheckBoxDispPrivateDay", "予定を表示する", &TKDocument::DispPrivateDay},
    {"CheckBoxDispSeason24", "24節季を表示する", &TKDocument::DispSeason24},
    {"CheckBoxDispSeasonETC", "雑節季を表示する", &TKDocument::DispSeasonETC},
    {"CheckBoxDispTobikan", "東京都美術館休日を表示する", &TKDocument::DispTobikan},
    {"CheckBoxDispToday", "今日を表示する", &TKDocument::DispToday},
    {"CheckBoxDispRokuyo", "六曜を表示する", &TKDocument::DispRokuyo},
    {"CheckBoxDispLunar", "旧暦を表示する", &TKDocument::DispLunar},
};

// Makes a grey, word-wrapped, top-left aligned label at the notes' indent, with a height of lines
// times kNoteLine: 2 lines give 30 pixels.
QLabel* MakeNote(QWidget* parent, const char* name, const QString& text, int top, int lines)
{
    auto* note = new QLabel(text, parent);
    note->setObjectName(QString::fromLatin1(name));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, QColor(kNoteColor));
    note->setPalette(pal);
    // The width runs from the note indent to the group's right padding: 282 - 30 - 12 = 240
    // pixels.
    note->setGeometry(kNoteLeft, top, kRightWidth - kNoteLeft - kCheckLeft, lines * kNoteLine);
    return note;
}

// The choices of "週の始まり", in the order the combo box lists them.
struct TWeekStartItem {
    TKWeekStart Start;
    const char* Caption;
};
// The position in this table is the combo box index. Store maps an index back through it and Load
// through WeekStartIndex, so both follow any reordering.
constexpr std::array<TWeekStartItem, 2> kWeekStartItems{
    {{TKWeekStart::wsMonday, "月曜日"}, {TKWeekStart::wsSunday, "日曜日"}}};
constexpr int kWeekStartGap = 2;  // under the hidden picture
constexpr int kWeekStartLabelWidth = 80;
constexpr int kWeekStartWidth = 120;
constexpr int kWeekStartHeight = 24;

// A start value that is not in the table falls back to index 0, the first choice.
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
    // Only the first two numbers of the parsed version are shown, so a three-part version such as
    // 0.3.1 is shown as "Version 0.3".
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(PELTO_VERSION));
    return QStringLiteral("Version %1.%2").arg(version.majorVersion()).arg(version.minorVersion());
}

}  // namespace

// Places every widget at fixed pixel positions: the name, version and hidden picture in the left
// column, and the display, calendar and association groups down the right. Each group's top is
// taken from the previous group's height. The week start choice goes below the picture's place. No
// values are set here; Load fills them.
TOtherPage::TOtherPage(std::function<KFileResult(int on)> registerFileType, bool allUsers, QWidget* parent)
    : QWidget(parent), registerFileType_(std::move(registerFileType))
{
    setObjectName(QStringLiteral("TabSheetAbort"));
    resources::Load();
    QWidget* page = this;

    LabelCaption = new QLabel(QStringLiteral("Pelto"), page);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    QFont captionFont(FontFamilyFor(u"MS UI Gothic"));
    captionFont.setPixelSize(kCaptionFontPixels);
    LabelCaption->setFont(captionFont);
    LabelCaption->setGeometry(kPageMargin, 10, kEasterEggWidth, 36);
    // The page watches the label's events, so that a left-button release on the name toggles the
    // picture (see eventFilter).
    LabelCaption->installEventFilter(this);
    LabelVersion = new QLabel(VersionText(), page);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setGeometry(kPageMargin + 2, 48, kEasterEggWidth, 18);
    ImageEasterEgg = new QLabel(page);
    ImageEasterEgg->setObjectName(QStringLiteral("ImageEasterEgg"));
    ImageEasterEgg->setPixmap(QPixmap(resources::kEasterEggPicture));
    ImageEasterEgg->setGeometry(kPageMargin, 76, kEasterEggWidth, kEasterEggHeight);
    // The hidden picture keeps its geometry, and the week start row is placed under it.
    ImageEasterEgg->hide();

    // Display: the switches, the museum's note under its own.
    int top = kGroupGap;
    GroupBoxHolidayDisp = new QGroupBox(QStringLiteral("表示"), page);
    GroupBoxHolidayDisp->setObjectName(QStringLiteral("GroupBoxHolidayDisp"));
    int y = kGroupTitle;
    // Each box's index in DisplaySwitches equals its entry's index in kDisplaySwitches, which Load
    // and Store rely on.
    for (size_t i = 0; i < std::size(kDisplaySwitches); ++i) {
        const TDisplaySwitch& s = kDisplaySwitches[i];
        auto* box = new QCheckBox(QString::fromUtf8(s.Caption), GroupBoxHolidayDisp);
        box->setObjectName(QString::fromLatin1(s.Name));
        box->setGeometry(kCheckLeft, y, kRightWidth - 2 * kCheckLeft, kCheckRow - 2);
        DisplaySwitches[i] = box;
        y += kCheckRow;
        // Only the museum switch gets a note. The field pointer picks it rather than an index, so
        // reordering the table moves the note along with it.
        if (s.Field == &TKDocument::DispTobikan) {
            LabelDispTobikan = MakeNote(GroupBoxHolidayDisp, "LabelDispTobikan",
                                        QStringLiteral("東京都美術館のスケジュールで\n確認してください"), y, 2);
            // The note takes two note lines plus 4 pixels: 2 * 15 + 4 = 34.
            y += 2 * kNoteLine + 4;
        }
    }
    // The height is the running y plus a gap at the foot: 22 + 8 * 22 + 34 + 8 = 240.
    GroupBoxHolidayDisp->setGeometry(kRightColumn, top, kRightWidth, y + kGroupGap);
    // The next group starts one gap below this one: 8 + 240 + 8 = 256.
    top += GroupBoxHolidayDisp->height() + kGroupGap;

    // The calendar the days come from.
    GroupBoxCalendarMode = new QGroupBox(QStringLiteral("暦"), page);
    GroupBoxCalendarMode->setObjectName(QStringLiteral("GroupBoxCalendarMode"));
    CheckBoxCalendarMode = new QCheckBox(QStringLiteral("暦を正確に計算する"), GroupBoxCalendarMode);
    CheckBoxCalendarMode->setObjectName(QStringLiteral("CheckBoxCalendarMode"));
    CheckBoxCalendarMode->setGeometry(kCheckLeft, kGroupTitle, kRightWidth - 2 * kCheckLeft, kCheckRow - 2);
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
    LabelRelate = new QLabel(allUsers ? QStringLiteral("すべてのユーザーに関連付けます。")
                                              : QStringLiteral("このユーザーに関連付けます。すべてのユーザーに"
                                                               "関連付けるには、Peltoを管理者として実行してください"),
                             GroupBoxRelate);
    LabelRelate->setObjectName(QStringLiteral("LabelRelate"));
    LabelRelate->setWordWrap(true);
    LabelRelate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelRelate->setGeometry(kCheckLeft, kGroupTitle, kRightWidth - 2 * kCheckLeft, 3 * kNoteLine);
    // The buttons sit under the three-line text: 22 + 45 + 4 = 71.
    const int buttonTop = kGroupTitle + 3 * kNoteLine + 4;
    ButtonRelate = new QPushButton(QStringLiteral("関連付けを行う"), GroupBoxRelate);
    ButtonRelate->setObjectName(QStringLiteral("ButtonRelate"));
    ButtonRelate->setGeometry(kCheckLeft, buttonTop, kRelateButtonWidth, kRelateButtonHeight);
    ButtonUnRelate = new QPushButton(QStringLiteral("関連付けを解除する"), GroupBoxRelate);
    ButtonUnRelate->setObjectName(QStringLiteral("ButtonUnRelate"));
    ButtonUnRelate->setGeometry(kCheckLeft + kRelateButtonWidth + 8, buttonTop, kRelateButtonWidth,
                                kRelateButtonHeight);
    // Without a callback both buttons are disabled; ButtonRelateClick checks for the callback as
    // well.
    for (QPushButton* button : {ButtonRelate, ButtonUnRelate})
        button->setEnabled(static_cast<bool>(registerFileType_));
    connect(ButtonRelate, &QPushButton::clicked, this, [this] { ButtonRelateClick(kRelateRegister); });
    connect(ButtonUnRelate, &QPushButton::clicked, this, [this] { ButtonRelateClick(kRelateRemove); });
    // The group's height is 71 + 25 + 8 + 2 = 106.
    GroupBoxRelate->setGeometry(kRightColumn, top, kRightWidth, buttonTop + kRelateButtonHeight + kGroupGap + 2);

    // The weekday the pictures' weeks begin on: a captioned choice at the
    // foot of the left column, under the hidden picture's place (the right
    // column is full).
    const int weekStartTop = ImageEasterEgg->y() + ImageEasterEgg->height() + kWeekStartGap;
    // The row starts at 76 + 360 + 2 = 438, which is below the picture's place whether or not the
    // picture is shown.
    LabelWeekStart = new QLabel(QStringLiteral("週の始まり"), page);
    LabelWeekStart->setObjectName(QStringLiteral("LabelWeekStart"));
    LabelWeekStart->setGeometry(kPageMargin, weekStartTop, kWeekStartLabelWidth, kWeekStartHeight);
    ComboBoxWeekStart = new QComboBox(page);
    ComboBoxWeekStart->setObjectName(QStringLiteral("ComboBoxWeekStart"));
    ComboBoxWeekStart->setAccessibleName(QStringLiteral("週の始まり"));
    LabelWeekStart->setBuddy(ComboBoxWeekStart);
    for (const TWeekStartItem& item : kWeekStartItems)
        ComboBoxWeekStart->addItem(QString::fromUtf8(item.Caption));
    ComboBoxWeekStart->setGeometry(kPageMargin + kWeekStartLabelWidth, weekStartTop, kWeekStartWidth,
                                   kWeekStartHeight);
}

// A switch is checked when its field is nonzero. The calendar box is checked only for cmPrecise. A
// week start that is not in the table shows the first choice.
void TOtherPage::Load(const TKDocument& document)
{
    for (size_t i = 0; i < std::size(kDisplaySwitches); ++i)
        DisplaySwitches[i]->setChecked(document.*kDisplaySwitches[i].Field != 0);
    CheckBoxCalendarMode->setChecked(document.CalendarMode == TKCalendarMode::cmPrecise);
    ComboBoxWeekStart->setCurrentIndex(WeekStartIndex(document.WeekStart));
}

// Each switch field gets 1 or 0, so any nonzero value Load saw is stored back as 1. An unchecked
// calendar box stores cmTable.
void TOtherPage::Store(TKDocument& document) const
{
    for (size_t i = 0; i < std::size(kDisplaySwitches); ++i)
        document.*kDisplaySwitches[i].Field = DisplaySwitches[i]->isChecked() ? 1 : 0;
    document.CalendarMode = CheckBoxCalendarMode->isChecked() ? TKCalendarMode::cmPrecise : TKCalendarMode::cmTable;
    // currentIndex is -1 when the combo box has no current item; max turns that into 0 so the
    // table lookup stays inside the table.
    document.WeekStart = kWeekStartItems[static_cast<size_t>(std::max(ComboBoxWeekStart->currentIndex(), 0))].Start;
}

// The tag is kRelateRegister or kRelateRemove, fixed by each button's connection.
void TOtherPage::ButtonRelateClick(int tag)
{
    // Takes effect at once, whatever the dialog's result.
    if (registerFileType_)
        RelateFileType(tag, registerFileType_);
}

// The picture's state before the toggle decides the result: a hidden picture becomes shown, and
// the signal reports true.
void TOtherPage::LabelCaptionClick()
{
    const bool shown = ImageEasterEgg->isHidden();
    ImageEasterEgg->setVisible(shown);
    emit EasterEggToggled(shown);
}

bool TOtherPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the name counts as a click. Returning true consumes that
    // event; every other event goes on to QWidget's handling.
    if (watched == LabelCaption && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LabelCaptionClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
