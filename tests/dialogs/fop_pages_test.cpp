// The settings dialog's pages "休日予定" and "その他".
#include "dialogs/fop.h"

#include "base/color_text.h"
#include "base/numbers.h"
#include "calc/calendar.h"

#include "controls/kgrid_rows.h"
#include "dialog_test_util.h"
#include "find_child.h"
#include "dialogs/holiday_page.h"
#include "dialogs/other_page.h"
#include "platform/system.h"
#include "calendar_printing.h"
#include "scripted_file_dialogs.h"
#include "scripted_messages.h"
#include "test_files.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using enum TKCalendarType;

using window_seam::MessageAnswer;

TKHDay Entry(const char16_t* text, std::array<int32_t, 8> numbers)
{
    TKHDay d;
    d.Kind = TKDayKind::dkUserEntry;
    d.Text.SetText(text);
    d.Rule = {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
    d.Color = numbers[6];
    d.BackColor = numbers[7];
    return d;
}

QStringList RowOf(const TKGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c)
        texts << grid.Cells(c, row);
    return texts;
}

class FormOptionPagesTest : public testing::Test {
protected:
    ScratchDataHome home;
    ScriptedMessages messages;
    TKHol hol; // the computed days of 2016

    void SetUp() override
    {
        platform::SetToday(QDate(2016, 1, 5));
        hol = TableCalendar().MakeYear(2016);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { platform::SetToday(QDate()); }

    static TKDocument Document(TKCalendarType type)
    {
        TKDocument d = TKDocument::Defaults();
        d.CalendarType = type;
        return d;
    }
    TFormOptionContext Context() const
    {
        TFormOptionContext context;
        context.PublicDays = hol.PublicDays;
        return context;
    }
    std::unique_ptr<TFormOption> Open(const TKDocument& document, TFormOptionContext context)
    {
        auto form = std::make_unique<TFormOption>(document, std::move(context));
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    std::unique_ptr<TFormOption> Open(const TKDocument& document) { return Open(document, Context()); }

    // Types into a cell of the grid as a user does: the first key opens the
    // editor, Enter accepts it.
    static void TypeIntoCell(TFormOption& form, int col, int row, const QString& text, bool accept = true)
    {
        form.SelectPage(TFormOption::kpHoliday);
        TKGrid* grid = Child<TKGrid>(form, "GridSchedule");
        grid->setFocus();
        grid->SetRow(row);
        grid->SetCol(col);
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_Return);                               // opens the editor on the empty cell
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // editors closed before
        auto* editor = grid->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(editor, nullptr);
        editor->insert(text); // as an input method gives it (QTest types ASCII only)
        if (!accept)
            return;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor closes through a queued call
        EXPECT_FALSE(grid->EditorMode());
    }
};

// ---- Page "休日予定" -----------------------------------------------------------

TEST_F(FormOptionPagesTest, GridHasARowForEverySlotAndTheColumnsOfAnEntry)
{
    auto form = Open(Document(ktMonth));
    TKGrid* grid = Child<TKGrid>(*form, "GridSchedule");
    ASSERT_EQ(grid->RowCount(), TKHDayList::kSlots + 1);
    ASSERT_EQ(grid->ColCount(), 9);
    EXPECT_EQ(RowOf(*grid, 0), QStringList({"表示名", "年", "月", "日", "週", "曜日", "Row", "文字色", "背景色"}));
    const int widths[] = {100, 40, 30, 30, 30, 30, 30, 70, 70};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid->ColWidths(c), widths[c]) << c;
    // The colours at least as wide, and wide enough for a swatch and #RRGGBB.
    const int colorText = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("#888888"));
    for (int c = 7; c < 9; ++c) {
        EXPECT_GE(grid->ColWidths(c), widths[c]) << c;
        EXPECT_GE(grid->ColWidths(c), colorText + 18) << c;
    }
    // The standard entries: zeros blank in the rule columns, colours as numbers.
    EXPECT_EQ(RowOf(*grid, 1), QStringList({"9:00", "", "", "", "", "1", "2", "8421504", "16777215"}));
    EXPECT_EQ(RowOf(*grid, 5), QStringList(9, QString()));

    // The schedule picture has no day column of its own.
    auto schedule = Open(Document(ktSchedule));
    EXPECT_EQ(Child<TKGrid>(*schedule, "GridSchedule")->Cells(3, 0), QString());
    EXPECT_EQ(Child<TKGrid>(*schedule, "GridSchedule")->Cells(2, 0), QStringLiteral("月"));
}

