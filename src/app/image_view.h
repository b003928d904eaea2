#pragma once
// The control that shows the calendar picture: it paints a bitmap owned by
// its window and reports mouse releases in picture pixels.

#include <QImage>
#include <QWidget>

#include <functional>

class TImageView : public QWidget {
    Q_OBJECT
public:
    TImageView(const QImage& picture, QWidget* parent);

    // Button and picture position of a release.
    std::function<void(Qt::MouseButton, QPoint)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage& picture_;
};
