/*
 * Tests the entry dialog TFormEdit. Each dialog is built from a TFormEditInput and two day lists
 * it writes into. The input carries a period, the hit on the calendar picture and, where set, a
 * preselected type and a DateTextKind. The first fixture checks layout, tab order, accessible
 * names, how each kind of hit prefills the fields, the warnings the checks raise through
 * ScriptedMessages, and what OK, Cancel and Delete leave in the lists. The second fixture opens
 * the main window TFPelto with HOME, XDG_DATA_HOME and today's date set, finds click points by
 * probing the picture, and handles each modal dialog from a zero-delay timer queued before the
 * click.
 */
#include "dialogs/fedit.h"

#include "app/fcale.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "controls/dbar.h"
#include "controls/kbutton.h"
#include "dialog_test_util.h"
#include "dialogs/fpalette.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "scripted_messages.h"
#include "day_entries.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using enum TKCalendarType;
using enum TKEntryType;
using enum TKHitKind;

// A click on 9 February 2016 (a Tuesday, the second of the month) in the
// month picture.
TFormEditInput MonthCellInput()
{
    TFormEditInput in;
    // The month picture's period on the clicked date; the hit's last two numbers are column and
    // row, left at 0 because a month cell takes no row.
    in.Period = TKPeriod(ktMonth, 2016, 2, 9);
    in.Hit = TKHit{hkMonthCell, TKMatchKind::mkPublic, 0, {2016, 2, 9}, 0, 0};
    return in;
}

// A click on an entry's line in that cell.
TFormEditInput EntryLineInput(TKMatchKind list, int32_t index)
{
    // The date stays 9 February 2016; only kind, list and index change, so the dialog looks at
    // slot `index` of the list `list` names.
    TFormEditInput in = MonthCellInput();
    in.Hit.Kind = hkTextLine;
    in.Hit.List = list;
    in.Hit.Index = index;
    return in;
}

// A click on a cell of the schedule picture, whose columns the Week
// element's DateTextKind sets.
TFormEditInput ScheduleCellInput(int32_t dateTextKind, int32_t column, int32_t row)
{
    TFormEditInput in;
    // Schedule columns are counted from this period's month and year: with DateTextKind 2, column
    // 1 is November 2016 and column 3 is January 2017.
    in.Period = TKPeriod(ktSchedule, 2016, 11, 15);
    // Chooses what the schedule columns stand for: years, months, weekdays or era forms, as the
    // schedule test cases show.
    in.DateTextKind = dateTextKind;
    in.Hit = TKHit{hkScheduleCell, TKMatchKind::mkPublic, 0, {2016, 11, 15}, column, row};
    return in;
}

// Each test gets fresh, empty lists and a fresh message script; dialogs write accepted entries
// into privateDays or scheduleDays, which the tests then read.
class EntryTest : public testing::Test {
protected:
    TKHDayList privateDays;
    TKHDayList scheduleDays;
    // Catches the dialog's message boxes so none waits for a user; Asked() gives them in order
    // with text, caption and icon.
    ScriptedMessages messages;

    std::unique_ptr<TFormEdit> Make(const TFormEditInput& in)
    {
        auto form = std::make_unique<TFormEdit>(in, TFormEditLists{privateDays, scheduleDays});
        // Any colour button pressed outside the two colour tests fails the test instead of opening
        // the palette.
        form->ChooseColor = [](int32_t) -> int32_t {
            ADD_FAILURE() << "no palette expected";
            return 0;
        };
        // Shown so visibility, focus and the refused-OK checks behave as on screen.
        form->show();
        return form;
    }
    // The rule fields go in the order year, month, day, week, weekday, row; every entry gets text
    // colour 0x112233 on 0x445566, which the edit test expects back.
    void AddEntry(TKHDayList& list, const char16_t* text, int32_t y, int32_t m, int32_t d, int32_t w = 0,
                  int32_t dw = 0, int32_t row = 0)
    {
        ::AddEntry(list, {y, m, d, w, dw, row}, 0x112233, 0x445566, kvar(text));
    }
    // Clicks OK; true when the dialog accepted and closed.
    static bool ClickOk(TFormEdit& form)
    {
        form.ButtonOK->click();
        // Both are needed: a refused check keeps the dialog visible, and a full list leaves the
        // result Rejected, so either alone would miss one of these.
        return form.result() == QDialog::Accepted && !form.isVisible();
    }
};

