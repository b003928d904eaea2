/*
 * Builds the navigation bar's button strip and drives the calendar view from it. The constructor
 * loads the two icons and creates the hidden panel. CreateButtons then fills the slots in a fixed
 * order, so each call's position becomes the tag the enum names. A click goes through the button's
 * OnClick to BarButtonClick, which changes View's period or type and always ends in Refresh.
 * Refresh clamps the period, sizes the window and picture, rewrites the labels and button
 * visibility, and redraws Picture. View, Picture, Prefetch, PictureControl, PopupMenu and the
 * callbacks are each used only when set.
 */
#include "controls/dbar.h"

#include "calc/dates.h"
#include "platform/system.h"
#include "render/kcale.h"
#include "render/picture_prefetch.h"
#include "resources/resources.h"
#include "window_seam/help.h"
#include "window_seam/messages.h"

#include <QMenu>
#include <QPalette>

#include <algorithm>

namespace {

// Every button sits at this y and height inside the 36-pixel panel, which leaves 6 pixels below
// the row.
constexpr int kButtonTop = 8;
constexpr int kButtonHeight = 22;
constexpr int kFirstGap = 2;  // left of the first button, and right of the last
// The hidden debug switch shows today's label for this day.
constexpr CivilDay kDebugToday{2015, 1, 2};

// A missing or unreadable file yields a 16 x 16 fuchsia square rather than a null image, so
// SetGlyph always gets a picture.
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
    // The colour is packed with red in the low byte: 0xF0F0F0 gives (240, 240, 240), and 0x0000FF
    // would give pure red.
    pal.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    panel->setPalette(pal);
    // Without auto-fill the panel would not paint its palette's Window colour behind the buttons.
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
    // The height is fixed here, so ShowBar's return value is PanelHeight.
    BarPanel->setFixedHeight(PanelHeight);
    // Stays hidden until ShowBar is called with a nonzero show.
    BarPanel->hide();
    CreateButtons();
}

TKBar::~TKBar()
{
    // The buttons belong to the panel; the panel goes with the bar.
    delete BarPanel.data();
}

// The slot taken is the first null one, so buttons created in order get tags 0, 1, 2 and so on; a
// deleted button's QPointer turns null and frees its slot. Buttons are laid out left to right,
// each starting gap pixels after the previous one's right edge.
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
    // A width of 0 or less keeps the button's own width, 100 from its constructor.
    const int w = width > 0 ? width : button->width();
    // Worked: the first call starts at 2 + 8 = 10 and ends at 70. The two arrows then take 70 to
    // 93 and 93 to 116, and the month label starts at 126.
    const int left = nextLeft_ + gap;
    button->setGeometry(left, kButtonTop, w, kButtonHeight);
    nextLeft_ = left + w;
    // The lambda captures the slot rather than the button, so the click reaches BarButtonClick as
    // the tag.
    button->OnClick = [this, slot] { BarButtonClick(slot); };
    Buttons[slot] = button;
    return slot;
}

void TKBar::CreateButtons()
{
    // The order of these calls fixes the tags: the nineteen buttons take slots 0 to 18 as named in
    // the enum, and slot 19 stays free. The year, month, today and week-start captions are
    // rewritten by Refresh.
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
    // Icon index 1 is the settings image and 0 the help image, as loaded into ImageListIcon.
    AddButton(1, 10, QString(), QStringLiteral("設定"), 23);
    AddButton(0, 0, QString(), QStringLiteral("ヘルプ"), 23);
    AddButton(-1, 0, QStringLiteral("DB"), QStringLiteral("デバッグ"), 23);
    AddButton(-1, 10, QStringLiteral("day"), QString(), 40);
    AddButton(-1, 0, QString(), QStringLiteral("WeekDay"), 80);
    // Hidden here; nothing in this file shows them again, since Refresh sets visibility only for
    // the period buttons.
    for (int tag : {kbDebug, kbDay, kbWeekDay})
        Buttons[tag]->hide();
    // The type buttons stand for one choice of four.
    for (int tag = kbTypeWeek; tag <= kbTypeSchedule; ++tag)
        Buttons[tag]->SetToggle(true);
    // However small a picture the window shrinks to, every button it may
    // show stays whole.
    int right = 0;
    // The widest row runs from the year label to the debug button, hidden ones included; right()
    // is the last pixel column, hence the + 1.
    for (int tag = kbYear; tag <= kbDebug; ++tag)
        right = std::max(right, Buttons[tag]->geometry().right() + 1);
    BarPanel->setMinimumWidth(right + kFirstGap);
}

