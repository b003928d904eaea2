/*
 * Tests the colour palette dialog by driving its widgets and public members directly, with
 * scripted message boxes, input boxes and file dialogs standing in for the user. Each test uses a
 * fixture that holds a scratch data home and the scripted helpers, opens a dialog the same way the
 * colour picker does, and then clicks, types, drops or presses keys. It then checks edit texts,
 * colours, pixels of the drawn areas and the palette file left on disk. Colours are 0x00BBGGRR
 * values, so 0x0080FF means red 255, green 128 and blue 0. Answers for the scripted helpers must
 * be queued before the action that asks for them.
 */
#include "dialogs/fpalette.h"

#include "dialog_test_util.h"
#include "dialogs/kcolorarea.h"
#include "dialogs/kupdown.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/help.h"
#include "window_seam/input_box.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "scripted_file_dialogs.h"
#include "scripted_messages.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <optional>

namespace {

using window_seam::MessageAnswer;

// The point inside a cell.
QPoint CellPoint(int column, int row)
{
    // With a pitch of 21, CellPoint(4, 0) gives (94, 10). An offset of 10 stays clear of the
    // one-pixel frame at each cell's left and top edge.
    return QPoint(TFormPalette::kCellPitch * column + 10, TFormPalette::kCellPitch * row + 10);
}

int32_t Pixel(const TKColorArea* area, QPoint at)
{
    // The pixel is read back from the area's drawn image and converted to the 0x00BBGGRR form, so
    // it can be compared with stored palette colours.
    return RgbToColorRef(area->Picture.pixel(at));
}

class PaletteTest : public testing::Test {
protected:
    // Gives the test its own folder for the palette file, so a test never reads a file written by
    // another.
    ScratchDataHome home;
    // Records each message box asked for. With no answer set, a question comes back declined, as
    // the delete and clear tests show.
    ScriptedMessages messages;
    ScriptedInput input;
    ScriptedFileDialogs files;

    // A dialog as SelectColor prepares it, shown but not run.
    std::unique_ptr<TFormPalette> Open(int32_t color = 0x0080FF)
    {
        // Mirrors SelectColor's preparation: the colour is set first, then the data file is set,
        // then the palettes are loaded. OpenPalettes reads the file named by SetDataFile, so this
        // order matters.
        auto form = std::make_unique<TFormPalette>();
        form->CurrentColor = color;
        EXPECT_TRUE(form->Pal.SetDataFile(TFormPalette::kMaker, TFormPalette::kCaption, TFormPalette::kDataFileName));
        form->OpenPalettes();
        // The dialog must be shown, because several checks use isVisible and pixels drawn for
        // visible areas.
        form->show();
        return form;
    }
    void Retype(QLineEdit* edit, const QString& text)
    {
        // Typing key by key rather than calling setText sends each character through the edit's
        // key filter and change handlers, the same way a user's typing would.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Sends a drag of a colour over an area and drops it; whether it was taken.
    static bool Drop(TKColorArea* area, QPoint at, int32_t color)
    {
        std::unique_ptr<QMimeData> mime(TKColorArea::MimeFor(color));
        // The drag has to be accepted on enter before the drop counts, so both events are sent and
        // both acceptances are required for a true result.
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &drop);
        return enter.isAccepted() && drop.isAccepted();
    }
    TKPalSet SavedSet()
    {
        TKPalSet set;
        // Reading the written file through a fresh set checks what the dialog actually saved, not
        // its state in memory.
        EXPECT_TRUE(set.LoadPalettes(home.PaletteFile()).Loaded());
        return set;
    }
    bool Asked(const QString& text) const
    {
        for (const auto& r : messages.Asked())
            if (r.text.contains(text))
                return true;
        return false;
    }
};

TEST_F(PaletteTest, SelectColorReturnsThePickAfterOkAndThePassedColourAfterCancel)
{
    // Cancel must return the colour that was passed in, while OK must return the cell that was
    // clicked. The same click is made in both cases.
    const struct {
        bool ok;
        int32_t expected;
    } cases[] = {{false, 0x0080FF}, {true, 0x00FFFF}};
    for (const auto& c : cases) {
        int32_t seen = -1;
        // SelectColor runs a modal loop, so the clicks have to be queued to run inside that loop
        // once FormPalette exists.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FormPalette, nullptr);
            seen = FormPalette->CurrentColor;
            // Yellow, the Standard palette's column 4 of row 0.
            QTest::mouseClick(FormPalette->ImagePalette, Qt::LeftButton, {}, CellPoint(4, 0));
            EXPECT_EQ(FormPalette->CurrentColor, 0x00FFFF);
            (c.ok ? FormPalette->ButtonOk : FormPalette->ButtonCancel)->click();
        });
        // Runs the modal dialog. The returned value is checked after the queued lambda has closed
        // it.
        EXPECT_EQ(SelectColor(0x0080FF), c.expected) << c.ok;
        EXPECT_EQ(seen, 0x0080FF);
        // SelectColor clears its global pointer once the dialog is done, and this check relies on
        // that.
        EXPECT_EQ(FormPalette, nullptr);
        // Closing writes the palette file either way.
        EXPECT_TRUE(QFileInfo::exists(home.PaletteFile())) << c.ok;
    }
}

