/*
 * Shows a table of strings whose first row is a fixed header, on top of QTableView. TKGridModel
 * owns all the texts. The public API counts rows including the header, while view rows omit it, so
 * every crossing adds or subtracts FixedRows. The delegate builds the editor in the style the
 * owner asks for, and passes text through the owner's callbacks on opening and committing. When
 * the owner supplies OnDrawCell, it paints both cells and header. Calls that change shape,
 * clipboard rows or read-only state first commit any open editor through FinishEditing. Shape
 * changes then call EnsureCurrent so a current cell exists. Row insert and delete keep the row
 * count, shifting texts instead.
 */
#include "controls/kgrid.h"

#include "controls/kgrid_rows.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace {

// Added to the height of "WH" in the grid's font for the row height.
constexpr int kRowHeightMargin = 4;
// The dots drawn at x = 3, 7 and 11 assume this size of 16.
constexpr int kEllipsisIconSize = 16;

// Three dots for the editor's button.
QIcon EllipsisIcon(const QColor& color)
{
    QPixmap pixmap(kEllipsisIconSize, kEllipsisIconSize);
    // A transparent fill lets the line edit's background show around the dots.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Three 2x2 dots at y = 16/2 + 2 = 10, in the lower half of the icon.
    const int y = kEllipsisIconSize / 2 + 2;
    for (int x : {3, 7, 11})
        painter.drawRect(x, y, 2, 2);
    return QIcon(pixmap);
}

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

}  // namespace

QString SingleLineCellText(const QString& text)
{
    // Trailing CRs and LFs are dropped outright. For example "a\r\nb\n\n" becomes "a b".
    qsizetype end = text.size();
    while (end > 0 && IsLineBreak(text[end - 1]))
        --end;
    QString line;
    line.reserve(end);
    for (qsizetype i = 0; i < end; ++i) {
        if (!IsLineBreak(text[i])) {
            line += text[i];
            continue;
        }
        // A CRLF pair counts as one break, but LF followed by CR counts as two. So "a\n\rb"
        // becomes "a  b", with two spaces.
        if (text[i] == u'\r' && i + 1 < end && text[i + 1] == u'\n')
            ++i;
        line += u' ';
    }
    return line;
}

// The texts behind the grid: rows_[0] is the header row, shown by the
// horizontal header; model row m is grid row m + 1.
class TKGridModel : public QAbstractTableModel {
public:
    // cols_ is declared before rows_, so it is already set when EmptyRow sizes each row here.
    explicit TKGridModel(QObject* parent) : QAbstractTableModel(parent)
    {
        rows_.assign(TKGrid::DefaultRowCount, EmptyRow());
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Header rows are not view rows; the horizontal header shows them through headerData.
        return parent.isValid() ? 0 : int(rows_.size()) - TKGrid::FixedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Text(index.column(), index.row() + TKGrid::FixedRows);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return Text(section, 0);
        return section + TKGrid::FixedRows;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Without ItemIsEditable the view never opens an editor, which is how read-only mode
        // blocks typing.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (ReadOnly ? Qt::NoItemFlags : Qt::ItemIsEditable);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // This returns true even when SetText ignores the text because it is out of range or
        // unchanged.
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        SetText(index.column(), index.row() + TKGrid::FixedRows, value.toString());
        return true;
    }

    bool ReadOnly = false;