int TKBar::ShowBar(int show, int top)
{
    // The panel keeps its x and moves only vertically.
    BarPanel->move(BarPanel->x(), top);
    if (show != 0) {
        SetPanelColor(BarPanel, BarColor);
        // Any nonzero show counts as showing, and each show reapplies BarColor to the panel and to
        // every existing button.
        for (const auto& button : Buttons)
            if (button)
                button->SetFaceColor(BarColor);
        BarPanel->show();
    } else {
        BarPanel->hide();
    }
    return BarPanel->height();
}

void TellFullList(const TKHol& days)
{
    // Silent unless the year's list is full.
    if (days.Full)
        window_seam::ShowMessage(QStringLiteral("これ以上、予定を追加できません！"), QStringLiteral("Tovik"),
                              window_seam::MessageIcon::Warning);
}

// Does nothing until a view is attached. Tags with no case, such as kbDay and kbWeekDay, still
// lead to a refresh.
void TKBar::BarButtonClick(int tag)
{
    if (!View)
        return;
    TKCalendarView& v = *View;
    // The year before the change lets Refresh tell whether to recompute the year's days and repeat
    // the full-list check.
    const int32_t y0 = v.Period.Year();
    // Each type change also resets the dialog's preselected entry type to a date.
    auto setType = [&v](TKCalendarType type) {
        v.SetType(type);
        v.EditType = TKEntryType::etDate;
    };

    using enum TKPeriodUnit;
    switch (tag) {
    case kbYear: v.Period = v.Period.StartOf(puYear); break;
    case kbYearPrev: v.Period = v.Period.Stepped(puYear, -1); break;
    case kbYearNext: v.Period = v.Period.Stepped(puYear, 1); break;
    case kbMonth: v.Period = v.Period.StartOf(puMonth); break;
    case kbMonthPrev: v.Period = v.Period.Stepped(puMonth, -1); break;
    case kbMonthNext: v.Period = v.Period.Stepped(puMonth, 1); break;
    // The week label goes to the week that holds the 1st.
    case kbWeek: v.Period = v.Period.StartOf(puMonth); break;
    case kbWeekPrev: v.Period = v.Period.Stepped(puWeek, -1); break;
    case kbWeekNext: v.Period = v.Period.Stepped(puWeek, 1); break;
    // Today keeps the current type and only moves the date.
    case kbToday: v.Period = v.Period.WithDate(TodayDate()); break;
    case kbTypeWeek: setType(TKCalendarType::ktWeek); break;
    case kbTypeMonth: setType(TKCalendarType::ktMonth); break;
    case kbTypeYear: setType(TKCalendarType::ktYear); break;
    case kbTypeSchedule: setType(TKCalendarType::ktSchedule); break;
    case kbSettings:
        // The menu opens just below the settings button's bottom-left corner, in global
        // coordinates.
        if (PopupMenu && Buttons[tag]) {
            TKButton* b = Buttons[tag];
            PopupMenu->popup(b->mapToGlobal(QPoint(0, b->height() + 1)));
        }
        break;
    case kbHelp: window_seam::ShowHelp(); break;
    case kbDebug:
        if (OnDebug)
            OnDebug();
        break;
    default: break;
    }
    // Every click ends in a full refresh, including menu, help and debug.
    Refresh(y0);
}