TEST_F(PaletteTest, OpensOnTheDefaultsCentredWithTheWorkRowHidden)
{
    auto form = Open();
    ASSERT_EQ(form->TabBarPalette->count(), 2);
    EXPECT_EQ(form->TabBarPalette->tabText(0), QStringLiteral("Standard"));
    EXPECT_EQ(form->TabBarPalette->tabText(1), QStringLiteral("User"));
    EXPECT_EQ(form->TabBarPalette->currentIndex(), 0);
    EXPECT_TRUE(form->CheckBoxProtect->isChecked());
    // These sizes are fixed numbers. Showing the work row adds 32 pixels to the height, as the
    // click at 143 checks.
    EXPECT_EQ(form->size(), QSize(534, 261));
    EXPECT_FALSE(form->TabControlWork->isVisible());
    // 0x0080FF is written back as FF8000: the hex box shows red first, while the stored value
    // keeps red in its low byte.
    EXPECT_EQ(form->EditRGB->text(), QStringLiteral("FF8000"));
    EXPECT_EQ(form->EditR->text(), QStringLiteral("255"));
    EXPECT_EQ(form->EditG->text(), QStringLiteral("128"));
    EXPECT_EQ(form->EditB->text(), QStringLiteral("0"));
    EXPECT_EQ(form->PanelColor(), 0x0080FF);
    EXPECT_TRUE(messages.Asked().empty());
    // Cells on a pitch of 21: colour from 1 to 20, the frame on the gaps.
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(1, 1)), 0x0000FF);
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(20, 20)), 0x0000FF);
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(21, 5)), 0xFFFFFF);
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(22, 5)), 0x0040FF);

    form->ButtonWork->click();
    EXPECT_EQ(form->size(), QSize(534, 293));
    EXPECT_TRUE(form->TabControlWork->isVisible());
    // WorkRowFlag records that the row is shown. A second click hides the row and restores the
    // height.
    EXPECT_EQ(form->WorkRowFlag, 1);
    form->ButtonWork->click();
    EXPECT_EQ(form->size(), QSize(534, 261));
}

TEST_F(PaletteTest, TypedHexSetsTheChannelsAndTheClipboardTexts)
{
    auto form = Open(0);
    Retype(form->EditRGB, QStringLiteral("FF8000"));
    EXPECT_EQ(form->EditR->text(), QStringLiteral("255"));
    EXPECT_EQ(form->EditG->text(), QStringLiteral("128"));
    EXPECT_EQ(form->EditB->text(), QStringLiteral("0"));
    EXPECT_EQ(form->PanelColor(), 0x0080FF);
    EXPECT_EQ(form->CurrentColor, 0x0080FF);
    form->SpeedButtonRGBH->click();
    // The hex copy keeps the stored 0x00BBGGRR order. The decimal copy of 0x0080FF is 128*256 +
    // 255 = 33023.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0x0080FF"));
    form->SpeedButtonRGB->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("33023"));

    // Fewer digits make the number they spell.
    Retype(form->EditRGB, QStringLiteral("1f"));
    // "1f" is read as the number 0x00001F, which gives red 0, green 0 and blue 0x1F, stored as
    // 0x1F0000.
    EXPECT_EQ(form->PanelColor(), 0x1F0000);
}

TEST_F(PaletteTest, ChannelsAreKeptWithin0To255)
{
    auto form = Open(0);
    Retype(form->EditR, QStringLiteral("300"));
    // 300 is above the channel range, so the box is rewritten to 255 as it is typed, and the hex
    // box follows.
    EXPECT_EQ(form->EditR->text(), QStringLiteral("255"));
    EXPECT_EQ(form->EditRGB->text(), QStringLiteral("FF0000"));
    // An empty box counts as 0 and stays empty for the next number.
    form->EditG->clear();
    EXPECT_EQ(form->EditG->text(), QString());
    QTest::keyClicks(form->EditG, QStringLiteral("64"));
    // Red stays at 255 from before, and green 64 is 0x40, so the result is 0x0040FF.
    EXPECT_EQ(form->PanelColor(), 0x0040FF);
}

TEST_F(PaletteTest, KeyFiltersDropForeignCharacters)
{
    auto form = Open();
    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {form->EditRGB, "1x2-Ga f", "12af"},
        {form->EditR, "1a-2.", "12"},
        {form->EditWhite, "-1x6 ", "-16"},
        {form->EditGray, "+3-2", "3-2"},
    };
    for (const auto& c : cases) {
        c.edit->clear();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    // Backspace passes.
    QTest::keyClick(form->EditGray, Qt::Key_Backspace);
    EXPECT_EQ(form->EditGray->text(), QStringLiteral("3-"));
}

TEST_F(PaletteTest, AdjustColorBrightensAndGreys)
{
    const struct {
        int32_t color, white, gray, expected;
    } cases[] = {
        {0x0000FF, 16, 0, 0x1010FF},       // 271, 16, 16: red clamped
        {0x0000FF, 16, 255, 0x656565},     // avg 101
        {0x0000FF, 0, 0, 0x0000FF},
        {0x123456, -255, 0, 0x000000},
        {0x808080, 0, 50, 0x808080},       // grey stays grey
        {0x0000FF, 0, -50, 0x0000FF},      // away from avg, clamped
        {0x00FF00, 0, -50, 0x00FF00},
        {0x0000C8, 0, -20, 0x0000DC},      // 200 + 20
        {0x0000FF, INT32_MAX, INT32_MAX, 0xFFFFFF},  // no wrap-around
        {0x0000FF, INT32_MIN, INT32_MIN, 0x0000FF},  // pushed apart: red up, the rest down
    };
    // AdjustColor is static, so its arithmetic is tested without a dialog. The extreme cases check
    // that white and gray are clamped without any integer overflow.
    for (const auto& c : cases)
        EXPECT_EQ(TFormPalette::AdjustColor(c.color, c.white, c.gray), c.expected)
            << std::hex << c.color << " " << std::dec << c.white << " " << c.gray;
}

