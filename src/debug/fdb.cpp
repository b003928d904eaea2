/*
 * Builds the developer window and answers its buttons. The dialog is a vertical splitter, with an
 * image label over a non-wrapping memo, set beside a fixed-width panel holding four buttons at
 * fixed positions. Each button calls one fdb listing function with the window's day store, its
 * year or its own TKSeason. The returned lines then replace the memo's text. Nothing is written
 * back to the store.
 */
#include "debug/fdb.h"

#include "debug/fdb_listings.h"
#include "render/canvas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Buttons stand 12 px in from the panel's edge and are 75 by 25, with their tops 31 apart.
constexpr int kButtonLeft = 12;
constexpr int kButtonTops[] = {8, 39, 70, 101};
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

} // namespace

TFormDB::TFormDB(const TKHol& hol, int32_t year, QWidget* parent) : QDialog(parent), hol_(hol), year_(year)
{
    setWindowTitle(QStringLiteral("デッバグ"));
    QFont font(FontFamilyFor(u"ＭＳ ゴシック"));
    font.setPixelSize(kFontPixels);
    setFont(font);
    resize(kClientWidth, kClientHeight);

    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    Splitter1 = new QSplitter(Qt::Vertical, PanelMain);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(kSplitterWidth);
    // Neither pane can be dragged down to nothing.
    Splitter1->setChildrenCollapsible(false);
    Image1 = new QLabel(Splitter1);
    Image1->setObjectName(QStringLiteral("Image1"));
    MemoOut = new QPlainTextEdit(Splitter1);
    MemoOut->setObjectName(QStringLiteral("MemoOut"));
    MemoOut->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoOut->setTabChangesFocus(false); // a tab goes into the text
    Splitter1->addWidget(Image1);
    Splitter1->addWidget(MemoOut);
    // Extra height on resizing goes to the memo. At the start the image gets 105 px and the memo
    // 574 − 105 − 3 = 466.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kImageHeight, kClientHeight - kImageHeight - kSplitterWidth});
    auto* mainLayout = new QVBoxLayout(PanelMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(Splitter1);

    PanelRight = new QWidget(this);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    PanelRight->setFixedWidth(kRightPanelWidth);
    // The two arrays pair by index: button i is stored in the i-th member and calls the i-th
    // handler.
    QPushButton** buttons[] = {&Button1, &Button2, &Button3, &Button4};
    void (TFormDB::*clicks[])() = {&TFormDB::Button1Click, &TFormDB::Button2Click, &TFormDB::Button3Click,
                                   &TFormDB::Button4Click};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Button%1").arg(i + 1);
        QPushButton* button = new QPushButton(name, PanelRight);
        button->setObjectName(name);
        // Not auto-default, so a focused button does not become the dialog's default button for
        // Enter.
        button->setAutoDefault(false);
        button->setGeometry(kButtonLeft, kButtonTops[i], kButtonWidth, kButtonHeight);
        connect(button, &QPushButton::clicked, this, clicks[i]);
        *buttons[i] = button;
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The main panel takes all the width left beside the 94 px right panel, which is 412 at the
    // starting width.
    layout->addWidget(PanelMain, 1);
    layout->addWidget(PanelRight);
}

void TFormDB::Show(const QStringList& lines)
{
    MemoOut->clear();
    // The lines are joined with LF, and each listing replaces the memo's whole text.
    MemoOut->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormDB::Button1Click()
{
    Show(fdb::MoonPhaseLines(fdb::kMoonYear));
}

void TFormDB::Button2Click()
{
    Show(fdb::SeasonDayRows(Season, fdb::kSeasonRowsFirst, fdb::kSeasonRowsLast));
}

void TFormDB::Button3Click()
{
    Show(fdb::SeasonDayTimes(Season, fdb::kSeasonTimesFirst, fdb::kSeasonTimesLast));
}

void TFormDB::Button4Click()
{
    Show(fdb::ComputedListLines(hol_, year_));
}
