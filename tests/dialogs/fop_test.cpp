/*
 * Drives the option dialog through its widgets with GoogleTest and QtTest, then checks the
 * document it gives back, the picture the drawing engine makes of that document, and the messages
 * the dialog asks. Each test builds a default document of one calendar type and opens the dialog
 * on it, either directly or through the modal RunFormOption. It then selects pages, types into the
 * one item panel the pages share, and clicks OK or Cancel. Typed values stay in the boxes until a
 * page change, OK or a layout action stores them into WorkItems, which OK copies into Changed; the
 * given document is not altered. Modal dialogs are driven by zero-delay timers queued before the
 * call that opens them, and ScriptedMessages records each question and supplies the answers the
 * tests queue.
 */
#include "dialogs/fop.h"

#include "controls/kbutton.h"
#include "dialog_test_util.h"
#include "find_child.h"
#include "dialogs/element_panel.h"
#include "dialogs/holiday_page.h"
#include "dialogs/fpalette.h"
#include "dialogs/kupdown.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "calendar_printing.h"
#include "scripted_messages.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using enum TKCalendarType;

using window_seam::MessageAnswer;

// The fixture pins today's date, gives the palette dialog a scratch data directory and captures
// messages; its static helpers are shared by the tests below.
class FormOptionTest : public testing::Test {
protected:
    ScratchDataHome home;  // the palette dialog writes its file on closing
    // Records each message the dialog asks, in order. A question with no queued answer comes back
    // as No, which is why confirmations below are clicked once unanswered before Answer(Yes) is
    // queued.
    ScriptedMessages messages;

    // Fixes the date the platform reports so the pictures drawn for comparison do not change
    // between runs; TearDown sets it back to an invalid QDate.
    void SetUp() override { platform::SetToday(QDate(2016, 1, 5)); }
    void TearDown() override { platform::SetToday(QDate()); }

    // Only the calendar type differs from the defaults, so each expected number below comes from
    // the default layout of that type.
    static TKDocument Document(TKCalendarType type)
    {
        TKDocument d = TKDocument::Defaults();
        d.CalendarType = type;
        return d;
    }
    // Showing the form matters, because QWidget::isVisible is true only when the window holding
    // the widget is shown, and the visibility checks would otherwise fail. The form is not run
    // modally, so tests can call its members directly.
    static std::unique_ptr<TFormOption> Open(const TKDocument& document)
    {
        auto form = std::make_unique<TFormOption>(document);
        form->show();
        return form;
    }
    // Replaces the whole text as a user would, so the box's validator and its change handling see
    // each keystroke. An empty text is typed as Delete over the selection, because keyClicks of an
    // empty string sends no key and would leave the old text in place.
    static void Retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    // The picture the engine draws of a document on 2016-01-05.
    static QImage Picture(const TKDocument& document)
    {
        // The period for the document's type at the pinned date; the image is sized by the engine
        // for that type's picture.
        const TKPeriod period(document.CalendarType, 2016, 1, 5);
        QImage image(TKCale::PictureSize(document, period.Type()), QImage::Format_RGB32);
        // Filling first gives any pixel the engine leaves unpainted a fixed value, so two pictures
        // compare equal only by what was drawn.
        image.fill(Qt::black);
        Canvas canvas(image);
        TKCale::DrawCalendar(canvas, document, period);
        return image;
    }
    // Height of "あ" in a face and size, as the canvas measures it.
    static int CharHeight(const std::u16string& face, int points)
    {
        // A one-pixel image only gives the canvas something to exist on; nothing is drawn, only
        // measured.
        QImage scratch(1, 1, QImage::Format_RGB32);
        Canvas canvas(scratch);
        canvas.SetFont(face, points);
        // The height of this one glyph is what the dialog's font-size adjustment is compared with
        // in the tests below.
        return canvas.TextExtent(u"あ").height();
    }
    // Picks a colour in the palette dialog the button opens.
    static void PickColor(TKButton* button, const QString& rgb, bool ok)
    {
        // The palette dialog is modal, so Click does not return until it closes; the zero-delay
        // timer runs inside its event loop, once FormPalette points at it. The text is typed as
        // RRGGBB: "FF8000" comes back as FaceColor 0x0080FF, with red in the low byte.
        QTimer::singleShot(0, [rgb, ok] {
            ASSERT_NE(FormPalette, nullptr);
            FormPalette->EditRGB->selectAll();
            QTest::keyClicks(FormPalette->EditRGB, rgb);
            (ok ? FormPalette->ButtonOk : FormPalette->ButtonCancel)->click();
        });
        // Comes after the timer is queued, so the lambda is already waiting when the modal loop
        // starts.
        button->Click();
    }
};

// ---- The frame ----------------------------------------------------------------

TEST_F(FormOptionTest, CaptionsAndEmptyPagesFollowTheCalendarType)
{
    // Each case gives the window caption, the texts of the week and day tabs, and the item pages
    // whose panel stays hidden for that type.
    const struct {
        TKCalendarType type;
        const char* caption;
        const char* weekTab;
        const char* dayTab;
        std::vector<int> hidden;
    } cases[] = {
        {ktMonth, "Monthly", "週", "日", {TFormOption::kpHeader}},
        {ktYear, "Year", "週", "日", {TFormOption::kpDayText, TFormOption::kpMoon}},
        {ktWeek, "Weekly", "週", "項目", {TFormOption::kpHeader}},
        {ktSchedule, "Schedule", "期間", "項目", {TFormOption::kpHeader, TFormOption::kpMoon}},
    };
    for (const auto& c : cases) {
        auto form = Open(Document(c.type));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form->size(), QSize(560, 531));
        // ASSERT rather than EXPECT, because the tab lookups below index pages by these same
        // constants.
        ASSERT_EQ(Child<QTabWidget>(*form, "PageControlOption")->count(), TFormOption::kPageCount);
        EXPECT_EQ(Child<QTabWidget>(*form, "PageControlOption")->tabText(TFormOption::kpWeek), QString::fromUtf8(c.weekTab));
        EXPECT_EQ(Child<QTabWidget>(*form, "PageControlOption")->tabText(TFormOption::kpDay), QString::fromUtf8(c.dayTab));
        EXPECT_EQ(form->SelectedPage(), TFormOption::kpPaper);
        // One PanelItem is shared: selecting a page moves it into that tab's widget, and on pages
        // past kItemPageCount or in the hidden list it is not shown at all.
        for (int page = 0; page < TFormOption::kPageCount; ++page) {
            form->SelectPage(page);
            // For example, with ktYear the DayText and Moon pages leave the panel hidden, while
            // the Header page, hidden for the other three types, shows it.
            const bool shown = page < TFormOption::kItemPageCount &&
                               std::find(c.hidden.begin(), c.hidden.end(), page) == c.hidden.end();
            EXPECT_EQ(Child<QWidget>(*form, "PanelItem")->isVisible(), shown) << c.caption << " page " << page;
            if (shown) {
                EXPECT_EQ(Child<QWidget>(*form, "PanelItem")->parentWidget(),
                          Child<QTabWidget>(*form, "PageControlOption")->widget(page));
            }
        }
    }
}