    int Rows() const { return int(rows_.size()); }
    bool Contains(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < Rows(); }
    QString Text(int col, int row) const { return Contains(col, row) ? rows_[row][col] : QString(); }
    void SetText(int col, int row, const QString& text)
    {
        // Unchanged text emits nothing; a header cell notifies the horizontal header instead of
        // the cells.
        if (!Contains(col, row) || rows_[row][col] == text)
            return;
        rows_[row][col] = text;
        if (row < TKGrid::FixedRows)
            emit headerDataChanged(Qt::Horizontal, col, col);
        else
            emit dataChanged(ModelIndex(col, row), ModelIndex(col, row));
    }
    // There is no bounds check, so row must lie in 0 to Rows() - 1.
    const QStringList& RowTexts(int row) const { return rows_[row]; }
    void SetRowTexts(int row, const QStringList& texts)
    {
        // Extra texts past cols_ are ignored, and missing ones become empty.
        for (int c = 0; c < cols_; ++c)
            rows_[row][c] = c < texts.size() ? texts[c] : QString();
        RowsChanged(row, row);
    }
    // Rows from row on move down by one; the last row falls off.
    void InsertEmptyRow(int row)
    {
        // The count stays the same, so views get one dataChanged over the shifted range rather
        // than insert signals. For example, rows A B C D with an insert at 1 become A _ B C.
        rows_.pop_back();
        rows_.insert(rows_.begin() + row, EmptyRow());
        RowsChanged(row, Rows() - 1);
    }
    // Rows after row move up by one; the last row becomes empty.
    void RemoveRow(int row)
    {
        // For example, rows A B C D with row 1 removed become A C D _.
        rows_.erase(rows_.begin() + row);
        rows_.push_back(EmptyRow());
        RowsChanged(row, Rows() - 1);
    }

    void SetColCount(int count)
    {
        if (count > cols_) {
            // The begin and end calls bracket Resize so attached views add or drop columns; Resize
            // pads or truncates every row, including the header.
            beginInsertColumns({}, cols_, count - 1);
            Resize(count);
            endInsertColumns();
        } else if (count < cols_) {
            beginRemoveColumns({}, count, cols_ - 1);
            Resize(count);
            endRemoveColumns();
        }
    }
    void SetRowCount(int count)
    {
        const int old = Rows();
        if (count > old) {
            // Grid rows become view rows by subtracting FixedRows. For example, going from 5 to 8
            // grid rows inserts view rows 4 to 6.
            beginInsertRows({}, old - TKGrid::FixedRows, count - TKGrid::FixedRows - 1);
            rows_.resize(count, EmptyRow());
            endInsertRows();
        } else if (count < old) {
            beginRemoveRows({}, count - TKGrid::FixedRows, old - TKGrid::FixedRows - 1);
            rows_.resize(count);
            endRemoveRows();
        }
    }

private:
    QStringList EmptyRow() const { return QStringList(cols_, QString()); }
    QModelIndex ModelIndex(int col, int row) const { return index(row - TKGrid::FixedRows, col); }
    void RowsChanged(int first, int last)
    {
        // A range reaching the header refreshes every header section and then narrows to body
        // rows. A header-only range emits no dataChanged.
        if (first < TKGrid::FixedRows) {
            emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
            first = TKGrid::FixedRows;
        }
        if (first <= last)
            emit dataChanged(ModelIndex(0, first), ModelIndex(cols_ - 1, last));
    }
    void Resize(int count)
    {
        cols_ = count;
        for (QStringList& row : rows_)
            row.resize(count);
    }

    int cols_ = TKGrid::DefaultColCount;
    std::vector<QStringList> rows_;
};

namespace {

// The pick-list editor: an editable line with a drop-down list that the
// grid's owner fills the first time it drops down.
class TKPickList : public QComboBox {
public:
    TKPickList(QWidget* parent, TKGrid* grid, int col, int row) : QComboBox(parent), grid_(grid), col_(col), row_(row)
    {
        setEditable(true);
        // NoInsert keeps typed text out of the list, and with no completer, typing is not
        // auto-completed from the items.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        setFrame(false);
    }
    void showPopup() override
    {
        // Items are fetched once per editor; each new editor asks again.
        if (!loaded_) {
            loaded_ = true;
            QStringList items;
            if (grid_->OnGetPickListItems)
                grid_->OnGetPickListItems(col_, row_, items);
            // clear() also empties the edit text, so the typed text is saved first and restored
            // afterwards. findText gives -1 when the text is not in the list, leaving no item
            // current.
            const QString text = currentText();
            clear();
            addItems(items);
            setCurrentIndex(findText(text, Qt::MatchExactly));
            setEditText(text);
        }
        QComboBox::showPopup();
    }

private:
    TKGrid* grid_;
    int col_;
    int row_;
    bool loaded_ = false;
};

}  // namespace

