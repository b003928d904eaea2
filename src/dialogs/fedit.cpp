#include "dialogs/fedit.h"

#include "base/numbers.h"
#include "calc/dates.h"
#include "controls/kbutton.h"
#include "dialogs/fpalette.h"
#include "persist/ksys.h"
#include "platform/widgets/messages.h"
#include "precise/precise_calendar.h"
#include "render/canvas.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <optional>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 373;
constexpr int kClientHeight = 205;
constexpr int kColorButtonWidth = 53;

// Entry types, as ComboBoxType lists them.
enum : int32_t { ktDate = 0, ktYearly = 1, ktMonthly = 2, ktWeekly = 3 };

// Schedule columns by the Week element's DateTextKind: years up to 1,
// months up to 5, weekday positions at 6.
constexpr int32_t kLastYearKind = 1;
constexpr int32_t kLastMonthKind = 5;
constexpr int32_t kWeekdayKind = 6;

constexpr int32_t kScheduleType = 3;  // the schedule picture

// The years any calendar draws; an entry dated outside them never shows.
constexpr int32_t kFirstEntryYear =
    std::min(CalendarYears(TKCalendarMode::cmTable).First, CalendarYears(TKCalendarMode::cmPrecise).First);
constexpr int32_t kLastEntryYear =
    std::max(CalendarYears(TKCalendarMode::cmTable).Last, CalendarYears(TKCalendarMode::cmPrecise).Last);
// A day of every year's month: 29 February counts.
constexpr int32_t kLeapYear = 2000;
constexpr int32_t kLongestMonth = 31;

// A date field as typed: empty or 0 (any), or a number within min to max.
// Nothing for anything else (a word, a number out of range), which would
// otherwise be stored as something the user did not mean.
std::optional<int32_t> DateField(const QLineEdit* box, int32_t min, int32_t max)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return 0;
    const std::optional<int32_t> value = ParseWholeInt(text.toStdU16String());
    if (!value || (*value != 0 && (*value < min || *value > max)))
        return std::nullopt;
    return value;
}

QString ToQ(const kvar& text)
{
    const std::u16string s = text.AsText();
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

void Warn(const QString& text)
{
    platform::ShowMessage(text, TFormEdit::kMessageCaption, platform::MessageIcon::Warning);
}

}  // namespace