TEST_F(FormOptionTest, FontListPutsTheJapaneseFacesFirst)
{
    auto form = Open(Document(ktMonth));
    // Reads every entry of the face list, in order, to compare the positions of two faces.
    QStringList names;
    for (int i = 0; i < Child<QComboBox>(*form, "ComboBoxItemFontName")->count(); ++i)
        names << Child<QComboBox>(*form, "ComboBoxItemFontName")->itemText(i);
    const qsizetype vl = names.indexOf(QStringLiteral("VL PGothic"));
    const qsizetype dejaVu = names.indexOf(QStringLiteral("DejaVu Sans"));
    ASSERT_GE(vl, 0);
    ASSERT_GE(dejaVu, 0);
    // The Japanese face must come before the Latin one; both must be installed where the test
    // runs, or the ASSERTs above stop it.
    EXPECT_LT(vl, dejaVu);
    // The stored face is shown as it is, installed or not.
    form->SelectPage(TFormOption::kpDay);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemFontName")->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
}

// ---- Arranging the panel -------------------------------------------------------

TEST_F(FormOptionTest, TheFontListDropsDownAsWideAsItsLongestName)
{
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpTitle);
    QComboBox* names = Child<QComboBox>(*form, "ComboBoxItemFontName");
    ASSERT_GT(names->count(), 0);
    // The longest name is measured in the popup view's own font, the one its items are drawn in.
    const QFontMetrics metrics(names->view()->font());
    int longest = 0;
    for (int i = 0; i < names->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(names->itemText(i)));
    names->showPopup();
    QWidget* popup = names->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // The viewport, not the popup frame, has to be wider than the longest name so no entry is cut
    // off, and the popup may not be narrower than the closed box.
    EXPECT_GT(names->view()->viewport()->width(), longest);
    EXPECT_GE(popup->width(), names->width());
    // Closes the popup before the form goes out of scope.
    names->hidePopup();
}

TEST_F(FormOptionTest, DayPageShowsTheTextOffsetInMonthsAndTheRowsInWeeks)
{
    // A month Day page uses the spacing box as a text offset, 28 by default, and hides the row
    // count.
    auto month = Open(Document(ktMonth));
    month->SelectPage(TFormOption::kpDay);
    EXPECT_TRUE(Child<QLineEdit>(*month, "EditItemSpacing")->isVisible());
    EXPECT_EQ(Child<QLabel>(*month, "LabelItemSpacing")->text(), QStringLiteral("文字高："));
    EXPECT_EQ(Child<QLineEdit>(*month, "EditItemSpacing")->text(), QStringLiteral("28"));
    EXPECT_FALSE(Child<QLineEdit>(*month, "EditItemCount")->isVisible());
    EXPECT_TRUE(Child<QComboBox>(*month, "ComboBoxItemHorizAlign")->isVisible());
    EXPECT_TRUE(Child<QGroupBox>(*month, "GroupBoxItemFont")->isVisible());

    // A week Day page instead shows its row count, 5 by default, and hides the offset.
    auto week = Open(Document(ktWeek));
    week->SelectPage(TFormOption::kpDay);
    EXPECT_FALSE(Child<QLineEdit>(*week, "EditItemSpacing")->isVisible());
    EXPECT_TRUE(Child<QLineEdit>(*week, "EditItemCount")->isVisible());
    EXPECT_EQ(Child<QLabel>(*week, "LabelItemCount")->text(), QStringLiteral("行数："));
    EXPECT_EQ(Child<QLineEdit>(*week, "EditItemCount")->text(), QStringLiteral("5"));
    // Day cells of the columns have no alignment, font or holiday colours of their own.
    EXPECT_FALSE(Child<QComboBox>(*week, "ComboBoxItemHorizAlign")->isVisible());
    EXPECT_FALSE(Child<QGroupBox>(*week, "GroupBoxItemFont")->isVisible());
    // Colour tags pair up by row: 2k+1 is a text colour and 2k+2 its back colour, as the DayText
    // test shows with tags 7 and 8 for the fourth row. Here the first text colour is hidden while
    // back colours 2 and 4 stay.
    EXPECT_FALSE(week->Elements().ColorButton(1)->isVisible());
    EXPECT_TRUE(week->Elements().ColorButton(2)->isVisible());
    EXPECT_TRUE(week->Elements().ColorButton(4)->isVisible());
}

TEST_F(FormOptionTest, DateTextListsFollowPageAndType)
{
    // items is the length of the kind list for that page and type, and first is its first entry.
    const struct {
        TKCalendarType type;
        int page;
        int items;  // 0: the row hidden
        const char* first;
    } cases[] = {
        {ktMonth, TFormOption::kpWeek, 0, ""},
        {ktWeek, TFormOption::kpWeek, 4, "DD日"},
        {ktSchedule, TFormOption::kpWeek, 9, "YYYY年"},  // six, the weekday and the two era forms
        {ktMonth, TFormOption::kpTitle, 8, "YYYY年"},
        {ktYear, TFormOption::kpHeader, 8, "YYYY年"},
        {ktMonth, TFormOption::kpDayText, 0, ""},
    };
    for (const auto& c : cases) {
        auto form = Open(Document(c.type));
        form->SelectPage(c.page);
        // The type and page are streamed so that a failing case can be told apart.
        EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->isVisible(), c.items > 0) << c.type << "/" << c.page;
        if (c.items == 0)
            continue;
        EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->count(), c.items) << c.type << "/" << c.page;
        EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->itemText(0), QString::fromUtf8(c.first));
        // The selected index must be the stored kind, which holds for the default documents; kinds
        // that the list maps to other indexes are tested separately below.
        EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->currentIndex(), form->PageItem(c.page).DateTextKind);
    }
}

TEST_F(FormOptionTest, PaperPageIsInMillimetresAndTheOthersInPixels)
{
    // The year document starts on the paper page, measured in millimetres, with a width of 297 and
    // the card box checked.
    auto form = Open(Document(ktYear));
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemWidthUnit")->text(), QStringLiteral("mm"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemWidth")->text(), QStringLiteral("297"));
    EXPECT_TRUE(Child<QPushButton>(*form, "ButtonItemSetPaper")->isVisible());
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->isChecked());
    EXPECT_FALSE(Child<QGroupBox>(*form, "GroupBoxItemColor")->isVisible());
    // On the Board page the unit becomes pixels and the resolution shows a fixed, read-only 96
    // dpi, the one the millimetre-to-pixel figures in later tests use.
    form->SelectPage(TFormOption::kpBoard);
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemWidthUnit")->text(), QStringLiteral("pixel"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemWidth")->text(), QStringLiteral("1046"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemBoardDPI")->text(), QStringLiteral("96"));
    EXPECT_TRUE(Child<QLineEdit>(*form, "EditItemBoardDPI")->isReadOnly());
    EXPECT_TRUE(Child<QPushButton>(*form, "ButtonItemSetCalendar")->isVisible());
    // The paper-setup button belongs to the paper page only, and the calendar-creation button to
    // the Board page.
    EXPECT_FALSE(Child<QPushButton>(*form, "ButtonItemSetPaper")->isVisible());
    // The year picture's gap between month blocks.
    EXPECT_TRUE(Child<QLineEdit>(*form, "EditItemSpacing")->isVisible());
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemSpacing")->text(), QStringLiteral("月間隔："));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemSpacing")->text(), QStringLiteral("10"));
}