TEST_F(FormOptionPagesTest, AFullListShowsItsLastSlotAndComesBackWhole)
{
    TKDocument d = Document(ktWeek);
    d.PrivateDays.Clear();
    for (int i = 0; i < TKHDayList::kSlots; ++i) {
        const std::u16string text = u"予定" + QString::number(i).toStdU16String();
        d.PrivateDays.Add(Entry(text.c_str(), {2016, 1 + i % 12, 1 + i % 28, 0, 0, i % 7, 0x10203 * i, 0xFFFFFF}));
    }
    ASSERT_TRUE(d.PrivateDays.Full());
    auto form = Open(d);
    EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, TKHDayList::kSlots), QStringLiteral("予定499"));
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(*form->Changed, d);
    EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(FormOptionPagesTest, RadioButtonsViewsAndMenuFollowTheCalendarType)
{
    const struct {
        TKCalendarType type;
        bool publicEnabled;
        bool privateEnabled;
        bool publicChecked;
    } cases[] = {
        {ktMonth, true, true, false},
        {ktYear, true, false, true},
        {ktWeek, true, true, false},
        {ktSchedule, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto form = Open(Document(c.type));
        form->SelectPage(TFormOption::kpHoliday);
        EXPECT_EQ(Child<QRadioButton>(*form, "RadioButtonPublic")->isEnabled(), c.publicEnabled);
        EXPECT_EQ(Child<QRadioButton>(*form, "RadioButtonPrivate")->isEnabled(), c.privateEnabled);
        EXPECT_EQ(Child<QRadioButton>(*form, "RadioButtonPublic")->isChecked(), c.publicChecked);
        EXPECT_EQ(Child<QRadioButton>(*form, "RadioButtonPrivate")->isChecked(), !c.publicChecked);
        EXPECT_EQ(Child<QPushButton>(*form, "ButtonScheduleClear")->isVisible(), !c.publicChecked);
        EXPECT_EQ(form->Holidays().GridView(), c.publicChecked ? THolidayPage::kvPublic : THolidayPage::kvWork);
        EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->ReadOnly(), c.publicChecked);
        Child<QMenu>(*form, "PMenuSched")->aboutToShow();
        for (QAction* item :
             {Child<QAction>(*form, "PMenuSchedCut"), Child<QAction>(*form, "PMenuSchedCopy"), Child<QAction>(*form, "PMenuSchedInsert"), Child<QAction>(*form, "PMenuSchedDelete")})
            EXPECT_EQ(item->isEnabled(), !c.publicChecked) << item->text().toStdString();
        EXPECT_FALSE(Child<QAction>(*form, "PMenuSchedPaste")->isEnabled()); // no row data on the clipboard
    }
}

TEST_F(FormOptionPagesTest, HolidayViewShowsTheYearsComputedDaysForLookingOnly)
{
    auto form = Open(Document(ktYear));
    TKGrid* grid = Child<TKGrid>(*form, "GridSchedule");
    ASSERT_GE(hol.PublicDays.Count(), 40);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("元日"));
    EXPECT_EQ(RowOf(*grid, 2), QStringList({"成人の日", "", "1", "11", "2", "1", "", "255", "16777215"}));
    EXPECT_EQ(grid->Cells(0, hol.PublicDays.Count()),
              QString::fromStdU16String(hol.PublicDays[hol.PublicDays.Count() - 1].Text.AsText()));
    EXPECT_EQ(grid->Cells(0, hol.PublicDays.Count() + 1), QString());

    // Nothing can be typed over them, and the menu does nothing.
    form->SelectPage(TFormOption::kpHoliday);
    grid->setFocus();
    grid->SetRow(1);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("元日"));
    Child<QMenu>(*form, "PMenuSched")->aboutToShow();
    Child<QAction>(*form, "PMenuSchedDelete")->trigger(); // disabled: no effect
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("元日"));
}

// The computed days show the colours their lines are drawn in: those the
// layout's DayText gives their kinds.
TEST_F(FormOptionPagesTest, HolidayViewShowsTheColoursOfTheLines)
{
    TKDocument d = Document(ktMonth);
    kclitem& text = d.Layout(ktMonth).DayText();
    text.Color0 = 0x10;
    text.BackColor0 = 0x20;
    text.Color1 = 0x11;
    text.BackColor1 = 0x21;
    auto form = Open(d);
    Child<QRadioButton>(*form, "RadioButtonPublic")->click();
    TKGrid* grid = Child<TKGrid>(*form, "GridSchedule");
    int terms = 0;
    for (int row = 1; row <= hol.PublicDays.Count(); ++row) {
        const TKHDay& day = hol.PublicDays[row - 1];
        const bool holiday = IsHolidayKind(day.Kind);
        terms += day.Kind == TKDayKind::dkSolarTerm;
        EXPECT_EQ(grid->Cells(7, row), holiday ? QStringLiteral("17") : QStringLiteral("16")) << row;
        EXPECT_EQ(grid->Cells(8, row), holiday ? QStringLiteral("33") : QStringLiteral("32")) << row;
    }
    EXPECT_EQ(terms, 22);
}

TEST_F(FormOptionPagesTest, SwitchingToTheHolidaysAndBackKeepsTheUnsavedEdits)
{
    const TKDocument d = Document(ktMonth);
    auto form = Open(d);
    TypeIntoCell(*form, 0, 5, QStringLiteral("会議"));
    TypeIntoCell(*form, 3, 5, QStringLiteral("14"));
    TypeIntoCell(*form, 0, 2, QString()); // "12:00" goes
    Child<QRadioButton>(*form, "RadioButtonPublic")->click();
    EXPECT_EQ(form->Holidays().GridView(), THolidayPage::kvPublic);
    EXPECT_FALSE(Child<QPushButton>(*form, "ButtonScheduleClear")->isVisible());
    EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, 1), QStringLiteral("元日"));
    EXPECT_EQ(form->WorkDays.Count(), 4);
    Child<QRadioButton>(*form, "RadioButtonPrivate")->click();
    EXPECT_TRUE(Child<QPushButton>(*form, "ButtonScheduleClear")->isVisible());
    // Colours left empty took the standard colours of entries.
    EXPECT_EQ(RowOf(*Child<TKGrid>(*form, "GridSchedule"), 4),
              QStringList({"会議", "", "", "14", "", "", "", "8421504", "16777215"}));

    // OK in the holiday view writes what was kept, not the holidays.
    Child<QRadioButton>(*form, "RadioButtonPublic")->click();
    ASSERT_TRUE(form->ButtonOkClick());
    TKDocument expected = d;
    expected.PrivateDays.Remove(1);
    expected.PrivateDays.Add(Entry(u"会議", {0, 0, 14, 0, 0, 0, 0x808080, 0xFFFFFF}));
    EXPECT_EQ(*form->Changed, expected);
}

