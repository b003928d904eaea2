/*
 * Paints the borrowed picture at the top-left over the window colour, adds a dotted frame while
 * focused, and hands each mouse release to OnMouseUp. An accessibility factory, installed once by
 * the first view constructed, presents the widget as a graphic. Its description comes from the
 * Description callback. Each paint compares that description with the last one announced and sends
 * a change event only when it differs.
 */
#include "app/image_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

class TImageViewAccessible : public QAccessibleWidget {
public:
    explicit TImageViewAccessible(TImageView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        // Only the description is custom; every other text comes from the standard widget
        // interface.
        if (t == QAccessible::Description)
            return static_cast<TImageView*>(widget())->CurrentDescription();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ImageViewFactory(const QString& className, QObject* object)
{
    // Matching on the class name limits the custom interface to this widget; for any other object
    // this returns null, so Qt's default applies.
    if (className == QLatin1String("TImageView") && object && object->isWidgetType())
        return new TImageViewAccessible(static_cast<TImageView*>(object));
    return nullptr;
}

}  // namespace

TImageView::TImageView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    // The static's initializer runs once per process, so the factory is installed once however
    // many views are made.
    static const bool accessible = (QAccessible::installFactory(ImageViewFactory), true);
    (void)accessible;
    // paintEvent fills its whole rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(QPoint(0, 0), picture_);
    if (hasFocus()) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The -1 adjustment keeps the frame's right and bottom lines inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Every new period is drawn: tell screen readers when it changed.
    const QString description = CurrentDescription();
    if (description != toldDescription_) {
        toldDescription_ = description;
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TImageView::mousePressEvent(QMouseEvent* event)
{
    // Keeps the release with the picture.
    event->accept();
}

void TImageView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // OnMouseUp may be empty; the release is then consumed and nothing happens.
    if (OnMouseUp)
        OnMouseUp(event->button(), event->position().toPoint());
}

void TImageView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click opens the menu from its release, after the redraw the
    // click asks for; the menu key is the window's.
    if (event->reason() == QContextMenuEvent::Mouse)
        event->accept();
    else
        event->ignore();
}

void TImageView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so the focus frame appears.
    update();
}

void TImageView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaints so the focus frame goes away.
    update();
}