TEST_F(FormOptionTest, MoonPageNamesItsTwoColoursAndOtherPagesGetTheirCaptionsBack)
{
    // Distinct colours let the two moon buttons' faces be traced to Color0 and Color1.
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).Moon().Color0 = 0x00FFFF;
    d.Layout(ktMonth).Moon().Color1 = 0xA0A0A0;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpMoon);
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemTextColor01")->text(), QStringLiteral("月色："));
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemTextColor02")->text(), QStringLiteral("影色："));
    // The moon page uses buttons 1 and 3, the first two text-colour tags, under new captions, and
    // hides back colour 2.
    EXPECT_TRUE(form->Elements().ColorButton(1)->isVisible());
    EXPECT_TRUE(form->Elements().ColorButton(3)->isVisible());
    EXPECT_FALSE(form->Elements().ColorButton(2)->isVisible());
    EXPECT_EQ(form->Elements().ColorButton(1)->FaceColor(), 0x00FFFFu);
    EXPECT_EQ(form->Elements().ColorButton(3)->FaceColor(), 0xA0A0A0u);
    EXPECT_FALSE(Child<QLineEdit>(*form, "EditItemWidth")->isVisible());
    EXPECT_FALSE(Child<QGroupBox>(*form, "GroupBoxItemLine")->isVisible());
    // Leaving the moon page must restore the usual captions of the shared labels.
    form->SelectPage(TFormOption::kpDay);
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemTextColor01")->text(), QStringLiteral("文字："));
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemTextColor02")->text(), QStringLiteral("休日文字："));
}

// ---- The page protocol and OK ------------------------------------------------

TEST_F(FormOptionTest, TypedValuesStayWithTheirPageAcrossPageChanges)
{
    // Week, then Day: the page change is what stores the Week boxes into WorkItems and loads the
    // Day's values into them.
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpWeek);
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("44"));
    Child<QComboBox>(*form, "ComboBoxItemHorizAlign")->setCurrentIndex(2);
    form->SelectPage(TFormOption::kpDay);
    // The boxes now show the Day item, so the 44 must have gone into WorkItems.Week rather than
    // staying in the box.
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QString::number(form->WorkItems.Day().Height));
    EXPECT_EQ(form->WorkItems.Week().Height, 44);
    EXPECT_EQ(form->WorkItems.Week().HorizAlign, 2);
    // Returning reloads the boxes from WorkItems and gives back the typed height and alignment.
    form->SelectPage(TFormOption::kpWeek);
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("44"));
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemHorizAlign")->currentIndex(), 2);
    // The document given is not touched before OK.
    EXPECT_EQ(form->Source.Layout(ktMonth).Week().Height, 30);
}

TEST_F(FormOptionTest, OkWithoutChangesGivesTheSameDocumentForEveryType)
{
    // For each type, walking through all pages stores and reloads every box; a value lost or
    // rounded anywhere would make Changed differ from the given document.
    for (TKCalendarType type : kCalendarTypes) {
        const TKDocument d = Document(type);
        auto form = Open(d);
        for (int page = 0; page < TFormOption::kPageCount; ++page)
            form->SelectPage(page);
        // Ending on an item page means OK has to store the current page's boxes too.
        form->SelectPage(TFormOption::kpDay);
        // ButtonOkClick reports whether OK was accepted; when it was, Changed holds the document
        // and the dialog's result is Accepted.
        ASSERT_TRUE(form->ButtonOkClick());
        ASSERT_TRUE(form->Changed.has_value());
        EXPECT_EQ(*form->Changed, d) << type;
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
}

// The era forms follow the six of the Title's list and stand for month
// forms 7 and 8; a stored 8 shows as the last item.
TEST_F(FormOptionTest, TheEraFormsOfTheTitleAreMonthForms7And8)
{
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpTitle);
    ASSERT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->count(), 8);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->itemText(6), QString::fromUtf8("和暦YY年"));
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->itemText(7), QString::fromUtf8("和暦YY年 MM月"));
    // The Title's list leaves out month kind 6, the weekday name, so index 6 maps to kind 7 and
    // index 7 to kind 8.
    Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->setCurrentIndex(7);
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(form->Changed->Layout(ktMonth).Title().DateTextKind, 8);

    TKDocument d = Document(ktMonth);
    // A stored 7 on the Footer goes the other way and shows at index 6.
    d.Layout(ktMonth).Footer().DateTextKind = 7;
    auto again = Open(d);
    again->SelectPage(TFormOption::kpFooter);
    EXPECT_EQ(Child<QComboBox>(*again, "ComboBoxItemDateTextKind")->currentIndex(), 6);
}

// The schedule picture's columns take the era forms too, after the weekday.
TEST_F(FormOptionTest, TheScheduleColumnsTakeTheEraForms)
{
    auto form = Open(Document(ktSchedule));
    form->SelectPage(TFormOption::kpWeek);
    ASSERT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->count(), 9);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->itemText(6), QString::fromUtf8("曜日"));
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->itemText(7), QString::fromUtf8("和暦YY年"));
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->itemText(8), QString::fromUtf8("和暦YY年 MM月"));
    // This list keeps the weekday at index 6, so index and stored kind are the same: index 8
    // stores 8, and a stored 7 shows at 7.
    Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->setCurrentIndex(8);
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(form->Changed->Layout(ktSchedule).Week().DateTextKind, 8);

    TKDocument d = Document(ktSchedule);
    d.Layout(ktSchedule).Week().DateTextKind = 7;
    auto again = Open(d);
    again->SelectPage(TFormOption::kpWeek);
    EXPECT_EQ(Child<QComboBox>(*again, "ComboBoxItemDateTextKind")->currentIndex(), 7);
}

// The DayText page shows the four colour pairs its lines take, the fourth
// (the old calendar's lines) named; the other pages keep three rows at most.
TEST_F(FormOptionTest, TheDayTextPageShowsTheOldCalendarsColours)
{
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).DayText().Color3 = 0x123456;
    d.Layout(ktMonth).DayText().BackColor3 = 0x654321;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpDayText);
    // All eight buttons, four text and back pairs, are shown on this page.
    for (int tag = 1; tag <= 8; ++tag)
        EXPECT_TRUE(form->Elements().ColorButton(tag)->isVisible()) << tag;
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemTextColor04")->text(), QStringLiteral("旧暦文字："));
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemBackColor04")->text(), QStringLiteral("旧暦背景："));
    // Each fourth-row label is the buddy of its button, so the label's mnemonic moves focus to
    // that button.
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemTextColor04")->buddy(), form->Elements().ColorButton(7));
    EXPECT_EQ(Child<QLabel>(*form, "LabelItemBackColor04")->buddy(), form->Elements().ColorButton(8));
    EXPECT_EQ(form->Elements().ColorButton(7)->FaceColor(), 0x123456u);
    EXPECT_EQ(form->Elements().ColorButton(8)->FaceColor(), 0x654321u);
    // The group holds the fourth row, and the panel holds the group.
    EXPECT_LE(form->Elements().ColorButton(8)->geometry().bottom(), Child<QGroupBox>(*form, "GroupBoxItemColor")->height());
    EXPECT_LE(Child<QGroupBox>(*form, "GroupBoxItemColor")->geometry().bottom(), Child<QWidget>(*form, "PanelItem")->height());
    // FF8000 typed as RRGGBB is stored with red in the low byte, so BackColor3 becomes 0x0080FF.
    PickColor(form->Elements().ColorButton(8), QStringLiteral("FF8000"), true);

    // The Day page has no fourth row, so those buttons and labels are hidden there.
    form->SelectPage(TFormOption::kpDay);
    EXPECT_FALSE(form->Elements().ColorButton(7)->isVisible());
    EXPECT_FALSE(form->Elements().ColorButton(8)->isVisible());
    EXPECT_FALSE(Child<QLabel>(*form, "LabelItemTextColor04")->isVisible());
    ASSERT_TRUE(form->ButtonOkClick());
    // Color3 was never picked, so it keeps the stored 0x123456.
    EXPECT_EQ(form->Changed->Layout(ktMonth).DayText().Color3, 0x123456);
    EXPECT_EQ(form->Changed->Layout(ktMonth).DayText().BackColor3, 0x0080FF);
    // A page without them leaves them as they were.
    EXPECT_EQ(form->Changed->Layout(ktMonth).Day().Color3, d.Layout(ktMonth).Day().Color3);
}