// Creates the editor of the style the owner asks for, and paints cells
// through the owner's painter when there is one.
class TKGridDelegate : public QStyledItemDelegate {
public:
    explicit TKGridDelegate(TKGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The editor last created; null once it is gone.
    mutable QPointer<QWidget> OpenEditor;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int col = index.column();
        // The owner's callbacks always get grid rows, which include the header offset.
        const int row = index.row() + TKGrid::FixedRows;
        QWidget* editor = nullptr;
        switch (grid_->GetEditStyle(col, row)) {
        case esPickList: {
            auto* list = new TKPickList(parent, grid_, col, row);
            // A choice from the list is taken at once.
            auto* self = const_cast<TKGridDelegate*>(this);
            // A choice from the list is committed as soon as it is made.
            connect(list, &QComboBox::activated, self, [self, list] { emit self->commitData(list); });
            editor = list;
            break;
        }
        case esEllipsis: {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            QAction* button = line->addAction(EllipsisIcon(grid_->palette().color(QPalette::Text)),
                                              QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("EditButton"));
            connect(button, &QAction::triggered, grid_, [grid = grid_] { grid->EditButtonClick(); });
            // The property marks the editor so eventFilter can recognise Ctrl+Enter in it.
            line->setProperty(kEllipsisProperty, true);
            editor = line;
            break;
        }
        case esSimple:
        default: {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
            break;
        }
        }
        // Recorded for FinishEditing; the QPointer turns null by itself when the editor is
        // destroyed.
        OpenEditor = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QString text = index.data(Qt::EditRole).toString();
        // The owner may replace the stored text with a different editing text before it is shown.
        if (grid_->OnGetEditText)
            text = grid_->OnGetEditText(index.column(), index.row() + TKGrid::FixedRows, text);
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            list->setEditText(text);
            if (list->lineEdit())
                list->lineEdit()->selectAll();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
            // The whole text is selected so the first keystroke replaces it.
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text;
        if (auto* list = qobject_cast<QComboBox*>(editor))
            text = list->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        else
            return;
        // Line breaks are flattened before the owner sees the text.
        text = SingleLineCellText(text);
        if (grid_->OnSetEditText) {
            const std::optional<QString> cell =
                grid_->OnSetEditText(index.column(), index.row() + TKGrid::FixedRows, text);
            // An empty result from OnSetEditText rejects the edit, and the cell keeps its old
            // text.
            if (!cell)
                return;
            text = *cell;
        }
        model->setData(index, text, Qt::EditRole);
        // The callback gets the text as the model stored it, read back through Cells.
        if (grid_->OnEndEditText)
            grid_->OnEndEditText(*grid_, index.column(), index.row() + TKGrid::FixedRows,
                                 grid_->Cells(index.column(), index.row() + TKGrid::FixedRows));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!grid_->OnDrawCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TGridDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= gdSelected;
        if (index == grid_->currentIndex() && grid_->hasFocus())
            state |= gdFocused;
        // Clipping and save/restore keep the owner's drawing and painter changes inside this cell.
        painter->save();
        painter->setClipRect(option.rect);
        grid_->OnDrawCell(*grid_, *painter, index.column(), index.row() + TKGrid::FixedRows, option.rect, state);
        painter->restore();
        if (state & gdSelected) {
            // The owner paints plain cells; the current one still shows.
            painter->save();
            painter->setPen(grid_->palette().color(state & gdFocused ? QPalette::Highlight : QPalette::Mid));
            painter->setBrush(Qt::NoBrush);
            // The rectangle is shrunk by one pixel because the outline is drawn on QRect's
            // inclusive right and bottom edges, which would otherwise overrun the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Ctrl+Enter in an ellipsis editor presses its button.
        if (event->type() == QEvent::KeyPress && object->property(kEllipsisProperty).toBool()) {
            auto* key = static_cast<QKeyEvent*>(event);
            // KeypadModifier is masked out, so the numeric keypad's Enter counts as well.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
                grid_->EditButtonClick();
                // Consuming the key keeps the base filter from treating Enter as commit-and-close.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static constexpr const char* kEllipsisProperty = "pelto_grid_ellipsis";
    TKGrid* grid_;
};

// The header row: row 0 of the grid, fixed above the scrolling rows.
class TKGridHeader : public QHeaderView {
public:
    explicit TKGridHeader(TKGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!grid_->OnDrawCell) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        painter->save();
        painter->setClipRect(rect);
        // Header sections are drawn as row 0 with only the gdFixed state.
        grid_->OnDrawCell(*grid_, *painter, logicalIndex, 0, rect, gdFixed);
        painter->restore();
    }

private:
    TKGrid* grid_;
};

TKGrid::TKGrid(QWidget* owner) : QTableView(owner), model_(new TKGridModel(this))
{
    // The model is set before the delegate and header; the custom header replaces the default one
    // before it is configured.
    setModel(model_);
    delegate_ = new TKGridDelegate(this);
    setItemDelegate(delegate_);

    auto* header = new TKGridHeader(this);
    setHorizontalHeader(header);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);  // the user sizes columns
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(DefaultColWidth);
    verticalHeader()->hide();  // no fixed column
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed starts an edit by typing on a cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab leaves the grid, as in a dialog

    // SetDefaultRowHeight also fixes the header's height, so the header row matches the body rows.
    SetDefaultRowHeight(QFontMetrics(font()).height() + kRowHeightMargin);
    EnsureCurrent();
}

TKGrid::~TKGrid() = default;

int TKGrid::ColCount() const
{
    return model_->columnCount();
}

void TKGrid::SetColCount(int count)
{
    // Any open editor is committed before columns change, so its text lands in the cell it was
    // opened on.
    FinishEditing();
    // At least one column is kept.
    model_->SetColCount(std::max(count, 1));  // new columns get the default width
    EnsureCurrent();
}

int TKGrid::RowCount() const
{
    return model_->Rows();
}

void TKGrid::SetRowCount(int count)
{
    FinishEditing();
    // At least one body row is kept below the header.
    model_->SetRowCount(std::max(count, FixedRows + 1));
    EnsureCurrent();
}

QString TKGrid::Cells(int ACol, int ARow) const
{
    return model_->Text(ACol, ARow);
}

void TKGrid::SetCells(int ACol, int ARow, const QString& text)
{
    model_->SetText(ACol, ARow, text);
}

int TKGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void TKGrid::SetCol(int col)
{
    // Out-of-range columns are ignored, and the current row is kept.
    if (col >= 0 && col < ColCount())
        setCurrentIndex(model_->index(Row() - FixedRows, col));
}

int TKGrid::Row() const
{
    // With no current cell, this reports FixedRows, the first body row.
    return currentIndex().isValid() ? currentIndex().row() + FixedRows : FixedRows;
}

void TKGrid::SetRow(int row)
{
    // The header row and out-of-range rows are ignored.
    if (row >= FixedRows && row < RowCount())
        setCurrentIndex(model_->index(row - FixedRows, Col()));
}

int TKGrid::ColWidths(int col) const
{
    return columnWidth(col);
}

void TKGrid::SetColWidths(int col, int width)
{
    setColumnWidth(col, width);
}

void TKGrid::SetDefaultRowHeight(int height)
{
    // A height below 1 is raised to 1.
    defaultRowHeight_ = std::max(height, 1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    horizontalHeader()->setFixedHeight(defaultRowHeight_);
}

QColor TKGrid::Color() const
{
    return palette().color(QPalette::Base);
}

QColor TKGrid::FixedColor() const
{
    return palette().color(QPalette::Button);
}

TEditStyle TKGrid::GetEditStyle(int ACol, int ARow) const
{
    // This is esSimple unless the owner's callback changes it.
    TEditStyle style = esSimple;
    if (OnGetEditStyle)
        OnGetEditStyle(ACol, ARow, style);
    return style;
}

void TKGrid::SetReadOnly(bool readOnly)
{
    FinishEditing();
    // readOnly_ guards the row and key commands, and the model flag stops editors from opening.
    readOnly_ = readOnly;
    model_->ReadOnly = readOnly;
}

QStringList TKGrid::RowTexts(int row) const
{
    return model_->RowTexts(row);
}

void TKGrid::SetRowTexts(int row, const QStringList& texts)
{
    model_->SetRowTexts(row, texts);
}

void TKGrid::RowCut()
{
    if (readOnly_)
        return;
    RowCopy();
    // The delete keeps the row count, so an empty row appears at the bottom.
    RowDelete();
}

void TKGrid::RowCopy()
{
    FinishEditing();
    auto* data = new QMimeData;  // the clipboard takes it over
    data->setData(RowClipboardFormat, RowClipboardData(RowTexts(Row())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TKGrid::RowPaste()
{
    if (readOnly_)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(RowClipboardFormat))
        return;
    FinishEditing();
    // The clipboard data is pasted over the current row; SetRowTexts pads or truncates it to the
    // column count.
    SetRowTexts(Row(), RowClipboardLines(data->data(RowClipboardFormat), ColCount()));
}

bool TKGrid::RowInsert()
{
    if (readOnly_)
        return false;
    FinishEditing();
    // Inserting drops the last row, so this refuses (returns false) while the last row holds any
    // text.
    const QStringList& last = model_->RowTexts(RowCount() - 1);
    if (std::any_of(last.begin(), last.end(), [](const QString& text) { return !text.isEmpty(); }))
        return false;
    model_->InsertEmptyRow(Row());
    return true;
}

void TKGrid::RowDelete()
{
    if (readOnly_)
        return;
    FinishEditing();
    model_->RemoveRow(Row());
}

bool TKGrid::CanRowPaste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(RowClipboardFormat);
}

// Returns true when the key was handled, so the caller stops it. It runs only outside editing, so
// an open editor keeps its own clipboard keys.
bool TKGrid::CellKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!currentIndex().isValid())
        return false;
    const int col = Col();
    const int row = Row();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (key == Qt::Key_Delete) {
        // Delete is consumed even in read-only mode, so the view does nothing further with it.
        if (!readOnly_)
            SetCells(col, row, QString());
        return true;
    }
    if (!(modifiers & Qt::ControlModifier))
        return false;
    switch (key) {
    case Qt::Key_X:
        clipboard->setText(Cells(col, row));
        if (!readOnly_)
            SetCells(col, row, QString());
        return true;
    case Qt::Key_C:
        clipboard->setText(Cells(col, row));
        return true;
    case Qt::Key_V: {
        // Paste is consumed without effect in read-only mode.
        if (readOnly_)
            return true;
        QString text = clipboard->text().left(PasteTextLimit);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);  // never half a character
        text = SingleLineCellText(text);
        // Pasting empty text leaves the cell as it is.
        if (!text.isEmpty())
            SetCells(col, row, text);
        return true;
    }
    default: return false;
    }
}

void TKGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState) {
        if (CellKeyDown(event->key(), event->modifiers())) {
            event->accept();
            return;
        }
        // Return or Enter opens the editor on the current cell.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            edit(currentIndex());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TKGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu, the event is not accepted.
    if (PopupMenu.isNull())
        return;
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        at = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    PopupMenu->popup(at);
    event->accept();
}

void TKGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(*this);
}

void TKGrid::FinishEditing()
{
    // OpenEditor may still point at an editor that is not open, so the view's own state is checked
    // as well.
    QWidget* editor = delegate_->OpenEditor;
    if (state() != QAbstractItemView::EditingState || editor == nullptr)
        return;
    // commitData runs the delegate's setModelData, with its callbacks, before the editor is
    // closed.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TKGrid::EnsureCurrent()
{
    // Gives the first body cell the focus whenever there is none and the model is not empty.
    if (!currentIndex().isValid() && model_->rowCount() > 0 && model_->columnCount() > 0)
        setCurrentIndex(model_->index(0, 0));
}
