/*
 * Builds and runs the schedule entry dialog. The constructor places fixed-position labels, boxes
 * and buttons, then FormCreate fills them from what the click hit: either an existing entry found
 * through ListNamed, or a fresh rule for the clicked date or schedule cell. ComboBoxTypeChange
 * rebuilds the shown rule whenever the type changes, and the QSignalBlocker sections let
 * FormCreate set the type without that rebuild overwriting an entry's own fields. On OK,
 * ButtonOKClick checks the text and date boxes, then either rewrites the edited slot in place or
 * appends a new entry to newList_. Delete removes the edited slot, and the colour buttons ask
 * ChooseColor for a new face colour.
 */
#include "dialogs/fedit.h"

#include "base/number_text.h"
#include "base/numbers.h"
#include "calc/dates.h"
#include "controls/kbutton.h"
#include "dialogs/fpalette.h"
#include "window_seam/messages.h"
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

using enum TKEntryType;

constexpr int32_t kDaysPerWeek = 7;

// ComboBoxType lists the types in their order.
int TypeIndex(TKEntryType type)
{
    // The enum's value is used directly as the combo row, and ComboBoxTypeChange casts the row
    // back the same way, so the combo's items must keep the enum's order.
    return static_cast<int>(type);
}

// The years any calendar draws; an entry dated outside them never shows.
constexpr int32_t kFirstEntryYear =
    std::min(CalendarYears(TKCalendarMode::cmTable).First, CalendarYears(TKCalendarMode::cmPrecise).First);
// Each bound takes the wider of the two calendar modes, so a year passes if at least one mode can
// draw it.
constexpr int32_t kLastEntryYear =
    std::max(CalendarYears(TKCalendarMode::cmTable).Last, CalendarYears(TKCalendarMode::cmPrecise).Last);
// A day of every year's month: 29 February counts.
constexpr int32_t kLeapYear = 2000;
// Used as the day limit when no month is typed, so 31 is accepted while the month is blank.
constexpr int32_t kLongestMonth = 31;

// A date field as typed: empty or 0 (any), or a number within min to max.
// Nothing for anything else (a word, a number out of range), which would
// otherwise be stored as something the user did not mean.
std::optional<int32_t> DateField(const QLineEdit* box, int32_t min, int32_t max)
{
    // Surrounding spaces are dropped first, so a box holding only spaces counts as blank and
    // yields 0.
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return 0;
    const std::optional<int32_t> value = ParseWholeInt(text.toStdU16String());
    // Zero skips the range test because it means "any": with min 1 and max 12, "0" passes as 0
    // while "13" yields nothing.
    if (!value || (*value != 0 && (*value < min || *value > max)))
        return std::nullopt;
    return value;
}

QString ToQ(const kvar& text)
{
    const std::u16string s = text.AsText();
    // The text is held in s so that its buffer stays alive for the pointer-and-length call.
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

void Warn(const QString& text)
{
    // Every warning of the dialog shares one caption and the warning icon.
    window_seam::ShowMessage(text, TFormEdit::kMessageCaption, window_seam::MessageIcon::Warning);
}

}  // namespace

