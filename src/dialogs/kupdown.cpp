/*
 * Builds two arrow buttons that split the widget's height between them and repeat while held. A
 * click reads the buddy box's integer and clamps it into the range. It then adds or subtracts the
 * increment, clamps again and writes the result back. The buttons never take focus, so typing
 * stays in the box.
 */
#include "dialogs/kupdown.h"

#include "persist/kpaldata.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TKUpDown::TKUpDown(QLineEdit* buddy, int min, int max, int increment, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), increment_(increment)
{
    ButtonUp = new QToolButton(this);
    ButtonUp->setArrowType(Qt::UpArrow);
    ButtonUp->setAutoRepeat(true);
    ButtonUp->setFocusPolicy(Qt::NoFocus);
    ButtonDown = new QToolButton(this);
    ButtonDown->setArrowType(Qt::DownArrow);
    ButtonDown->setAutoRepeat(true);
    ButtonDown->setFocusPolicy(Qt::NoFocus);
    // Arrows say nothing to a screen reader.
    ButtonUp->setAccessibleName(QStringLiteral("増やす"));
    ButtonDown->setAccessibleName(QStringLiteral("減らす"));
    connect(ButtonUp, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(ButtonDown, &QToolButton::clicked, this, [this] { StepDown(); });
}

void TKUpDown::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    ButtonUp->setGeometry(0, 0, width(), half);
    // The down button gets height minus half, so an odd height leaves no gap: 21 gives 10 and 11.
    ButtonDown->setGeometry(0, half, width(), height() - half);
}

void TKUpDown::Step(int delta)
{
    const QString text = buddy_->text();
    // When StrictInt yields no value, the text counts as 0. Clamping before stepping moves an
    // out-of-range value from the nearest end: with max 10 and text 15, a step down by 1 gives 9.
    const int now = std::clamp(StrictInt(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                             static_cast<size_t>(text.size())))
                                   .value_or(0),
                               min_, max_);
    buddy_->setText(QString::number(std::clamp(now + delta, min_, max_)));
}
