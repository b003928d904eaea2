#include "controls/dbar.h"

#include "calc/dates.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "resources/resources.h"

#include <QMenu>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kButtonTop = 8;
constexpr int kButtonHeight = 22;
constexpr int kFirstGap = 2;  // left of the first button, and right of the last

QImage LoadIcon(const QString& path)
{
    QImage icon(path);
    if (icon.isNull()) {
        // Never leave a button blank: a fuchsia square is fully transparent.
        icon = QImage(16, 16, QImage::Format_RGB32);
        icon.fill(QColor(255, 0, 255));
    }
    return icon;
}

void SetPanelColor(QWidget* panel, uint32_t color)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

}  // namespace

TKBar::TKBar(QWidget* owner) : QObject(owner)
{
    resources::Load();
    ImageListIcon[0] = LoadIcon(resources::kHelpIcon);
    ImageListIcon[1] = LoadIcon(resources::kSettingsIcon);

    BarPanel = new QWidget(owner);
    BarPanel->setObjectName(QStringLiteral("BarPanel"));
    BarPanel->setFixedHeight(PanelHeight);
    BarPanel->hide();
    CreateButtons();
}

TKBar::~TKBar()
{
    // The buttons belong to the panel; the panel goes with the bar.
    delete BarPanel.data();
}

int TKBar::AddButton(int icon, int gap, const QString& caption, const QString& hint, int width)
{
    const auto free = std::find_if(Buttons.begin(), Buttons.end(), [](const auto& b) { return b.isNull(); });
    if (free == Buttons.end())
        return -1;
    const int slot = static_cast<int>(free - Buttons.begin());

    auto* button = new TKButton(BarPanel);
    button->Tag = slot;
    button->SetStyle(ksSingle);
    button->SetContrast(kcSoft2);
    button->SetFaceColor(BarColor);
    if (icon >= 0 && icon < static_cast<int>(ImageListIcon.size()))
        button->SetGlyph(ImageListIcon[icon]);
    else
        button->SetCaption(caption);
    button->setToolTip(hint);
    const int w = width > 0 ? width : button->width();
    const int left = nextLeft_ + gap;
    button->setGeometry(left, kButtonTop, w, kButtonHeight);
    nextLeft_ = left + w;
    button->OnClick = [this, slot] { BarButtonClick(slot); };
    Buttons[slot] = button;
    return slot;
}

void TKBar::CreateButtons()
{
    AddButton(-1, 8, QStringLiteral("2015年"), QStringLiteral("年"), 60);
    AddButton(-1, 0, QStringLiteral("<"), QStringLiteral("前年"), 23);
    AddButton(-1, 0, QStringLiteral(">"), QStringLiteral("次年"), 23);
    AddButton(-1, 10, QStringLiteral("12月"), QStringLiteral("月"), 40);
    AddButton(-1, 0, QStringLiteral("<"), QStringLiteral("前月"), 23);
    AddButton(-1, 0, QStringLiteral(">"), QStringLiteral("次月"), 23);
    AddButton(-1, 10, QStringLiteral("週"), QStringLiteral("週"), 40);
    AddButton(-1, 0, QStringLiteral("<"), QStringLiteral("前週"), 23);
    AddButton(-1, 0, QStringLiteral(">"), QStringLiteral("次週"), 23);
    AddButton(-1, 10, QString(), QStringLiteral("今日"), 110);
    AddButton(-1, 10, QStringLiteral("週"), QStringLiteral("週"), 40);
    AddButton(-1, 0, QStringLiteral("月"), QStringLiteral("月"), 40);
    AddButton(-1, 0, QStringLiteral("年"), QStringLiteral("年"), 40);
    AddButton(-1, 0, QStringLiteral("予定"), QStringLiteral("予定"), 40);
    AddButton(1, 10, QString(), QStringLiteral("設定"), 23);
    AddButton(0, 0, QString(), QStringLiteral("ヘルプ"), 23);
    AddButton(-1, 0, QStringLiteral("DB"), QStringLiteral("デバッグ"), 23);
    AddButton(-1, 10, QStringLiteral("day"), QString(), 40);
    AddButton(-1, 0, QString(), QStringLiteral("WeekDay"), 80);
    for (int tag : {kbDebug, kbDay, kbWeekDay})
        Buttons[tag]->hide();
    // The type buttons stand for one choice of four.
    for (int tag = kbTypeWeek; tag <= kbTypeSchedule; ++tag)
        Buttons[tag]->SetToggle(true);
    // However small a picture the window shrinks to, every button it may
    // show stays whole.
    int right = 0;
    for (int tag = kbYear; tag <= kbDebug; ++tag)
        right = std::max(right, Buttons[tag]->geometry().right() + 1);
    BarPanel->setMinimumWidth(right + kFirstGap);
}

int TKBar::ShowBar(int show, int top)
{
    BarPanel->move(BarPanel->x(), top);
    if (show != 0) {
        SetPanelColor(BarPanel, BarColor);
        for (const auto& button : Buttons)
            if (button)
                button->SetFaceColor(BarColor);
        BarPanel->show();
    } else {
        BarPanel->hide();
    }
    return BarPanel->height();
}