TEST_F(EntryTest, FormHasItsCaptionSizeAndControlsInPlace)
{
    auto form = Make(MonthCellInput());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("予定"));
    EXPECT_EQ(form->size(), QSize(373, 205));
    const struct {
        QWidget* widget;
        QRect at;
    } places[] = {
        {form->ComboBoxType, {63, 17, 66, 24}},  {form->EditYear, {16, 74, 41, 24}},
        {form->EditMonth, {63, 74, 30, 24}},     {form->EditDay, {99, 74, 30, 24}},
        {form->ComboBoxWeek, {135, 74, 41, 24}}, {form->ComboBoxDayWeek, {182, 74, 42, 24}},
        {form->EditRow, {230, 74, 30, 24}},      {form->EditText, {16, 132, 205, 24}},
        {form->ButtonDelete, {16, 172, 75, 25}}, {form->ButtonOK, {193, 172, 75, 25}},
        {form->ButtonCancel, {274, 172, 75, 25}},
    };
    // The object name in the message tells which control is misplaced.
    for (const auto& p : places)
        EXPECT_EQ(p.widget->geometry(), p.at) << p.widget->objectName().toStdString();
    EXPECT_EQ(form->LabelText->pos(), QPoint(16, 110));
    EXPECT_EQ(form->ButtonColor->geometry().topLeft(), QPoint(232, 132));
    EXPECT_EQ(form->ButtonBackColor->geometry().topLeft(), QPoint(294, 132));
    EXPECT_EQ(form->ButtonColor->width(), 53);
    EXPECT_EQ(form->ButtonColor->Style(), ksSingle);
    // The two colour buttons share one look and are told apart by their tags, 1 for text and 2 for
    // background.
    EXPECT_EQ(form->ButtonColor->Tag, 1);
    EXPECT_EQ(form->ButtonBackColor->Tag, 2);
    // The column field exists on the form but stays hidden for every hit shown here.
    EXPECT_FALSE(form->EditCol->isVisible());
    EXPECT_FALSE(form->LabelCol->isVisible());
    // Index and entry type match one to one: 0 日付, 1 毎年, 2 毎月, 3 毎週, as the type switch test casts
    // the index to TKEntryType.
    EXPECT_EQ(form->ComboBoxType->count(), 4);
    // Index 0 is blank and index n stands for week n, so index 4 stores Week 4.
    EXPECT_EQ(form->ComboBoxWeek->count(), 7);
    // Index 0 is blank and 1 to 7 run Monday to Sunday, so 2 is 火 and 3 is 水, matching the rules
    // stored for weekly entries.
    EXPECT_EQ(form->ComboBoxDayWeek->itemText(7), QStringLiteral("日"));
    EXPECT_EQ(form->EditYear->alignment(), Qt::AlignCenter);

}

TEST_F(EntryTest, TabGoesThroughTheControlsInOrder)
{
    AddEntry(privateDays, u"entry", 2016, 2, 9);
    TFormEditInput in = EntryLineInput(TKMatchKind::mkPrivate, 0);
    auto form = Make(in);
    // Without an active window there is no focus widget and the Tab walk below would start from
    // null.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // An existing entry opens with focus on its text.
    EXPECT_EQ(QApplication::focusWidget(), form->EditText);
    // The list ends where it started, so the walk proves the order wraps; type combo and Delete
    // come after Cancel.
    const QWidget* order[] = {form->EditText,     form->EditYear,        form->EditMonth,    form->EditDay,
                              form->ComboBoxWeek, form->ComboBoxDayWeek, form->EditRow,      form->ButtonColor,
                              form->ButtonBackColor, form->ButtonOK,     form->ButtonCancel, form->ComboBoxType,
                              form->ButtonDelete, form->EditText};
    // Starts at 1 because order[0] is where focus already is.
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), order[i])
            << i << ": " << QApplication::focusWidget()->objectName().toStdString();
    }
}

TEST_F(EntryTest, MonthCellClickPrefillsTheDate)
{
    auto form = Make(MonthCellInput());
    EXPECT_EQ(form->ComboBoxType->currentText(), QStringLiteral("日付"));
    EXPECT_EQ(form->EditYear->text(), QStringLiteral("2016"));
    EXPECT_EQ(form->EditMonth->text(), QStringLiteral("2"));
    EXPECT_EQ(form->EditDay->text(), QStringLiteral("9"));
    EXPECT_EQ(form->ComboBoxWeek->currentIndex(), 0);
    EXPECT_EQ(form->ComboBoxDayWeek->currentIndex(), 0);
    // A month cell carries no row, so the row field stays empty rather than 0.
    EXPECT_EQ(form->EditRow->text(), QString());
    EXPECT_FALSE(form->ButtonDelete->isVisible());
    EXPECT_FALSE(form->EditsEntry());
    // A new entry starts grey text on white.
    EXPECT_EQ(form->ButtonColor->FaceColor(), 0x808080u);
    EXPECT_EQ(form->ButtonBackColor->FaceColor(), 0xFFFFFFu);
    EXPECT_EQ(form->EditType(), etDate);
}

// Each switch recomputes the fields from the clicked date rather than keeping the previous ones:
// weekly gives week (9 - 1) / 7 + 1 = 2 and Tuesday; yearly drops the year; monthly keeps only the
// day; back to 0 restores the year.
TEST_F(EntryTest, TheTypeSwitchRefillsTheFields)
{
    const struct {
        int type;
        const char *year, *month, *day, *week, *dayWeek;
    } cases[] = {
        {3, "", "", "", "2", "火"},  // 9 February 2016 is the second Tuesday
        {1, "", "2", "9", "", ""},
        {2, "", "", "9", "", ""},
        {0, "2016", "2", "9", "", ""},
    };
    auto form = Make(MonthCellInput());
    for (const auto& c : cases) {
        form->ComboBoxType->setCurrentIndex(c.type);
        EXPECT_EQ(form->EditYear->text(), QString::fromUtf8(c.year)) << c.type;
        EXPECT_EQ(form->EditMonth->text(), QString::fromUtf8(c.month)) << c.type;
        EXPECT_EQ(form->EditDay->text(), QString::fromUtf8(c.day)) << c.type;
        EXPECT_EQ(form->ComboBoxWeek->currentText(), QString::fromUtf8(c.week)) << c.type;
        EXPECT_EQ(form->ComboBoxDayWeek->currentText(), QString::fromUtf8(c.dayWeek)) << c.type;
        // While the user switches, the chosen type becomes the dialog's EditType, which the caller
        // keeps as the next preselection.
        EXPECT_EQ(form->EditType(), static_cast<TKEntryType>(c.type));
    }
}