TEST_F(PaletteTest, WhiteAndGrayChangeTheDrawingNotThePalette)
{
    auto form = Open();
    Retype(form->EditWhite, QStringLiteral("16"));
    // The white and gray values change how cells are drawn. The Slot check further down shows that
    // the stored colour stays unchanged.
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(5, 5)), 0x1010FF);
    Retype(form->EditGray, QStringLiteral("255"));
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(5, 5)), 0x656565);
    EXPECT_EQ(form->Pal.Slot(0)->Color(0, 0), 0x0000FF);
    // A pick takes the colour shown.
    QTest::mouseClick(form->ImagePalette, Qt::LeftButton, {}, CellPoint(0, 0));
    // A click reads the drawn pixel, so the pick is the adjusted grey and not the stored red.
    EXPECT_EQ(form->CurrentColor, 0x656565);

    // A lone "-" or an empty box is 0 while typing: no message.
    form->EditGray->clear();
    form->EditWhite->clear();
    QTest::keyClicks(form->EditWhite, QStringLiteral("-"));
    // A box holding only '-' reads as 0, so no error message appears while a negative number is
    // still being typed.
    EXPECT_EQ(form->WhiteValue(), 0);
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(5, 5)), 0x0000FF);
    EXPECT_TRUE(messages.Asked().empty());

    // The buttons set the boxes back to 0; the arrows step by 16 within range.
    form->UpDownWhite->StepUp();
    // One step of 16 from 0 gives 16. A step down from 0 on gray stays at 0, and a step up from
    // 250 stops at 255.
    EXPECT_EQ(form->EditWhite->text(), QStringLiteral("16"));
    form->SpeedButtonWhite->click();
    EXPECT_EQ(form->EditWhite->text(), QStringLiteral("0"));
    form->UpDownGray->StepDown();
    EXPECT_EQ(form->EditGray->text(), QStringLiteral("0"));
    form->EditGray->setText(QStringLiteral("250"));
    form->UpDownGray->StepUp();
    EXPECT_EQ(form->EditGray->text(), QStringLiteral("255"));
    form->SpeedButtonGray->click();
    EXPECT_EQ(form->EditGray->text(), QStringLiteral("0"));
}

TEST_F(PaletteTest, PickWithoutAdjustmentsGivesTheStoredColourAndMarksIt)
{
    auto form = Open();
    form->ButtonWork->click();
    const TKPalData standard = TKPalData::Standard();
    // Covers corners and inner cells. The channel boxes are checked against the low byte (red) and
    // the high byte (blue) of the stored value.
    for (QPoint cell : {QPoint(0, 0), QPoint(24, 7), QPoint(24, 0), QPoint(9, 5)}) {
        QTest::mouseClick(form->ImagePalette, Qt::LeftButton, {}, CellPoint(cell.x(), cell.y()));
        const int32_t stored = standard.Color(cell.x(), cell.y());
        EXPECT_EQ(form->CurrentColor, stored);
        EXPECT_EQ(form->PanelColor(), stored);
        EXPECT_EQ(form->EditR->text().toInt(), stored & 0xFF);
        EXPECT_EQ(form->EditB->text().toInt(), stored >> 16);
    }
    QTest::mouseClick(form->ImagePalette, Qt::LeftButton, {}, CellPoint(13, 3));
    EXPECT_EQ(form->CurrentColor, standard.Color(13, 3));
    // The picked cell's frame is grey, its neighbours' white.
    const int x = 13 * 21, y = 3 * 21;
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(x, y + 5)), TFormPalette::kMarkColor);
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(x + 21, y + 5)), TFormPalette::kMarkColor);
    EXPECT_EQ(Pixel(form->ImagePalette, QPoint(x + 42, y + 5)), TFormPalette::kEraseColor);
    // The work row is grey too, but the palette had the match.
    QTest::mouseClick(form->ImagePalette, Qt::LeftButton, {}, CellPoint(24, 1));
    // Cell (24, 1) holds the same grey as a blank work cell. The work row stays unmarked because
    // the palette already gave the match.
    EXPECT_EQ(form->CurrentColor, 0xE0E0E0);
    EXPECT_EQ(Pixel(form->ImageWork, QPoint(0, 5)), TFormPalette::kEraseColor);
    // A gap pixel is white.
    QTest::mouseClick(form->ImagePalette, Qt::LeftButton, {}, QPoint(42, 30));
    // (42, 30) lies on a vertical frame line, so the pick is the frame's white.
    EXPECT_EQ(form->CurrentColor, 0xFFFFFF);
    // A pick in the work row marks the work cell when the palette has no match.
    QTest::mouseClick(form->ImageWork, Qt::LeftButton, {}, CellPoint(3, 0));
    // The work cell is blank grey and no palette cell matches it now, so the mark goes to the work
    // cell.
    EXPECT_EQ(form->CurrentColor, 0xE0E0E0);
}

