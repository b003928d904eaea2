/*
 * Checks TKGrid and the row-clipboard helpers it uses: RowClipboardData and RowClipboardLines for
 * the row format, and SingleLineCellText for pasted text. Grid row 0 is the header shown by the
 * horizontal header, so grid row r is model row r - 1, and the current row is never 0. Fixture
 * builds a shown, focused 9 x 8 grid whose cell (c, r) holds "r.c" and clears the clipboard.
 * Original rebuilds a row's starting texts, so tests compare rows after each operation. A copied
 * row is UTF-16LE text: each cell is a line ended by CR LF, followed by one NUL.
 */
#include "controls/kgrid.h"
#include "controls/kgrid_rows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::string_view_literals;

// Nine columns, so a copied row has nine lines.
constexpr int kCols = 9;
constexpr int kRows = 8;  // the header and seven data rows

// UTF-16LE bytes of text, as a block holds them (no terminator added).
QByteArray Utf16le(std::u16string_view text)
{
    // Two bytes per UTF-16 unit; a character outside the BMP takes four.
    QByteArray bytes(2 * qsizetype(text.size()), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i], bytes.data() + 2 * i);
    return bytes;
}

// Reads every column of one grid row through Cells, including header row 0.
QStringList Row(const TKGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c)
        texts << grid.Cells(c, row);
    return texts;
}

// Pads with null QStrings up to count. A null QString compares equal to an empty one, so padding
// matches empty cells.
QStringList Texts(std::initializer_list<const char*> texts, int count = kCols)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    while (list.size() < count)
        list << QString();
    return list;
}

// Writes only as many columns as texts holds; further cells keep their text.
void SetRow(TKGrid& grid, int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        grid.SetCells(c, row, texts[c]);
}

QClipboard& Clipboard()
{
    return *QGuiApplication::clipboard();
}

void PutOnClipboard(const QString& format, const QByteArray& bytes)
{
    // QClipboard::setMimeData takes ownership of the QMimeData object.
    auto* data = new QMimeData;
    data->setData(format, bytes);
    Clipboard().setMimeData(data);
}

