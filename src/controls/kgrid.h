#pragma once
// The program's string grid: a table of texts with in-place editing, whose
// row 0 is a fixed header row. Its owner chooses per cell how a cell is
// edited (plain, with an ellipsis button, or with a pick list) and may paint
// the cells itself. Single cells have the usual shortcuts (Delete, Ctrl+X,
// Ctrl+C, Ctrl+V through the clipboard's plain text); whole rows are cut,
// copied, pasted, inserted and deleted, exchanged through the clipboard in
// the grid's own row format (kgrid_rows.h). Every operation works on the
// current cell or the current row.

#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>

class QMenu;
class QPainter;
class TKGridDelegate;
class TKGridModel;

enum TEditStyle { esSimple, esEllipsis, esPickList };

// What a cell is when it is painted (bit flags).
enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

class TKGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int FixedRows = 1;  // row 0 is the header
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultColCount = 5;
    static constexpr int DefaultRowCount = 5;
    // Ctrl+V takes at most this many characters of the clipboard's text.
    static constexpr int PasteTextLimit = 509;

    // Parented by owner; editing and column sizing on, no fixed column.
    explicit TKGrid(QWidget* owner = nullptr);
    ~TKGrid() override;

    // Asked for the editor style of a cell each time it is edited; without
    // it every cell is a simple edit.
    std::function<void(int ACol, int ARow, TEditStyle& AStyle)> OnGetEditStyle;
    // Fills the drop-down list of a pick-list cell, the first time the list
    // drops down for that edit.
    std::function<void(int ACol, int ARow, QStringList& Items)> OnGetPickListItems;
    // The ellipsis button of the editor (or Ctrl+Enter in it) was pressed;
    // the cell is the current one. Setting the cell's text updates an open
    // editor.
    std::function<void(TKGrid& Sender)> OnEditButtonClick;
    // An edit was accepted: the cell now holds Value.
    std::function<void(TKGrid& Sender, int ACol, int ARow, const QString& Value)> OnEndEditText;
    // The text an editor opens with; without it, the cell's text.
    std::function<QString(int ACol, int ARow, const QString& Cell)> OnGetEditText;
    // What an accepted edit puts into the cell, from what was typed (one
    // line already); nothing keeps the cell as it was. Without it, the text
    // typed.
    std::function<std::optional<QString>(int ACol, int ARow, const QString& Typed)> OnSetEditText;
    // Paints a cell instead of the grid (row 0 too, with gdFixed); Rect is
    // in the painter's coordinates. The grid then marks the current cell.
    std::function<void(TKGrid& Sender, QPainter& Canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State)>
        OnDrawCell;
    // Shown on a right click or the menu key, after the click made its cell
    // current. Not owned.
    QPointer<QMenu> PopupMenu;

    int ColCount() const;
    void SetColCount(int count);
    // Rows including the header row; at least 2.
    int RowCount() const;
    void SetRowCount(int count);
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString& text);
    // The current cell; Row is never the header row.
    int Col() const;
    void SetCol(int col);
    int Row() const;
    void SetRow(int row);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    // The cell and header backgrounds, for painters.
    QColor Color() const;
    QColor FixedColor() const;

    TEditStyle GetEditStyle(int ACol, int ARow) const;

    // A grid for looking only: no editor opens, and neither the cell
    // shortcuts nor the row operations change a text (copying still works).
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // Whole rows, on the current row.
    void RowCut();
    void RowCopy();
    // Without row data on the clipboard nothing changes. Line i goes to
    // column i; columns without a line are emptied.
    void RowPaste();
    // Returns false and changes nothing when the last row holds text, which
    // the insertion would push out of the grid.
    bool RowInsert();
    void RowDelete();
    // Whether the clipboard holds row data (for enabling a paste command).
    static bool CanRowPaste();

    // The shortcuts of the current cell while no editor is open: Delete
    // empties it, Ctrl+X and Ctrl+C put its text on the clipboard (Ctrl+X
    // then empties it), Ctrl+V replaces it with the clipboard's text unless
    // that is empty. True when the key was one of them.
    bool CellKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Whether a cell's editor is open.
    bool EditorMode() const { return state() == QAbstractItemView::EditingState; }
    // Fires OnEditButtonClick.
    void EditButtonClick();
    // Accepts an open editor's text into its cell and closes it (before
    // reading the grid back).
    void FinishEditing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void EnsureCurrent();
    QStringList RowTexts(int row) const;
    void SetRowTexts(int row, const QStringList& texts);

    TKGridModel* model_;
    TKGridDelegate* delegate_;
    int defaultRowHeight_ = 0;
    bool readOnly_ = false;
};

// Typed and pasted text is one line, so that a row stays one line per cell
// in the row format: line breaks (CR LF, CR or LF) become single spaces, and
// line breaks at the end are dropped.
QString SingleLineCellText(const QString& text);