TEST_F(PaletteTest, CellsCoverEveryPixelFromOne)
{
    const struct {
        QPoint at;
        QPoint cell;
    } cases[] = {
        {{0, 5}, {-1, -1}}, {{5, 0}, {-1, -1}}, {{1, 1}, {0, 0}},     {{21, 21}, {0, 0}},
        {{22, 22}, {1, 1}}, {{525, 168}, {24, 7}}, {{526, 5}, {-1, -1}}, {{5, 169}, {-1, -1}},
    };
    // The cell is (p - 1) / 21 on each axis, and pixel 0 lies outside. For example 525 gives 524 /
    // 21 = 24, and 526 gives 25, past the last of 25 columns. 169 gives 8, past the last of 8
    // rows.
    for (const auto& c : cases)
        EXPECT_EQ(TFormPalette::CellAt(c.at, TKPalData::kRows), c.cell) << c.at.x() << "," << c.at.y();
}

TEST_F(PaletteTest, DropsFollowTheProtectFlag)
{
    auto form = Open();
    form->ButtonWork->click();
    // The Standard palette is protected.
    EXPECT_FALSE(Drop(form->ImagePalette, CellPoint(1, 1), 0x123456));
    EXPECT_EQ(form->Pal.Slot(0)->Color(1, 1), TKPalData::Standard().Color(1, 1));
    // The work row always takes a drop; the Y of the point does not matter.
    EXPECT_TRUE(Drop(form->ImageWork, QPoint(22, 0), 0x123456));
    // QPoint(22, 0) lies in work cell 1, because only the X coordinate picks a work cell.
    EXPECT_EQ(form->WorkColors[1], 0x123456);
    EXPECT_EQ(Pixel(form->ImageWork, CellPoint(1, 0)), 0x123456);
    // The selected colour takes a drop and does nothing with it.
    EXPECT_TRUE(Drop(form->PanelSelect, QPoint(5, 5), 0x123456));
    // The panel accepts the drop but keeps its colour, so its displayed colour does not change.
    EXPECT_EQ(form->PanelColor(), 0x0080FF);

    // The User palette is not protected: the cell takes the colour.
    form->TabBarPalette->setCurrentIndex(1);
    EXPECT_FALSE(form->CheckBoxProtect->isChecked());
    // QPoint(22, 43) gives ((22 - 1) / 21, (43 - 1) / 21) = (1, 2).
    EXPECT_TRUE(Drop(form->ImagePalette, QPoint(22, 43), 0x654321));
    EXPECT_EQ(form->Pal.Slot(1)->Color(1, 2), 0x654321);
    EXPECT_EQ(Pixel(form->ImagePalette, CellPoint(1, 2)), 0x654321);
    // Protect it by the check box.
    form->CheckBoxProtect->click();
    // Clicking the check box changes the current slot's Protect field, and drops are then refused.
    EXPECT_EQ(form->Pal.Slot(1)->Protect, 1);
    EXPECT_FALSE(Drop(form->ImagePalette, CellPoint(2, 2), 0x111111));
    EXPECT_EQ(form->Pal.Slot(1)->Color(2, 2), 0xE0E0E0);
    // Something that is not a colour of ours is never taken.
    QMimeData text;
    text.setText(QStringLiteral("123"));
    // Plain text with digits is still refused. Only mime data built by MimeFor is accepted.
    QDragEnterEvent enter(CellPoint(0, 0), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->ImageWork, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(PaletteTest, PressingStartsTheDragColourFromWhatIsUnderThePointer)
{
    auto form = Open();
    // Called directly rather than through a real drag. Pressing on the palette takes the cell's
    // colour, and pressing on the panel takes the selected colour.
    form->PaletteMouseDown(*form->ImagePalette, CellPoint(4, 0));
    EXPECT_EQ(form->DragColor, 0x00FFFF);
    form->PaletteMouseDown(*form->PanelSelect, QPoint(3, 3));
    EXPECT_EQ(form->DragColor, 0x0080FF);
}

TEST_F(PaletteTest, EachPaletteKeepsItsAdjustmentsWhileOpen)
{
    auto form = Open();
    Retype(form->EditWhite, QStringLiteral("32"));
    form->TabBarPalette->setCurrentIndex(1);
    // White and gray are kept per palette while the dialog is open. A palette that has not been
    // adjusted shows 0.
    EXPECT_EQ(form->EditWhite->text(), QStringLiteral("0"));
    EXPECT_EQ(form->CurrentPalette, 1);
    Retype(form->EditGray, QStringLiteral("16"));
    form->TabBarPalette->setCurrentIndex(0);
    EXPECT_EQ(form->EditWhite->text(), QStringLiteral("32"));
    EXPECT_EQ(form->EditGray->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->CheckBoxProtect->isChecked());
    form->TabBarPalette->setCurrentIndex(1);
    EXPECT_EQ(form->EditGray->text(), QStringLiteral("16"));
}

TEST_F(PaletteTest, MenuItemsFollowProtectAndThePalettes)
{
    auto form = Open();
    const QList<QAction*> actions = form->PMenuMain->actions();
    QStringList captions;
    for (QAction* a : actions)
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Separators are written as "-", so the check covers both the order of the items and the
    // positions of the separators.
    EXPECT_EQ(captions, (QStringList{"パレットの追加...", "パレットの削除", "パレット名の変更...",
                                     "ワークパレットのクリア", "パレットをデフォルトに戻す", "-", "開く...",
                                     "名前を付けて保存...", "-", "ヘルプ", "バージョン情報..."}));
    // Opening the menu updates which items are enabled. On a protected palette, Delete and Rename
    // are disabled.
    form->PMenuMainClick(0);
    EXPECT_FALSE(form->PMenuDelete->isEnabled());
    EXPECT_FALSE(form->PMenuName->isEnabled());
    EXPECT_TRUE(form->PMenuSaveAs->isEnabled());
    form->TabBarPalette->setCurrentIndex(1);
    form->PMenuMainClick(0);
    EXPECT_TRUE(form->PMenuDelete->isEnabled());
    EXPECT_TRUE(form->PMenuName->isEnabled());
}

TEST_F(PaletteTest, DeletingDownToNoneLeavesAnEmptyProtectedAreaAndAddStillWorks)
{
    auto form = Open();
    // Deleting asks first; No keeps the palette.
    form->TabBarPalette->setCurrentIndex(1);
    // With no answer queued, the question is declined and both palettes remain.
    form->PMenuDelete->trigger();
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("User パレットを削除しますか？"));
    EXPECT_EQ(form->Pal.Count(), 2);
    messages.Answer(MessageAnswer::Yes);
    form->PMenuDelete->trigger();
    ASSERT_EQ(form->Pal.Count(), 1);
    EXPECT_EQ(form->TabBarPalette->count(), 1);
    EXPECT_EQ(form->TabBarPalette->currentIndex(), 0);
    // The Standard palette is protected: not deleted until unprotected.
    form->DeletePalette();
    EXPECT_EQ(form->Pal.Count(), 1);
    form->CheckBoxProtect->click();
    messages.Answer(MessageAnswer::Yes);
    form->DeletePalette();
    EXPECT_EQ(form->Pal.Count(), 0);
    EXPECT_EQ(form->TabBarPalette->count(), 0);
    // With no palettes left, the area counts as protected. It draws only white and refuses drops,
    // and Save As is disabled.
    EXPECT_EQ(form->ProtectFlag, 1);
    EXPECT_EQ(Pixel(form->ImagePalette, CellPoint(0, 0)), 0xFFFFFF);
    EXPECT_FALSE(Drop(form->ImagePalette, CellPoint(0, 0), 0x123456));
    form->PMenuMainClick(0);
    EXPECT_FALSE(form->PMenuDelete->isEnabled());
    EXPECT_FALSE(form->PMenuName->isEnabled());
    EXPECT_FALSE(form->PMenuSaveAs->isEnabled());

    input.answers.push_back(QStringLiteral("Mine"));
    form->PMenuAdd->trigger();
    ASSERT_EQ(input.asked.size(), 1u);
    EXPECT_EQ(input.asked[0].caption, QStringLiteral("Swatchly"));
    EXPECT_EQ(input.asked[0].prompt, QStringLiteral("パレット名を入力してください"));
    // The input box offers "User" as the default name.
    EXPECT_EQ(input.asked[0].text, QStringLiteral("User"));
    ASSERT_EQ(form->Pal.Count(), 1);
    EXPECT_EQ(form->TabBarPalette->tabText(0), QStringLiteral("Mine"));
    // A newly added palette is unprotected, so a drop on it is accepted.
    EXPECT_EQ(form->ProtectFlag, 0);
    EXPECT_TRUE(Drop(form->ImagePalette, CellPoint(0, 0), 0x123456));
}

TEST_F(PaletteTest, TheEleventhPaletteIsRefused)
{
    auto form = Open();
    for (int i = 0; i < 8; ++i)
        input.answers.push_back(QStringLiteral("P%1").arg(i));
    for (int i = 0; i < 8; ++i)
        form->AddPalette();
    // Two defaults plus eight added palettes make ten, and the last one added becomes current. Its
    // cells start at the blank grey.
    ASSERT_EQ(form->Pal.Count(), 10);
    EXPECT_EQ(form->TabBarPalette->currentIndex(), 9);
    EXPECT_EQ(form->Pal.Slot(9)->Color(3, 3), 0xE0E0E0);
    input.answers.push_back(QStringLiteral("eleventh"));
    form->AddPalette();
    EXPECT_EQ(form->Pal.Count(), 10);
    // The eleventh is refused before any name is asked for, so the count of asked prompts stays at
    // 8.
    EXPECT_EQ(input.asked.size(), 8u);
    ASSERT_FALSE(messages.Asked().empty());
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("これ以上パレットを追加できません"));
    EXPECT_EQ(messages.Asked().back().icon, window_seam::MessageIcon::Warning);
    // A cancelled name adds nothing either.
    input.answers.clear();
    form->Pal.Remove(9);
    // The answer queue is empty, so the name prompt counts as cancelled and nothing is added.
    form->AddPalette();
    EXPECT_EQ(form->Pal.Count(), 9);
}