// A shown 9-column grid whose rows r hold "r.c" in every column.
struct Fixture {
    QWidget parent;
    TKGrid* grid;
    // An active window and a focused grid let QTest key clicks reach the grid. Clearing the
    // clipboard keeps one test's data out of the next.
    Fixture()
    {
        parent.resize(700, 300);
        grid = new TKGrid(&parent);
        grid->resize(680, 280);
        grid->SetColCount(kCols);
        grid->SetRowCount(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                grid->SetCells(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
        parent.show();
        QApplication::setActiveWindow(&parent);
        grid->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
        Clipboard().clear();
    }
    QStringList RowOf(int row) const { return Row(*grid, row); }
    QStringList Original(int row) const
    {
        QStringList texts;
        for (int c = 0; c < kCols; ++c)
            texts << QStringLiteral("%1.%2").arg(row).arg(c);
        return texts;
    }
    // The open editor (after deferred deletes of closed ones).
    template <class T> T* Editor()
    {
        // Closed editors are deleted later, so pending deletes run first and only the open editor
        // remains among the viewport's direct children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grid->viewport()->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// --- the row format ---------------------------------------------------------

TEST(TKGridRows, NineCellRowIsTwentyCharactersInAFortyTwoByteBlock)
{
    // "a", "", "3" and six empty cells: nine lines, each ended by CR LF,
    // 20 characters, then the NUL: (20 + 1) x 2 bytes.
    const QByteArray data = RowClipboardData(Texts({"a", "", "3"}));
    const std::u16string_view text = u"a\r\n\r\n3\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    ASSERT_EQ(text.size(), 20u);
    EXPECT_EQ(data.size(), 42);
    EXPECT_EQ(data, Utf16le(text) + QByteArray(2, '\0'));
}

TEST(TKGridRows, EmptyAndWideCells)
{
    // No cells give no lines, only the closing NUL.
    EXPECT_EQ(RowClipboardData({}), QByteArray(2, '\0'));
    // Not Latin-1, and a character outside the BMP (two UTF-16 units).
    const QString cells[] = {QStringLiteral("春分の日"), QString::fromUtf16(u"\U0001F319")};
    // The moon is two UTF-16 units and is written unchanged, with no replacement.
    EXPECT_EQ(RowClipboardData({cells[0], cells[1]}),
              Utf16le(u"春分の日\r\n\U0001F319\r\n") + QByteArray(2, '\0'));
}

TEST(TKGridRows, LinesOfABlock)
{
    // RowClipboardLines returns at most maxLines lines. CR, LF and CR LF each end one line, and a
    // final break does not start an empty line. Reading stops at the first NUL, and an odd
    // trailing byte is ignored.
    const struct {
        QByteArray data;
        int maxLines;
        QStringList lines;
    } cases[] = {
        {Utf16le(u"a\r\n\r\n3\r\n") + QByteArray(2, '\0'), 9, Texts({"a", "", "3"}, 3)},
        {Utf16le(u"a\rb\nc"), 9, Texts({"a", "b", "c"}, 3)},         // CR, LF, no final break
        {Utf16le(u"a\r\n\r\n"), 9, Texts({"a", ""}, 2)},             // one empty line, not two
        {Utf16le(u"\n\r"), 9, Texts({"", ""}, 2)},                   // LF CR is two breaks
        {QByteArray(2, '\0'), 9, {}},                                // the empty text
        {QByteArray(), 9, {}},                                       // an empty block
        {Utf16le(u"a\0b\r\n"sv), 9, Texts({"a"}, 1)},                  // the text ends at its NUL
        {Utf16le(u"ab") + QByteArray(1, 'x'), 9, Texts({"ab"}, 1)},  // a stray odd byte
        {Utf16le(u"1\r\n2\r\n3\r\n"), 2, Texts({"1", "2"}, 2)},      // only what is asked for
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowClipboardLines(c.data, c.maxLines), c.lines) << c.data.toHex().constData();
}

TEST(TKGridRows, RoundTrip)
{
    // Numbers, empty cells and non-Latin-1 text all survive data then lines unchanged.
    const QStringList cells = {QStringLiteral("元日"), "2016", "1", "1", "", "", "3", "255", "16777215"};
    EXPECT_EQ(RowClipboardLines(RowClipboardData(cells), cells.size()), cells);
}

// --- construction -------------------------------------------------------------

TEST(TKGrid, NewGridDefaults)
{
    QWidget owner;
    // The current cell starts at (0, 1) because row 0 is the header. The row height is the font
    // height plus 4, and no vertical header is shown.
    TKGrid grid(&owner);
    EXPECT_EQ(grid.parentWidget(), &owner);
    EXPECT_EQ(grid.ColCount(), TKGrid::DefaultColCount);
    EXPECT_EQ(grid.RowCount(), TKGrid::DefaultRowCount);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.DefaultRowHeight(), QFontMetrics(grid.font()).height() + 4);
    EXPECT_EQ(grid.rowHeight(0), grid.DefaultRowHeight());
    EXPECT_EQ(grid.ColWidths(0), TKGrid::DefaultColWidth);
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));  // no fixed column
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_TRUE(grid.editTriggers() & QAbstractItemView::AnyKeyPressed);
    EXPECT_FALSE(grid.OnGetEditStyle || grid.OnGetPickListItems || grid.OnEditButtonClick || grid.OnEndEditText ||
                 grid.OnDrawCell);
    EXPECT_EQ(grid.GetEditStyle(0, 1), esSimple);
}

TEST(TKGrid, HeaderRowIsRowZero)
{
    Fixture f;
    f.grid->SetCells(3, 0, QStringLiteral("日"));
    // Texts set in row 0 appear as the model's horizontal header data for that column.
    EXPECT_EQ(f.grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("日"));
    f.grid->SetRow(0);  // the header is never current
    EXPECT_EQ(f.grid->Row(), 1);
    f.grid->SetRow(kRows - 1);
    f.grid->SetCol(8);
    EXPECT_EQ(f.grid->Row(), kRows - 1);
    EXPECT_EQ(f.grid->Col(), 8);
    // At least one data row always remains, so asking for one row gives two.
    f.grid->SetRowCount(1);
    EXPECT_EQ(f.grid->RowCount(), 2);
}

TEST(TKGrid, ResizingKeepsTextsAndWidths)
{
    Fixture f;
    // Growing the grid keeps widths and texts. New columns get DefaultColWidth and new rows are
    // empty.
    f.grid->SetColWidths(0, 100);
    f.grid->SetColCount(10);
    f.grid->SetRowCount(kRows + 2);
    EXPECT_EQ(f.grid->ColWidths(0), 100);
    EXPECT_EQ(f.grid->ColWidths(9), TKGrid::DefaultColWidth);
    EXPECT_EQ(f.grid->Cells(8, 7), QStringLiteral("7.8"));
    EXPECT_EQ(f.grid->Cells(9, kRows + 1), QString());
    // Cells outside the grid read as empty, and SetCells outside it stores nothing.
    EXPECT_EQ(f.grid->Cells(20, 1), QString());  // outside: empty, no crash
    f.grid->SetCells(20, 1, QStringLiteral("lost"));
}

// --- row operations -----------------------------------------------------------

TEST(TKGrid, RowCopyPutsOnlyTheRowFormat)
{
    Fixture f;
    SetRow(*f.grid, 2, Texts({"a", "", "3"}));
    Clipboard().setText(QStringLiteral("older text"));
    f.grid->SetRow(2);
    // RowCopy replaces the whole clipboard content with one format, so the plain text set before
    // is gone. The nine-line row "a", "", "3" is 42 bytes.
    f.grid->RowCopy();
    const QMimeData* data = Clipboard().mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("VERUDODIVA")});
    EXPECT_EQ(data->data(RowClipboardFormat), RowClipboardData(Texts({"a", "", "3"})));
    EXPECT_EQ(data->data(RowClipboardFormat).size(), 42);
    EXPECT_TRUE(TKGrid::CanRowPaste());
    EXPECT_EQ(f.RowOf(2), Texts({"a", "", "3"}));  // copying changes nothing
}