TEST_F(FormOptionTest, StoredValuesTheListsCannotShowSurviveAVisit)
{
    // Kind 6 is outside the Title's list, and Disp 2 is a value the Day page's box cannot show;
    // both must come back unchanged after their pages are visited and stored.
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).Title().DateTextKind = 6;  // the weekday name, not in the title's list
    d.Layout(ktMonth).Day().Disp = 2;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpTitle);
    // -1 means nothing is selected; storing the page must then keep the old kind rather than write
    // -1.
    EXPECT_EQ(Child<QComboBox>(*form, "ComboBoxItemDateTextKind")->currentIndex(), -1);
    form->SelectPage(TFormOption::kpDay);
    form->SelectPage(TFormOption::kpTitle);
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(form->Changed->Layout(ktMonth).Title().DateTextKind, 6);
    EXPECT_EQ(form->Changed->Layout(ktMonth).Day().Disp, 2);
}

TEST_F(FormOptionTest, OkWritesTheEntryListOfTheTypeAndNoneInTheYearType)
{
    // A user entry on day 3 is added to ScheduleDays, so the test can tell which list the dialog
    // edits for each type.
    TKHDay entry;
    entry.Kind = TKDayKind::dkUserEntry;
    entry.Text.SetText(u"会議");
    entry.Rule.Day = 3;
    for (TKCalendarType type : kCalendarTypes) {
        TKDocument d = Document(type);
        d.ScheduleDays.Add(entry);
        auto form = Open(d);
        // The working list is empty for the year type and holds the one ScheduleDays entry for the
        // schedule type; month and week start from PrivateDays, four entries in the default
        // document.
        EXPECT_EQ(form->WorkDays.Count(), type == ktYear ? 0 : type == ktSchedule ? 1 : 4) << type;
        // Edited in the working list and shown in the grid, which OK reads.
        form->WorkDays.Add(entry);
        // OK reads the grid, not WorkDays, so the grid is refilled from the list whenever it shows
        // the work view.
        if (form->Holidays().GridView() == THolidayPage::kvWork)
            form->Holidays().FillGrid(THolidayPage::kvWork);
        ASSERT_TRUE(form->ButtonOkClick());
        const TKDocument& changed = *form->Changed;
        // Year writes neither list; schedule writes ScheduleDays, now two entries; month and week
        // write PrivateDays, now five.
        switch (type) {
        case ktYear:
            EXPECT_EQ(changed.PrivateDays, d.PrivateDays);
            EXPECT_EQ(changed.ScheduleDays, d.ScheduleDays);
            break;
        case ktSchedule:
            EXPECT_EQ(changed.PrivateDays, d.PrivateDays);
            EXPECT_EQ(changed.ScheduleDays.Count(), 2);
            break;
        default:
            EXPECT_EQ(changed.PrivateDays.Count(), 5) << type;
            EXPECT_EQ(changed.ScheduleDays, d.ScheduleDays);
            break;
        }
        // Only the dialog's type's layout is written.
        for (TKCalendarType other : kCalendarTypes) {
            if (other != type) {
                EXPECT_EQ(changed.Layout(other), d.Layout(other));
            }
        }
    }
}

TEST_F(FormOptionTest, CancelAndClosingGiveNothing)
{
    const TKDocument d = Document(ktWeek);
    // Run once with Cancel and once by closing the window; neither may give a document.
    for (bool close : {false, true}) {
        // RunFormOption runs the dialog modally, so the edits and the closing are queued to run
        // inside its loop, where FormOption points at the open dialog.
        QTimer::singleShot(0, [close] {
            ASSERT_NE(FormOption, nullptr);
            FormOption->SelectPage(TFormOption::kpDay);
            // The typed margin is stored into WorkItems when the page is left; giving nothing must
            // hold all the same.
            Retype(Child<QLineEdit>(*FormOption, "EditItemMarginLeft"), QStringLiteral("33"));
            FormOption->SelectPage(TFormOption::kpWeek);
            if (close)
                FormOption->close();
            else
                Child<QPushButton>(*FormOption, "ButtonCancel")->click();
        });
        TFormOptionContext context;
        EXPECT_FALSE(RunFormOption(d, context, nullptr).has_value()) << close;
        // The global must be null again once RunFormOption has returned.
        EXPECT_EQ(FormOption, nullptr);
    }
    // OK with no edits must give back a document equal to the given one.
    QTimer::singleShot(0, [] { Child<QPushButton>(*FormOption, "ButtonOk")->click(); });
    TFormOptionContext context;
    const std::optional<TKDocument> ok = RunFormOption(d, context, nullptr);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, d);
}

// ---- Boxes that hold no number ---------------------------------------------------

TEST_F(FormOptionTest, ABoxWithoutANumberIsNamedKeepsItsPageAndOkAppliesNothing)
{
    auto form = Open(Document(ktWeek));
    form->SelectPage(TFormOption::kpWeek);
    // The Week height is typed and stored by leaving the page, so the test can check later that it
    // survives the refused steps.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("40"));
    form->SelectPage(TFormOption::kpDay);
    // An empty box holds no number; for a week document the Day page is titled as the item page in
    // the message.
    Retype(Child<QLineEdit>(*form, "EditItemMarginLeft"), QString());
    // Clearing the working list and refilling the grid gives an empty PrivateDays to look for once
    // OK goes through.
    form->WorkDays.Clear();
    form->Holidays().FillGrid(THolidayPage::kvWork);

    // The page change is refused with one message naming the page, the box and the range -10000 to
    // 10000; the Day page stays selected, with focus in the empty box.
    form->SelectPage(TFormOption::kpTitle);
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_EQ(messages.Asked()[0].text,
              QStringLiteral("「項目」ページの「マージン左」には -10000 から 10000 までの整数を入力してください。"));
    EXPECT_EQ(messages.Asked()[0].caption, QStringLiteral("PeltoCalendar"));
    EXPECT_EQ(form->SelectedPage(), TFormOption::kpDay);
    EXPECT_EQ(Child<QTabWidget>(*form, "PageControlOption")->currentIndex(), TFormOption::kpDay);
    EXPECT_EQ(form->focusWidget(), Child<QLineEdit>(*form, "EditItemMarginLeft"));

    // OK is refused in the same way: a second message, Changed left empty, and the dialog not
    // accepted.
    EXPECT_FALSE(form->ButtonOkClick());
    EXPECT_EQ(messages.Asked().size(), 2u);
    EXPECT_FALSE(form->Changed.has_value());
    EXPECT_NE(form->result(), QDialog::Accepted);

    // Put right, everything typed before is applied, the list too.
    QTest::keyClicks(Child<QLineEdit>(*form, "EditItemMarginLeft"), QStringLiteral("12"));
    // Typing into the focused box made it 12, and nothing stored before the refusals was lost.
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(form->Changed->Layout(ktWeek).Day().MarginLeft, 12);
    EXPECT_EQ(form->Changed->Layout(ktWeek).Week().Height, 40);
    EXPECT_TRUE(form->Changed->PrivateDays.Empty());
}