TEST_F(FormOptionPagesTest, ReadingTheGridDropsEmptyNamesAndReadsNumbersWithoutLosingAny)
{
    TKDocument d = Document(ktSchedule);
    // Below 0 no rule matches: such a value shows as an empty cell, as 0
    // does, and reads back as 0; colours keep their number.
    d.ScheduleDays.Add(Entry(u"負の値", {-1, -2, -3, -4, -5, -6, -7, -8}));
    d.ScheduleDays.Add(Entry(u"黒", {2016, 2, 0, 0, 0, 3, 0, 0}));
    d.ScheduleDays.Add(Entry(u"  空白で始まる ", {0, 0, 0, 0, 0, 0, 0x00FF00, 0xFFFFFF}));
    auto form = Open(d);
    EXPECT_EQ(RowOf(*Child<TKGrid>(*form, "GridSchedule"), 1), QStringList({"負の値", "", "", "", "", "", "", "-7", "-8"}));
    EXPECT_EQ(RowOf(*Child<TKGrid>(*form, "GridSchedule"), 2), QStringList({"黒", "2016", "2", "", "", "", "3", "0", "0"}));
    form->Holidays().ReadGrid();
    TKHDayList expected = d.ScheduleDays;
    expected[0] = Entry(u"負の値", {0, 0, 0, 0, 0, 0, -7, -8});
    EXPECT_EQ(form->WorkDays, expected);

    // Typed cells: blanks around a number are no part of it; anything else
    // is 0, hexadecimal colours are numbers; a row without a name goes and
    // the rows below move up.
    const auto rule = [](int32_t TKDayRule::*field) {
        return [field](const TKHDay& d) { return d.Rule.*field; };
    };
    const auto own = [](int32_t TKHDay::*field) { return [field](const TKHDay& d) { return d.*field; }; };
    const struct {
        int col;
        const char* typed;
        std::function<int32_t(const TKHDay&)> field;
        int32_t read;
    } cells[] = {
        {1, " 2017 ", rule(&TKDayRule::Year), 2017},      {2, "1月", rule(&TKDayRule::Month), 0},
        {3, "99999999999", rule(&TKDayRule::Day), 0},     {7, "$FF", own(&TKHDay::Color), 255},
        {8, "0x00FF00", own(&TKHDay::BackColor), 0xFF00}, {6, "-2", rule(&TKDayRule::Row), -2},
    };
    for (const auto& c : cells)
        Child<TKGrid>(*form, "GridSchedule")->SetCells(c.col, 3, QString::fromUtf8(c.typed));
    Child<TKGrid>(*form, "GridSchedule")->SetCells(0, 2, QString());
    form->Holidays().ReadGrid();
    ASSERT_EQ(form->WorkDays.Count(), 2);
    EXPECT_EQ(form->WorkDays[0], expected[0]);
    const TKHDay& typed = form->WorkDays[1];
    EXPECT_EQ(typed.Text.AsText(), u"  空白で始まる ");
    EXPECT_EQ(typed.Kind, TKDayKind::dkUserEntry);
    for (const auto& c : cells)
        EXPECT_EQ(c.field(typed), c.read) << c.typed;
}

TEST_F(FormOptionPagesTest, ANegativeNumberTypedShowsAsAnEmptyCellWhenTheListIsShownAgain)
{
    auto form = Open(Document(ktMonth));
    TypeIntoCell(*form, 4, 1, QStringLiteral("-5"));  // 週 of "9:00"
    ASSERT_TRUE(form->ButtonOkClick());
    ASSERT_EQ(form->Changed->PrivateDays[0].Rule.Week, -5);  // stored as typed
    auto again = Open(*form->Changed);
    EXPECT_EQ(Child<TKGrid>(*again, "GridSchedule")->Cells(4, 1), QString());
}