TEST_F(EntryTest, ThePreselectedTypeComesFromTheCaller)
{
    TFormEditInput in = MonthCellInput();
    // The caller's type, not the hit, picks the combo entry, and the fields follow it: monthly
    // shows only the day.
    in.EditType = etMonthly;
    auto form = Make(in);
    EXPECT_EQ(form->ComboBoxType->currentText(), QStringLiteral("毎月"));
    EXPECT_EQ(form->EditDay->text(), QStringLiteral("9"));
    EXPECT_EQ(form->EditMonth->text(), QString());
}

TEST_F(EntryTest, WeekCellsTakeTheirRow)
{
    TFormEditInput in = MonthCellInput();
    // Same date, but the period becomes a week picture so the hit counts as a week cell.
    in.Period = in.Period.WithType(ktWeek);
    in.Hit.Kind = hkWeekCell;
    in.Hit.Column = 2;
    in.Hit.Row = 3;
    auto form = Make(in);
    // The row comes from Hit.Row (3), not from the column (2).
    EXPECT_EQ(form->EditRow->text(), QStringLiteral("3"));
    form->EditText->setText(QStringLiteral("会議"));
    ASSERT_TRUE(ClickOk(*form));
    ASSERT_EQ(privateDays.Count(), 1);
    EXPECT_EQ(privateDays[0].Rule.Row, 3);
}

// Worked through: kind 0 column 2 is 2016 + 2 - 1 = 2017; kind 5 column 14 is November 2016 plus
// 13 months, December 2017; kind 6 column 10 is (10 - 1) / 7 + 1 = week 2, third day from Monday,
// 水.
TEST_F(EntryTest, ScheduleColumnsPrefillByWhatTheyStandFor)
{
    const struct {
        int32_t kind, column;
        const char *type, *year, *month, *week, *dayWeek;
    } cases[] = {
        {0, 2, "日付", "2017", "", "", ""},      // year columns: 2016 + 2 - 1
        {1, 1, "日付", "2016", "", "", ""},
        {2, 3, "日付", "2017", "1", "", ""},     // month columns from November 2016
        {5, 14, "日付", "2017", "12", "", ""},
        {6, 10, "毎週", "", "", "2", "水"},      // weekday columns: week 2, Wednesday
        {6, 7, "毎週", "", "", "1", "日"},
        {7, 3, "日付", "2018", "", "", ""},      // era years: year columns
        {8, 3, "日付", "2017", "1", "", ""},     // era years and months: month columns
    };
    for (const auto& c : cases) {
        // Row 4 in every case, so each must prefill the row as well.
        auto form = Make(ScheduleCellInput(c.kind, c.column, 4));
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " column " << c.column);
        EXPECT_EQ(form->ComboBoxType->currentText(), QString::fromUtf8(c.type));
        EXPECT_EQ(form->EditYear->text(), QString::fromUtf8(c.year));
        EXPECT_EQ(form->EditMonth->text(), QString::fromUtf8(c.month));
        EXPECT_EQ(form->EditDay->text(), QString());
        EXPECT_EQ(form->ComboBoxWeek->currentText(), QString::fromUtf8(c.week));
        EXPECT_EQ(form->ComboBoxDayWeek->currentText(), QString::fromUtf8(c.dayWeek));
        EXPECT_EQ(form->EditRow->text(), QStringLiteral("4"));
    }
}

// From Sunday the weekday columns begin with Sunday: the entry a click
// starts names the weekday its column shows.
TEST_F(EntryTest, WeekdayColumnsFromSundayPrefillTheirWeekday)
{
    // With Sunday first, column 1 is Sunday: column 8 begins week 2 with Sunday again, and column
    // 10 is its third day, Tuesday.
    const struct {
        int32_t column;
        const char *week, *dayWeek;
    } cases[] = {{1, "1", "日"}, {2, "1", "月"}, {7, "1", "土"}, {8, "2", "日"}, {10, "2", "火"}};
    for (const auto& c : cases) {
        TFormEditInput in = ScheduleCellInput(6, c.column, 4);
        // Only the week start changes; kind 6 columns otherwise count from Monday as in the test
        // above.
        in.Period = in.Period.WithWeekStart(TKWeekStart::wsSunday);
        auto form = Make(in);
        SCOPED_TRACE(testing::Message() << "column " << c.column);
        EXPECT_EQ(form->ComboBoxType->currentText(), QStringLiteral("毎週"));
        EXPECT_EQ(form->ComboBoxWeek->currentText(), QString::fromUtf8(c.week));
        EXPECT_EQ(form->ComboBoxDayWeek->currentText(), QString::fromUtf8(c.dayWeek));
    }
}