TEST_F(FormOptionTest, TypedValuesAreHeldToWhatTheEngineDraws)
{
    auto form = Open(Document(ktSchedule));
    // The text of the latest message, or an empty string when none has been asked.
    auto lastMessage = [this] { return messages.Asked().empty() ? QString() : messages.Asked().back().text; };
    form->SelectPage(TFormOption::kpDay);
    // A count of 0 can be typed on the way to another number, but not kept.
    Retype(Child<QLineEdit>(*form, "EditItemCount"), QStringLiteral("0"));
    // A row count runs from 1 to 1000; the box accepts 0 as it is typed and refuses it only when
    // it is stored, putting focus back on it.
    EXPECT_FALSE(form->ButtonOkClick());
    EXPECT_EQ(lastMessage(), QStringLiteral("「項目」ページの「行数」には 1 から 1000 までの整数を入力してください。"));
    EXPECT_EQ(form->focusWidget(), Child<QLineEdit>(*form, "EditItemCount"));
    Retype(Child<QLineEdit>(*form, "EditItemCount"), QStringLiteral("1000"));

    // More digits than the largest value has are refused as they are typed;
    // a value beyond it with as many digits is refused when it is stored.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("999999"));
    // The height box takes at most five digits, as many as 10000 has, so 999999 is cut to 99999;
    // that is still over 10000, so OK refuses it.
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("99999"));
    EXPECT_FALSE(form->ButtonOkClick());
    EXPECT_EQ(lastMessage(), QStringLiteral("「項目」ページの「高さ」には 0 から 10000 までの整数を入力してください。"));
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("9999"));
    // No group separators, which the strict reading would refuse.
    Retype(Child<QLineEdit>(*form, "EditItemMarginTop"), QStringLiteral("1,000"));
    // The comma is not accepted as it is typed, so the box reads 1000.
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemMarginTop")->text(), QStringLiteral("1000"));

    form->SelectPage(TFormOption::kpTitle);
    // The font size is typed into the line edit of the editable combo.
    QLineEdit* fontSize = Child<QComboBox>(*form, "ComboBoxItemFontSize")->lineEdit();
    Retype(fontSize, QStringLiteral("5000"));
    // Leaving the Title page stores its boxes; 5000 is over 1536, so the change is refused and the
    // Title stays selected.
    form->SelectPage(TFormOption::kpPaper);
    EXPECT_EQ(form->SelectedPage(), TFormOption::kpTitle);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("「タイトル」ページの「フォントサイズ」には 1 から 1536 までの整数を入力してください。"));
    Retype(fontSize, QStringLiteral("500"));

    form->SelectPage(TFormOption::kpPaper);
    // The paper width is held to 0 to 2646 mm, as the message below shows.
    Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("5000"));  // 4335 mm make 16384 pixels at 96 dpi
    EXPECT_FALSE(form->ButtonOkClick());
    EXPECT_EQ(lastMessage(), QStringLiteral("「用紙」ページの「幅」には 0 から 2646 までの整数を入力してください。"));
    Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("500"));

    ASSERT_TRUE(form->ButtonOkClick());
    // Four messages in all: for the count, the height, the font size and the paper width, each
    // refused once.
    EXPECT_EQ(messages.Asked().size(), 4u);
    // Each value at or within its limit reaches the Changed layout as typed.
    const kclitems& layout = form->Changed->Layout(ktSchedule);
    EXPECT_EQ(layout.Day().Count, 1000);
    EXPECT_EQ(layout.Day().Height, 9999);
    EXPECT_EQ(layout.Day().MarginTop, 1000);
    EXPECT_EQ(layout.Title().FontSize, 500);
    EXPECT_EQ(layout.Paper().Width, 500);
}

// ---- Paper and image pages ---------------------------------------------------------

TEST_F(FormOptionTest, PrinterPageGivesMillimetresAndRaisesOnlySmallerMargins)
{
    // A4 landscape at 300 dpi with a border of 50 pixels (4.23 mm) all round.
    const TKPrinterPage a4{300, 300, 3508, 2480, 50, 50, 289, 202};
    // The margins lie on both sides of the 4 mm border: left 10 and bottom 5 above it, top 2 and
    // right 0 below it.
    kclitem paper;
    paper.MarginLeft = 10;
    paper.MarginTop = 2;
    paper.MarginRight = 0;
    paper.MarginBottom = 5;
    // 3508 pixels at 300 dpi are 297.0 mm, and 2480 are 209.97 mm, rounded to 210. The 50-pixel
    // border is 4.23 mm, rounded to 4, so only the top margin and the right one, 297 - 4 - 289 =
    // 4, are raised.
    ApplyPrinterPage(a4, paper);
    EXPECT_EQ(paper.Width, 297);
    EXPECT_EQ(paper.Height, 210);
    EXPECT_EQ(paper.MarginLeft, 10);
    EXPECT_EQ(paper.MarginTop, 4);
    EXPECT_EQ(paper.MarginRight, 297 - 4 - 289);
    EXPECT_EQ(paper.MarginBottom, 5);

    // Halves go to the even neighbour: 2.5 mm to 2, 3.5 mm to 4.
    kclitem halves;
    // At 254 dpi a pixel is a tenth of a millimetre, so 25 and 35 pixels are exactly 2.5 and 3.5
    // mm, the tie cases of the rounding.
    ApplyPrinterPage({254, 254, 25, 35, 0, 0, 0, 0}, halves);
    EXPECT_EQ(halves.Width, 2);
    EXPECT_EQ(halves.Height, 4);
    // A page without a resolution changes nothing.
    kclitem untouched;
    // A default page has no resolution; the item must stay equal to a fresh kclitem.
    ApplyPrinterPage({}, untouched);
    EXPECT_EQ(untouched, kclitem());
}

TEST_F(FormOptionTest, PrinterPageOfAnA4LandscapePrinter)
{
    // A PDF printer needs no device, so the page geometry comes from Qt alone.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    // PrinterPageOf reads the printer's resolution and page into the same record that
    // ApplyPrinterPage takes.
    const TKPrinterPage page = PrinterPageOf(printer);
    EXPECT_EQ(page.LogPixelsX, 300);
    EXPECT_EQ(page.LogPixelsY, 300);
    // Whole points: 842 x 595, a fraction of a pixel short of 297 x 210 mm.
    EXPECT_NEAR(page.PhysicalWidth, 3508, 1);
    // 595 points at 300/72 pixels each are 2479.2 pixels, still within one of 2480 and still
    // rounding to 210 mm below.
    EXPECT_NEAR(page.PhysicalHeight, 2480, 1);
    kclitem paper;
    ApplyPrinterPage(page, paper);
    EXPECT_EQ(paper.Width, 297);
    EXPECT_EQ(paper.Height, 210);
}

