#include "dialogs/kcolorarea.h"

#include "render/canvas.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

TKColorArea::TKColorArea(int tag, QSize size, bool picture, QWidget* parent) : QWidget(parent), Tag(tag)
{
    setFixedSize(size);
    setAcceptDrops(true);
    if (picture) {
        Picture = QImage(size, QImage::Format_RGB32);
        Picture.fill(Qt::white);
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
    if (!Picture.rect().contains(at))
        return 0xFFFFFF;
    return RgbToColorRef(Picture.pixel(at));
}

QMimeData* TKColorArea::MimeFor(int32_t color)
{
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
        return;
    }
    // One colour inside a lowered one-pixel bevel.
    const QRect r = rect();
    painter.fillRect(r, QColor::fromRgb(ColorRefToRgb(color_)));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void TKColorArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    pressedAt_ = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(*this, pressedAt_);
}

void TKColorArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // The drag takes the release; this press ends here.
    pressed_ = false;
    if (OnStartDrag)
        OnStartDrag(*this);
}

void TKColorArea::mouseReleaseEvent(QMouseEvent* event)
{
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
    if (!ColorOf(event->mimeData(), color) || !OnDragOver || !OnDragOver(*this, at)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnDragDrop)
        OnDragDrop(*this, at, color);
}
