#include "app/image_view.h"

#include <QMouseEvent>
#include <QPainter>

TImageView::TImageView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pop-up menu follows the release, after the redraw the click asks for.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(QPoint(0, 0), picture_);
}

void TImageView::mousePressEvent(QMouseEvent* event)
{
    // Keeps the release with the picture.
    event->accept();
}

void TImageView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (OnMouseUp)
        OnMouseUp(event->button(), event->position().toPoint());
}
