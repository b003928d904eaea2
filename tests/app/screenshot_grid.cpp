// A grid of day entries, painted the way the settings dialog paints it:
// [--edit COL] (open the editor of row 5's cell COL: 5 a pick list, 7 an
// ellipsis).
#include "controls/kgrid.h"
#include "screenshot.h"

#include <QComboBox>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The top left of the screen, so that a dropped-down list shows too.
const QRect kShownPart(0, 0, 520, 420);

}  // namespace

// Builds a window holding one grid in a 4-pixel layout margin. The grid has a header row and 500
// body rows, of which the first six are filled.
int ShotGrid(const QString& out, const QStringList& options)
{
    QWidget window;
    window.resize(500, 260);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new TKGrid(&window);
    layout->addWidget(grid);

    const struct {
        const char* header;
        int width;
    } columns[] = {{"表示名", 100}, {"年", 40}, {"月", 30}, {"日", 30}, {"週", 30},
                   {"曜日", 30},    {"Row", 30}, {"文字色", 70}, {"背景色", 70}};
    grid->SetColCount(9);
    // Row 0 holds the headers, so 501 rows give 500 rows for entries.
    grid->SetRowCount(501);
    for (int c = 0; c < 9; ++c) {
        grid->SetCells(c, 0, QString::fromUtf8(columns[c].header));
        grid->SetColWidths(c, columns[c].width);
    }
    // Entry r goes to grid row r + 1. The selected row 5 is therefore the fifth entry, "結婚記念日".
    const char* rows[][9] = {
        {"9:00", "", "", "", "", "1", "2", "0", "16777215"},
        {"12:00", "", "", "", "", "1", "3", "0", "16777215"},
        {"15:00", "", "", "", "", "1", "4", "0", "16777215"},
        {"18:00", "", "", "", "", "1", "5", "0", "16777215"},
        {"結婚記念日", "", "6", "12", "", "", "", "255", "13434879"},
        {"燃えるゴミ", "", "", "", "", "2", "1", "32768", ""},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            grid->SetCells(c, r + 1, QString::fromUtf8(rows[r][c]));

    // The header row takes the fixed colour and every other row the normal colour. Text is centred
    // in the header and in every column past the first, while column 0 of the body stays
    // left-aligned.
    grid->OnDrawCell = [](TKGrid& sender, QPainter& canvas, int col, int row, const QRect& rect, TGridDrawState) {
        canvas.setFont(sender.font());
        canvas.fillRect(rect, row == 0 ? sender.FixedColor() : sender.Color());
        const int align = Qt::AlignVCenter | Qt::TextSingleLine | (row == 0 || col > 0 ? Qt::AlignHCenter : 0);
        canvas.drawText(rect, align, sender.Cells(col, row));
    };
    // Columns 7 and 8 edit through an ellipsis and column 5 through a pick list. The other columns
    // keep the default style.
    grid->OnGetEditStyle = [](int col, int, TEditStyle& style) {
        if (col >= 7)
            style = esEllipsis;
        else if (col == 5)
            style = esPickList;
    };
    // Every pick list offers "1" to "7", whatever the cell.
    grid->OnGetPickListItems = [](int, int, QStringList& items) {
        for (const char* day : {"1", "2", "3", "4", "5", "6", "7"})
            items << QString::fromUtf8(day);
    };
    const qsizetype editAt = options.indexOf(QLatin1String("--edit"));
    // EditCol is −1 when --edit is absent or has no value after it. The current column is then 0.
    const int editCol = editAt >= 0 && editAt + 1 < options.size() ? options[editAt + 1].toInt() : -1;
    grid->SetRow(5);
    grid->SetCol(std::max(editCol, 0));

    window.move(0, 0);
    window.show();
    grid->setFocus();
    // After 300 ms the current cell's editor opens. If that editor is a combo box in the viewport,
    // its list drops down before the shot.
    if (editCol >= 0)
        QTimer::singleShot(300, grid, [grid] {
            grid->edit(grid->currentIndex());
            if (auto* list = grid->viewport()->findChild<QComboBox*>())
                list->showPopup();
        });
    // Only kShownPart is kept, which is big enough for the dropped-down list.
    return ShootScreen(1000, out, [](const QPixmap& screen) { return screen.copy(kShownPart); },
                       [grid] { return QStringLiteral("row height %1").arg(grid->DefaultRowHeight()); });
}