TEST(TKGrid, RowPasteIntoAnotherRow)
{
    Fixture f;
    SetRow(*f.grid, 2, Texts({"a", "", "3"}));
    f.grid->SetRow(2);
    f.grid->RowCopy();
    f.grid->SetRow(5);
    f.grid->RowPaste();
    EXPECT_EQ(f.RowOf(5), Texts({"a", "", "3"}));
    EXPECT_EQ(f.RowOf(4), f.Original(4));
    EXPECT_EQ(f.RowOf(6), f.Original(6));
}

TEST(TKGrid, RowPasteWithoutRowDataChangesNothing)
{
    Fixture f;
    // Plain text, even with line breaks, is not row data, so CanRowPaste is false and RowPaste
    // leaves every row unchanged.
    Clipboard().setText(QStringLiteral("x\r\ny\r\n"));
    EXPECT_FALSE(TKGrid::CanRowPaste());
    f.grid->SetRow(3);
    f.grid->RowPaste();
    Clipboard().clear();
    f.grid->RowPaste();
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(f.RowOf(r), f.Original(r)) << r;
}

TEST(TKGrid, RowPasteFillsColumnsWithoutALineWithEmptyText)
{
    // Columns beyond the pasted lines become empty, and lines beyond the ninth column are dropped.
    // The next row is never touched.
    const struct {
        std::u16string_view text;
        QStringList row;
    } cases[] = {
        {u"x\r\ny\r\n", Texts({"x", "y"})},  // fewer lines than columns
        {u"", Texts({})},
        {u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", Texts({"1", "2", "3", "4", "5", "6", "7", "8", "9"})},
    };
    for (const auto& c : cases) {
        Fixture f;
        PutOnClipboard(RowClipboardFormat, Utf16le(c.text) + QByteArray(2, '\0'));
        f.grid->SetRow(3);
        f.grid->RowPaste();
        EXPECT_EQ(f.RowOf(3), c.row);
        EXPECT_EQ(f.RowOf(4), f.Original(4));
    }
}

TEST(TKGrid, RowCutCopiesThenDeletes)
{
    // RowCut copies the row, then deletes it like RowDelete. Rows below move up one, the last row
    // ends empty, and header row 0 is untouched.
    Fixture f;
    f.grid->SetRow(3);
    f.grid->RowCut();
    EXPECT_EQ(RowClipboardLines(Clipboard().mimeData()->data(RowClipboardFormat), kCols), f.Original(3));
    EXPECT_EQ(f.RowOf(3), f.Original(4));
    EXPECT_EQ(f.RowOf(kRows - 2), f.Original(kRows - 1));
    EXPECT_EQ(f.RowOf(kRows - 1), Texts({}));
    EXPECT_EQ(f.RowOf(0), f.Original(0));
}

TEST(TKGrid, RowInsertMovesRowsDown)
{
    // RowInsert needs an empty last row. The current row becomes empty, the rows below move down,
    // and the current cell stays at (4, 2).
    Fixture f;
    SetRow(*f.grid, kRows - 1, Texts({}));  // room at the end
    f.grid->SetRow(2);
    f.grid->SetCol(4);
    EXPECT_TRUE(f.grid->RowInsert());
    EXPECT_EQ(f.RowOf(1), f.Original(1));
    EXPECT_EQ(f.RowOf(2), Texts({}));
    for (int r = 3; r < kRows; ++r)
        EXPECT_EQ(f.RowOf(r), f.Original(r - 1)) << r;
    EXPECT_EQ(f.grid->Row(), 2);
    EXPECT_EQ(f.grid->Col(), 4);
}

TEST(TKGrid, RowInsertNeverPushesTextOutOfTheGrid)
{
    Fixture f;
    // Every row of the fixture holds text, so insertion is refused at any row and nothing moves.
    for (int row : {2, kRows - 1}) {
        f.grid->SetRow(row);
        EXPECT_FALSE(f.grid->RowInsert()) << row;
    }
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(f.RowOf(r), f.Original(r)) << r;
    // One text anywhere in the last row is enough to refuse.
    SetRow(*f.grid, kRows - 1, Texts({"", "", "", "", "", "", "", "", "x"}));
    EXPECT_FALSE(f.grid->RowInsert());
    // On an empty last row inserting changes nothing.
    SetRow(*f.grid, kRows - 1, Texts({}));
    f.grid->SetRow(kRows - 1);
    EXPECT_TRUE(f.grid->RowInsert());
    for (int r = 0; r < kRows - 1; ++r)
        EXPECT_EQ(f.RowOf(r), f.Original(r)) << r;
    EXPECT_EQ(f.RowOf(kRows - 1), Texts({}));
}

TEST(TKGrid, RowDelete)
{
    // Deleting row 1 moves rows 2..7 up and empties the last row. Deleting the last row only
    // empties it.
    Fixture f;
    f.grid->SetRow(1);
    f.grid->RowDelete();
    for (int r = 1; r < kRows - 1; ++r)
        EXPECT_EQ(f.RowOf(r), f.Original(r + 1)) << r;
    EXPECT_EQ(f.RowOf(kRows - 1), Texts({}));
    EXPECT_EQ(f.RowOf(0), f.Original(0));
    // On the last row it only empties it.
    Fixture g;
    g.grid->SetRow(kRows - 1);
    g.grid->RowDelete();
    for (int r = 0; r < kRows - 1; ++r)
        EXPECT_EQ(g.RowOf(r), g.Original(r)) << r;
    EXPECT_EQ(g.RowOf(kRows - 1), Texts({}));
}

TEST(TKGrid, RowCopyTakesTheTextOfAnOpenEditor)
{
    // Typing N opens the editor with "n" in place of the old text. RowCopy first closes the editor
    // and commits its text, so both the cell and the copied line read "new".
    Fixture f;
    f.grid->SetRow(2);
    f.grid->SetCol(1);
    QTest::keyClick(f.grid, Qt::Key_N);
    QLineEdit* editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ew");
    f.grid->RowCopy();
    EXPECT_FALSE(f.grid->EditorMode());
    EXPECT_EQ(f.grid->Cells(1, 2), QStringLiteral("new"));
    EXPECT_EQ(RowClipboardLines(Clipboard().mimeData()->data(RowClipboardFormat), kCols)[1], QStringLiteral("new"));
}

// --- cell shortcuts -----------------------------------------------------------

TEST(TKGrid, DeleteEmptiesTheCellAndLeavesTheClipboard)
{
    // Delete empties only the current cell and leaves the clipboard and editor mode alone.
    Fixture f;
    Clipboard().setText(QStringLiteral("kept"));
    f.grid->SetRow(3);
    f.grid->SetCol(2);
    QTest::keyClick(f.grid, Qt::Key_Delete);
    EXPECT_EQ(f.grid->Cells(2, 3), QString());
    EXPECT_EQ(f.grid->Cells(1, 3), QStringLiteral("3.1"));
    EXPECT_EQ(Clipboard().text(), QStringLiteral("kept"));
    EXPECT_FALSE(f.grid->EditorMode());
}

TEST(TKGrid, CutAndCopyPutTheCellAsPlainText)
{
    Fixture f;
    f.grid->SetRow(4);
    f.grid->SetCol(5);
    // Row data is put on the clipboard first, so the check after Ctrl+C shows that the plain text
    // replaced it. Ctrl+X also empties the cell.
    PutOnClipboard(RowClipboardFormat, RowClipboardData({"x"}));
    QTest::keyClick(f.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().text(), QStringLiteral("4.5"));
    EXPECT_FALSE(TKGrid::CanRowPaste());  // the text replaced the row data
    EXPECT_EQ(f.grid->Cells(5, 4), QStringLiteral("4.5"));

    f.grid->SetCol(6);
    QTest::keyClick(f.grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().text(), QStringLiteral("4.6"));
    EXPECT_EQ(f.grid->Cells(6, 4), QString());
    EXPECT_FALSE(f.grid->EditorMode());
}

TEST(TKGrid, PasteReplacesTheCellWithTheClipboardText)
{
    // Text longer than PasteTextLimit is cut to that many characters.
    const QString longText(600, u'長');
    const struct {
        const char* name;
        QString clipboard;  // null: nothing on the clipboard
        QString cell;
    } cases[] = {
        {"text", QStringLiteral("春分の日"), QStringLiteral("春分の日")},
        {"nothing", QString(), QStringLiteral("3.2")},
        {"empty text", QStringLiteral(""), QStringLiteral("3.2")},
        {"long text", longText, longText.left(TKGrid::PasteTextLimit)},
        {"lines", QStringLiteral("a\r\nb\nc\r\n"), QStringLiteral("a b c")},
        {"only a line break", QStringLiteral("\r\n"), QStringLiteral("3.2")},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (!c.clipboard.isNull())
            Clipboard().setText(c.clipboard);
        f.grid->SetRow(3);
        f.grid->SetCol(2);
        QTest::keyClick(f.grid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.grid->Cells(2, 3), c.cell) << c.name;
        EXPECT_FALSE(f.grid->EditorMode()) << c.name;
    }
}

TEST(TKGrid, PasteNeverSplitsACharacter)
{
    // Cutting at PasteTextLimit would keep only the first UTF-16 unit of the moon. The whole
    // character is dropped instead, and the paste goes to the default current cell (0, 1).
    Fixture f;
    // 508 characters and a moon, whose second half would be number 510.
    Clipboard().setText(QString(TKGrid::PasteTextLimit - 1, u'x') + QString::fromUtf16(u"\U0001F319"));
    QTest::keyClick(f.grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.grid->Cells(0, 1), QString(TKGrid::PasteTextLimit - 1, u'x'));
}

TEST(TKGrid, SingleLineCellText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {"abc", "abc"}, {"a\r\nb", "a b"}, {"a\rb\nc", "a b c"}, {"a\n\nb", "a  b"}, {"a\r\n\r\n", "a"},
        {"\na", " a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleLineCellText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// --- editing ------------------------------------------------------------------

TEST(TKGrid, ReadOnlyGridCopiesButChangesNothing)
{
    Fixture f;
    // A read-only grid opens no editor. Ctrl+X only copies and Ctrl+V changes nothing. RowPaste,
    // RowCut and RowDelete change nothing, and RowInsert returns false even with an empty last
    // row.
    f.grid->SetReadOnly(true);
    f.grid->SetRow(3);
    f.grid->SetCol(1);
    QTest::keyClick(f.grid, Qt::Key_N);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.Editor<QLineEdit>(), nullptr);
    EXPECT_FALSE(f.grid->EditorMode());
    QTest::keyClick(f.grid, Qt::Key_Delete);
    QTest::keyClick(f.grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().text(), QStringLiteral("3.1"));
    Clipboard().setText(QStringLiteral("pasted"));
    QTest::keyClick(f.grid, Qt::Key_V, Qt::ControlModifier);
    PutOnClipboard(RowClipboardFormat, RowClipboardData(f.Original(2)));
    f.grid->RowPaste();
    f.grid->RowCut();
    f.grid->RowDelete();
    SetRow(*f.grid, kRows - 1, Texts({}));  // room for an insertion
    EXPECT_FALSE(f.grid->RowInsert());
    for (int r = 0; r < kRows - 1; ++r)
        EXPECT_EQ(f.RowOf(r), f.Original(r)) << r;
    EXPECT_EQ(f.RowOf(kRows - 1), Texts({}));

    // Editable again.
    f.grid->SetReadOnly(false);
    QTest::keyClick(f.grid, Qt::Key_Delete);
    EXPECT_EQ(f.grid->Cells(1, 3), QString());
}

TEST(TKGrid, TypingEditsTheCell)
{
    // OnEndEditText is called once per committed edit with the grid, column, row and final text.
    // Escape discards the edit without calling it.
    Fixture f;
    std::vector<std::tuple<int, int, QString>> ended;
    f.grid->OnEndEditText = [&](TKGrid& sender, int col, int row, const QString& value) {
        EXPECT_EQ(&sender, f.grid);
        ended.emplace_back(col, row, value);
    };
    f.grid->SetRow(2);
    f.grid->SetCol(0);
    QTest::keyClick(f.grid, Qt::Key_N);  // replaces the text
    QLineEdit* editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("ew"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor's commit is finished through queued events, so they are processed before the cell
    // is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid->Cells(0, 2), QStringLiteral("new"));
    EXPECT_EQ(ended, (std::vector<std::tuple<int, int, QString>>{{0, 2, QStringLiteral("new")}}));

    // Enter opens the editor on the cell's text; Escape drops the edit.
    QTest::keyClick(f.grid, Qt::Key_Return);
    editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("new"));
    QTest::keyClicks(editor, QStringLiteral("zzz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid->Cells(0, 2), QStringLiteral("new"));
    EXPECT_EQ(ended.size(), 1u);
}

TEST(TKGrid, TheOwnerMayShowAndTakeAnEditedTextItsOwnWay)
{
    Fixture f;
    // Column 1 holds numbers shown in the editor with a "#"; typing keeps
    // numbers only.
    f.grid->OnGetEditText = [](int col, int, const QString& cell) { return col == 1 ? "#" + cell : cell; };
    f.grid->OnSetEditText = [](int col, int, const QString& typed) -> std::optional<QString> {
        if (col != 1)
            return typed;
        bool number = false;
        const int value = typed.mid(1).toInt(&number);
        return number ? std::optional<QString>(QString::number(value)) : std::nullopt;
    };
    int ended = 0;
    f.grid->OnEndEditText = [&](TKGrid&, int, int, const QString&) { ++ended; };
    f.grid->SetCells(1, 2, QStringLiteral("12"));
    f.grid->SetRow(2);
    f.grid->SetCol(1);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QLineEdit* editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("#12"));
    editor->setText(QStringLiteral("#034"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid->Cells(1, 2), QStringLiteral("34"));
    EXPECT_EQ(ended, 1);

    // A text the owner refuses leaves the cell as it was.
    QTest::keyClick(f.grid, Qt::Key_Return);
    editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("#x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // A refused text leaves the cell unchanged and does not call OnEndEditText.
    EXPECT_EQ(f.grid->Cells(1, 2), QStringLiteral("34"));
    EXPECT_EQ(ended, 1);
}

TEST(TKGrid, EnterStaysInTheGridOfADialog)
{
    // Enter opens and closes the editor; it never presses the dialog's
    // default button.
    QDialog dialog;
    auto* grid = new TKGrid(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, [&] { ++finished; });
    ok->move(0, 200);
    grid->resize(300, 180);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Return opens the editor and Return in the editor commits. Neither reaches the dialog's
    // default button, so finished never fires and the dialog stays open.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(grid->EditorMode());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("x"));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(TKGrid, EditorKeepsItsOwnShortcuts)
{
    // While a cell is edited, Delete and Ctrl+X act on the editor's text.
    Fixture f;
    f.grid->SetRow(2);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QLineEdit* editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    // The keys act inside the editor: End then Backspace turns "2.0" into "2.", and Home then
    // Delete leaves ".". The cell changes only when FinishEditing commits.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QStringLiteral(".")) << "2.0 without its first and last characters";
    EXPECT_EQ(f.grid->Cells(0, 2), QStringLiteral("2.0"));
    f.grid->FinishEditing();
    EXPECT_EQ(f.grid->Cells(0, 2), QStringLiteral("."));
}

TEST(TKGrid, EllipsisButtonAsksTheOwner)
{
    Fixture f;
    // An esEllipsis cell's line edit carries a QAction named "EditButton". Triggering it, or
    // pressing Ctrl+Return, calls OnEditButtonClick, and a cell change made there is shown in the
    // open editor.
    f.grid->OnGetEditStyle = [](int col, int, TEditStyle& style) {
        if (col == 7)
            style = esEllipsis;
    };
    int clicks = 0;
    f.grid->OnEditButtonClick = [&](TKGrid& sender) {
        ++clicks;
        sender.SetCells(sender.Col(), sender.Row(), QStringLiteral("255"));
    };
    EXPECT_EQ(f.grid->GetEditStyle(7, 3), esEllipsis);
    EXPECT_EQ(f.grid->GetEditStyle(6, 3), esSimple);
    f.grid->SetRow(3);
    f.grid->SetCol(7);
    f.grid->edit(f.grid->currentIndex());
    QLineEdit* editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QAction*>(QStringLiteral("EditButton"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(editor->text(), QStringLiteral("255"));  // the open editor follows the cell
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);  // the button by keyboard
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid->Cells(7, 3), QStringLiteral("255"));

    // A simple cell has no button.
    f.grid->SetCol(6);
    f.grid->edit(f.grid->currentIndex());
    editor = f.Editor<QLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QAction*>(QStringLiteral("EditButton")), nullptr);
}

TEST(TKGrid, PickListIsFilledWhenItFirstDropsDown)
{
    Fixture f;
    // An esPickList cell opens an editable QComboBox holding the cell's text. OnGetPickListItems
    // is called only on the first showPopup, and filling the list keeps that text.
    f.grid->OnGetEditStyle = [](int col, int, TEditStyle& style) {
        if (col == 5)
            style = esPickList;
    };
    std::vector<std::pair<int, int>> asked;
    f.grid->OnGetPickListItems = [&](int col, int row, QStringList& items) {
        asked.emplace_back(col, row);
        items << QStringLiteral("月") << QStringLiteral("火") << QStringLiteral("水");
    };
    f.grid->SetRow(4);
    f.grid->SetCol(5);
    f.grid->edit(f.grid->currentIndex());
    auto* list = f.Editor<QComboBox>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEditable());
    EXPECT_EQ(list->currentText(), QStringLiteral("4.5"));
    EXPECT_TRUE(asked.empty());
    list->showPopup();
    list->hidePopup();
    list->showPopup();
    list->hidePopup();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 4}}));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), QStringLiteral("4.5"));  // the cell's text survives the filling
    list->setCurrentIndex(1);
    // activated commits the chosen item to the cell at once. Text typed that is not in the list is
    // still kept by FinishEditing.
    emit list->activated(1);  // a choice is taken at once
    EXPECT_EQ(f.grid->Cells(5, 4), QStringLiteral("火"));
    // Typed text that is not in the list is kept too.
    list->setEditText(QStringLiteral("日曜"));
    f.grid->FinishEditing();
    EXPECT_EQ(f.grid->Cells(5, 4), QStringLiteral("日曜"));
}

