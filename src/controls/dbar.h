#pragma once
// The navigation bar: the strip of buttons above the calendar picture. It
// moves the current period, switches the calendar type, opens the picture's
// menu and the help, and shows the year, the month and today. Its Refresh is
// the single place where every change of period, type or settings ends:
// clamping, the year's computed days, window and picture size, labels, and
// the drawing. The pictures one step away are drawn ahead meanwhile.

#include "calc/period.h"
#include "controls/calendar_view.h"
#include "controls/kbutton.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QMenu;
class TKHol;
class TKPicturePrefetch;

// A year whose computed list was full (a record is missing) is told in a
// message box: "これ以上、予定を追加できません！", caption "Tovik".
void TellFullList(const TKHol& days);

class TKBar : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 20;
    static constexpr uint32_t BarColor = 0xF0F0F0;
    static constexpr uint32_t CurrentTypeColor = 0xD0D0D0;
    static constexpr int PanelHeight = 36;
    // Tags of the buttons other code names.
    enum : int {
        kbYear = 0, kbYearPrev = 1, kbYearNext = 2,
        kbMonth = 3, kbMonthPrev = 4, kbMonthNext = 5,
        kbWeek = 6, kbWeekPrev = 7, kbWeekNext = 8,
        kbToday = 9, kbTypeWeek = 10, kbTypeMonth = 11, kbTypeYear = 12, kbTypeSchedule = 13,
        kbSettings = 14, kbHelp = 15, kbDebug = 16, kbDay = 17, kbWeekDay = 18,
    };

    // Creates the panel on owner (hidden until ShowBar) and its buttons.
    explicit TKBar(QWidget* owner);
    ~TKBar() override;

    // What the bar works on, attached by the main window once they exist.
    TKCalendarView* View = nullptr;
    QImage* Picture = nullptr;           // the picture shown
    TKPicturePrefetch* Prefetch = nullptr;  // pictures drawn ahead; none: drawn when shown
    QWidget* PictureControl = nullptr;   // shows Picture; sized with it
    QMenu* PopupMenu = nullptr;          // the picture's menu (tag 14)
    std::function<void()> OnDebug;      // the debug window (tag 16)
    // Brings what the view shows beside its document up to date for the
    // period about to be drawn (the window: the subscribed calendars).
    std::function<void()> PrepareView;

    std::array<QPointer<TKButton>, kSlots> Buttons{};
    QPointer<QWidget> BarPanel;
    // 0 help, 1 settings; 16 x 16 on a fuchsia key colour.
    std::array<QImage, 2> ImageListIcon;

    // A button in the first free slot: icon index or -1, gap before it,
    // caption, hint, width (0: the button's default). The slot index, or -1
    // when every slot is taken.
    int AddButton(int icon, int gap, const QString& caption, const QString& hint, int width);
    void CreateButtons();
    // Moves the panel to top; shows it in the bar colour, or hides it.
    // Returns the panel's height.
    int ShowBar(int show, int top);
    void BarButtonClick(int tag);
    // Ends every change: the period held to the calendar's years, the
    // window and picture sized, the labels, the picture. previousYear
    // differing from the period's year makes the year's days (0 always
    // does); a year whose list was full is told.
    void Refresh(int32_t previousYear);

    TKButton* Button(int tag) const { return tag >= 0 && tag < kSlots ? Buttons[tag].data() : nullptr; }

private:
    int nextLeft_ = 2;
};