TEST_F(FormOptionPagesTest, ColourCellsShowASwatchAndHexAndTakeHexOrTheirNumber)
{
    auto form = Open(Document(ktMonth));
    TKGrid& grid = *Child<TKGrid>(*form, "GridSchedule");
    // "9:00" in grey (0x808080) on white.
    const QRect rect(0, 0, 70, 20);
    QImage cell(rect.size(), QImage::Format_RGB32);
    {
        QPainter painter(&cell);
        form->Holidays().GridScheduleDrawCell(grid, painter, 7, 1, rect, 0);
    }
    EXPECT_EQ(cell.pixelColor(8, 10), QColor(0x80, 0x80, 0x80));
    grid.SetCells(7, 1, QStringLiteral("255"));  // red
    {
        QPainter painter(&cell);
        form->Holidays().GridScheduleDrawCell(grid, painter, 7, 1, rect, 0);
    }
    EXPECT_EQ(cell.pixelColor(8, 10), QColor(255, 0, 0));

    // The editor shows #RRGGBB; either #RRGGBB or the number is taken and
    // kept as the number; anything else leaves the cell as it was.
    const struct {
        const char* typed;
        const char* cell;
    } typings[] = {
        {"#FF8000", "33023"}, {"#00ff00", "65280"}, {"16711680", "16711680"}, {" 255 ", "255"},
        {"#FF80", "255"},     {"red", "255"},       {"", ""},
    };
    for (const auto& t : typings) {
        SCOPED_TRACE(t.typed);
        const QString before = grid.Cells(7, 1);
        grid.SetRow(1);
        grid.SetCol(7);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* editor = grid.viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(editor, nullptr);
        if (const std::optional<int32_t> shown = ParseWholeInt(before.toStdU16String()))
            EXPECT_EQ(editor->text(), QString::fromStdU16String(*ColorRefToHexText(*shown)));
        editor->setText(QString::fromUtf8(t.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.Cells(7, 1), QString::fromUtf8(t.cell));
    }
}

TEST_F(FormOptionPagesTest, AnEmptyColourCellKeepsTheStandardColourOfEntries)
{
    TKDocument d = Document(ktWeek);
    d.Layout(ktMonth).DayText().Color2 = 0x112233;
    d.Layout(ktMonth).DayText().BackColor2 = 0x445566;
    auto form = Open(d);
    TypeIntoCell(*form, 0, 5, QStringLiteral("打ち合わせ"));
    TypeIntoCell(*form, 2, 5, QStringLiteral("3"));
    TypeIntoCell(*form, 3, 5, QStringLiteral("9"));
    ASSERT_TRUE(form->ButtonOkClick());
    ASSERT_EQ(form->Changed->PrivateDays.Count(), 5);
    EXPECT_EQ(form->Changed->PrivateDays[4].Color, 0x112233);
    EXPECT_EQ(form->Changed->PrivateDays[4].BackColor, 0x445566);
}

TEST_F(FormOptionPagesTest, OkReadsAnEditorStillOpen)
{
    auto form = Open(Document(ktWeek));
    TypeIntoCell(*form, 0, 5, QStringLiteral("打ち合わせ"), false);
    ASSERT_TRUE(Child<TKGrid>(*form, "GridSchedule")->EditorMode());
    ASSERT_TRUE(form->ButtonOkClick());
    ASSERT_EQ(form->Changed->PrivateDays.Count(), 5);
    EXPECT_EQ(form->Changed->PrivateDays[4].Text.AsText(), u"打ち合わせ");
}

TEST_F(FormOptionPagesTest, ClearAsksThenLeavesTheStandardEntriesOrNothing)
{
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).DayText().Color2 = 0x123456;
    d.Layout(ktMonth).DayText().BackColor2 = 0xABCDEF;
    d.ScheduleDays.Add(Entry(u"会議", {0, 0, 3, 0, 0, 1, 0, 0}));
    TKHDayList standard;
    for (int i = 0; i < 4; ++i) {
        const char16_t* times[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
        standard.Add(Entry(times[i], {0, 0, 0, 0, 1, 2 + i, 0x123456, 0xABCDEF}));
    }
    for (TKCalendarType type : {ktMonth, ktWeek, ktSchedule}) {
        SCOPED_TRACE(TypeIndex(type));
        d.CalendarType = type;
        auto form = Open(d);
        // The month colours as stored, not as the month page may change them.
        form->WorkItems.DayText().Color2 = 0x000001;
        TypeIntoCell(*form, 0, 6, QStringLiteral("消える"));

        const size_t asked = messages.Asked().size();
        Child<QPushButton>(*form, "ButtonScheduleClear")->click(); // answered No
        ASSERT_EQ(messages.Asked().size(), asked + 1);
        const window_seam::MessageRequest& question = messages.Asked().back();
        EXPECT_EQ(question.text, QStringLiteral("予定をすべて削除しますか？"));
        EXPECT_EQ(question.caption, QStringLiteral("Pelto"));
        EXPECT_EQ(question.icon, window_seam::MessageIcon::Warning);
        EXPECT_EQ(question.buttons, window_seam::MessageButtons::YesNo);
        EXPECT_EQ(question.defaultAnswer, MessageAnswer::No);
        EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, 6), QStringLiteral("消える"));

        messages.Answer(MessageAnswer::Yes);
        Child<QPushButton>(*form, "ButtonScheduleClear")->click();
        form->Holidays().ReadGrid();
        if (type == ktSchedule) {
            EXPECT_TRUE(form->WorkDays.Empty());
            EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, 1), QString());
        } else {
            EXPECT_EQ(form->WorkDays, standard);
        }
        // Cancel keeps the document's lists.
        Child<QPushButton>(*form, "ButtonCancel")->click();
        EXPECT_FALSE(form->Changed.has_value());
    }
    d.CalendarType = ktMonth;
    messages.Answer(MessageAnswer::Yes);
    QTimer::singleShot(0, [] {
        FormOption->SelectPage(TFormOption::kpHoliday);
        Child<QPushButton>(*FormOption, "ButtonScheduleClear")->click();
        Child<QPushButton>(*FormOption, "ButtonCancel")->click();
    });
    TFormOptionContext context;
    EXPECT_FALSE(RunFormOption(d, context, nullptr).has_value());
}