TFormEdit::TFormEdit(const TFormEditInput& input, TFormEditLists lists, QWidget* parent)
    : QDialog(parent), in_(input), lists_(lists)
{
    // The default chooser runs the palette dialog; a replacement must be set before a colour
    // button is clicked.
    ChooseColor = [](int32_t color) { return SelectColor(color); };
    setObjectName(QStringLiteral("FormEdit"));
    setWindowTitle(QStringLiteral("予定"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    QFont font(FontFamilyFor(u"Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    // Every control is placed at absolute coordinates in CreateControls, so the client area must
    // not change size.
    setFixedSize(kClientWidth, kClientHeight);
    // CreateControls must come first, because FormCreate fills, shows and hides the widgets it
    // makes.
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
        // Without auto-default, a focused button does not take over Enter; only ButtonOK, made
        // default below, answers it.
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
    // The blank row 0 means "no week", and rows 1 to 6 are the week number itself, which TypedRule
    // reads as currentIndex.
    ComboBoxWeek = combo("ComboBoxWeek", QRect(135, 74, 41, 24),
                         {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5"), QStringLiteral("6")});
    LabelDayWeek = label("LabelDayWeek", QStringLiteral("曜日:"), 182, 56);
    // This is likewise blank at 0, then Monday to Sunday as 1 to 7, so DayWeek equals the combo
    // index.
    ComboBoxDayWeek = combo("ComboBoxDayWeek", QRect(182, 74, 42, 24),
                            {QString(), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                             QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")});
    LabelRow = label("LabelRow", QStringLiteral("Row:"), 230, 56);
    EditRow = edit("EditRow", QRect(230, 74, 30, 24), true);
    LabelCol = label("LabelCol", QStringLiteral("Col:"), 266, 56);
    EditCol = edit("EditCol", QRect(266, 74, 30, 24), false);
    // The column box is made and kept in the tab order but never shown; TypedRule does not read
    // it.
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

    // Any change of type rebuilds the rule boxes from the clicked date, which discards what was
    // typed into them.
    connect(ComboBoxType, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTypeChange(); });
    // The dialog closes only when ButtonOKClick returns true; when the list is full it rejects the
    // dialog itself and returns false, so accept is not also called.
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        if (ButtonOKClick())
            accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Delete is shown only once an edited entry was found, so entryList_ is set whenever this can
    // be clicked.
    connect(ButtonDelete, &QPushButton::clicked, this, [this] {
        ButtonDeleteClick();
        accept();
    });
}

TKHDayList* TFormEdit::ListNamed(TKMatchKind list) const
{
    // Public days and museum days are computed for the year shown, and a
    // subscribed calendar's events belong to its file; they are not the
    // user's to change here, so their lines add an entry of one's own.
    switch (list) {
    case TKMatchKind::mkPrivate: return &lists_.PrivateDays;
    case TKMatchKind::mkSchedule: return &lists_.ScheduleDays;
    case TKMatchKind::mkPublic:
    case TKMatchKind::mkMuseum:
    case TKMatchKind::mkOldCalendar:
    case TKMatchKind::mkSubscribed: break;
    }
    // A null list makes FormCreate handle the click as a new entry into newList_.
    return nullptr;
}

TKDayRule TFormEdit::TypedRule() const
{
    // Blank boxes pass through TextToInt here; ButtonOKClick later replaces Year, Month and Day
    // with DateField's checked values, while Row is kept as read.
    const auto number = [](const QLineEdit* box) { return TextToInt(box->text().toStdU16String()); };
    return {number(EditYear),           number(EditMonth),
            number(EditDay),            ComboBoxWeek->currentIndex(),
            ComboBoxDayWeek->currentIndex(), number(EditRow)};
}

void TFormEdit::ShowRule(const TKDayRule& rule)
{
    EditYear->setText(QString::fromStdU16String(IntToBlankText(rule.Year)));
    EditMonth->setText(QString::fromStdU16String(IntToBlankText(rule.Month)));
    EditDay->setText(QString::fromStdU16String(IntToBlankText(rule.Day)));
    // A week or weekday outside the combo's rows falls back to the blank row 0.
    ComboBoxWeek->setCurrentIndex(rule.Week >= 0 && rule.Week < ComboBoxWeek->count() ? rule.Week : 0);
    ComboBoxDayWeek->setCurrentIndex(rule.DayWeek >= 0 && rule.DayWeek < ComboBoxDayWeek->count() ? rule.DayWeek : 0);
    EditRow->setText(QString::fromStdU16String(IntToBlankText(rule.Row)));
}

void TFormEdit::FormCreate()
{
    // Delete stays hidden unless an existing entry is found below.
    ButtonDelete->hide();
    int32_t color = kDefaultColor;
    int32_t backColor = kDefaultBackColor;

    {
        // With signals blocked, the type is set without triggering a rebuild, and
        // ComboBoxTypeChange is then called once directly; this also covers an index that did not
        // change, where no signal would fire at all.
        const QSignalBlocker blocker(ComboBoxType);
        ComboBoxType->setCurrentIndex(TypeIndex(in_.EditType));
    }
    ComboBoxTypeChange();

    const TKHit& hit = in_.Hit;
    const bool scheduleLine = hit.Kind == TKHitKind::hkTextLine && hit.List == TKMatchKind::mkSchedule;
    // A click on a schedule cell or a schedule text line adds to the schedule list, and any other
    // click adds to the private list; when an entry is edited, entryList_ is used instead.
    newList_ = hit.Kind == TKHitKind::hkScheduleCell || scheduleLine ? &lists_.ScheduleDays : &lists_.PrivateDays;

    if (hit.Kind == TKHitKind::hkTextLine) {
        TKHDayList* list = ListNamed(hit.List);
        // When the line's list cannot be edited here, or Slot yields no entry, the click falls
        // through to adding a new entry.
        if (const TKHDay* e = list ? list->Slot(hit.Index) : nullptr) {
            entryList_ = list;
            entryIndex_ = hit.Index;
            {
                const QSignalBlocker blocker(ComboBoxType);
                // The type comes from the entry's own rule. Blocking the signal keeps the entry's
                // fields, shown next, from being replaced by a fresh rule.
                ComboBoxType->setCurrentIndex(TypeIndex(e->Rule.Type()));
            }
            EditText->setText(ToQ(e->Text));
            ShowRule(e->Rule);
            ButtonDelete->show();
            color = e->Color;
            backColor = e->BackColor;
        }
    }

    // A schedule cell prefills its date from the column, except when the weekly type was
    // preselected; ComboBoxTypeChange has then already set the week and weekday.
    if (hit.Kind == TKHitKind::hkScheduleCell && in_.EditType != etWeekly) {
        const TKScheduleColumns columns = ScheduleColumnsOf(in_.DateTextKind);
        if (columns == TKScheduleColumns::scYears) {
            // Column 1 is the period's own year: period year 2024 with column 3 gives 2026.
            EditYear->setText(QString::fromStdU16String(IntToBlankText(in_.Period.Year() + hit.Column - 1)));
            EditMonth->clear();
            EditDay->clear();
        } else if (columns == TKScheduleColumns::scMonths) {
            // Months past 12 roll into later years. Period month 11 with column 4 gives 14, so the
            // year goes up by (14-1)/12 = 1 and the month becomes (13 % 12) + 1 = 2.
            int64_t month = static_cast<int64_t>(in_.Period.Month()) + hit.Column - 1;
            int64_t year = in_.Period.Year();
            if (month > 12) {
                year += (month - 1) / 12;
                month = (month - 1) % 12 + 1;
            }
            EditYear->setText(QString::fromStdU16String(IntToBlankText(static_cast<int32_t>(year))));
            EditMonth->setText(QString::fromStdU16String(IntToBlankText(static_cast<int32_t>(month))));
            EditDay->clear();
        } else if (columns == TKScheduleColumns::scWeekdays) {
            {
                const QSignalBlocker blocker(ComboBoxType);
                // Weekday columns switch the type to weekly, and ComboBoxTypeChange then derives
                // the week and weekday from the column.
                ComboBoxType->setCurrentIndex(TypeIndex(etWeekly));
            }
            ComboBoxTypeChange();
        }
    }

    // The colour buttons are made here rather than in CreateControls because their face colours
    // depend on the entry found above. Tag 1 marks the text colour and Tag 2 the background, and
    // each button keeps TKButton's own height.
    auto colorButton = [this](const char* name, int tag, int left, int32_t face) {
        auto* b = new TKButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->SetStyle(ksSingle);
        b->setGeometry(left, 132, kColorButtonWidth, b->height());
        b->Tag = tag;
        b->SetFaceColor(static_cast<uint32_t>(face));
        // The lambda is stored in b itself, so the captured pointer lives exactly as long as the
        // button does.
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
    // Each widget is linked to the next one; the 14 widgets give 13 links, and i + 1 < size keeps
    // the last pair in range.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TFormEdit::ComboBoxTypeChange()
{
    // This is the reverse of TypeIndex.
    const TKEntryType type = static_cast<TKEntryType>(ComboBoxType->currentIndex());
    const TKHit& hit = in_.Hit;
    const TKCalendarType picture = in_.Period.Type();
    // OfType gives the type's starting rule for the clicked date.
    TKDayRule rule = TKDayRule::OfType(type, hit.Date);
    // Weekday columns of the schedule picture: column n is the weekday at
    // position (n - 1) mod 7 of the picture's weeks, of week (n - 1) div 7
    // + 1. So the weekly type starts as the w-th such weekday of every
    // month, not as every week.
    if (type == etWeekly && picture == TKCalendarType::ktSchedule) {
        // For example, column 10 gives week (10-1)/7+1 = 2 and the weekday at position 9 of the
        // picture; a column below 1 leaves both blank.
        rule.Week = hit.Column >= 1 ? (hit.Column - 1) / kDaysPerWeek + 1 : 0;
        rule.DayWeek = hit.Column >= 1 ? in_.Period.WeekdayAt(hit.Column - 1) : 0;
    }
    const bool rows = picture == TKCalendarType::ktWeek || picture == TKCalendarType::ktSchedule;
    // Only the week and schedule pictures have rows; other pictures store Row 0.
    rule.Row = rows ? hit.Row : 0;
    ShowRule(rule);
    // editType_ is recorded for the caller's next preselection, even if the dialog is cancelled.
    editType_ = type;
}

bool TFormEdit::ButtonOKClick()
{
    const QString text = EditText->text();
    TKDayRule rule = TypedRule();
    const int32_t color = static_cast<int32_t>(ButtonColor->FaceColor());
    const int32_t backColor = static_cast<int32_t>(ButtonBackColor->FaceColor());
    const bool schedule = in_.Period.Type() == TKCalendarType::ktSchedule;
    const TKScheduleColumns columns = ScheduleColumnsOf(in_.DateTextKind);

    // The first failing check is shown; the dialog stays open with what
    // was typed, so that it can be put right.
    QString problem;
    // Schedule pictures skip the day-or-weekday test, and instead demand the field that matches
    // their column kind.
    if (text.isEmpty())
        problem = QStringLiteral("テキストを入力してください！");
    // A week without a weekday names no day at all: such an entry would
    // never be drawn, so it is asked for like a missing date.
    else if (rule.Day == 0 && rule.DayWeek == 0 && !schedule)
        problem = QStringLiteral("日付、または、週を入力してください！");
    else if (schedule && columns == TKScheduleColumns::scYears && rule.Year == 0)
        problem = QStringLiteral("日付を入力してください！");
    else if (schedule && columns == TKScheduleColumns::scMonths && rule.Month == 0)
        problem = QStringLiteral("日付を入力してください！");
    else if (schedule && columns == TKScheduleColumns::scWeekdays && rule.DayWeek == 0)
        problem = QStringLiteral("週を入力してください！");
    // These checks run before the date fields are parsed, so a missing text is reported even when
    // a date box also holds nonsense.
    if (!problem.isEmpty()) {
        Warn(problem);
        return false;
    }
    // A date that no calendar has would be stored and never drawn.
    const std::optional<int32_t> year = DateField(EditYear, kFirstEntryYear, kLastEntryYear);
    // The month is checked only once the year parsed, and the day only once the month parsed, so
    // the first bad box in year, month, day order is the one reported.
    const std::optional<int32_t> month = year ? DateField(EditMonth, 1, 12) : std::nullopt;
    // The day limit is taken from the typed month: year 2023 with month 2 gives 28, a blank year
    // with month 2 uses 2000 and gives 29, and a blank month gives 31.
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
        // Focusing and selecting the bad box lets the next keystroke replace its text.
        wrong->setFocus();
        wrong->selectAll();
        return false;
    }
    // DateField's values replace TypedRule's for all three fields, so a blank box stores 0.
    rule.Year = *year;
    rule.Month = *month;
    rule.Day = *day;

    // The QString's UTF-16 code units are copied directly, and the length counts code units, not
    // characters.
    const kvar entryText(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<size_t>(text.size())));
    // Editing overwrites the slot in place and marks it as a user entry, whatever kind it held
    // before.
    if (TKHDay* e = entryList_ ? entryList_->Slot(entryIndex_) : nullptr) {
        e->Kind = TKDayKind::dkUserEntry;
        e->Text.Assign(entryText);
        e->Rule = rule;
        e->Color = color;
        e->BackColor = backColor;
        return true;
    }
    TKHDay entry;
    entry.Kind = TKDayKind::dkUserEntry;
    entry.Text.SetText(entryText.AsText());
    entry.Rule = rule;
    entry.Color = color;
    entry.BackColor = backColor;
    // A negative result from Add means the entry was not stored; the dialog then closes as
    // rejected, and returning false keeps the OK handler from also accepting.
    if (newList_->Add(entry) < 0) {
        // Nothing can be stored until entries are removed elsewhere.
        Warn(QStringLiteral("これ以上、予定を追加できません！"));
        reject();
        return false;
    }
    return true;
}

void TFormEdit::ButtonDeleteClick()
{
    // Without an edited entry nothing is removed.
    if (entryList_)
        entryList_->Remove(entryIndex_);
}

void TFormEdit::ColorButtonClick(TKButton& button)
{
    // The chooser receives the current face colour, and whatever it returns becomes the new face.
    button.SetFaceColor(static_cast<uint32_t>(ChooseColor(static_cast<int32_t>(button.FaceColor()))));
}