// Exits when no view is attached. The steps are ordered: the period is clamped before anything
// reads its year, PrepareView runs before the days and picture are made, and the picture is drawn
// before its neighbours are prefetched.
void TKBar::Refresh(int32_t previousYear)
{
    if (!View)
        return;
    TKCalendarView& v = *View;
    const TKDocument& document = v.Document;

    // A date of the calendar, and the year's computed days.
    const TKYearRange years = CalendarYears(document.CalendarMode);
    v.Period = v.Period.Clamped(years);
    if (PrepareView)
        PrepareView();
    if (v.Period.Year() != previousYear)
        TellFullList(*TKCale::Days(document.CalendarMode, v.Period.Year()));

    // The window fits the picture and the bar, within the screen.
    const QSize board = TKCale::PictureSize(document, v.Period.Type());
    QWidget* window = BarPanel ? BarPanel->window() : nullptr;
    if (window && window->isWindow() && window != BarPanel) {
        // The client area is the picture plus the bar's height; with the debug date it is 680 x
        // 400 whatever the picture.
        QSize client(board.width(), board.height() + BarPanel->height());
        if (v.DebugDate == 1)
            client = QSize(680, 400);
        const QSize screen = platform::ScreenSize();
        QPoint pos = window->pos();
        // A window wider than the screen is cut to the screen width and moved to the left edge; a
        // taller one is cut below the screen height and moved to the top.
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
    // The picture control takes the picture's full size even when the window was cut to the
    // screen.
    if (PictureControl)
        PictureControl->resize(board);

    // Labels.
    Buttons[kbYear]->SetCaption(QString::number(v.Period.Year()) + QStringLiteral("年"));
    Buttons[kbMonth]->SetCaption(QString::number(v.Period.Month()) + QStringLiteral("月"));
    const CivilDay today = TodayDate();
    // With DebugDate 1 only the label uses the fixed debug day; the picture and the prefetch still
    // use the real today.
    const TKTodayLabel label = TKCale::TodayLabel(document, v.DebugDate == 1 ? kDebugToday : today);
    Buttons[kbToday]->SetCaption(QString::fromStdU16String(label.Text));
    Buttons[kbToday]->SetFontColor(label.Holiday ? 0x0000FF : 0x000000);
    const CivilDay week = v.Period.WeekStart();
    Buttons[kbWeekDay]->SetCaption(QStringLiteral("%1/%2/%3").arg(week.Year).arg(week.Month).arg(week.Day));

    // Period buttons and type buttons by type, then the picture.
    int lastShown = kbMonthNext;
    int current = kbTypeMonth;
    // The year view shows buttons 0 to 2, month and schedule 0 to 5, and week 0 to 8. The matching
    // type button is the one coloured and checked.
    switch (v.Period.Type()) {
    case TKCalendarType::ktWeek: lastShown = kbWeekNext; current = kbTypeWeek; break;
    case TKCalendarType::ktYear: lastShown = kbYearNext; current = kbTypeYear; break;
    case TKCalendarType::ktSchedule: lastShown = kbMonthNext; current = kbTypeSchedule; break;
    case TKCalendarType::ktMonth: lastShown = kbMonthNext; current = kbTypeMonth; break;
    }
    // Only the period buttons' visibility depends on the type; the type, settings and later
    // buttons are left as they are.
    for (int tag = kbYear; tag <= kbWeekNext; ++tag)
        Buttons[tag]->setVisible(tag <= lastShown);
    for (int tag = kbTypeWeek; tag <= kbTypeSchedule; ++tag) {
        Buttons[tag]->SetFaceColor(tag == current ? CurrentTypeColor : BarColor);
        Buttons[tag]->SetChecked(tag == current);
    }

    // A prefetcher may hand back a picture drawn ahead; without one the picture is drawn now.
    if (Picture)
        *Picture = Prefetch ? Prefetch->Picture(document, v.Period, today) : TKCale::Picture(document, v.Period, today);
    if (PictureControl)
        PictureControl->update();
    // After the shown picture is drawn, the neighbouring periods within the calendar's years are
    // passed on to be drawn ahead.
    if (Prefetch)
        Prefetch->Prefetch(document, v.Period.Neighbours(years), today);
}
