#pragma once
// The settings dialog: edits the layout of the calendar type a document
// shows (its nine elements, one page each, through one shared panel of
// element controls), that type's entry list and the display switches. It
// works on copies taken from the document it is given; OK builds the changed
// document, Cancel or closing leaves nothing. Three commands act at once,
// whatever the result: the printer's paper setup, the cell layout
// ("カレンダー作成") and, on the page "その他", the file association and the
// hidden picture with the debug switches.
//
// The frame holds what is edited and the page protocol: which page is shown,
// loading a page from what is edited and storing it back when it is left,
// and OK and Cancel. The pages are their own widgets: TElementPanel (pages
// 用紙 to 月), THolidayPage (休日予定) and TOtherPage (その他). Tests find
// their controls by object name.

#include "calc/khol.h"
#include "dialogs/option_pages.h"
#include "dialogs/printer_paper.h"
#include "document/kdocument.h"
#include "persist/kfileresult.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QPushButton;
class QTabWidget;
class TElementPanel;
class THolidayPage;
class TOtherPage;

class TFormOption;
// The dialog while RunFormOption shows it, else null.
extern TFormOption* FormOption;

// What the dialog needs besides the document, and what it hands back
// besides it whatever the result.
struct TFormOptionContext {
    // The computed days of the year shown (holidays, solar terms, seasonal
    // days): the page "休日予定" shows them.
    TKHDayList PublicDays;
    // The file association: 1 registers, 0 removes.
    // Without it the association buttons are disabled.
    std::function<KFileResult(int on)> RegisterFileType;
    // Whether the association is made for every user of the system (the
    // program runs as the administrator) or for the user alone.
    bool AllUsers = false;
    // Shows or hides the navigation bar's debug button; called at once.
    std::function<void(bool visible)> ShowDebugButton;
    // The engine's debug date: the caption click sets it to 1, and the
    // caller applies it after the dialog, OK or not.
    int32_t DebugDate = 0;
    // The year the window shows: an iCalendar import on the page "休日予定"
    // reads its events of that year and the next.
    int32_t Year = 0;
};

// Shows the settings dialog modally over owner for the document's calendar
// type. The document with the changes after OK; nothing after Cancel or
// closing the window. context.DebugDate holds the debug date afterwards.
std::optional<TKDocument> RunFormOption(const TKDocument& document, TFormOptionContext& context, QWidget* owner);

class TFormOption : public QDialog, public TOptionPages {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 560;
    static constexpr int kClientHeight = 531;

    // Copies the document's layout of its calendar type and that type's
    // entry list, and opens on page 0.
    explicit TFormOption(const TKDocument& document, TFormOptionContext context = {}, QWidget* parent = nullptr);
    ~TFormOption() override;

    // What is edited.
    const TKDocument Source;         // the document as given
    const TKCalendarType DialogType; // its calendar type, fixed while the dialog is open
    kclitems WorkItems;              // the layout being edited
    TKHDayList WorkDays;             // the entry list being edited (empty in the year type)
    std::optional<TKDocument> Changed;  // what OK built
    TFormOptionContext Context;         // what the caller gave; DebugDate as the dialog leaves it

    // The printer step of the paper setup (the page setup dialog on the
    // dialog's printer); tests put their own page here.
    std::function<std::optional<TKPrinterPage>()> PrinterSetup;

    // The pages.
    TElementPanel& Elements() { return *elements_; }
    THolidayPage& Holidays() { return *holidays_; }
    TOtherPage& Other() { return *other_; }

    // The page shown (the page protocol's selected page).
    int SelectedPage() const { return selectedPage_; }
    // Selects a page as a click on its tab does: the page being left is
    // stored first, and stays selected when one of its boxes is wrong.
    void SelectPage(int page);
    // The element a page edits (pages 0 to 8).
    kclitem& PageItem(int page) { return WorkItems[kPageItem[page]]; }

    // OK: applies into Changed and closes with Accepted; false (and the
    // dialog stays open, nothing applied) when a box is wrong.
    bool ButtonOkClick();

private:
    void CreateFrame();
    void PageControlOptionChange(int page);
    // Whether an element page shows nothing in the dialog's type (its
    // element is not drawn there).
    bool PanelHidden(int page) const;

    QTabWidget* PageControlOption = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    std::array<QWidget*, kPageCount> TabSheets{};  // TabSheetPaper ... TabSheetAbort
    TElementPanel* elements_ = nullptr;
    THolidayPage* holidays_ = nullptr;
    TOtherPage* other_ = nullptr;
    int selectedPage_ = -1;
    std::unique_ptr<QPrinter> printer_;
};