TEST_F(FormOptionPagesTest, MenuItemsWorkOnTheCurrentRow)
{
    const TKDocument d = Document(ktMonth);
    auto form = Open(d);
    TKGrid* grid = Child<TKGrid>(*form, "GridSchedule");
    const QStringList first = RowOf(*grid, 1);
    const QStringList second = RowOf(*grid, 2);
    grid->SetRow(1);
    Child<QMenu>(*form, "PMenuSched")->aboutToShow();
    EXPECT_FALSE(Child<QAction>(*form, "PMenuSchedPaste")->isEnabled());
    Child<QAction>(*form, "PMenuSchedCopy")->trigger();
    Child<QMenu>(*form, "PMenuSched")->aboutToShow();
    EXPECT_TRUE(Child<QAction>(*form, "PMenuSchedPaste")->isEnabled());
    grid->SetRow(6);
    Child<QAction>(*form, "PMenuSchedPaste")->trigger();
    EXPECT_EQ(RowOf(*grid, 6), first);
    grid->SetRow(1);
    Child<QAction>(*form, "PMenuSchedInsert")->trigger();
    EXPECT_EQ(RowOf(*grid, 1), QStringList(9, QString()));
    EXPECT_EQ(RowOf(*grid, 2), first);
    Child<QAction>(*form, "PMenuSchedDelete")->trigger();
    EXPECT_EQ(RowOf(*grid, 1), first);
    Child<QAction>(*form, "PMenuSchedCut")->trigger();
    EXPECT_EQ(RowOf(*grid, 1), second);
    form->Holidays().ReadGrid();
    EXPECT_EQ(form->WorkDays.Count(), 4); // three standard entries and the pasted copy
    EXPECT_EQ(form->WorkDays[3], d.PrivateDays[0]);
}

TEST_F(FormOptionPagesTest, InsertingIntoAFullGridIsRefused)
{
    TKDocument d = Document(ktSchedule);
    for (int i = 0; i < TKHDayList::kSlots; ++i)
        d.ScheduleDays.Add(Entry(u"x", {0, 0, 0, 0, 0, i, 0, 0}));
    auto form = Open(d);
    Child<TKGrid>(*form, "GridSchedule")->SetRow(3);
    Child<QMenu>(*form, "PMenuSched")->aboutToShow();
    Child<QAction>(*form, "PMenuSchedInsert")->trigger();
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(*form->Changed, d);
}

TEST_F(FormOptionPagesTest, CellPainterFillsAndAlignsAsTheGridAsks)
{
    auto form = Open(Document(ktMonth));
    TKGrid& grid = *Child<TKGrid>(*form, "GridSchedule");
    grid.SetCells(0, 7, QStringLiteral("W"));
    grid.SetCells(4, 7, QStringLiteral("W"));
    const QRect rect(0, 0, 100, 20);
    // The columns of the rect holding ink (pixels other than the fill).
    auto inkColumns = [&](int col, int row, QColor& fill) {
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            form->Holidays().GridScheduleDrawCell(grid, painter, col, row, rect, 0);
        }
        fill = image.pixelColor(rect.width() / 2, 1);
        int first = -1;
        int last = -1;
        for (int x = 0; x < rect.width() - 1; ++x)
            for (int y = 0; y < rect.height() - 1; ++y)
                if (image.pixelColor(x, y) != fill) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::pair(first, last);
    };
    QColor fill;
    const auto [left0, right0] = inkColumns(0, 7, fill);
    EXPECT_EQ(fill, grid.Color());
    EXPECT_GE(left0, 0);
    EXPECT_LT(left0, 10); // left-aligned
    const auto [left4, right4] = inkColumns(4, 7, fill);
    EXPECT_NEAR((left4 + right4) / 2.0, rect.width() / 2.0, 3); // centred
    const auto [leftH, rightH] = inkColumns(1, 0, fill);        // "年"
    EXPECT_EQ(fill, grid.FixedColor());
    EXPECT_NEAR((leftH + rightH) / 2.0, rect.width() / 2.0, 3);
}

// ---- Page "その他" -------------------------------------------------------------

