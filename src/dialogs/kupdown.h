#pragma once
// A pair of small arrow buttons beside an edit box that step the number in
// the box by a fixed increment within a range (the box stays an ordinary
// edit, so its own key filter and change handler keep working).

#include <QWidget>

class QLineEdit;
class QToolButton;

class TKUpDown : public QWidget {
    Q_OBJECT
public:
    TKUpDown(QLineEdit* buddy, int min, int max, int increment, QWidget* parent);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Increment() const { return increment_; }
    // The box's number (0 when it holds none) moved into the range, then
    // one step up or down, written back into the box.
    void StepUp() { Step(increment_); }
    void StepDown() { Step(-increment_); }

    QToolButton* ButtonUp = nullptr;
    QToolButton* ButtonDown = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* buddy_;
    int min_;
    int max_;
    int increment_;
};