// --- painting and menu --------------------------------------------------------

TEST(TKGrid, OwnerPaintsHeaderAndCells)
{
    Fixture f;
    const QColor header(0x20, 0x40, 0x60), cell(0xF0, 0xE0, 0xD0);
    std::vector<std::pair<int, TGridDrawState>> rowsPainted;
    // OnDrawCell paints both the header and the data cells. Header row 0 gets exactly gdFixed,
    // data rows never get gdFixed, and the current row carries gdSelected.
    f.grid->OnDrawCell = [&](TKGrid& sender, QPainter& canvas, int col, int row, const QRect& rect,
                             TGridDrawState state) {
        EXPECT_EQ(&sender, f.grid);
        EXPECT_EQ(sender.Cells(col, row), QStringLiteral("%1.%2").arg(row).arg(col));
        canvas.fillRect(rect, row == 0 ? header : cell);
        rowsPainted.emplace_back(row, state);
    };
    f.grid->SetRow(3);
    f.grid->SetCol(1);
    const QImage shot = f.grid->grab().toImage();
    ASSERT_FALSE(rowsPainted.empty());
    const QRect headerRect = f.grid->horizontalHeader()->geometry();
    EXPECT_EQ(shot.pixelColor(headerRect.left() + 30, headerRect.center().y()), header);
    // visualRect is in viewport coordinates, so it is shifted by the viewport's position to index
    // the grid's grab. Model row 1 is grid row 2.
    const QRect second = f.grid->visualRect(f.grid->model()->index(1, 2)).translated(f.grid->viewport()->pos());
    EXPECT_EQ(shot.pixelColor(second.center()), cell);
    // The current cell (grid row 3, model row 2) still shows a frame.
    const QRect current = f.grid->visualRect(f.grid->model()->index(2, 1)).translated(f.grid->viewport()->pos());
    // The current cell's frame is drawn over the owner's fill at its corner, while its centre
    // keeps the owner's colour.
    EXPECT_NE(shot.pixelColor(current.topLeft()), cell);
    EXPECT_EQ(shot.pixelColor(current.center()), cell);
    bool fixedRow = false, selected = false;
    for (const auto& [row, state] : rowsPainted) {
        fixedRow = fixedRow || (row == 0 && state == gdFixed);
        selected = selected || (row == 3 && (state & gdSelected));
        if (row > 0) {
            EXPECT_FALSE(state & gdFixed);
        }
    }
    EXPECT_TRUE(fixedRow);
    EXPECT_TRUE(selected);
}

TEST(TKGrid, RightClickMakesTheCellCurrentAndShowsTheMenu)
{
    Fixture f;
    QMenu menu;
    menu.addAction(QStringLiteral("行コピー(&C)"));
    int shown = 0;
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { ++shown; });
    f.grid->PopupMenu = &menu;
    // Model row 4 is grid row 5, which is why Row() reads 5 after the right click. The
    // context-menu event then shows PopupMenu once.
    const QPoint at = f.grid->visualRect(f.grid->model()->index(4, 3)).center();
    QTest::mousePress(f.grid->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(f.grid->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(f.grid->viewport(), &event);
    EXPECT_EQ(f.grid->Row(), 5);
    EXPECT_EQ(f.grid->Col(), 3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

}  // namespace