TEST_F(PaletteTest, CancelStillWritesNewPalettesAndNames)
{
    {
        auto form = Open();
        input.answers.push_back(QStringLiteral("Neu"));
        form->AddPalette();
        input.answers.push_back(QStringLiteral("Umbenannt"));
        form->RenamePalette();
        // A new palette is appended at index 2 and becomes current, so the rename applies to it.
        EXPECT_EQ(form->TabBarPalette->tabText(2), QStringLiteral("Umbenannt"));
        EXPECT_TRUE(Drop(form->ImagePalette, CellPoint(5, 6), 0x0A0B0C));
        form->move(30, 40);
        // Cancel does not discard changes made to palettes: the file is written with the new
        // palette, the name, the drop, the position and the current index.
        form->ButtonCancel->click();
    }
    const TKPalSet saved = SavedSet();
    ASSERT_EQ(saved.Count(), 3);
    EXPECT_EQ(saved.Slot(2)->PaletteName, u"Umbenannt");
    EXPECT_EQ(saved.Slot(2)->Color(5, 6), 0x0A0B0C);
    EXPECT_EQ(saved.PaletteNo, 2);
    EXPECT_EQ(saved.Left, 30);
    EXPECT_EQ(saved.Top, 40);

    // The next opening comes back there, on the palette last shown.
    auto again = Open();
    EXPECT_EQ(again->TabBarPalette->currentIndex(), 2);
    // The saved position and palette index are used again when the dialog opens next time.
    EXPECT_EQ(again->pos(), QPoint(30, 40));
}

