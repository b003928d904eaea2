// The settings dialog's frame: creation, the page protocol, OK and Cancel.
#include "dialogs/fop.h"

#include "dialogs/compact_tab_style.h"
#include "dialogs/element_panel.h"
#include "dialogs/holiday_page.h"
#include "dialogs/other_page.h"
#include "render/canvas.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Set only while RunFormOption's exec runs, and null at any other time.
TFormOption* FormOption = nullptr;

using enum TKCalendarType;

namespace {

constexpr int kBottomPanelHeight = 41;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

const char* const kPageNames[TFormOption::kPageCount] = {
    "TabSheetPaper", "TabSheetBoard",  "TabSheetWeek", "TabSheetDay",     "TabSheetDayText", "TabSheetTitle",
    "TabSheetHeader", "TabSheetFooter", "TabSheetMoon", "TabSheetHoliday", "TabSheetAbort"};

const QString kPageCaptions[TFormOption::kPageCount] = {
    QStringLiteral("用紙"),     QStringLiteral("画像"),     QStringLiteral("週"),       QStringLiteral("日"),
    QStringLiteral("文字"),     QStringLiteral("タイトル"), QStringLiteral("月見出し"), QStringLiteral("フッター"),
    QStringLiteral("月"),       QStringLiteral("休日予定"), QStringLiteral("その他")};

const QString kFormCaptions[kCalendarTypeCount] = {QStringLiteral("Monthly"), QStringLiteral("Year"),
                                                   QStringLiteral("Weekly"), QStringLiteral("Schedule")};

}  // namespace

std::optional<TKDocument> RunFormOption(const TKDocument& document, TFormOptionContext& context, QWidget* owner)
{
    // The dialog runs modally. DebugDate is copied back whether it was accepted or not, so the
    // toggle survives Cancel; only an accepted dialog returns the changed document.
    TFormOption form(document, context, owner);
    FormOption = &form;
    const int result = form.exec();
    FormOption = nullptr;
    context.DebugDate = form.Context.DebugDate;
    if (result != QDialog::Accepted)
        return std::nullopt;
    return form.Changed;
}

TFormOption::TFormOption(const TKDocument& document, TFormOptionContext context, QWidget* parent)
    : QDialog(parent), Source(document), DialogType(document.CalendarType),
      Context(std::move(context))
{
    setObjectName(QStringLiteral("FormOption"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    QFont font(FontFamilyFor(u"MS UI Gothic"));
    font.setPixelSize(13);
    setFont(font);

    // The user's entries of the type: the day cells and week rows share one
    // list, the schedule picture has its own, the year picture shows none.
    if (DialogType == ktMonth || DialogType == ktWeek)
        WorkDays = Source.PrivateDays;
    else if (DialogType == ktSchedule)
        WorkDays = Source.ScheduleDays;

    // CreateFrame must run before other_ is loaded and connected, since it creates the pages.
    CreateFrame();
    other_->Load(Source);
    connect(other_, &TOtherPage::EasterEggToggled, this, [this](bool shown) {
        // Either toggle direction sets DebugDate to 1. The button callback is optional and is
        // skipped when unset.
        Context.DebugDate = 1;
        if (Context.ShowDebugButton)
            Context.ShowDebugButton(shown);
    });
    // A single element panel serves every item page; PageControlOptionChange moves it from sheet
    // to sheet, and it starts on the paper sheet.
    elements_ = new TElementPanel(DialogType, WorkItems, TabSheets[kpPaper]);
    elements_->PageCaption = [this](int page) { return PageControlOption->tabText(page); };
    elements_->PrinterSetup = [this]() -> std::optional<TKPrinterPage> { return PrinterSetup ? PrinterSetup() : std::nullopt; };
    // WorkItems is a working copy of the layout; Source itself is never written, and ButtonOkClick
    // builds a separate changed copy.
    WorkItems.CopyFrom(Source.Layout(DialogType));
    setWindowTitle(kFormCaptions[TypeIndex(DialogType)]);
    // The printer is created on first use and reused for later setups. The panel's lambda reads
    // PrinterSetup at call time, so assigning it after the panel is made still takes effect.
    PrinterSetup = [this]() -> std::optional<TKPrinterPage> {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return RunPrinterPaperSetup(*printer_, this);
    };

    PageControlOption->setCurrentIndex(kpPaper);
    // The handler is connected only after the first selection, so this direct call is the only
    // initial load.
    PageControlOptionChange(kpPaper);
    connect(PageControlOption, &QTabWidget::currentChanged, this, &TFormOption::PageControlOptionChange);
}

TFormOption::~TFormOption() = default;

void TFormOption::CreateFrame()
{
    auto* PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFixedHeight(kBottomPanelHeight);
    ButtonOk = new QPushButton(QStringLiteral("OK"), PanelBottom);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), PanelBottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {ButtonOk, ButtonCancel})
        button->setFixedSize(kButtonWidth, kButtonHeight);
    auto* buttons = new QHBoxLayout(PanelBottom);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    PageControlOption = new QTabWidget(this);
    PageControlOption->setObjectName(QStringLiteral("PageControlOption"));
    // Eleven captions in one row across the dialog's width.
    auto* tabStyle = new TCompactTabStyle();
    tabStyle->setParent(PageControlOption);
    PageControlOption->tabBar()->setStyle(tabStyle);
    // Item pages get empty sheets that the shared panel is later moved onto; the holiday and other
    // pages are their own widgets, added after them.
    for (int page = 0; page < kItemPageCount; ++page) {
        TabSheets[page] = new QWidget();
        TabSheets[page]->setObjectName(QString::fromLatin1(kPageNames[page]));
        PageControlOption->addTab(TabSheets[page], kPageCaptions[page]);
    }
    // The pages take the dialog's font from their parent as they are made
    // (the grid's colour columns are measured in it).
    holidays_ = new THolidayPage(Source, Context.PublicDays, WorkDays, WorkItems, Context.Year, this);
    other_ = new TOtherPage(Context.RegisterFileType, Context.AllUsers, this);
    TabSheets[kpHoliday] = holidays_;
    TabSheets[kpAbort] = other_;
    for (int page = kItemPageCount; page < kPageCount; ++page)
        PageControlOption->addTab(TabSheets[page], kPageCaptions[page]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControlOption, 1);
    layout->addWidget(PanelBottom);
}

