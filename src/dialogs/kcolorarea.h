#pragma once
// A control of the palette dialog that shows colours and takes part in
// picking and dragging them: a picture of colour cells (the palette and the
// work row) or, without a picture, one colour in a lowered frame (the
// selected colour). It reports presses, releases, drag starts and drops in
// its own pixels; the dialog decides what they mean.
//
// An area of cells also works from the keyboard: it takes the focus, the
// arrow keys move a dotted frame from cell to cell, Enter or Space picks
// the framed cell. To screen readers it is a list whose items are the
// cells, each named by its colour (kcolorarea_access.cpp).

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>

class QMimeData;

class TKColorArea : public QWidget {
    Q_OBJECT
public:
    // The mime type a dragged colour travels in: its COLORREF in decimal.
    static inline const QString kMimeType = QStringLiteral("application/x-pelto-colorref");

    TKColorArea(int tag, QSize size, bool picture, QWidget* parent);

    int Tag = 0;
    QImage Picture;  // the cells; null for a one-colour area

    // The grid of cells a picture area shows: columns x rows on a pitch,
    // each cell's colour from its first pixel (pitch x column + 1, pitch x
    // row + 1). Until it is set the area has no cells and takes no focus.
    void SetCells(int columns, int rows, int pitch);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool HasCells() const { return columns_ > 0 && rows_ > 0; }
    // The cell the keyboard is on (column, row).
    QPoint CursorCell() const { return cursor_; }
    void SetCursorCell(QPoint cell);
    // The first pixel of a cell, where its colour is read.
    QPoint CellPoint(QPoint cell) const { return QPoint(pitch_ * cell.x() + 1, pitch_ * cell.y() + 1); }
    QRect CellRect(QPoint cell) const { return QRect(pitch_ * cell.x() + 1, pitch_ * cell.y() + 1, pitch_ - 1, pitch_ - 1); }
    int32_t CellColor(QPoint cell) const { return ColorAt(CellPoint(cell)); }

    // The colour a one-colour area shows.
    int32_t Color() const { return color_; }
    void SetColor(int32_t color);
    // The colour at a point: the picture's pixel, or the area's colour.
    int32_t ColorAt(QPoint at) const;

    std::function<void(TKColorArea&, QPoint)> OnMouseDown;
    std::function<void(TKColorArea&, QPoint)> OnMouseUp;  // a release without a drag
    std::function<void(TKColorArea&)> OnStartDrag;        // the pointer moved past the drag threshold
    std::function<bool(TKColorArea&, QPoint)> OnDragOver;  // true: a drop here is accepted
    std::function<void(TKColorArea&, QPoint, int32_t)> OnDragDrop;
    // Enter or Space on a cell: the point is the cell's first pixel.
    std::function<void(TKColorArea&, QPoint)> OnPick;

    static QMimeData* MimeFor(int32_t color);
    // The colour a drag carries, if it carries one of ours.
    static bool ColorOf(const QMimeData* mime, int32_t& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void CursorMoved();

    int32_t color_ = 0xFFFFFF;
    QPoint pressedAt_;
    bool pressed_ = false;
    int columns_ = 0;
    int rows_ = 0;
    int pitch_ = 1;
    QPoint cursor_;
};