TFormEdit::TFormEdit(const TFormEditInput& input, TFormEditLists lists, QWidget* parent)
    : QDialog(parent), in_(input), lists_(lists)
{
    ChooseColor = [](int32_t color) { return SelectColor(color); };
    setObjectName(QStringLiteral("FormEdit"));
    setWindowTitle(QStringLiteral("予定"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    QFont font(FontFamilyFor(u"Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    FormCreate();
}

void TFormEdit::CreateControls()
{
    auto label = [this](const char* name, const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    auto edit = [this](const char* name, QRect at, bool centred) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(at);
        if (centred)
            e->setAlignment(Qt::AlignCenter);
        return e;
    };
    auto combo = [this](const char* name, QRect at, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(at);
        c->addItems(items);
        return c;
    };
    auto button = [this](const char* name, const QString& caption, QRect at) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        b->setAutoDefault(false);
        return b;
    };

    LabelType = label("LabelType", QStringLiteral("種類:"), 16, 20);
    ComboBoxType =
        combo("ComboBoxType", QRect(63, 17, 66, 24),
              {QStringLiteral("日付"), QStringLiteral("毎年"), QStringLiteral("毎月"), QStringLiteral("毎週")});
    LabelYear = label("LabelYear", QStringLiteral("年:"), 16, 56);
    EditYear = edit("EditYear", QRect(16, 74, 41, 24), true);
    LabelMonth = label("LabelMonth", QStringLiteral("月:"), 63, 56);
    EditMonth = edit("EditMonth", QRect(63, 74, 30, 24), true);
    LabelDay = label("LabelDay", QStringLiteral("日:"), 99, 56);
    EditDay = edit("EditDay", QRect(99, 74, 30, 24), true);
    LabelWeek = label("LabelWeek", QStringLiteral("週:"), 135, 56);
    ComboBoxWeek = combo("ComboBoxWeek", QRect(135, 74, 41, 24),
                         {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5"), QStringLiteral("6")});
    LabelDayWeek = label("LabelDayWeek", QStringLiteral("曜日:"), 182, 56);
    ComboBoxDayWeek = combo("ComboBoxDayWeek", QRect(182, 74, 42, 24),
                            {QString(), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                             QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")});
    LabelRow = label("LabelRow", QStringLiteral("Row:"), 230, 56);
    EditRow = edit("EditRow", QRect(230, 74, 30, 24), true);
    LabelCol = label("LabelCol", QStringLiteral("Col:"), 266, 56);
    EditCol = edit("EditCol", QRect(266, 74, 30, 24), false);
    LabelCol->hide();
    EditCol->hide();
    // Each box is named by its label (for screen readers).
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {LabelType, ComboBoxType}, {LabelYear, EditYear},       {LabelMonth, EditMonth},
        {LabelDay, EditDay},       {LabelWeek, ComboBoxWeek},   {LabelDayWeek, ComboBoxDayWeek},
        {LabelRow, EditRow},       {LabelCol, EditCol},
    };
    for (const auto& [label, box] : buddies)
        label->setBuddy(box);
    LabelText = label("LabelText", QStringLiteral("テキスト:"), 16, 110);
    EditText = edit("EditText", QRect(16, 132, 205, 24), false);
    LabelText->setBuddy(EditText);
    LabelColor = label("LabelColor", QStringLiteral("Color:"), 232, 110);
    LabelBackColor = label("LabelBackColor", QStringLiteral("BackColor:"), 294, 110);
    ButtonDelete = button("ButtonDelete", QStringLiteral("削除"), QRect(16, 172, 75, 25));
    ButtonOK = button("ButtonOK", QStringLiteral("OK"), QRect(193, 172, 75, 25));
    ButtonCancel = button("ButtonCancel", QStringLiteral("Cancel"), QRect(274, 172, 75, 25));
    ButtonOK->setDefault(true);
    EditText->setFocus();

    connect(ComboBoxType, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTypeChange(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        if (ButtonOKClick())
            accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonDelete, &QPushButton::clicked, this, [this] {
        ButtonDeleteClick();
        accept();
    });
}

TKHDayList* TFormEdit::ListNamed(int32_t hitList) const
{
    // Public days and museum days are computed for the year shown; they are
    // not the user's to change, so their lines add an entry of one's own.
    switch (hitList) {
    case 1:
    case 3: return &lists_.PrivateDays;
    case 4: return &lists_.ScheduleDays;
    default: return nullptr;
    }
}

void TFormEdit::FormCreate()
{
    ButtonDelete->hide();
    int32_t color = kDefaultColor;
    int32_t backColor = kDefaultBackColor;

    {
        const QSignalBlocker blocker(ComboBoxType);
        ComboBoxType->setCurrentIndex(in_.EditType >= ktDate && in_.EditType <= ktWeekly ? in_.EditType : ktDate);
    }
    ComboBoxTypeChange();

    const bool scheduleLine = in_.HitKind == 4 && in_.HitList == 4;
    newList_ = in_.HitKind == 3 || scheduleLine ? &lists_.ScheduleDays : &lists_.PrivateDays;

    if (in_.HitKind == 4) {
        TKHDayList* list = ListNamed(in_.HitList);
        if (const TKHDay* e = list ? list->Slot(in_.HitIndex) : nullptr) {
            entryList_ = list;
            entryIndex_ = in_.HitIndex;
            int32_t type = ktDate;
            if (e->Year == 0)
                type = ktYearly;
            if (e->Month == 0)
                type = ktMonthly;
            if (e->Day == 0)
                type = ktWeekly;
            {
                const QSignalBlocker blocker(ComboBoxType);
                ComboBoxType->setCurrentIndex(type);
            }
            EditText->setText(ToQ(e->Text));
            EditYear->setText(IntToBlankText(e->Year));
            EditMonth->setText(IntToBlankText(e->Month));
            EditDay->setText(IntToBlankText(e->Day));
            ComboBoxWeek->setCurrentIndex(e->Week >= 0 && e->Week < ComboBoxWeek->count() ? e->Week : 0);
            ComboBoxDayWeek->setCurrentIndex(e->DayWeek >= 0 && e->DayWeek < ComboBoxDayWeek->count() ? e->DayWeek
                                                                                                     : 0);
            EditRow->setText(IntToBlankText(e->Row));
            ButtonDelete->show();
            color = e->Color;
            backColor = e->BackColor;
        }
    }

    if (in_.HitKind == 3 && in_.EditType < ktWeekly) {
        const int32_t k = in_.DateTextKind;
        if (k <= kLastYearKind) {
            EditYear->setText(IntToBlankText(in_.Year + in_.HitColumn - 1));
            EditMonth->clear();
            EditDay->clear();
        } else if (k <= kLastMonthKind) {
            int64_t month = static_cast<int64_t>(in_.Month) + in_.HitColumn - 1;
            int64_t year = in_.Year;
            if (month > 12) {
                year += (month - 1) / 12;
                month = (month - 1) % 12 + 1;
            }
            EditYear->setText(IntToBlankText(static_cast<int32_t>(year)));
            EditMonth->setText(IntToBlankText(static_cast<int32_t>(month)));
            EditDay->clear();
        } else if (k == kWeekdayKind) {
            {
                const QSignalBlocker blocker(ComboBoxType);
                ComboBoxType->setCurrentIndex(ktWeekly);
            }
            ComboBoxTypeChange();
        }
    }

    auto colorButton = [this](const char* name, int tag, int left, int32_t face) {
        auto* b = new TKButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->SetStyle(ksSingle);
        b->setGeometry(left, 132, kColorButtonWidth, b->height());
        b->Tag = tag;
        b->SetFaceColor(static_cast<uint32_t>(face));
        b->OnClick = [this, b] { ColorButtonClick(*b); };
        return b;
    };
    ButtonColor = colorButton("ButtonColor", 1, 232, color);
    ButtonBackColor = colorButton("ButtonBackColor", 2, 294, backColor);
    LabelColor->setBuddy(ButtonColor);
    LabelBackColor->setBuddy(ButtonBackColor);

    // The colours come after the row, before the buttons that close.
    QWidget* order[] = {EditText, EditYear,    EditMonth,       EditDay,  ComboBoxWeek, ComboBoxDayWeek, EditCol,
                        EditRow,  ButtonColor, ButtonBackColor, ButtonOK, ButtonCancel, ComboBoxType,    ButtonDelete};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TFormEdit::ComboBoxTypeChange()
{
    const int32_t type = ComboBoxType->currentIndex();
    const bool validDate = in_.HitMonth >= 1 && in_.HitMonth <= 12 && in_.HitDay >= 1 &&
                           in_.HitDay <= DaysInMonth(in_.HitYear, in_.HitMonth);
    int32_t w = validDate ? OccurrenceInMonth(in_.HitDay) : 0;
    int32_t d = validDate ? WeekdayOf(in_.HitYear, in_.HitMonth, in_.HitDay) : 0;
    switch (type) {
    case ktDate:
        EditYear->setText(IntToBlankText(in_.HitYear));
        EditMonth->setText(IntToBlankText(in_.HitMonth));
        EditDay->setText(IntToBlankText(in_.HitDay));
        break;
    case ktYearly:
        EditYear->clear();
        EditMonth->setText(IntToBlankText(in_.HitMonth));
        EditDay->setText(IntToBlankText(in_.HitDay));
        break;
    case ktMonthly:
        EditYear->clear();
        EditMonth->clear();
        EditDay->setText(IntToBlankText(in_.HitDay));
        break;
    case ktWeekly:
        EditYear->clear();
        EditMonth->clear();
        EditDay->clear();
        // Weekday columns of the schedule picture: column n is weekday
        // (n - 1) mod 7 + 1 of week (n - 1) div 7 + 1.
        if (in_.CalendarType == kScheduleType) {
            w = in_.HitColumn >= 1 ? (in_.HitColumn - 1) / 7 + 1 : 0;
            d = in_.HitColumn >= 1 ? (in_.HitColumn - 1) % 7 + 1 : 0;
        }
        break;
    default: break;
    }
    const bool weekly = type == ktWeekly;
    ComboBoxWeek->setCurrentIndex(weekly && w >= 0 && w < ComboBoxWeek->count() ? w : 0);
    ComboBoxDayWeek->setCurrentIndex(weekly && d >= 0 && d < ComboBoxDayWeek->count() ? d : 0);
    const bool rows = in_.CalendarType == 2 || in_.CalendarType == kScheduleType;
    EditRow->setText(rows ? IntToBlankText(in_.HitRow) : QString());
    editType_ = type;
}

bool TFormEdit::ButtonOKClick()
{
    const QString text = EditText->text();
    int32_t Y = TextToInt(EditYear->text());
    int32_t M = TextToInt(EditMonth->text());
    int32_t D = TextToInt(EditDay->text());
    const int32_t W = ComboBoxWeek->currentIndex();
    const int32_t DW = ComboBoxDayWeek->currentIndex();
    const int32_t R = TextToInt(EditRow->text());
    const int32_t color = static_cast<int32_t>(ButtonColor->FaceColor());
    const int32_t backColor = static_cast<int32_t>(ButtonBackColor->FaceColor());
    const bool schedule = in_.CalendarType == kScheduleType;
    const int32_t k = in_.DateTextKind;

    // The first failing check is shown; the dialog stays open with what
    // was typed, so that it can be put right.
    QString problem;
    if (text.isEmpty())
        problem = QStringLiteral("テキストを入力してください！");
    // A week without a weekday names no day at all: such an entry would
    // never be drawn, so it is asked for like a missing date.
    else if (D == 0 && DW == 0 && in_.CalendarType < kScheduleType)
        problem = QStringLiteral("日付、または、週を入力してください！");
    else if (schedule && k <= kLastYearKind && Y == 0)
        problem = QStringLiteral("日付を入力してください！");
    else if (schedule && k > kLastYearKind && k <= kLastMonthKind && M == 0)
        problem = QStringLiteral("日付を入力してください！");
    else if (schedule && k == kWeekdayKind && DW == 0)
        problem = QStringLiteral("週を入力してください！");
    if (!problem.isEmpty()) {
        Warn(problem);
        return false;
    }
    // A date that no calendar has would be stored and never drawn.
    const std::optional<int32_t> year = DateField(EditYear, kFirstEntryYear, kLastEntryYear);
    const std::optional<int32_t> month = year ? DateField(EditMonth, 1, 12) : std::nullopt;
    const int32_t longest =
        month && *month > 0 ? DaysInMonth(*year > 0 ? *year : kLeapYear, *month) : kLongestMonth;
    const std::optional<int32_t> day = month ? DateField(EditDay, 1, longest) : std::nullopt;
    QLineEdit* wrong = nullptr;
    if (!year) {
        wrong = EditYear;
        problem = QStringLiteral("年には%1から%2までの数を入力するか、空けておいてください！")
                      .arg(kFirstEntryYear)
                      .arg(kLastEntryYear);
    } else if (!month) {
        wrong = EditMonth;
        problem = QStringLiteral("月には1から12までの数を入力するか、空けておいてください！");
    } else if (!day) {
        wrong = EditDay;
        problem = QStringLiteral("日には1から%1までの数を入力するか、空けておいてください！").arg(longest);
    }
    if (wrong) {
        Warn(problem);
        wrong->setFocus();
        wrong->selectAll();
        return false;
    }
    Y = *year;
    M = *month;
    D = *day;

    const kvar entryText(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<size_t>(text.size())));
    if (TKHDay* e = entryList_ ? entryList_->Slot(entryIndex_) : nullptr) {
        e->Kind = kdUserEntry;
        e->Text.Assign(entryText);
        e->Year = Y;
        e->Month = M;
        e->Day = D;
        e->Week = W;
        e->DayWeek = DW;
        e->Row = R;
        e->Color = color;
        e->BackColor = backColor;
        return true;
    }
    if (newList_->Full()) {
        // Nothing can be stored until entries are removed elsewhere.
        Warn(QStringLiteral("これ以上、予定を追加できません！"));
        reject();
        return false;
    }
    lists_.Hol.AddDay(*newList_, kdUserEntry, Y, M, D, W, DW, R, color, backColor, entryText);
    return true;
}

void TFormEdit::ButtonDeleteClick()
{
    if (entryList_)
        lists_.Hol.RemoveDay(*entryList_, entryIndex_);
}

void TFormEdit::ColorButtonClick(TKButton& button)
{
    button.SetFaceColor(static_cast<uint32_t>(ChooseColor(static_cast<int32_t>(button.FaceColor()))));
}
