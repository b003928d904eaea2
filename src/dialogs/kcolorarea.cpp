/*
 * Implements the colour area widget. It paints either its picture, with a dotted frame on the
 * cursor cell, or one colour in a bevel, and turns mouse, key and drag events into calls of its
 * On… callbacks in its own pixels. SetCells fixes the cell grid and resets the cursor.
 * SetCursorCell clamps and moves the cursor, and CursorMoved repaints and tells accessibility
 * which cell has focus. A press arms pressed_; moving past the drag distance disarms it and starts
 * a drag, so OnMouseUp only follows a press that never became a drag.
 */
#include "dialogs/kcolorarea.h"

#include "render/canvas.h"

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// In kcolorarea_access.cpp.
void InstallColorAreaAccessibility();

namespace {

constexpr int kFocusInset = 2;  // the focus frame inside the cell
// Threshold on the mean of the three 0–255 components: at or above it the frame is black, below it
// white.
constexpr int kLightCell = 128;

}  // namespace

// Picture areas start as a white RGB32 image; one-colour areas keep Picture null, which is what
// paintEvent and ColorAt test.
TKColorArea::TKColorArea(int tag, QSize size, bool picture, QWidget* parent) : QWidget(parent), Tag(tag)
{
    InstallColorAreaAccessibility();
    setFixedSize(size);
    setAcceptDrops(true);
    if (picture) {
        Picture = QImage(size, QImage::Format_RGB32);
        Picture.fill(Qt::white);
    }
}

// Negative counts become 0, which leaves the area without cells. The pitch is at least 1, so the
// divisions in mousePressEvent never divide by zero.
void TKColorArea::SetCells(int columns, int rows, int pitch)
{
    columns_ = std::max(0, columns);
    rows_ = std::max(0, rows);
    pitch_ = std::max(1, pitch);
    cursor_ = QPoint(0, 0);
    setFocusPolicy(HasCells() ? Qt::StrongFocus : Qt::NoFocus);
}

// The target is clamped into the grid, e.g. (30, -1) in a 25 x 8 grid becomes (24, 0). An
// unchanged cell causes neither a repaint nor an accessibility event.
void TKColorArea::SetCursorCell(QPoint cell)
{
    if (!HasCells())
        return;
    cell = QPoint(std::clamp(cell.x(), 0, columns_ - 1), std::clamp(cell.y(), 0, rows_ - 1));
    if (cell == cursor_)
        return;
    cursor_ = cell;
    CursorMoved();
}

void TKColorArea::CursorMoved()
{
    update();
    if (hasFocus()) {
        // The screen reader follows the frame from cell to cell.
        QAccessibleEvent focus(this, QAccessible::Focus);
        // Row-major index, the same numbering the accessible list uses for its children: cell (3,
        // 2) with 25 columns is child 53.
        focus.setChild(cursor_.y() * columns_ + cursor_.x());
        QAccessible::updateAccessibility(&focus);
    }
}

void TKColorArea::SetColor(int32_t color)
{
    color_ = color;
    update();
}

int32_t TKColorArea::ColorAt(QPoint at) const
{
    if (Picture.isNull())
        return color_;
    // A point outside the picture reads as white.
    if (!Picture.rect().contains(at))
        return 0xFFFFFF;
    return RgbToColorRef(Picture.pixel(at));
}

QMimeData* TKColorArea::MimeFor(int32_t color)
{
    // A new object on each call; it is not kept here.
    auto* mime = new QMimeData;
    mime->setData(kMimeType, QByteArray::number(color));
    return mime;
}

bool TKColorArea::ColorOf(const QMimeData* mime, int32_t& color)
{
    if (!mime || !mime->hasFormat(kMimeType))
        return false;
    bool ok = false;
    const int32_t value = mime->data(kMimeType).toInt(&ok);
    // Only decimal values from 0 to 0xFFFFFF pass, so "16777216" or "-1" is refused; color is
    // written only on success.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return false;
    color = value;
    return true;
}

void TKColorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!Picture.isNull()) {
        painter.drawImage(0, 0, Picture);
        if (HasCells() && hasFocus()) {
            // A dotted frame inside the cell, dark on light colours and
            // light on dark ones.
            const int32_t c = CellColor(cursor_);
            // COLORREF is 0x00BBGGRR, so the shifts pick red, green and blue. 0xE0E0E0 gives 224
            // (black frame); 0x0000FF gives 85 (white frame).
            const int brightness = ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
            QPen pen(brightness >= kLightCell ? Qt::black : Qt::white);
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // With pitch 12, cell (0, 0) is QRect(1, 1, 11, 11) and the frame spans (3, 3) to (8,
            // 8). The extra -1 allows for drawRect covering one pixel past the rectangle's right
            // and bottom edges.
            painter.drawRect(CellRect(cursor_).adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
        }
        return;
    }
    // One colour inside a lowered one-pixel bevel.
    const QRect r = rect();
    painter.fillRect(r, QColor::fromRgb(ColorRefToRgb(color_)));
    // Dark on the top and left edges, light on the bottom and right.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void TKColorArea::keyPressEvent(QKeyEvent* event)
{
    // Any modifier other than the keypad one goes to the base class, so keypad arrows still move
    // the frame but Ctrl or Shift with an arrow does not.
    if (!HasCells() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = QPoint(-1, 0); break;
    case Qt::Key_Right: step = QPoint(1, 0); break;
    case Qt::Key_Up: step = QPoint(0, -1); break;
    case Qt::Key_Down: step = QPoint(0, 1); break;
    case Qt::Key_Home: SetCursorCell(QPoint(0, cursor_.y())); event->accept(); return;
    case Qt::Key_End: SetCursorCell(QPoint(columns_ - 1, cursor_.y())); event->accept(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        // The callback gets the cell's first pixel, the same point a click there would read; the
        // repaint afterwards shows whatever it changed.
        if (OnPick)
            OnPick(*this, CellPoint(cursor_));
        update();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An arrow key at the grid's edge is still accepted; SetCursorCell clamps the step, so nothing
    // moves.
    event->accept();
    SetCursorCell(cursor_ + step);
}

void TKColorArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Shows the frame and reports the focused cell now that the widget has the focus.
    CursorMoved();
}

void TKColorArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaints so the frame, drawn only with focus, disappears.
    update();
}

void TKColorArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    pressedAt_ = event->position().toPoint();
    // The keyboard goes on from the cell clicked.
    if (HasCells() && pressedAt_.x() >= 1 && pressedAt_.y() >= 1) {
        // Cells start at pixel 1 and repeat every pitch pixels: with pitch 12, x = 25 gives column
        // (25 - 1) / 12 = 2. Pixel row and column 0 and points beyond the grid leave the cursor
        // where it is.
        const QPoint cell((pressedAt_.x() - 1) / pitch_, (pressedAt_.y() - 1) / pitch_);
        if (cell.x() < columns_ && cell.y() < rows_)
            SetCursorCell(cell);
    }
    // The callback receives the raw point whether or not it lies on a cell.
    if (OnMouseDown)
        OnMouseDown(*this, pressedAt_);
}

void TKColorArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Movement shorter than the platform's drag distance, measured as Manhattan length, is still
    // part of the click.
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // The drag takes the release; this press ends here.
    pressed_ = false;
    if (OnStartDrag)
        OnStartDrag(*this);
}

void TKColorArea::mouseReleaseEvent(QMouseEvent* event)
{
    // After a drag has started pressed_ is false, so the release goes to the base class instead of
    // OnMouseUp.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    if (OnMouseUp)
        OnMouseUp(*this, event->position().toPoint());
}

void TKColorArea::dragEnterEvent(QDragEnterEvent* event)
{
    int32_t color = 0;
    // Without an OnDragOver callback no drag is accepted.
    if (ColorOf(event->mimeData(), color) && OnDragOver && OnDragOver(*this, event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKColorArea::dragMoveEvent(QDragMoveEvent* event)
{
    int32_t color = 0;
    if (ColorOf(event->mimeData(), color) && OnDragOver && OnDragOver(*this, event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKColorArea::dropEvent(QDropEvent* event)
{
    int32_t color = 0;
    const QPoint at = event->position().toPoint();
    // The same checks are repeated at the drop point before the decoded colour is handed to
    // OnDragDrop.
    if (!ColorOf(event->mimeData(), color) || !OnDragOver || !OnDragOver(*this, at)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnDragDrop)
        OnDragDrop(*this, at, color);
}