TEST_F(FormOptionTest, PaperSetupTakesThePrinterPageAndRecomputesTheBoardWithoutTheTovikCard)
{
    // The same A4 page as above: 297 x 210 mm with a 4 mm border.
    const TKPrinterPage a4{300, 300, 3508, 2480, 50, 50, 289, 202};
    auto form = Open(Document(ktMonth));
    int asked = 0;
    // PrinterSetup stands in for the printer dialog; the counter shows whether the form asked it
    // for a page at all.
    form->PrinterSetup = [&]() -> std::optional<TKPrinterPage> {
        ++asked;
        return a4;
    };
    ASSERT_TRUE(Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->isChecked());
    // In the default month layout the card is checked, and 687 is the 718-pixel Board less the
    // Title's 31.
    EXPECT_EQ(form->WorkItems.Board().Height, 687);  // the card is shorter by the Title

    Child<QPushButton>(*form, "ButtonItemSetPaper")->click();  // answered No
    // With no queued answer the question comes back No, so PrinterSetup is not called.
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_EQ(messages.Asked()[0].text, QStringLiteral("用紙を設定しますか？"));
    EXPECT_EQ(messages.Asked()[0].buttons, window_seam::MessageButtons::YesNo);

    // The Yes answers only the next question.
    messages.Answer(MessageAnswer::Yes);
    Retype(Child<QLineEdit>(*form, "EditItemMarginLeft"), QStringLiteral("15"));
    // Applying the page raises margins below the 4 mm border and keeps those above it, so the
    // typed 15 is read from its box first.
    Child<QPushButton>(*form, "ButtonItemSetPaper")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemWidth")->text(), QStringLiteral("297"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("210"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemMarginLeft")->text(), QStringLiteral("15"));   // typed, larger than the border
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemMarginRight")->text(), QStringLiteral("10"));  // 4 mm border, kept
    // Taking a printer page turns the card off, and the Board is recomputed from the paper: 297 mm
    // less the 15 and 10 mm margins gives the 272 mm below.
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->isChecked());
    EXPECT_EQ(form->WorkItems.Paper().BoardKind, 0);
    // 272 x 190 mm at 96 dpi, the Title's height no longer taken off.
    EXPECT_EQ(form->WorkItems.Board().Width, 1028);
    EXPECT_EQ(form->WorkItems.Board().Height, 718);
    EXPECT_EQ(form->WorkItems.Title().Disp, 0);

    // A cancelled page setup changes nothing after it.
    messages.Answer(MessageAnswer::Yes);
    // With no page returned, not even the margin typed just before reaches WorkItems.
    form->PrinterSetup = [] { return std::optional<TKPrinterPage>(); };
    const kclitems before = form->WorkItems;
    Retype(Child<QLineEdit>(*form, "EditItemMarginLeft"), QStringLiteral("30"));
    Child<QPushButton>(*form, "ButtonItemSetPaper")->click();
    EXPECT_EQ(form->WorkItems, before);
}

TEST_F(FormOptionTest, TovikBoxHidesTheTitleAndShortensTheBoardAndUncheckingKeepsTheTitleHidden)
{
    TKDocument d = Document(ktMonth);
    kclitems& layout = d.Layout(ktMonth);
    // The document starts with the card off and the Title shown, made consistent by recomputing
    // the Board from the paper and fitting the cells.
    layout.Paper().BoardKind = 0;
    layout.Title().Disp = 1;
    layout.PaperToBoard();
    layout.FitCells(ktMonth);
    auto form = Open(d);
    ASSERT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->isChecked());
    // 718 is the full Board height without the card.
    EXPECT_EQ(form->WorkItems.Board().Height, 718);

    // Checking the card hides the Title and takes its 31 pixels off the Board.
    Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->click();
    EXPECT_EQ(form->WorkItems.Paper().BoardKind, 1);
    EXPECT_EQ(form->WorkItems.Title().Disp, 0);
    EXPECT_EQ(form->WorkItems.Board().Height, 718 - 31);

    // Unchecking restores the full height but leaves the Title hidden; it has to be shown again by
    // hand.
    Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->click();
    EXPECT_EQ(form->WorkItems.Paper().BoardKind, 0);
    EXPECT_EQ(form->WorkItems.Board().Height, 718);
    EXPECT_EQ(form->WorkItems.Title().Disp, 0);

    // The Board follows the paper the page shows, typed or stored.
    Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("200"));
    // A width typed but not yet stored is used: 200 mm less 20 mm of margins is 180 mm, 680.3
    // pixels at 96 dpi, cut to 680.
    Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->click();
    EXPECT_EQ(form->WorkItems.Board().Width, 680);  // 180 mm at 96 dpi
}

TEST_F(FormOptionTest, CalendarCreationFitsTheCellsIntoTheBoardTyped)
{
    for (TKCalendarType type : kCalendarTypes) {
        auto form = Open(Document(type));
        form->SelectPage(TFormOption::kpBoard);
        // The Board page takes sizes in pixels, and all four margins of 1 leave 1044 x 716 for the
        // cells.
        Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("1046"));
        Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("718"));
        for (QLineEdit* margin : {Child<QLineEdit>(*form, "EditItemMarginTop"), Child<QLineEdit>(*form, "EditItemMarginBottom"), Child<QLineEdit>(*form, "EditItemMarginLeft"),
                                  Child<QLineEdit>(*form, "EditItemMarginRight")})
            Retype(margin, QStringLiteral("1"));
        // The expected layout applies the same numbers and fits the cells with the same routine,
        // so the dialog must do exactly that and nothing more.
        kclitems expected = form->WorkItems;
        expected.Board().Width = 1046;
        expected.Board().Height = 718;
        expected.Board().MarginTop = expected.Board().MarginBottom = 1;
        expected.Board().MarginLeft = expected.Board().MarginRight = 1;
        expected.FitCells(type);

        const kclitems before = form->WorkItems;
        Child<QPushButton>(*form, "ButtonItemSetCalendar")->click();  // answered No
        // The question came back No, so nothing typed has been stored yet.
        EXPECT_EQ(form->WorkItems, before) << type;
        messages.Answer(MessageAnswer::Yes);
        Child<QPushButton>(*form, "ButtonItemSetCalendar")->click();
        EXPECT_EQ(form->WorkItems, expected) << type;
        EXPECT_EQ(messages.Asked().back().text, QStringLiteral("カレンダーを作成しますか？"));
        // The cell sizes are rounded up, so seven columns of 150 make 1050 pixels, more than the
        // 1044 given.
        if (type == ktMonth) {
            EXPECT_EQ(form->WorkItems.Week().Width, 150);  // 1044 / 7, rounded up
            EXPECT_EQ(form->WorkItems.Day().Height, 115);  // (716 - 30) / 6, rounded up
        }
    }
}

TEST_F(FormOptionTest, CalendarCreationStopsAtABoxWithoutANumber)
{
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpBoard);
    Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("900"));
    // The Board height is left empty.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QString());
    const kclitems before = form->WorkItems;
    messages.Answer(MessageAnswer::Yes);
    Child<QPushButton>(*form, "ButtonItemSetCalendar")->click();
    EXPECT_EQ(form->WorkItems, before);
    // The confirmation is the first message and the range message the second, and the layout stays
    // as it was.
    ASSERT_EQ(messages.Asked().size(), 2u);
    EXPECT_EQ(messages.Asked()[1].text,
              QStringLiteral("「画像」ページの「高さ」には 0 から 10000 までの整数を入力してください。"));
}

// A size the dialog computes itself is held to the range a typed one is; a
// computation that would leave it is refused and changes nothing.
bool NoNegativeSize(const kclitems& items)
{
    // Checks every element of a layout for a negative width or height; zero passes.
    for (int i = 0; i < kclitems::kCount; ++i) {
        const kclitem& e = items[i];
        if (e.Width < 0 || e.Height < 0)
            return false;
    }
    return true;
}