// Each case types something wrong, then OK must raise exactly one warning, keep the dialog open
// with the fields as typed, and store nothing in either list.
TEST_F(EntryTest, FailedChecksKeepTheDialogOpenWithWhatWasTyped)
{
    const struct {
        const char* what;
        TFormEditInput in;
        std::function<void(TFormEdit&)> type;
        const char* message;
    } cases[] = {
        {"empty text", MonthCellInput(), [](TFormEdit&) {}, "テキストを入力してください！"},
        {"no day and no weekday", MonthCellInput(),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             f.EditDay->clear();
         },
         "日付、または、週を入力してください！"},
        {"a week without a weekday", MonthCellInput(),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             f.ComboBoxType->setCurrentIndex(3);
             f.ComboBoxDayWeek->setCurrentIndex(0);
         },
         "日付、または、週を入力してください！"},
        {"year columns without a year", ScheduleCellInput(0, 2, 1),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             f.EditYear->clear();
         },
         "日付を入力してください！"},
        {"month columns without a month", ScheduleCellInput(3, 2, 1),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             // A month that is not a number counts as no month here, giving the same message as an
             // empty one.
             f.EditMonth->setText(QStringLiteral("abc"));
         },
         "日付を入力してください！"},
        {"era year columns without a year", ScheduleCellInput(7, 2, 1),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             f.EditYear->clear();
         },
         "日付を入力してください！"},
        {"era month columns without a month", ScheduleCellInput(8, 2, 1),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             f.EditMonth->clear();
         },
         "日付を入力してください！"},
        {"weekday columns without a weekday", ScheduleCellInput(6, 10, 1),
         [](TFormEdit& f) {
             f.EditText->setText(QStringLiteral("x"));
             f.ComboBoxDayWeek->setCurrentIndex(0);
         },
         "週を入力してください！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = Make(c.in);
        c.type(*form);
        // Kept to prove the refused OK does not rewrite the year field.
        const QString year = form->EditYear->text();
        // Counted before the click so exactly one new box is required, not just some box.
        const size_t asked = messages.Asked().size();
        EXPECT_FALSE(ClickOk(*form));
        ASSERT_EQ(messages.Asked().size(), asked + 1);
        EXPECT_EQ(messages.Asked().back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.Asked().back().caption, QStringLiteral("Tovik"));
        EXPECT_EQ(messages.Asked().back().icon, window_seam::MessageIcon::Warning);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->EditYear->text(), year);
        EXPECT_EQ(privateDays.Count(), 0);
        EXPECT_EQ(scheduleDays.Count(), 0);
    }
}