TEST_F(PaletteTest, AbsurdPositionsAndSelectionsAreBroughtBack)
{
    // The folder has to exist before SavePalettes can write the file into it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(home.PaletteFile()).path()));
    TKPalSet set;
    set.ResetPalettes();
    set.Top = -100000;
    set.Left = 2000000000;
    set.PaletteNo = 7;
    ASSERT_TRUE(set.SavePalettes(home.PaletteFile()).Done());
    auto form = Open();
    EXPECT_EQ(form->TabBarPalette->currentIndex(), 0);
    // A y of -100000 is clamped to 0, x is pulled back so the whole window fits on the screen, and
    // palette number 7, which is past the two defaults, falls back to 0.
    EXPECT_EQ(form->y(), 0);
    EXPECT_GE(form->x(), 0);
    EXPECT_LE(form->x() + form->width(), platform::ScreenSize().width());
}

TEST_F(PaletteTest, ADamagedPaletteFileIsReportedAndNotOverwritten)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(home.PaletteFile()).path()));
    // A single PAL0 entry padded with 1200 'Z' characters. The load rejects it, and the test shows
    // that the file itself is left untouched.
    const QByteArray damaged =
        FileOf({u"PROGRAM=Swatchly", u"PAL0=\\1" + std::u16string(1200, u'Z') + u"\\20\\54d00"});
    ASSERT_TRUE(WriteBytes(home.PaletteFile(), damaged));
    {
        auto form = Open();
        ASSERT_EQ(messages.Asked().size(), 1u);
        EXPECT_EQ(messages.Asked()[0].icon, window_seam::MessageIcon::Error);
        EXPECT_EQ(messages.Asked()[0].caption, QStringLiteral("Swatchly"));
        EXPECT_TRUE(messages.Asked()[0].text.contains(home.PaletteFile()));
        // After the load fails, the defaults are used, but the damaged file is still not
        // overwritten, even when the dialog is closed with OK.
        EXPECT_EQ(form->Pal.Count(), 2);  // the defaults
        form->ButtonOk->click();
    }
    EXPECT_EQ(ReadBytes(home.PaletteFile()), damaged);

    // Saved elsewhere, the work goes there, also on closing.
    const QString elsewhere = home.Path() + QStringLiteral("/rescued.ini");
    {
        auto form = Open();
        files.answers.push_back(elsewhere);
        form->PMenuSaveAs->trigger();
        // Save As makes the chosen path the data file. The title shows that path, and later closes
        // write there.
        EXPECT_EQ(form->windowTitle(), elsewhere);
        EXPECT_EQ(files.asked.back().fileName, QStringLiteral("Swatchly"));
        EXPECT_EQ(files.asked.back().defaultExt, QStringLiteral("ini"));
        input.answers.push_back(QStringLiteral("Later"));
        form->AddPalette();
        form->ButtonCancel->click();
    }
    EXPECT_EQ(ReadBytes(home.PaletteFile()), damaged);
    TKPalSet rescued;
    ASSERT_TRUE(rescued.LoadPalettes(elsewhere).Loaded());
    // The two defaults plus "Later" were written to the new file on Cancel, while the damaged file
    // stayed byte for byte the same.
    EXPECT_EQ(rescued.Count(), 3);
}

// Cut at an even offset inside the Standard palette's name, the file would
// read as a palette "Standa" with the User palette gone, and closing the
// dialog would write that loss back.
TEST_F(PaletteTest, APaletteFileCutInsideANameIsRefusedWholeAndKept)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(home.PaletteFile()).path()));
    const QByteArray golden = ReadBytes(GoldenPath("swatchly_default.ini"));
    // A fixed 32-byte pattern, 16 UTF-16 units long, searched for in the golden file. fromRawData
    // does not copy it, and the literal has static storage, so it stays valid.
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"5300740061006e00"), 32);
    const qsizetype at = golden.indexOf(name);
    ASSERT_GT(at, 0);
    // The file is cut 24 bytes (12 code units) past the pattern's start, which is an even offset
    // inside it.
    const QByteArray cut = golden.left(at + 2 * 12);
    ASSERT_TRUE(WriteBytes(home.PaletteFile(), cut));
    {
        auto form = Open();
        ASSERT_EQ(messages.Asked().size(), 1u);
        EXPECT_EQ(messages.Asked()[0].icon, window_seam::MessageIcon::Error);
        EXPECT_TRUE(messages.Asked()[0].text.contains(home.PaletteFile()));
        EXPECT_EQ(form->Pal.Count(), 2);
        // The load is refused as a whole: the defaults come back with their full name, rather than
        // a truncated palette.
        EXPECT_EQ(form->Pal.Slot(0)->PaletteName, u"Standard");
        form->ButtonCancel->click();
    }
    EXPECT_EQ(ReadBytes(home.PaletteFile()), cut);
}

