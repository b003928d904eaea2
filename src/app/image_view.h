#pragma once
// The control that shows the calendar picture: it paints a bitmap owned by
// its window and reports mouse releases in picture pixels. It takes the
// keyboard focus (a dotted frame round it while focused), so that the
// menu key reaches the window from it, and tells screen readers that it is
// a picture and which period it shows.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class TImageView : public QWidget {
    Q_OBJECT
public:
    TImageView(const QImage& picture, QWidget* parent);

    // Button and picture position of a release.
    std::function<void(Qt::MouseButton, QPoint)> OnMouseUp;
    // The period shown, in words (the picture's accessible description).
    std::function<QString()> Description;

    QString CurrentDescription() const { return Description ? Description() : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const QImage& picture_;
    QString toldDescription_;  // what screen readers were last told
};