void TKBar::BarButtonClick(int tag)
{
    if (!Cale)
        return;
    TKCale& c = *Cale;
    const int32_t y0 = c.Year;
    auto setDate = [&c](double dayValue) {
        const CivilDay d = DayValueToDate(dayValue);
        c.Year = d.Year;
        c.Month = d.Month;
        c.Day = d.Day;
    };
    auto setType = [&c](int32_t type) {
        c.Document.CalendarType = type;
        c.EditType = 0;
    };

    switch (tag) {
    case kbYear: c.Month = 1; c.Day = 1; break;
    case kbYearPrev: c.Year -= 1; break;
    case kbYearNext: c.Year += 1; break;
    case kbMonth: c.Day = 1; break;
    case kbMonthPrev:
        if (--c.Month < 1) {
            c.Month = 12;
            c.Year -= 1;
        }
        break;
    case kbMonthNext:
        if (++c.Month > 12) {
            c.Month = 1;
            c.Year += 1;
        }
        break;
    case kbWeek: c.Day = 1; break;
    case kbWeekPrev:
    case kbWeekNext:
        c.WeekStart = MondayOnOrBefore(c.WeekStart) + (tag == kbWeekPrev ? -7 : 7);
        setDate(c.WeekStart);
        break;
    case kbToday: {
        const QDate today = platform::Today();
        c.Year = today.year();
        c.Month = today.month();
        c.Day = today.day();
        c.WeekStart = MondayOnOrBefore(DateToDayValue(c.Year, c.Month, c.Day));
        break;
    }
    case kbTypeWeek: setType(ktWeek); break;
    case kbTypeMonth: setType(ktMonth); break;
    case kbTypeYear: setType(ktYear); break;
    case kbTypeSchedule: setType(ktSchedule); break;
    case kbSettings:
        if (PopupMenu && Buttons[tag]) {
            TKButton* b = Buttons[tag];
            PopupMenu->popup(b->mapToGlobal(QPoint(0, b->height() + 1)));
        }
        break;
    case kbHelp: resources::ShowHelp(); break;
    case kbDebug:
        if (OnDebug)
            OnDebug();
        break;
    default: break;
    }
    Refresh(y0);
}

void TKBar::Refresh(int32_t previousYear)
{
    if (!Cale)
        return;
    TKCale& c = *Cale;

    // A valid date, its week, and the year's computed days.
    const TKYearRange years = CalendarYears(c.Document.CalendarMode);
    c.Year = std::clamp(c.Year, years.First, years.Last);
    c.Month = std::clamp(c.Month, 1, 12);
    c.Day = std::clamp(c.Day, 1, DaysInMonth(c.Year, c.Month));
    c.WeekStart = MondayOnOrBefore(DateToDayValue(c.Year, c.Month, c.Day));
    if (c.Year != previousYear)
        c.MakeYear(c.Year);

    // The window fits the picture and the bar, within the screen.
    const QSize board = c.PictureSize();
    QWidget* window = BarPanel ? BarPanel->window() : nullptr;
    if (window && window->isWindow() && window != BarPanel) {
        QSize client(board.width(), board.height() + BarPanel->height());
        if (c.DebugDate == 1)
            client = QSize(680, 400);
        const QSize screen = platform::ScreenSize();
        QPoint pos = window->pos();
        if (screen.width() < client.width()) {
            client.setWidth(screen.width());
            pos.setX(0);
        }
        if (screen.height() < client.height()) {
            client.setHeight(screen.height() - 30);
            pos.setY(0);
        }
        window->resize(client);
        window->move(pos);
    }
    if (Picture && Picture->size() != board)
        *Picture = QImage(board, QImage::Format_RGB32);
    if (PictureControl)
        PictureControl->resize(board);

    // Labels.
    Buttons[kbYear]->SetCaption(QString::number(c.Year) + QStringLiteral("年"));
    Buttons[kbMonth]->SetCaption(QString::number(c.Month) + QStringLiteral("月"));
    const TKTodayLabel today = c.TodayLabel();
    Buttons[kbToday]->SetCaption(QString::fromStdU16String(today.Text));
    Buttons[kbToday]->SetFontColor(today.Holiday == 1 ? 0x0000FF : 0x000000);
    const CivilDay week = DayValueToDate(c.WeekStart);
    Buttons[kbWeekDay]->SetCaption(QStringLiteral("%1/%2/%3").arg(week.Year).arg(week.Month).arg(week.Day));

    // Period buttons and type buttons by type, then the picture.
    int lastShown = 5;
    int current = kbTypeMonth;
    switch (c.CurrentType()) {
    case ktWeek: lastShown = kbWeekNext; current = kbTypeWeek; break;
    case ktYear: lastShown = kbYearNext; current = kbTypeYear; break;
    case ktSchedule: lastShown = kbMonthNext; current = kbTypeSchedule; break;
    default: lastShown = kbMonthNext; current = kbTypeMonth; break;
    }
    for (int tag = kbYear; tag <= kbWeekNext; ++tag)
        Buttons[tag]->setVisible(tag <= lastShown);
    for (int tag = kbTypeWeek; tag <= kbTypeSchedule; ++tag) {
        Buttons[tag]->SetFaceColor(tag == current ? CurrentTypeColor : BarColor);
        Buttons[tag]->SetChecked(tag == current);
    }

    if (Picture) {
        Canvas canvas(*Picture);
        c.DrawCalendar(canvas);
    }
    if (PictureControl)
        PictureControl->update();
}