TEST_F(PaletteTest, OpenTakesAPaletteFileAndRefusesOthers)
{
    ASSERT_TRUE(QDir().mkpath(home.Path()));
    const QString other = home.Path() + QStringLiteral("/other.ini");
    // The PROGRAM value differs from the expected one only in letter case, and that is enough for
    // the file to be refused.
    ASSERT_TRUE(WriteBytes(other, FileOf({u"PROGRAM=swatchly"})));
    const QString good = home.Path() + QStringLiteral("/good.ini");
    TKPalSet set;
    set.Add(TKPalData::Filled(u"Only", 0x0000FF, 0));
    ASSERT_TRUE(set.SavePalettes(good).Done());

    auto form = Open();
    files.answers.push_back(other);
    form->PMenuOpen->trigger();
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("Swatchly のデータではありません！"));
    // After a refused open, the current palettes and the title stay as they were.
    EXPECT_EQ(form->Pal.Count(), 2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Swatchly"));

    files.answers.push_back(good);
    form->PMenuOpen->trigger();
    EXPECT_EQ(files.asked.back().filter, QStringLiteral("iniファイル(*.ini)|*.ini|すべてのファイル(*.*)|*.*"));
    ASSERT_EQ(form->TabBarPalette->count(), 1);
    EXPECT_EQ(form->TabBarPalette->tabText(0), QStringLiteral("Only"));
    EXPECT_EQ(form->windowTitle(), good);
    EXPECT_EQ(form->Pal.DataFile, good);
    // The one palette in the opened file was saved with Protect 0, so the check box follows the
    // file.
    EXPECT_FALSE(form->CheckBoxProtect->isChecked());
    EXPECT_EQ(Pixel(form->ImagePalette, CellPoint(7, 7)), 0x0000FF);
    // Closing writes the file opened, not the usual one.
    form->ButtonOk->click();
    // The data file is now the opened one, so the usual palette file is never created.
    EXPECT_FALSE(QFileInfo::exists(home.PaletteFile()));
}

TEST_F(PaletteTest, DefaultsAndClearingAskFirst)
{
    auto form = Open();
    form->ButtonWork->click();
    ASSERT_TRUE(Drop(form->ImageWork, CellPoint(0, 0), 0x010203));
    form->PMenuClear->trigger();
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("ワークパレットをクリアしますか？"));
    // Declining keeps the dropped work colour. Accepting resets every work cell to the blank grey
    // and redraws it.
    EXPECT_EQ(form->WorkColors[0], 0x010203);
    messages.Answer(MessageAnswer::Yes);
    form->PMenuClear->trigger();
    EXPECT_EQ(form->WorkColors[0], 0xE0E0E0);
    EXPECT_EQ(Pixel(form->ImageWork, CellPoint(0, 0)), 0xE0E0E0);

    input.answers.push_back(QStringLiteral("X"));
    form->AddPalette();
    form->PMenuInitialize->trigger();
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("パレットをデフォルトに戻しますか？"));
    EXPECT_EQ(form->Pal.Count(), 3);
    messages.Answer(MessageAnswer::Yes);
    form->PMenuInitialize->trigger();
    // Restoring the defaults drops the added palette and brings back two palettes, with the
    // protected Standard palette current.
    EXPECT_EQ(form->Pal.Count(), 2);
    EXPECT_EQ(form->TabBarPalette->currentIndex(), 0);
    EXPECT_TRUE(form->CheckBoxProtect->isChecked());
}

TEST_F(PaletteTest, HelpAndAbout)
{
    auto form = Open();
    form->PMenuHelp->trigger();
    ASSERT_NE(window_seam::HelpWindow(), nullptr);
    EXPECT_EQ(window_seam::HelpWindow()->windowTitle(), QStringLiteral("Swatchly ヘルプ"));
    window_seam::HelpWindow()->close();
    form->PMenuAbort->trigger();
    // The about item shows its text in a message box, which is recorded like any other message.
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("Swatchly Version 0.04"));
    EXPECT_EQ(messages.Asked().back().caption, QStringLiteral("Swatchly"));
}

TEST_F(PaletteTest, OpenAndSaveAsStartInThePaletteFolder)
{
    auto form = Open();
    // With no paths queued, both dialogs are cancelled. They are still recorded with the folder
    // they started in.
    form->PMenuOpen->trigger();
    form->PMenuSaveAs->trigger();
    ASSERT_EQ(files.asked.size(), 2u);
    const QString folder = QFileInfo(home.PaletteFile()).absolutePath();
    EXPECT_EQ(files.asked[0].directory, folder);
    EXPECT_EQ(files.asked[1].directory, folder);

    // After another file was opened, its folder.
    ASSERT_TRUE(QDir().mkpath(home.Path() + "/elsewhere"));
    const QString other = home.Path() + "/elsewhere/mine.ini";
    TKPalSet set;
    set.Add(TKPalData::Filled(u"Mine", 0x0000FF, 0));
    ASSERT_TRUE(set.SavePalettes(other).Done());
    files.answers.push_back(other);
    form->PMenuOpen->trigger();
    // The second Open has no path queued. It is there only to record where the dialog starts after
    // the first Open succeeded.
    form->PMenuOpen->trigger();
    EXPECT_EQ(files.asked.back().directory, home.Path() + "/elsewhere");
}