// ---- The page protocol -----------------------------------------------------

bool TFormOption::PanelHidden(int page) const
{
    // These pages show no element panel for the given picture type; their sheet stays blank.
    switch (DialogType) {
    case ktYear: return page == kpDayText || page == kpMoon;
    case ktSchedule: return page == kpHeader || page == kpMoon;
    default: return page == kpHeader;
    }
}

void TFormOption::SelectPage(int page)
{
    PageControlOption->setCurrentIndex(page);
}

void TFormOption::PageControlOptionChange(int page)
{
    // Leaving a page stores it. The page being left is shown again while it
    // is read, so that a wrong box is reported on its own page, which then
    // stays selected.
    if (selectedPage_ >= 0 && page != selectedPage_) {
        // Blocking signals keeps the switch back to the left page, and then forward again, from
        // re-entering this handler.
        const QSignalBlocker blocker(PageControlOption);
        PageControlOption->setCurrentIndex(selectedPage_);
        // When storing fails, returning here leaves the left page selected and selectedPage_
        // unchanged, so the wrong box stays in view.
        if (selectedPage_ < kItemPageCount && !elements_->Store())
            return;
        PageControlOption->setCurrentIndex(page);
    }
    selectedPage_ = page;

    // Captions follow the picture type and are reset on every change of page.
    PageControlOption->setTabText(kpWeek, DialogType == ktSchedule ? QStringLiteral("期間") : kPageCaptions[kpWeek]);
    PageControlOption->setTabText(
        kpDay, DialogType == ktWeek || DialogType == ktSchedule ? QStringLiteral("項目") : kPageCaptions[kpDay]);
    if (page < kItemPageCount) {
        elements_->setParent(TabSheets[page]);
        elements_->move(0, 0);
        elements_->setVisible(!PanelHidden(page));
        elements_->Load(page);
    } else {
        elements_->hide();
        // Non-item pages hide the panel and let it finish with the page it held.
        elements_->Leave();
    }
}

// ---- OK --------------------------------------------------------------------

bool TFormOption::ButtonOkClick()
{
    // Every check comes before the first change, so a wrong box applies
    // nothing at all.
    if (selectedPage_ < kItemPageCount && !elements_->Store())
        return false;
    // Only the page currently shown is stored here; every other item page was stored when it was
    // left.
    holidays_->Store();
    // The changes go into a copy, so Source is untouched until the result is returned.
    TKDocument changed = Source;
    if (DialogType == ktMonth || DialogType == ktWeek)
        changed.PrivateDays = WorkDays;
    else if (DialogType == ktSchedule)
        changed.ScheduleDays = WorkDays;
    other_->Store(changed);
    // Only the layout of this dialog's picture type is replaced.
    changed.Layout(DialogType).CopyFrom(WorkItems);
    // RunFormOption returns Changed after an accepted exec.
    Changed = std::move(changed);
    accept();
    return true;
}