TEST_F(FormOptionTest, CalendarCreationThatLeavesTheCellsNoRoomChangesNothing)
{
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpBoard);
    // A 0 x 0 Board is in range for each box, yet fitting cells into it makes the Day height
    // negative.
    Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("0"));
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("0"));
    const kclitems before = form->WorkItems;
    messages.Answer(MessageAnswer::Yes);
    Child<QPushButton>(*form, "ButtonItemSetCalendar")->click();
    ASSERT_EQ(messages.Asked().size(), 2u);
    // The message names the page and box the computation would put out of range, with its negative
    // value and the allowed range.
    EXPECT_TRUE(messages.Asked()[1].text.startsWith(QStringLiteral("計算すると「日」ページの「高さ」が -")))
        << messages.Asked()[1].text.toStdString();
    EXPECT_TRUE(messages.Asked()[1].text.endsWith(QStringLiteral("0 から 10000 までに収まらないため、大きさを変えません。")));
    // The refused computation leaves WorkItems as it was, and OK still goes through with no
    // negative size.
    EXPECT_EQ(form->WorkItems, before);
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_TRUE(NoNegativeSize(form->Changed->Layout(ktMonth)));
}

TEST_F(FormOptionTest, ATovikCardOnAPaperWithoutRoomIsRefused)
{
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).Paper().BoardKind = 0;
    auto form = Open(d);
    ASSERT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->isChecked());
    // A paper width of 0 mm would give the card's Board a negative width, so checking the card
    // must be refused.
    Retype(Child<QLineEdit>(*form, "EditItemWidth"), QStringLiteral("0"));
    const kclitems before = form->WorkItems;
    Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->click();
    ASSERT_EQ(messages.Asked().size(), 1u);
    EXPECT_TRUE(messages.Asked()[0].text.startsWith(QStringLiteral("計算すると「画像」ページの「幅」が -")))
        << messages.Asked()[0].text.toStdString();
    // The checkbox goes back to unchecked, and neither the Board nor BoardKind changes.
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemBoardKind")->isChecked());
    EXPECT_EQ(form->WorkItems.Board(), before.Board());
    EXPECT_EQ(form->WorkItems.Paper().BoardKind, 0);
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_TRUE(NoNegativeSize(form->Changed->Layout(ktMonth)));
    EXPECT_EQ(form->Changed->Layout(ktMonth).Paper().Width, 0);  // typed, and in its range
}

TEST_F(FormOptionTest, ATitleTooHighForTheCellsKeepsTheLayout)
{
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).Paper().BoardKind = 0;
    // Card off and Title shown, so the Title height goes straight into the cell fit.
    d.Layout(ktMonth).Title().Disp = 1;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpTitle);
    // 500 still leaves the Day rows room; the check runs on each change of the box.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("500"));
    ASSERT_TRUE(messages.Asked().empty());
    const kclitems before = form->WorkItems;
    // One more digit makes 5000 and the fit fails at once, with the message asked from the
    // keystroke itself and WorkItems kept.
    QTest::keyClick(Child<QLineEdit>(*form, "EditItemHeight"), Qt::Key_0);
    ASSERT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("5000"));
    ASSERT_FALSE(messages.Asked().empty());
    EXPECT_TRUE(messages.Asked().back().text.startsWith(QStringLiteral("計算すると「日」ページの「高さ」が -")));
    EXPECT_EQ(form->WorkItems, before);
    EXPECT_TRUE(NoNegativeSize(form->WorkItems));

    // Showing a Title that leaves no room is refused the same way.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("31"));
    // The 5000 is written into WorkItems directly, not through the box, so the Disp clicks compute
    // with it while the box reads 31.
    form->WorkItems.Title().Height = 5000;
    Child<QCheckBox>(*form, "CheckBoxItemDisp")->click();  // hides it: room enough
    ASSERT_EQ(form->WorkItems.Title().Disp, 0);
    const size_t asked = messages.Asked().size();
    // Showing a Title 5000 pixels high is refused: a message, the box unchecked again and Disp
    // left at 0.
    Child<QCheckBox>(*form, "CheckBoxItemDisp")->click();  // shows it again: no room
    EXPECT_EQ(messages.Asked().size(), asked + 1);
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemDisp")->isChecked());
    EXPECT_EQ(form->WorkItems.Title().Disp, 0);
    EXPECT_TRUE(NoNegativeSize(form->WorkItems));
}

// ---- Adjustments ---------------------------------------------------------------------

TEST_F(FormOptionTest, CountSetsTheColumnWidthOrTheRowHeight)
{
    TKDocument schedule = Document(ktSchedule);
    // A Board 1046 pixels wide, with three columns by default.
    schedule.Layout(ktSchedule).Board().Width = 1046;
    auto form = Open(schedule);
    form->SelectPage(TFormOption::kpWeek);
    ASSERT_TRUE(Child<QLineEdit>(*form, "EditItemCount")->isVisible());
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemCount")->text(), QStringLiteral("3"));
    // The up step makes four columns: 1046 / 4 = 261.5, cut to 261 and written to both the Day and
    // DayText widths.
    Child<TKUpDown>(*form, "UpDownItemCount")->StepUp();
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemCount")->text(), QStringLiteral("4"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemWidth")->text(), QStringLiteral("261"));
    EXPECT_EQ(form->WorkItems.Day().Width, 261);
    EXPECT_EQ(form->WorkItems.DayText().Width, 261);

    TKDocument week = Document(ktWeek);
    // The 718-pixel Board less the 30-pixel Week row leaves 688 pixels for the rows.
    week.Layout(ktWeek).Board().Height = 718;
    week.Layout(ktWeek).Week().Height = 30;
    auto weekForm = Open(week);
    weekForm->SelectPage(TFormOption::kpDay);
    // Five rows: 688 / 5 = 137.6, cut to 137.
    Retype(Child<QLineEdit>(*weekForm, "EditItemCount"), QStringLiteral("5"));
    EXPECT_EQ(Child<QLineEdit>(*weekForm, "EditItemHeight")->text(), QStringLiteral("137"));
    // The up-down stops at 1.
    Retype(Child<QLineEdit>(*weekForm, "EditItemCount"), QStringLiteral("1"));
    // At 1 the step down does nothing, and one row takes all 688 pixels.
    Child<TKUpDown>(*weekForm, "UpDownItemCount")->StepDown();
    EXPECT_EQ(Child<QLineEdit>(*weekForm, "EditItemCount")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(*weekForm, "EditItemHeight")->text(), QStringLiteral("688"));
}

TEST_F(FormOptionTest, FontSize72OnTheTitleRaisesItsHeightAndRelaysOutThePicture)
{
    TKDocument d = Document(ktMonth);
    kclitems& layout = d.Layout(ktMonth);
    layout.Paper().BoardKind = 0;
    layout.Title().Disp = 1;
    layout.PaperToBoard();
    layout.FitCells(ktMonth);
    auto form = Open(d);
    form->SelectPage(TFormOption::kpTitle);
    // ASSERT on 31, the Title height at the start.
    ASSERT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("31"));
    const int dayHeight = form->WorkItems.Day().Height;
    // With no top or bottom margin, the height the Title needs is the glyph height itself.
    const int need = CharHeight(u"ＭＳ Ｐゴシック", 72);  // margins top and bottom are 0
    ASSERT_GT(need, 31);

    // Choosing 72 raises the Title to the measured height, and the cells are refit, so the Day
    // rows shrink.
    Child<QComboBox>(*form, "ComboBoxItemFontSize")->setCurrentIndex(Child<QComboBox>(*form, "ComboBoxItemFontSize")->findText(QStringLiteral("72")));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QString::number(need));
    EXPECT_EQ(form->WorkItems.Title().Height, need);
    EXPECT_LT(form->WorkItems.Day().Height, dayHeight);

    // A smaller size never lowers the height.
    Child<QComboBox>(*form, "ComboBoxItemFontSize")->setCurrentIndex(0);
    // Index 0 is the smallest size in the list, and the height keeps the 72-point value.
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QString::number(need));
}