TEST_F(FormOptionPagesTest, OtherPageShowsTheNameTheVersionAndTheDocumentsSwitches)
{
    TKDocument d = Document(ktMonth);
    d.DispPublicDay = 0;
    d.DispSeasonETC = 0;
    d.DispTobikan = 1;
    d.DispToday = 2; // any value but 0 is on
    d.DispLunar = 1;
    d.CalendarMode = TKCalendarMode::cmPrecise;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpAbort);
    EXPECT_EQ(Child<QLabel>(*form, "LabelCaption")->text(), QStringLiteral("Pelto"));
    EXPECT_EQ(Child<QLabel>(*form, "LabelCaption")->font().pixelSize(), 27);
    EXPECT_EQ(Child<QLabel>(*form, "LabelVersion")->text(), QStringLiteral("Version 0.3"));
    EXPECT_EQ(Child<QLabel>(*form, "LabelDispTobikan")->text(), QStringLiteral("東京都美術館のスケジュールで\n確認してください"));
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxDispPublicDay")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxDispPrivateDay")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxDispSeason24")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxDispSeasonETC")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxDispTobikan")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxDispToday")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxDispRokuyo")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxDispLunar")->isChecked());
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxDispRokuyo")->text(), QStringLiteral("六曜を表示する"));
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxDispLunar")->text(), QStringLiteral("旧暦を表示する"));
    // Right after the other display switches, in the same group, in tab order.
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxDispRokuyo")->parentWidget(), Child<QGroupBox>(*form, "GroupBoxHolidayDisp"));
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxDispLunar")->parentWidget(), Child<QGroupBox>(*form, "GroupBoxHolidayDisp"));
    EXPECT_GT(Child<QCheckBox>(*form, "CheckBoxDispRokuyo")->y(), Child<QCheckBox>(*form, "CheckBoxDispToday")->y());
    EXPECT_GT(Child<QCheckBox>(*form, "CheckBoxDispLunar")->y(), Child<QCheckBox>(*form, "CheckBoxDispRokuyo")->y());
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxDispToday")->nextInFocusChain(), Child<QCheckBox>(*form, "CheckBoxDispRokuyo"));
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxDispRokuyo")->nextInFocusChain(), Child<QCheckBox>(*form, "CheckBoxDispLunar"));
    // The group holds them whole, and the groups below do not cover them.
    EXPECT_LE(Child<QCheckBox>(*form, "CheckBoxDispLunar")->geometry().bottom(), Child<QGroupBox>(*form, "GroupBoxHolidayDisp")->height());
    EXPECT_LE(Child<QGroupBox>(*form, "GroupBoxHolidayDisp")->geometry().bottom(), Child<QGroupBox>(*form, "GroupBoxCalendarMode")->y());
    EXPECT_LE(Child<QGroupBox>(*form, "GroupBoxRelate")->geometry().bottom(), Child<QGroupBox>(*form, "GroupBoxRelate")->parentWidget()->height());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxCalendarMode")->isChecked());
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBoxCalendarMode")->text(), QStringLiteral("暦を正確に計算する"));
    EXPECT_TRUE(Child<QLabel>(*form, "ImageEasterEgg")->isHidden());
    EXPECT_FALSE(Child<QWidget>(*form, "PanelItem")->isVisible());
}

TEST_F(FormOptionPagesTest, OkWritesTheSwitchesAndTheCalendarModeAndCancelNothing)
{
    const TKDocument d = Document(ktWeek);
    auto clickAll = [](TFormOption& form) {
        form.SelectPage(TFormOption::kpAbort);
        for (QCheckBox* box :
             {Child<QCheckBox>(form, "CheckBoxDispPublicDay"), Child<QCheckBox>(form, "CheckBoxDispPrivateDay"), Child<QCheckBox>(form, "CheckBoxDispSeason24"),
              Child<QCheckBox>(form, "CheckBoxDispSeasonETC"), Child<QCheckBox>(form, "CheckBoxDispTobikan"), Child<QCheckBox>(form, "CheckBoxDispToday"), Child<QCheckBox>(form, "CheckBoxDispRokuyo"),
              Child<QCheckBox>(form, "CheckBoxDispLunar"), Child<QCheckBox>(form, "CheckBoxCalendarMode")})
            box->click();
    };
    auto form = Open(d);
    clickAll(*form);
    ASSERT_TRUE(form->ButtonOkClick());
    TKDocument expected = d;
    expected.DispPublicDay = 0;
    expected.DispPrivateDay = 0;
    expected.DispSeason24 = 0;
    expected.DispSeasonETC = 0;
    expected.DispTobikan = 1;
    expected.DispToday = 1;
    expected.DispRokuyo = 1;
    expected.DispLunar = 1;
    // A first start's precise calendar, unchecked: the table.
    expected.CalendarMode = TKCalendarMode::cmTable;
    EXPECT_EQ(*form->Changed, expected);

    // And back.
    auto again = Open(expected);
    clickAll(*again);
    ASSERT_TRUE(again->ButtonOkClick());
    EXPECT_EQ(*again->Changed, d);

    QTimer::singleShot(0, [&] {
        clickAll(*FormOption);
        FormOption->SelectPage(TFormOption::kpHoliday);
        Child<TKGrid>(*FormOption, "GridSchedule")->SetCells(0, 1, QString());
        Child<QPushButton>(*FormOption, "ButtonCancel")->click();
    });
    TFormOptionContext context = Context();
    EXPECT_FALSE(RunFormOption(d, context, nullptr).has_value());
}

