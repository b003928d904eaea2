// What a screen reader learns of the program's own button: it paints itself,
// so Qt knows nothing of it but a plain widget. The interface names it,
// calls it a button (a toggle when it stands for one of several choices),
// reports it pressed, and presses it on request.
#include "controls/kbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

namespace {

class TKButtonAccessible : public QAccessibleWidget {
public:
    explicit TKButtonAccessible(TKButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    TKButton* Button() const { return static_cast<TKButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return Button()->SpokenName();
        case QAccessible::Description: {
            // The hint, unless it is what the name already says.
            const QString hint = Button()->toolTip();
            if (!hint.isEmpty() && hint != Button()->SpokenName())
                return hint;
            return Button()->accessibleDescription();
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const TKButton* b = Button();
        s.pressed = b->State() == TKButton::bsDown || (b->Toggle() && b->Checked());
        if (b->Toggle()) {
            s.checkable = true;
            s.checked = b->Checked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        return Button()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && Button()->isEnabled())
            Button()->Click();
    }
};

QAccessibleInterface* ButtonFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TKButton") && object && object->isWidgetType())
        return new TKButtonAccessible(static_cast<TKButton*>(object));
    return nullptr;
}

bool HasLetterOrDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A label's text as it reads: its mnemonic marks ("&&" is one "&") left out.
QString WithoutMnemonic(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

}  // namespace

void InstallButtonAccessibility()
{
    static const bool installed = (QAccessible::installFactory(ButtonFactory), true);
    (void)installed;
}

QString TKButton::SpokenName() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    if (const QWidget* parent = parentWidget()) {
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == this && !label->text().isEmpty())
                return WithoutMnemonic(label->text());
    }
    if (HasLetterOrDigit(caption_))
        return caption_;
    return toolTip();
}