// The upper day limit follows the typed year and month: 31 in January, 30 in April, 28 in February
// 2015, and 29 in February with no year, since any year may be a leap year.
TEST_F(EntryTest, ImpossibleDatesAreRefusedWithWhatWasTypedKept)
{
    const struct {
        const char* year;
        const char* month;
        const char* day;
        // Points at the field that should hold focus after the warning.
        QLineEdit* TFormEdit::*wrong;
        const char* message;
    } cases[] = {
        {"abc", "2", "9", &TFormEdit::EditYear, "年には1900から2200までの数を入力するか、空けておいてください！"},
        {"-5", "2", "9", &TFormEdit::EditYear, "年には1900から2200までの数を入力するか、空けておいてください！"},
        {"1899", "2", "9", &TFormEdit::EditYear, "年には1900から2200までの数を入力するか、空けておいてください！"},
        {"2201", "", "9", &TFormEdit::EditYear, "年には1900から2200までの数を入力するか、空けておいてください！"},
        {"2016", "13", "9", &TFormEdit::EditMonth, "月には1から12までの数を入力するか、空けておいてください！"},
        {"", "2月", "9", &TFormEdit::EditMonth, "月には1から12までの数を入力するか、空けておいてください！"},
        {"2016", "1", "32", &TFormEdit::EditDay, "日には1から31までの数を入力するか、空けておいてください！"},
        {"", "", "32", &TFormEdit::EditDay, "日には1から31までの数を入力するか、空けておいてください！"},
        {"2016", "4", "31", &TFormEdit::EditDay, "日には1から30までの数を入力するか、空けておいてください！"},
        {"2015", "2", "29", &TFormEdit::EditDay, "日には1から28までの数を入力するか、空けておいてください！"},
        {"", "2", "30", &TFormEdit::EditDay, "日には1から29までの数を入力するか、空けておいてください！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        auto form = Make(MonthCellInput());
        // Needed so focus can move to the wrong field and be checked below.
        QApplication::setActiveWindow(form.get());
        form->EditText->setText(QStringLiteral("x"));
        form->EditYear->setText(QString::fromUtf8(c.year));
        form->EditMonth->setText(QString::fromUtf8(c.month));
        form->EditDay->setText(QString::fromUtf8(c.day));
        const size_t asked = messages.Asked().size();
        EXPECT_FALSE(ClickOk(*form));
        ASSERT_EQ(messages.Asked().size(), asked + 1);
        EXPECT_EQ(messages.Asked().back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.Asked().back().caption, QStringLiteral("Tovik"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->EditYear->text(), QString::fromUtf8(c.year));
        EXPECT_EQ(form->EditMonth->text(), QString::fromUtf8(c.month));
        EXPECT_EQ(form->EditDay->text(), QString::fromUtf8(c.day));
        EXPECT_EQ(QApplication::focusWidget(), (*form).*c.wrong);
        EXPECT_EQ(privateDays.Count(), 0);
    }
}

TEST_F(EntryTest, DatesAtTheEdgesAreStored)
{
    const struct {
        const char* year;
        const char* month;
        const char* day;
        int32_t y, m, d;
    } cases[] = {
        {"1900", "1", "1", 1900, 1, 1},  {"2200", "12", "31", 2200, 12, 31}, {"", "2", "29", 0, 2, 29},
        {"2016", "2", "29", 2016, 2, 29}, {" 2016 ", "0", "0", 2016, 0, 0},  {"", "", "31", 0, 0, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        // Cleared per case so the new entry is always at index 0.
        privateDays.Clear();
        auto form = Make(MonthCellInput());
        form->EditText->setText(QStringLiteral("x"));
        form->EditYear->setText(QString::fromUtf8(c.year));
        form->EditMonth->setText(QString::fromUtf8(c.month));
        form->EditDay->setText(QString::fromUtf8(c.day));
        // A day of 0 alone would fail the day-or-weekday check, so Monday (index 1) is chosen to
        // let the entry through.
        if (c.d == 0)
            form->ComboBoxDayWeek->setCurrentIndex(1);
        ASSERT_TRUE(ClickOk(*form));
        ASSERT_EQ(privateDays.Count(), 1);
        EXPECT_EQ(privateDays[0].Rule.Year, c.y);
        EXPECT_EQ(privateDays[0].Rule.Month, c.m);
        EXPECT_EQ(privateDays[0].Rule.Day, c.d);
    }
}

// Each box is tied to its label, so a screen reader finds the label's text.
TEST_F(EntryTest, BoxesAndColourButtonsAreNamedByTheirLabels)
{
    auto form = Make(MonthCellInput());
    const struct {
        QWidget* widget;
        const char* name;
    } cases[] = {
        {form->ComboBoxType, "種類:"},  {form->EditYear, "年:"},       {form->EditMonth, "月:"},
        {form->EditDay, "日:"},         {form->ComboBoxWeek, "週:"},   {form->ComboBoxDayWeek, "曜日:"},
        {form->EditRow, "Row:"},        {form->EditText, "テキスト:"}, {form->ButtonColor, "Color:"},
        {form->ButtonBackColor, "BackColor:"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(access, nullptr);
        // A drop-down list says its item; its label comes as the relation.
        QStringList labels;
        for (const auto& [other, relation] : access->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QString::fromUtf8(c.name)}) << c.widget->objectName().toStdString();
        if (!qobject_cast<QComboBox*>(c.widget))
            EXPECT_EQ(access->text(QAccessible::Name), QString::fromUtf8(c.name))
                << c.widget->objectName().toStdString();
    }
}

TEST_F(EntryTest, OkStoresTheFieldsAsTyped)
{
    auto form = Make(MonthCellInput());
    // The year is stored even though the yearly type hides it: OK keeps the fields as typed, not
    // as the type implies.
    form->ComboBoxType->setCurrentIndex(1);  // 毎年, but a year typed all the same
    form->EditText->setText(QStringLiteral("記念日"));
    form->EditYear->setText(QStringLiteral("2020"));
    form->EditRow->setText(QStringLiteral("x"));
    ASSERT_TRUE(ClickOk(*form));
    ASSERT_EQ(privateDays.Count(), 1);
    const TKHDay& e = privateDays[0];
    EXPECT_EQ(e.Kind, TKDayKind::dkUserEntry);
    EXPECT_EQ(e.Text.AsText(), u"記念日");
    // The row "x" is read as 0 without a warning.
    EXPECT_EQ(e.Rule, TKDayRule({2020, 2, 9, 0, 0, 0}));  // a row that is not a number reads as 0
    EXPECT_EQ(e.Color, 0x808080);
    EXPECT_EQ(e.BackColor, 0xFFFFFF);
    // After OK the preselection becomes the type that was chosen.
    EXPECT_EQ(form->EditType(), etYearly);

    // A schedule cell's entry goes to the schedule list.
    auto schedule = Make(ScheduleCellInput(6, 10, 2));
    schedule->EditText->setText(QStringLiteral("当番"));
    ASSERT_TRUE(ClickOk(*schedule));
    ASSERT_EQ(scheduleDays.Count(), 1);
    EXPECT_EQ(scheduleDays[0].Rule, TKDayRule({0, 0, 0, 2, 3, 2}));
    EXPECT_EQ(privateDays.Count(), 1);
}

TEST_F(EntryTest, CancelStoresNothing)
{
    auto form = Make(MonthCellInput());
    form->EditText->setText(QStringLiteral("x"));
    form->ComboBoxType->setCurrentIndex(3);
    form->ButtonCancel->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(privateDays.Count(), 0);
    // Even on Cancel the dialog reports the type last shown, so the caller can preselect it next
    // time.
    EXPECT_EQ(form->EditType(), etWeekly);  // the type last shown
}

TEST_F(EntryTest, AnEntryLineOpensTheEntryToEditOrDelete)
{
    AddEntry(privateDays, u"first", 2016, 2, 9);
    // Week 2, weekday 2 (火), row 3: a weekly entry, so the dialog must show it as 毎週.
    AddEntry(privateDays, u"second", 0, 0, 0, 2, 2, 3);  // second Tuesday, row 3
    AddEntry(privateDays, u"third", 0, 2, 9);
    TFormEditInput in = EntryLineInput(TKMatchKind::mkPrivate, 1);
    {
        auto form = Make(in);
        EXPECT_TRUE(form->ButtonDelete->isVisible());
        EXPECT_EQ(form->ComboBoxType->currentText(), QStringLiteral("毎週"));
        EXPECT_EQ(form->EditText->text(), QStringLiteral("second"));
        EXPECT_EQ(form->EditYear->text(), QString());
        EXPECT_EQ(form->EditDay->text(), QString());
        EXPECT_EQ(form->ComboBoxWeek->currentText(), QStringLiteral("2"));
        EXPECT_EQ(form->ComboBoxDayWeek->currentText(), QStringLiteral("火"));
        EXPECT_EQ(form->EditRow->text(), QStringLiteral("3"));
        EXPECT_EQ(form->ButtonColor->FaceColor(), 0x112233u);
        EXPECT_EQ(form->ButtonBackColor->FaceColor(), 0x445566u);
        // Opening an entry shows its own type but leaves EditType at the caller's preselection.
        EXPECT_EQ(form->EditType(), etDate);  // showing an entry's type does not change the preselection

        // Empty text: refused, the entry unchanged.
        form->EditText->clear();
        // A refused OK must leave the stored entry untouched.
        EXPECT_FALSE(ClickOk(*form));
        EXPECT_EQ(privateDays[1].Text.AsText(), u"second");

        form->EditText->setText(QStringLiteral("changed"));
        form->ComboBoxWeek->setCurrentIndex(4);
        // Editing replaces slot 1 in place: the count stays 3 and the colours are kept.
        ASSERT_TRUE(ClickOk(*form));
        ASSERT_EQ(privateDays.Count(), 3);
        EXPECT_EQ(privateDays[1].Text.AsText(), u"changed");
        EXPECT_EQ(privateDays[1].Rule.Week, 4);
        EXPECT_EQ(privateDays[1].Color, 0x112233);
    }
    {
        auto form = Make(in);
        form->ButtonDelete->click();
        // Delete closes the dialog as accepted, and the slots after the removed one move up.
        EXPECT_EQ(form->result(), QDialog::Accepted);
        ASSERT_EQ(privateDays.Count(), 2);
        EXPECT_EQ(privateDays[0].Text.AsText(), u"first");
        EXPECT_EQ(privateDays[1].Text.AsText(), u"third");
    }
    // The derived types.
    const struct {
        int index;
        const char* type;
    } types[] = {{0, "日付"}, {1, "毎年"}};
    // After the delete, index 0 is "first" (a full date, 日付) and index 1 is "third" (no year, 毎年).
    for (const auto& t : types) {
        in.Hit.Index = t.index;
        // The dialog is destroyed at the end of the statement, so each case opens a fresh one.
        EXPECT_EQ(Make(in)->ComboBoxType->currentText(), QString::fromUtf8(t.type));
    }
}

TEST_F(EntryTest, ComputedLinesAndStaleSlotsAddAnEntryOfOnesOwn)
{
    // A museum day, a holiday, a slot that is gone.
    const struct {
        TKMatchKind list;
        int32_t index;
    } cases[] = {{TKMatchKind::mkMuseum, 0},
                 {TKMatchKind::mkPublic, 0},
                 {TKMatchKind::mkOldCalendar, 0},
                 {TKMatchKind::mkPrivate, 7}};
    // None of these opens a stored entry: no Delete, empty text, the clicked date prefilled, and
    // OK adds a new private entry, four in all.
    for (const auto& c : cases) {
        auto form = Make(EntryLineInput(c.list, c.index));
        const int list = static_cast<int>(c.list);
        EXPECT_FALSE(form->ButtonDelete->isVisible()) << list;
        EXPECT_EQ(form->EditText->text(), QString()) << list;
        EXPECT_EQ(form->EditDay->text(), QStringLiteral("9")) << list;
        form->EditText->setText(QStringLiteral("mine"));
        ASSERT_TRUE(ClickOk(*form)) << list;
    }
    EXPECT_EQ(privateDays.Count(), 4);
}

TEST_F(EntryTest, AFullListSaysSoAndAddsNothing)
{
    // Fills every slot so the dialog has no room for one more.
    for (int i = 0; i < TKHDayList::kSlots; ++i)
        AddEntry(privateDays, u"e", 2016, 1, 1);
    auto form = Make(MonthCellInput());
    form->EditText->setText(QStringLiteral("one more"));
    EXPECT_FALSE(ClickOk(*form));
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("これ以上、予定を追加できません！"));
    // The dialog ends rejected, so ClickOk is false though it no longer waits for input.
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(privateDays.Count(), TKHDayList::kSlots);
}

TEST_F(EntryTest, ColourButtonsGoThroughTheChooser)
{
    auto form = Make(MonthCellInput());
    std::vector<int32_t> passed;
    // The chooser receives the button's current colour; its return becomes the new face colour, so
    // returning the same value acts as a cancel.
    form->ChooseColor = [&](int32_t color) {
        passed.push_back(color);
        // The low byte is red in these values.
        return color == 0x808080 ? 0x0000FF : color;  // red text; the background cancelled
    };
    // A real mouse click, so the test goes through the button's own click handling.
    QTest::mouseClick(form->ButtonColor, Qt::LeftButton);
    QTest::mouseClick(form->ButtonBackColor, Qt::LeftButton);
    // Text colour first, then background, each with its starting colour.
    EXPECT_EQ(passed, (std::vector<int32_t>{0x808080, 0xFFFFFF}));
    EXPECT_EQ(form->ButtonColor->FaceColor(), 0x0000FFu);
    EXPECT_EQ(form->ButtonBackColor->FaceColor(), 0xFFFFFFu);
    form->EditText->setText(QStringLiteral("red"));
    ASSERT_TRUE(ClickOk(*form));
    EXPECT_EQ(privateDays[0].Color, 0x0000FF);
}

TEST_F(EntryTest, ColourButtonRunsThePaletteDialog)
{
    // The palette dialog reads and writes its file, which now lands in a scratch folder.
    ScratchDataHome home;
    auto form = Make(MonthCellInput());
    form->ChooseColor = [](int32_t color) { return SelectColor(color); };
    // Runs once SelectColor's modal dialog is in its event loop, since mouseClick below does not
    // return until the palette closes.
    QTimer::singleShot(0, [] {
        ASSERT_NE(FormPalette, nullptr);
        EXPECT_EQ(FormPalette->CurrentColor, 0x808080);
        // The palette takes RRGGBB text; the stored value has the bytes reversed, so FF8000 comes
        // back as 0x0080FF.
        FormPalette->EditRGB->setText(QStringLiteral("FF8000"));
        FormPalette->ButtonOk->click();
    });
    QTest::mouseClick(form->ButtonColor, Qt::LeftButton);
    EXPECT_EQ(form->ButtonColor->FaceColor(), 0x0080FFu);
}

// ---- Through the main window ----------------------------------------------------

class EntryWindowTest : public testing::Test {
protected:
    QTemporaryDir home;
    // Taken at construction, before SetUp replaces them.
    QByteArray savedHome = qgetenv("HOME"), savedData = qgetenv("XDG_DATA_HOME");
    ScriptedMessages messages;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
        // The window opens on 9 February 2016, the day the scans below look for.
        platform::SetToday(QDate(2016, 2, 9));
    }
    void TearDown() override
    {
        // An empty date hands today back to the platform.
        platform::SetToday(QDate());
        qputenv("HOME", savedHome);
        qputenv("XDG_DATA_HOME", savedData);
    }

    using Wanted = std::function<bool(const TKHit&, const TKCalendarView&)>;
    // What a click on the window's picture hits.
    static std::optional<TKHit> HitAt(TFPelto& form, QPoint at)
    {
        // Maps a picture point to what it shows, from the view's document and period; the tests
        // use it to find click points.
        return TKCale::Probe(form.View().Document, form.View().Period, at.x(), at.y());
    }
    // The first point on a line through the picture, from `from` by `step`,
    // where a click hits what satisfies the test.
    static std::optional<QPoint> ScanLine(TFPelto& form, QPoint from, QPoint step, const Wanted& wanted)
    {
        // Walks until the point leaves the picture's rectangle and returns the first point that
        // matches.
        for (QPoint at = from; form.Picture.rect().contains(at); at += step) {
            const std::optional<TKHit> hit = HitAt(form, at);
            if (hit && wanted(*hit, form.View()))
                return at;
        }
        return std::nullopt;
    }
    static std::optional<QPoint> ScanDown(TFPelto& form, int x, const Wanted& wanted)
    {
        // Two-pixel steps down from the top edge of the picture.
        return ScanLine(form, QPoint(x, 0), QPoint(0, 2), wanted);
    }
    // Clicks the picture; the dialog that opens is handled by `handle`.
    static void ClickWithDialog(TFPelto& form, QPoint at, const std::function<void(TFormEdit&)>& handle)
    {
        bool seen = false;
        // Queued before the click, it runs inside the modal dialog's event loop; mouseClick does
        // not return until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFormEdit*>(QApplication::activeModalWidget());
            // An ASSERT here only leaves the lambda; seen stays false, so the EXPECT after the
            // click still reports the failure.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            handle(*dialog);
            // A handler may leave the dialog open, as after a refused OK; rejecting it lets the
            // click return instead of hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(form.ImageCalendar, Qt::LeftButton, {}, at);
        EXPECT_TRUE(seen);
    }
};

TEST_F(EntryWindowTest, ClickTypeSeeEditDelete)
{
    TFPelto form({});
    form.show();
    TKCalendarView& view = form.View();
    // The standard entries are already there, so counts are taken relative to this.
    const int before = view.Document.PrivateDays.Count();
    // 9 February 2016 is a Tuesday: the second column.
    const kclitem& day = view.Document.Layout(ktMonth).Day();
    // Columns step by Width - 1, so the second column starts at MarginLeft + Width - 1; adding
    // Width / 2 aims at its middle.
    const int x = view.Document.Layout(ktMonth).Board().MarginLeft + (day.Width - 1) + day.Width / 2;
    const auto cell =
        ScanDown(form, x, [](const TKHit& h, const TKCalendarView&) { return h.Kind == hkMonthCell && h.Date.Day == 9; });
    ASSERT_TRUE(cell);

    // Cancelled: nothing changes, and the type shown stays preselected.
    ClickWithDialog(form, *cell, [](TFormEdit& d) {
        d.ComboBoxType->setCurrentIndex(2);
        d.ButtonCancel->click();
    });
    EXPECT_EQ(view.EditType, etMonthly);
    EXPECT_EQ(view.Document.PrivateDays.Count(), before);

    ClickWithDialog(form, *cell, [](TFormEdit& d) {
        EXPECT_EQ(d.ComboBoxType->currentText(), QStringLiteral("毎月"));
        d.ComboBoxType->setCurrentIndex(0);
        d.EditText->setText(QStringLiteral("歯医者"));
        d.ButtonOK->click();
    });
    ASSERT_EQ(view.Document.PrivateDays.Count(), before + 1);
    // The new entry is appended after the existing ones, so its slot is the old count.
    const int slot = before;
    EXPECT_EQ(view.Document.PrivateDays[slot].Text.AsText(), u"歯医者");
    EXPECT_EQ(view.EditType, etDate);

    // Drawn at once: its line is in the picture and leads back to it.
    const auto line = ScanDown(form, x, [slot](const TKHit& h, const TKCalendarView&) {
        return h.Kind == hkTextLine && h.List == TKMatchKind::mkPrivate && h.Index == slot;
    });
    ASSERT_TRUE(line);
    ClickWithDialog(form, *line, [](TFormEdit& d) {
        EXPECT_TRUE(d.ButtonDelete->isVisible());
        EXPECT_EQ(d.EditText->text(), QStringLiteral("歯医者"));
        d.ButtonDelete->click();
    });
    EXPECT_EQ(view.Document.PrivateDays.Count(), before);
    // Slot(h.Index) keeps a hit on a slot that is now empty from indexing the list.
    EXPECT_FALSE(ScanDown(form, x, [](const TKHit& h, const TKCalendarView& v) {
        return h.Kind == hkTextLine && h.List == TKMatchKind::mkPrivate && v.Document.PrivateDays.Slot(h.Index) &&
               v.Document.PrivateDays[h.Index].Text.AsText() == u"歯医者";
    }));
}

TEST_F(EntryWindowTest, WeekAndScheduleCellsTakeEntriesToo)
{
    TFPelto form({});
    form.show();
    TKCalendarView& view = form.View();
    const struct {
        int tag;
        TKHitKind hitKind;
    } pictures[] = {{10, hkWeekCell}, {13, hkScheduleCell}};
    for (const auto& p : pictures) {
        form.Bar()->BarButtonClick(p.tag);
        // A horizontal scan at mid-height in four-pixel steps finds some column of that picture;
        // the vertical scan then finds a cell below row 2 in it.
        const auto column = ScanLine(form, QPoint(0, form.Picture.height() / 2), QPoint(4, 0),
                                     [&](const TKHit& h, const TKCalendarView&) { return h.Kind == p.hitKind; });
        ASSERT_TRUE(column) << p.tag;
        const int x = column->x();
        const auto cell = ScanDown(form, x, [&](const TKHit& h, const TKCalendarView&) {
            return h.Kind == p.hitKind && h.Row >= 2;
        });
        ASSERT_TRUE(cell) << p.tag;
        const int32_t row = HitAt(form, *cell)->Row;
        const int privateDays = view.Document.PrivateDays.Count();
        const int scheduleDays = view.Document.ScheduleDays.Count();
        ClickWithDialog(form, *cell, [&](TFormEdit& d) {
            EXPECT_EQ(d.EditRow->text(), QString::number(row));
            d.EditText->setText(QStringLiteral("row entry"));
            // A weekly prefill with no weekday would be refused, so Monday is chosen to let OK
            // through.
            if (d.ComboBoxType->currentIndex() == 3 && d.ComboBoxDayWeek->currentIndex() == 0)
                d.ComboBoxDayWeek->setCurrentIndex(1);
            d.ButtonOK->click();
        });
        // Schedule cells fill the schedule list, week cells the private list; only that list must
        // grow.
        TKHDayList& list = p.hitKind == hkScheduleCell ? view.Document.ScheduleDays : view.Document.PrivateDays;
        const int before = p.hitKind == hkScheduleCell ? scheduleDays : privateDays;
        ASSERT_EQ(list.Count(), before + 1) << p.tag;
        EXPECT_EQ(list[before].Rule.Row, row);
        const int slot = before;
        // The drawn line names the list it came from, mkSchedule or mkPrivate, so the scan matches
        // list and slot.
        const TKMatchKind matchKind = p.hitKind == hkScheduleCell ? TKMatchKind::mkSchedule : TKMatchKind::mkPrivate;
        EXPECT_TRUE(ScanDown(form, x, [&](const TKHit& h, const TKCalendarView&) {
            return h.Kind == hkTextLine && h.List == matchKind && h.Index == slot;
        })) << p.tag;
    }
}

}  // namespace
