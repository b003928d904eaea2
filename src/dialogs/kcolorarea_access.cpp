// The palette's colour areas to screen readers: an area of cells is a list
// whose items are its cells, each named by its colour as #RRGGBB; the one
// colour of the selected colour is a picture described by it.
#include "dialogs/kcolorarea.h"

#include "base/color_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace {

QString HexName(int32_t color)
{
    const std::optional<std::u16string> hex = ColorRefToHexText(color);
    // Falls back to the decimal value when ColorRefToHexText gives no text.
    return hex ? QString::fromStdU16String(*hex) : QString::number(color);
}

class TKColorAreaAccessible;

// One cell: it has no widget of its own, so its parent registers it.
class TKColorCellAccessible : public QAccessibleInterface {
public:
    TKColorCellAccessible(TKColorArea* area, int index) : area_(area), index_(index) {}

    // area_ is a QPointer, so it turns null when the area is destroyed. An index past the current
    // grid, as after SetCells shrinks it, is also invalid.
    bool isValid() const override { return area_ != nullptr && index_ < area_->Columns() * area_->Rows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return HexName(area_->CellColor(Cell()));
        if (t == QAccessible::Description)
            return QStringLiteral("%1列 %2行").arg(Cell().x() + 1).arg(Cell().y() + 1);
        return {};
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = area_->CellRect(Cell());
        // Accessibility wants screen coordinates, so the cell's local rectangle is moved by
        // mapToGlobal.
        return QRect(area_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        const bool current = area_->CursorCell() == Cell();
        s.selected = current;
        // Only the cursor cell counts as selected; it counts as focused only while the area itself
        // has the focus.
        s.focused = current && area_->hasFocus();
        s.invisible = !area_->isVisible();
        return s;
    }

private:
    QPoint Cell() const { return QPoint(index_ % area_->Columns(), index_ / area_->Columns()); }

    QPointer<TKColorArea> area_;
    int index_;
};

// The area's own interface: cell interfaces are made on demand and cached by index as registered
// ids, and the destructor unregisters every one made.
class TKColorAreaAccessible : public QAccessibleWidget {
public:
    explicit TKColorAreaAccessible(TKColorArea* area)
        : QAccessibleWidget(area)
    {
    }
    ~TKColorAreaAccessible() override
    {
        for (QAccessible::Id id : cells_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    TKColorArea* Area() const { return static_cast<TKColorArea*>(widget()); }

    QAccessible::Role role() const override { return Area()->HasCells() ? QAccessible::List : QAccessible::Graphic; }

    int childCount() const override { return Area()->HasCells() ? Area()->Columns() * Area()->Rows() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The cache only grows, so ids of cells beyond a smaller grid stay registered until the
        // destructor; those interfaces report themselves invalid.
        if (cells_.size() < static_cast<size_t>(childCount()))
            cells_.resize(static_cast<size_t>(childCount()), 0);
        QAccessible::Id& id = cells_[static_cast<size_t>(index)];
        // Id 0 marks a cell not yet registered; later calls return the same interface for that
        // index.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new TKColorCellAccessible(Area(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only cells already handed out can be found; others were never given to a caller.
        for (size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i] != 0 && QAccessible::accessibleInterface(cells_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!Area()->HasCells() || !Area()->hasFocus())
            return nullptr;
        const QPoint cell = Area()->CursorCell();
        // Same row-major index as the focus event CursorMoved sends.
        return child(cell.y() * Area()->Columns() + cell.x());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!Area()->HasCells())
            return nullptr;
        const QPoint at = Area()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            const QPoint cell(i % Area()->Columns(), i / Area()->Columns());
            // Pixels on the lines between cells hit no cell: with pitch 12, column 0 covers x 1 to
            // 11 and column 1 covers x 13 to 23, so x 12 returns null.
            if (Area()->CellRect(cell).contains(at))
                return child(i);
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        // The one colour of an area without cells is what it shows.
        if (t == QAccessible::Description && !Area()->HasCells())
            return HexName(Area()->Color());
        return QAccessibleWidget::text(t);
    }

private:
    mutable std::vector<QAccessible::Id> cells_;
};

QAccessibleInterface* ColorAreaFactory(const QString& className, QObject* object)
{
    // Matched by the class name of the Q_OBJECT class; for any other object the factory returns
    // null, so Qt uses its usual interface.
    if (className == QLatin1String("TKColorArea") && object && object->isWidgetType())
        return new TKColorAreaAccessible(static_cast<TKColorArea*>(object));
    return nullptr;
}

}  // namespace

void InstallColorAreaAccessibility()
{
    // The static's initialiser runs once, so every constructor may call this but the factory is
    // installed only once per process.
    static const bool installed = (QAccessible::installFactory(ColorAreaFactory), true);
    (void)installed;
}