// "週の始まり": a choice of Monday or Sunday at the foot of the page, named
// for screen readers and reached by Tab; OK keeps what was chosen, Cancel
// drops it.
TEST_F(FormOptionPagesTest, WeekStartIsChosenOnThePageAndKeptOnlyByOk)
{
    const TKDocument monday = Document(ktMonth);
    auto form = Open(monday);
    form->SelectPage(TFormOption::kpAbort);
    QComboBox* combo = Child<QComboBox>(*form, "ComboBoxWeekStart");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Child<QLabel>(*form, "LabelWeekStart")->text(), QStringLiteral("週の始まり"));
    EXPECT_EQ(Child<QLabel>(*form, "LabelWeekStart")->buddy(), combo);
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("週の始まり"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("月曜日"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("日曜日"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(combo->isVisible());
    // Within the page, under the hidden picture's place even when it shows.
    form->Other().LabelCaptionClick();
    for (QWidget* w : {static_cast<QWidget*>(Child<QLabel>(*form, "LabelWeekStart")), static_cast<QWidget*>(combo)}) {
        EXPECT_LE(w->geometry().bottom(), w->parentWidget()->height()) << w->objectName().toStdString();
        EXPECT_GT(w->y(), Child<QLabel>(*form, "ImageEasterEgg")->geometry().bottom());
    }
    form->Other().LabelCaptionClick();

    // Tab from the first switch reaches the choice; the arrow key chooses.
    Child<QCheckBox>(*form, "CheckBoxDispPublicDay")->setFocus();
    for (int i = 0; i < 20 && QApplication::focusWidget() != combo; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("日曜日"));
    ASSERT_TRUE(form->ButtonOkClick());
    TKDocument sunday = monday;
    sunday.WeekStart = TKWeekStart::wsSunday;
    EXPECT_EQ(*form->Changed, sunday);

    // A Sunday document shows Sunday; OK without a change keeps it, and
    // Monday chosen gives Monday.
    auto again = Open(sunday);
    again->SelectPage(TFormOption::kpAbort);
    EXPECT_EQ(Child<QComboBox>(*again, "ComboBoxWeekStart")->currentText(), QStringLiteral("日曜日"));
    ASSERT_TRUE(again->ButtonOkClick());
    EXPECT_EQ(*again->Changed, sunday);
    auto back = Open(sunday);
    Child<QComboBox>(*back, "ComboBoxWeekStart")->setCurrentIndex(0);
    ASSERT_TRUE(back->ButtonOkClick());
    EXPECT_EQ(*back->Changed, monday);

    // Cancel gives nothing back.
    QTimer::singleShot(0, [&] {
        FormOption->SelectPage(TFormOption::kpAbort);
        Child<QComboBox>(*FormOption, "ComboBoxWeekStart")->setCurrentIndex(1);
        Child<QPushButton>(*FormOption, "ButtonCancel")->click();
    });
    TFormOptionContext context = Context();
    EXPECT_FALSE(RunFormOption(monday, context, nullptr).has_value());
}

TEST_F(FormOptionPagesTest, AssociationButtonsAskThenRegisterOrRemove)
{
    std::vector<int> calls;
    TFormOptionContext context = Context();
    context.RegisterFileType = [&](int on) {
        calls.push_back(on);
        return KFileResult::Ok();
    };
    auto form = Open(Document(ktMonth), context);
    form->SelectPage(TFormOption::kpAbort);
    EXPECT_TRUE(Child<QPushButton>(*form, "ButtonRelate")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*form, "ButtonUnRelate")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(*form, "ButtonRelate")->text(), QStringLiteral("関連付けを行う"));
    EXPECT_EQ(Child<QPushButton>(*form, "ButtonUnRelate")->text(), QStringLiteral("関連付けを解除する"));
    EXPECT_EQ(Child<QGroupBox>(*form, "GroupBoxRelate")->title(), QStringLiteral("データファイルの関連付け"));
    EXPECT_EQ(Child<QLabel>(*form, "LabelRelate")->text(), QStringLiteral("このユーザーに関連付けます。すべてのユーザーに関連付けるには、"
                                                        "Peltoを管理者として実行してください"));

    Child<QPushButton>(*form, "ButtonRelate")->click(); // No
    messages.Answer(MessageAnswer::Yes);
    Child<QPushButton>(*form, "ButtonRelate")->click();
    messages.Answer(MessageAnswer::Yes);
    Child<QPushButton>(*form, "ButtonUnRelate")->click();
    EXPECT_EQ(calls, (std::vector<int>{1, 0}));
    ASSERT_EQ(messages.Asked().size(), 5u);
    EXPECT_EQ(messages.Asked()[0].text, QStringLiteral("データファイルとの関連付けを行いますか？"));
    EXPECT_EQ(messages.Asked()[2].text, QStringLiteral("データファイルとの関連付けを行いました。"));
    EXPECT_EQ(messages.Asked()[2].caption, QStringLiteral("Tovik"));
    EXPECT_EQ(messages.Asked()[4].text, QStringLiteral("データファイルとの関連付けの解除を行いました。"));
    // The association stays whatever the dialog's result; the document has no part in it.
    Child<QPushButton>(*form, "ButtonCancel")->click();
    EXPECT_FALSE(form->Changed.has_value());

    // For every user when run as the administrator; disabled without a way to register.
    context.AllUsers = true;
    auto admin = Open(Document(ktMonth), context);
    EXPECT_EQ(Child<QLabel>(*admin, "LabelRelate")->text(), QStringLiteral("すべてのユーザーに関連付けます。"));
    auto without = Open(Document(ktMonth), Context());
    EXPECT_FALSE(Child<QPushButton>(*without, "ButtonRelate")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*without, "ButtonUnRelate")->isEnabled());
}

TEST_F(FormOptionPagesTest, CaptionClickTogglesThePictureAndTheDebugButtonAndSetsTheDebugDate)
{
    std::vector<bool> shown;
    TFormOptionContext context = Context();
    context.ShowDebugButton = [&](bool visible) { shown.push_back(visible); };
    auto form = Open(Document(ktMonth), context);
    form->SelectPage(TFormOption::kpAbort);
    EXPECT_EQ(form->Context.DebugDate, 0);
    const QPixmap picture = Child<QLabel>(*form, "ImageEasterEgg")->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(230, 360));

    QTest::mouseClick(Child<QLabel>(*form, "LabelCaption"), Qt::LeftButton);
    EXPECT_EQ(form->Context.DebugDate, 1);
    EXPECT_TRUE(Child<QLabel>(*form, "ImageEasterEgg")->isVisible());
    QTest::mouseClick(Child<QLabel>(*form, "LabelCaption"), Qt::LeftButton);
    EXPECT_EQ(form->Context.DebugDate, 1);
    EXPECT_FALSE(Child<QLabel>(*form, "ImageEasterEgg")->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    QTest::mouseClick(Child<QLabel>(*form, "LabelVersion"), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 2u);

    // The caller gets the debug date back, OK or not.
    QTimer::singleShot(0, [] {
        FormOption->SelectPage(TFormOption::kpAbort);
        QTest::mouseClick(Child<QLabel>(*FormOption, "LabelCaption"), Qt::LeftButton);
        Child<QPushButton>(*FormOption, "ButtonCancel")->click();
    });
    TFormOptionContext cancelled = Context();
    EXPECT_FALSE(RunFormOption(Document(ktMonth), cancelled, nullptr).has_value());
    EXPECT_EQ(cancelled.DebugDate, 1);
}