TEST_F(FormOptionTest, FontSizeChangesNoSizeWhileTheElementIsHiddenOrUnsized)
{
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpTitle);  // the Tovik card hides the Title
    ASSERT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemDisp")->isChecked());
    // The Title is hidden, so its height stays 31.
    Child<QComboBox>(*form, "ComboBoxItemFontSize")->setCurrentIndex(Child<QComboBox>(*form, "ComboBoxItemFontSize")->findText(QStringLiteral("72")));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("31"));

    // The month's Day page raises its text offset, but not an unset height.
    form->SelectPage(TFormOption::kpDay);
    // Height 0 marks an unsized element: size 48 leaves it at 0 but sets the text offset to the
    // glyph height plus 8 pixels.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("0"));
    Child<QComboBox>(*form, "ComboBoxItemFontSize")->setCurrentIndex(Child<QComboBox>(*form, "ComboBoxItemFontSize")->findText(QStringLiteral("48")));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemHeight")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QLineEdit>(*form, "EditItemSpacing")->text(), QString::number(CharHeight(u"ＭＳ Ｐゴシック", 48) + 8));
}

TEST_F(FormOptionTest, TitleDisplayAndHeightRelayOutTheCells)
{
    TKDocument d = Document(ktMonth);
    d.Layout(ktMonth).Paper().BoardKind = 0;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpTitle);
    // Showing the Title fits the cells into the Board as it is.
    kclitems shown = form->WorkItems;
    shown.Title().Disp = 1;
    shown.FitCells(ktMonth);
    Child<QCheckBox>(*form, "CheckBoxItemDisp")->click();
    EXPECT_EQ(form->WorkItems, shown);
    EXPECT_LT(form->WorkItems.Day().Height, d.Layout(ktMonth).Day().Height);
    // A new height recomputes the Board from the paper too.
    kclitems taller = shown;
    // A new height also recomputes the Board from the paper; with the card off, the Board stays
    // 718 high.
    taller.Title().Height = 91;
    taller.PaperToBoard();
    taller.FitCells(ktMonth);
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("91"));
    EXPECT_EQ(form->WorkItems, taller);
    EXPECT_EQ(form->WorkItems.Board().Height, 718);
}

TEST_F(FormOptionTest, TitleHeightOnATovikCardShowsTheTitleHidden)
{
    // The card relayout hides the Title; the page says so instead of storing
    // it shown again over a Board that no longer has room for it.
    TKDocument d = Document(ktMonth);
    // Card on, as in the defaults, and the Title shown.
    d.Layout(ktMonth).Title().Disp = 1;
    auto form = Open(d);
    form->SelectPage(TFormOption::kpTitle);
    ASSERT_TRUE(Child<QCheckBox>(*form, "CheckBoxItemDisp")->isChecked());
    // The card relayout hides the Title and the checkbox follows; the Board is 718 less the
    // 40-pixel Title.
    Retype(Child<QLineEdit>(*form, "EditItemHeight"), QStringLiteral("40"));
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBoxItemDisp")->isChecked());
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(form->Changed->Layout(ktMonth).Title().Disp, 0);
    EXPECT_EQ(form->Changed->Layout(ktMonth).Board().Height, 718 - 40);
}

TEST_F(FormOptionTest, ColourButtonsGoThroughThePaletteAndCancelKeepsTheColour)
{
    auto form = Open(Document(ktMonth));
    form->SelectPage(TFormOption::kpDayText);
    // Tag 2 is the first back colour, which on this page stores DayText BackColor0.
    TKButton* back = form->Elements().ColorButton(2);
    const uint32_t was = back->FaceColor();
    // Cancel in the palette leaves the face colour as it was.
    PickColor(back, QStringLiteral("00FF00"), false);
    EXPECT_EQ(back->FaceColor(), was);
    PickColor(back, QStringLiteral("FF8000"), true);
    EXPECT_EQ(back->FaceColor(), 0x0080FFu);
    // Tag 15 is the pen colour: 0000FF typed is stored as 0xFF0000, with blue in the high byte.
    PickColor(form->Elements().ColorButton(15), QStringLiteral("0000FF"), true);
    ASSERT_TRUE(form->ButtonOkClick());
    EXPECT_EQ(form->Changed->Layout(ktMonth).DayText().BackColor0, 0x0080FF);
    EXPECT_EQ(form->Changed->Layout(ktMonth).DayText().PenColor, 0xFF0000);
}

// ---- Every page reaches the picture ---------------------------------------------------

TEST_F(FormOptionTest, EachPageChangesThePictureOnOkAndNothingOnCancel)
{
    // Each case makes one change on one page; the Header page uses the year type, the only one of
    // the four that shows it.
    const struct {
        int page;
        TKCalendarType type;
        std::function<void(TFormOption&)> change;
    } cases[] = {
        {TFormOption::kpPaper, ktMonth, [](TFormOption& f) { Child<QCheckBox>(f, "CheckBoxItemBoardKind")->click(); }},
        {TFormOption::kpBoard, ktMonth, [](TFormOption& f) { PickColor(f.Elements().ColorButton(2), "FFFF00", true); }},
        {TFormOption::kpWeek, ktMonth, [](TFormOption& f) { Child<QComboBox>(f, "ComboBoxItemWeekTextKind")->setCurrentIndex(1); }},
        {TFormOption::kpDay, ktMonth, [](TFormOption& f) { Retype(Child<QLineEdit>(f, "EditItemHeight"), "80"); }},
        {TFormOption::kpDayText, ktMonth, [](TFormOption& f) { Child<QComboBox>(f, "ComboBoxItemLineKind")->setCurrentIndex(kdBox); }},
        {TFormOption::kpTitle, ktMonth, [](TFormOption& f) { Child<QCheckBox>(f, "CheckBoxItemDisp")->click(); }},
        {TFormOption::kpHeader, ktYear, [](TFormOption& f) { Child<QComboBox>(f, "ComboBoxItemDateTextKind")->setCurrentIndex(0); }},
        {TFormOption::kpFooter, ktMonth, [](TFormOption& f) { Retype(Child<QLineEdit>(f, "EditItemMarginTop"), "-60"); }},
        {TFormOption::kpMoon, ktMonth, [](TFormOption& f) { Retype(Child<QLineEdit>(f, "EditItemHeight"), "14"); }},
    };
    for (const auto& c : cases) {
        const TKDocument d = Document(c.type);
        // The picture of the given document is drawn once and compared on both the OK and the
        // Cancel path.
        const QImage before = Picture(d);
        {
            // The form lives only inside the braces, so it is gone before RunFormOption opens its
            // own dialog.
            auto form = Open(d);
            form->SelectPage(c.page);
            c.change(*form);
            ASSERT_TRUE(form->ButtonOkClick()) << c.page;
            EXPECT_NE(*form->Changed, d) << c.page;
            // The change must reach both the document and what the engine draws from it.
            EXPECT_NE(Picture(*form->Changed), before) << c.page;
        }
        // The lambda holds c by reference, which works because RunFormOption does not return until
        // the dialog closes within this iteration.
        QTimer::singleShot(0, [&c] {
            FormOption->SelectPage(c.page);
            c.change(*FormOption);
            Child<QPushButton>(*FormOption, "ButtonCancel")->click();
        });
        TFormOptionContext context;
        EXPECT_FALSE(RunFormOption(d, context, nullptr).has_value()) << c.page;
        // The given document is const and Cancel gives nothing back, so its picture must match the
        // one drawn before.
        EXPECT_EQ(Picture(d), before) << c.page;
    }
}

}  // namespace