// ---- By keyboard ------------------------------------------------------------------

TEST_F(PaletteTest, ArrowKeysMoveOverTheCellsAndEnterPicksOne)
{
    auto form = Open(0x00FFFF);  // yellow: the Standard palette's column 4, row 0
    // Key events go to the focused widget only when the window is active, so the test waits for
    // that before sending keys.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TKColorArea* area = form->ImagePalette;
    EXPECT_EQ(area->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(form->PanelSelect->focusPolicy(), Qt::NoFocus);
    area->setFocus();
    // The keyboard starts on the colour shown.
    EXPECT_EQ(area->CursorCell(), QPoint(4, 0));
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Down);
    EXPECT_EQ(area->CursorCell(), QPoint(5, 2));
    EXPECT_EQ(form->CurrentColor, 0x00FFFF);  // moving picks nothing
    QTest::keyClick(area, Qt::Key_Return);
    // Return picks the cell under the cursor. The expected colour is read from the drawn pixel of
    // cell (5, 2).
    EXPECT_EQ(form->CurrentColor, Pixel(area, CellPoint(5, 2)));
    EXPECT_EQ(form->EditRGB->text().size(), 6);

    // The edges hold; Home and End go along the row; Space picks too.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(area, Qt::Key_Left);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(area, Qt::Key_Down);
    EXPECT_EQ(area->CursorCell(), QPoint(0, 7));
    QTest::keyClick(area, Qt::Key_End);
    EXPECT_EQ(area->CursorCell(), QPoint(24, 7));
    QTest::keyClick(area, Qt::Key_Space);
    EXPECT_EQ(form->CurrentColor, 0x000000);  // row 7, column 24 is black
    QTest::keyClick(area, Qt::Key_Home);
    EXPECT_EQ(area->CursorCell(), QPoint(0, 7));

    // The work row likewise.
    form->ButtonWork->click();
    form->ImageWork->setFocus();
    QTest::keyClick(form->ImageWork, Qt::Key_Right);
    QTest::keyClick(form->ImageWork, Qt::Key_Enter, Qt::KeypadModifier);
    // Right moves from work cell 0 to cell 1, and keypad Enter picks its blank colour just as
    // Return does.
    EXPECT_EQ(form->CurrentColor, TKPalData::kBlankColor);
}

TEST_F(PaletteTest, ScreenReadersHearTheCellsByTheirColours)
{
    auto form = Open(0x00FFFF);
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(form->ImagePalette);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->role(), QAccessible::List);
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("パレット"));
    // One child per cell, 25 columns by 8 rows. The child index is column + row * 25, so child 4
    // is (4, 0) and child 199 is (24, 7).
    ASSERT_EQ(area->childCount(), 200);
    QAccessibleInterface* yellow = area->child(4);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->role(), QAccessible::ListItem);
    EXPECT_EQ(yellow->text(QAccessible::Name), QStringLiteral("#FFFF00"));
    // The description numbers columns and rows from 1, so column 4, row 0 is described as 5 and 1.
    EXPECT_EQ(yellow->text(QAccessible::Description), QStringLiteral("5列 1行"));
    // The child holding the current colour reports itself as selected.
    EXPECT_TRUE(yellow->state().selected);
    EXPECT_EQ(area->indexOfChild(yellow), 4);
    EXPECT_EQ(area->child(24 + 7 * 25)->text(QAccessible::Name), QStringLiteral("#000000"));

    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(form->PanelSelect);
    EXPECT_EQ(shown->text(QAccessible::Name), QStringLiteral("選択色"));
    EXPECT_EQ(shown->text(QAccessible::Description), QStringLiteral("#FFFF00"));
    for (QLineEdit* edit : {form->EditR, form->EditG, form->EditB, form->EditRGB, form->EditWhite, form->EditGray})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name).isEmpty())
            << edit->objectName().toStdString();
}

// The help window opened from the palette's menu belongs to the palette:
// it can be used while the palette is open and goes when it closes, also
// when the desktop had no active window to give it (a window with no owner
// would stay blocked by every dialog still open).
TEST_F(PaletteTest, TheHelpWindowGoesWithThePalette)
{
    for (bool activeWindow : {true, false}) {
        SCOPED_TRACE(activeWindow);
        QDialog entry;  // the dialog that runs the palette, modal too
        bool checked = false;
        // The outer callback runs inside entry.exec(), and SelectColor then starts its own modal
        // loop. The inner callback fires inside that loop, once FormPalette exists.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                ASSERT_NE(FormPalette, nullptr);
                if (!activeWindow)
                    QApplication::setActiveWindow(nullptr);
                FormPalette->PMenuHelp->trigger();
                QWidget* help = window_seam::HelpWindow();
                ASSERT_NE(help, nullptr);
                EXPECT_TRUE(help->isVisible());
                EXPECT_EQ(help->parentWidget(), FormPalette);
                FormPalette->reject();
                checked = true;
            });
            SelectColor(0x123456);
            // Closing the palette must take the help window with it, before entry ends its own
            // loop.
            EXPECT_EQ(window_seam::HelpWindow(), nullptr);
            entry.reject();
        });
        entry.exec();
        EXPECT_TRUE(checked);
    }
}

}  // namespace