// A calendar of a yearly event (one entry with its rule) and a single day
// of 2016 (a dated entry), or one of many days.
QByteArray SmallCalendar(const char* extra = "")
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
                      "BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:誕生日\r\nDTSTART;VALUE=DATE:19900412\r\n"
                      "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nUID:2\r\nSUMMARY:旅行\r\nDTSTART;VALUE=DATE:20160301\r\nEND:VEVENT\r\n") +
           extra + "END:VCALENDAR\r\n";
}

TEST_F(FormOptionPagesTest, AnIcsImportAddsToTheEntriesBeingEditedAndOkHandsThemBack)
{
    ScriptedFileDialogs dialogs;
    const QString ics = home.Path() + "/cal.ics";
    QDir().mkpath(home.Path());
    ASSERT_TRUE(WriteBytes(ics, SmallCalendar()));
    TFormOptionContext context = Context();
    context.Year = 2016;
    auto form = Open(Document(ktMonth), context);
    form->SelectPage(TFormOption::kpHoliday);
    EXPECT_EQ(Child<QPushButton>(*form, "ButtonIcsImport")->text(), "iCalendar を読み込む…");
    ASSERT_TRUE(Child<QPushButton>(*form, "ButtonIcsImport")->isEnabled());
    // An entry typed but not yet confirmed by OK stays.
    TypeIntoCell(*form, 0, 5, "会議");
    const int before = 5;

    dialogs.answers.push_back(ics);
    Child<QPushButton>(*form, "ButtonIcsImport")->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].filter.contains("*.ics"));
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_EQ(messages.Asked()[0].text, ics + ": 2 entries imported (1 repeating, 1 dated)");
    EXPECT_EQ(messages.Asked()[0].icon, window_seam::MessageIcon::Information);
    ASSERT_EQ(form->WorkDays.Count(), before + 2);
    EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, 5), "会議");
    EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, before + 1), "誕生日");
    EXPECT_EQ(Child<TKGrid>(*form, "GridSchedule")->Cells(0, before + 2), "旅行");

    // A second import of the same file finds its entries there: nothing to add.
    dialogs.answers.push_back(ics);
    Child<QPushButton>(*form, "ButtonIcsImport")->click();
    EXPECT_EQ(form->WorkDays.Count(), before + 2);
    EXPECT_TRUE(messages.Asked().back().text.contains("0 entries imported")) << messages.Asked().back().text.toStdString();

    // Cancelled: nothing asked of the file, nothing changed.
    Child<QPushButton>(*form, "ButtonIcsImport")->click();
    EXPECT_EQ(form->WorkDays.Count(), before + 2);

    ASSERT_TRUE(form->ButtonOkClick());
    ASSERT_TRUE(form->Changed.has_value());
    EXPECT_EQ(form->Changed->PrivateDays, form->WorkDays);
}

TEST_F(FormOptionPagesTest, AnIcsImportThatDoesNotFitChangesNothingAndSaysWhy)
{
    ScriptedFileDialogs dialogs;
    QDir().mkpath(home.Path());
    const QString many = home.Path() + "/many.ics";
    ASSERT_TRUE(WriteBytes(many, SmallCalendar("BEGIN:VEVENT\r\nUID:3\r\nSUMMARY:毎日\r\n"
                                               "DTSTART;VALUE=DATE:20160101\r\nRRULE:FREQ=DAILY;COUNT=600\r\n"
                                               "EXDATE;VALUE=DATE:20160105,20170105\r\nEND:VEVENT\r\n")));
    const QString broken = home.Path() + "/broken.ics";
    ASSERT_TRUE(WriteBytes(broken, "not a calendar"));
    TFormOptionContext context = Context();
    context.Year = 2016;
    auto form = Open(Document(ktMonth), context);
    form->SelectPage(TFormOption::kpHoliday);
    const TKHDayList before = form->WorkDays;
    dialogs.answers = {many, broken};
    Child<QPushButton>(*form, "ButtonIcsImport")->click();
    Child<QPushButton>(*form, "ButtonIcsImport")->click();
    EXPECT_EQ(form->WorkDays, before);
    ASSERT_EQ(messages.Asked().size(), 2u);
    EXPECT_EQ(messages.Asked()[0].text,
              many + ": the import needs 600 entries and the document has 496 free (of 500); nothing was imported");
    EXPECT_EQ(messages.Asked()[0].icon, window_seam::MessageIcon::Warning);
    EXPECT_TRUE(messages.Asked()[1].text.startsWith(broken + ": not an iCalendar file"));

    // The schedule and year types do not edit the day cells' entries.
    for (const TKCalendarType type : {ktSchedule, ktYear}) {
        auto other = Open(Document(type), context);
        EXPECT_FALSE(Child<QPushButton>(*other, "ButtonIcsImport")->isEnabled());
    }
}

} // namespace
