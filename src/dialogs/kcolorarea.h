#pragma once
// A control of the palette dialog that shows colours and takes part in
// picking and dragging them: a picture of colour cells (the palette and the
// work row) or, without a picture, one colour in a lowered frame (the
// selected colour). It reports presses, releases, drag starts and drops in
// its own pixels; the dialog decides what they mean.

#include <QImage>
#include <QPoint>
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

private:
    int32_t color_ = 0xFFFFFF;
    QPoint pressedAt_;
    bool pressed_ = false;
};
