/*
 * Shows a modal colour picker and returns the chosen colour as a COLORREF (0x00BBGGRR), or the
 * starting colour when the dialog is cancelled. Pal holds a set of named palettes, one tab each;
 * it is loaded from the data file when the dialog opens and saved back on every close, except when
 * that file was found damaged. A click or key on a cell, or typing in the RGB and hex boxes, goes
 * through ShowColor or EditRGBChange into PanelSelect and CurrentColor, and MarkSelection then
 * frames the matching cell. Drops write colours into the current palette, unless it is protected,
 * or into the work row. The White and Gray boxes only change how the palette is drawn, and each
 * palette keeps its own values when the tab changes.
 */
#include "dialogs/fpalette.h"

#include "dialogs/kcolorarea.h"
#include "dialogs/kupdown.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/help.h"
#include "window_seam/input_box.h"
#include "window_seam/messages.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "resources/resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDrag>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

// Points at the form only while SelectColor runs; the destructor also clears it if it still points
// at the form being destroyed.
TFormPalette* FormPalette = nullptr;

namespace {

// Every cell takes kCellPitch pixels starting at its grid line, and the extra pixel fits the
// closing grid line on the right or at the bottom.
constexpr int kPaletteWidth = TKPalData::kColumns * TFormPalette::kCellPitch + 1;  // 526
constexpr int kPaletteHeight = TKPalData::kRows * TFormPalette::kCellPitch + 1;    // 169
constexpr int kWorkHeight = TFormPalette::kCellPitch + 1;                          // 22
constexpr int kTabBarHeight = 21;
constexpr int kBottomTop = 235;  // the controls below the work row
// Whatever is left of the full client height below the work row goes to the colour, the boxes and
// the buttons.
constexpr int kBottomHeight = TFormPalette::kClientHeight - kBottomTop;

// Filters are written as label|pattern pairs, which is the form the window_seam file dialogs take.
const QString kOpenFilter = QStringLiteral("iniファイル(*.ini)|*.ini|すべてのファイル(*.*)|*.*");
const QString kSaveFilter = QStringLiteral("INIファイル(*.ini)|*.ini|すべてのファイル(*.*)|*.*");
const QString kNamePrompt = QStringLiteral("パレット名を入力してください");

std::u16string ToU16(const QString& s)
{
    // QString already stores UTF-16, so the code units are copied as they are, with no conversion.
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

QString ToQ(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

int32_t NumberOrZero(const QLineEdit* edit)
{
    // Any text that StrictInt does not accept counts as 0, so an empty box or a lone "-" draws the
    // palette unadjusted.
    return StrictInt(ToU16(edit->text())).value_or(0);
}

// COLORREF (0x00BBGGRR) and the RRGGBB value the hex box shows.
int32_t SwapRedBlue(int32_t color)
{
    // Swapping the low and high bytes is its own inverse, so the same call converts in both
    // directions: 0x00123456 becomes 0x563412 and back again. Bits above 24 are dropped.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

QString HexText(int32_t color)
{
    // Pure red, COLORREF 0x0000FF, is shown as "FF0000"; the field width pads short values with
    // leading zeros.
    return QStringLiteral("%1").arg(SwapRedBlue(color), 6, 16, QLatin1Char('0')).toUpper();
}

// Up to six hex digits (none: 0); nothing for any other text.
std::optional<int32_t> HexNumber(const QString& text)
{
    // With at most six digits the value stays below 2^24, so the sum in the loop cannot overflow.
    if (text.size() > 6)
        return std::nullopt;
    int32_t value = 0;
    for (const QChar c : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        // Only ASCII digits and letters are accepted, even where a non-ASCII character's upper
        // case would match. For example, "1a" gives 0x1A and an empty text gives 0.
        if (digit < 0 || c.unicode() >= 0x80)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

void Say(const QString& text, window_seam::MessageIcon icon)
{
    window_seam::ShowMessage(text, TFormPalette::kCaption, icon);
}

bool Ask(const QString& text)
{
    // Any answer other than Yes, including closing the message box, counts as no.
    return window_seam::ShowMessage(text, TFormPalette::kCaption, window_seam::MessageIcon::Question,
                                 window_seam::MessageButtons::YesNo) == window_seam::MessageAnswer::Yes;
}

std::u16string PaletteNameOf(const QString& typed)
{
    // The length limit counts UTF-16 code units, not characters as the user sees them.
    return ToU16(typed.left(static_cast<qsizetype>(TKPalSet::kMaxNameLength)));
}

}  // namespace

// ---- Entry ---------------------------------------------------------------

int32_t SelectColor(int32_t color)
{
    // The form lives on the stack. This works because ShowPalette runs it modally, so it is
    // finished before this function returns.
    TFormPalette form(QApplication::activeWindow());
    FormPalette = &form;
    form.CurrentColor = color;
    // If the data file cannot be set, the error is reported but the dialog still opens.
    if (!form.Pal.SetDataFile(TFormPalette::kMaker, TFormPalette::kCaption, TFormPalette::kDataFileName))
        Say(QStringLiteral("アプリケーションデータフォルダが開けません。"), window_seam::MessageIcon::Error);
    // On cancel the caller gets back exactly the colour it passed in.
    const int32_t result = form.ShowPalette() == 1 ? form.CurrentColor : color;
    // Cleared before the destructor runs, so no one can reach the form through the global while it
    // is being torn down.
    FormPalette = nullptr;
    return result;
}

// ---- Creation ------------------------------------------------------------

TFormPalette::TFormPalette(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPalette"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    QFont font(FontFamilyFor(u"Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    // The size is fixed here; ShowWorkRow changes it later when the work row is shown or hidden.
    setFixedSize(kClientWidth, kClientHeight);
    WorkColors.fill(TKPalData::kBlankColor);

    // The controls must exist before anything is drawn. DrawWork and the white fill below both use
    // the areas made here.
    CreateControls();
    CreateMenu();

    // Centred on the screen until the palette file says otherwise.
    const QSize screen = platform::ScreenSize();
    // The window starts centred on the screen. MoveToStoredPosition replaces this position once a
    // palette file has loaded.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    ImagePalette->Picture.fill(Qt::white);
    DrawWork();
}

TFormPalette::~TFormPalette()
{
    // Checks that the global still points at this form before clearing it, so it never wipes out a
    // different form.
    if (FormPalette == this)
        FormPalette = nullptr;
}

void TFormPalette::CreateControls()
{
    // All three colour areas share the same handlers. The handlers tell them apart by Tag: 1 for
    // the palette, 2 for the work row and 3 for the panel, the numbers each area is created with.
    auto connectArea = [this](TKColorArea* area) {
        area->OnMouseDown = [this](TKColorArea& a, QPoint at) { PaletteMouseDown(a, at); };
        area->OnStartDrag = [this](TKColorArea& a) { StartDrag(a); };
        area->OnDragOver = [this](TKColorArea& a, QPoint at) { return PaletteDragOver(a, at); };
        area->OnDragDrop = [this](TKColorArea& a, QPoint at, int32_t color) {
            // PaletteDragDrop reads DragColor, so the dropped colour has to be stored before it is
            // called.
            DragColor = color;
            PaletteDragDrop(a, at);
        };
    };

    // The palette tabs over the palette area.
    TabControlPalette = new QWidget(this);
    TabControlPalette->setObjectName(QStringLiteral("TabControlPalette"));
    // The tab area ends just above the work row, leaving a 2-pixel gap.
    TabControlPalette->setGeometry(0, 0, kClientWidth, kBottomTop - kWorkRowHeight - 2);
    auto* page = new QFrame(TabControlPalette);
    page->setFrameShape(QFrame::StyledPanel);
    // The page overlaps the tab bar by one pixel so that the tabs sit on its frame.
    page->setGeometry(0, kTabBarHeight - 1, kClientWidth, TabControlPalette->height() - kTabBarHeight + 1);
    TabBarPalette = new QTabBar(TabControlPalette);
    TabBarPalette->setObjectName(QStringLiteral("TabBarPalette"));
    TabBarPalette->setGeometry(2, 0, kClientWidth - 4, kTabBarHeight);
    TabBarPalette->setExpanding(false);
    TabBarPalette->setUsesScrollButtons(true);
    TabBarPalette->setDrawBase(false);
    // RebuildTabs and SelectTab block this signal. As a result, the handler runs only when the
    // user changes tabs or when code calls TabControlPaletteChange directly.
    connect(TabBarPalette, &QTabBar::currentChanged, this, [this] { TabControlPaletteChange(); });
    ImagePalette = new TKColorArea(1, QSize(kPaletteWidth, kPaletteHeight), true, page);
    ImagePalette->setObjectName(QStringLiteral("ImagePalette"));
    ImagePalette->move(4, (page->height() - kPaletteHeight) / 2);
    connectArea(ImagePalette);
    ImagePalette->OnMouseUp = [this](TKColorArea& a, QPoint at) { PaletteMouseUp(a, at); };
    // The palette grid has kColumns by kRows cells at kCellPitch; the work row below is a single
    // row of the same cells.
    ImagePalette->SetCells(TKPalData::kColumns, TKPalData::kRows, kCellPitch);
    ImagePalette->setAccessibleName(QStringLiteral("パレット"));

    // The work row.
    TabControlWork = new QFrame(this);
    TabControlWork->setObjectName(QStringLiteral("TabControlWork"));
    TabControlWork->setFrameShape(QFrame::StyledPanel);
    TabControlWork->setGeometry(0, kBottomTop - kWorkRowHeight, kClientWidth, kWorkRowHeight);
    ImageWork = new TKColorArea(2, QSize(kPaletteWidth, kWorkHeight), true, TabControlWork);
    ImageWork->setObjectName(QStringLiteral("ImageWork"));
    ImageWork->move(4, (kWorkRowHeight - kWorkHeight) / 2);
    connectArea(ImageWork);
    ImageWork->OnMouseUp = [this](TKColorArea& a, QPoint at) { PaletteMouseUp(a, at); };
    ImageWork->SetCells(TKPalData::kColumns, 1, kCellPitch);
    ImageWork->setAccessibleName(QStringLiteral("ワークパレット"));

    // The colour, its boxes, the adjustments and the buttons.
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setGeometry(0, kBottomTop, kClientWidth, kBottomHeight);
    PanelSelect = new TKColorArea(3, QSize(55, 55), false, PanelBottom);
    PanelSelect->setObjectName(QStringLiteral("PanelSelect"));
    PanelSelect->move(6, 2);
    connectArea(PanelSelect);
    PanelSelect->setAccessibleName(QStringLiteral("選択色"));
    // Enter or Space on a cell picks it, as a click does.
    for (TKColorArea* area : {ImagePalette, ImageWork})
        area->OnPick = [this](TKColorArea& a, QPoint at) { PickColor(a, at); };

    // Each button's tag is passed to SpeedButtonClick, which uses it to pick the action.
    auto speedButton = [this](const char* name, const QString& caption, int tag, QRect at) {
        auto* b = new QToolButton(PanelBottom);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setAutoRaise(true);
        // Reached by Tab (Space presses them), not taken by a click.
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(at);
        b->setProperty("Tag", tag);
        connect(b, &QToolButton::clicked, this, [this, tag] { SpeedButtonClick(tag); });
        return b;
    };
    // Edit tags: 0 is the hex box, 1 to 3 are R, G and B, and 4 and 5 are White and Gray. The
    // event filter limits which keys each box accepts.
    auto edit = [this](const char* name, int tag, int maxLength, QRect at) {
        auto* e = new QLineEdit(PanelBottom);
        e->setObjectName(QString::fromLatin1(name));
        // The length limits allow three digits per channel, which are later clamped to 255, six
        // hex digits, and four characters for an adjustment such as "-999".
        e->setMaxLength(maxLength);
        e->setGeometry(at);
        e->setProperty("Tag", tag);
        e->installEventFilter(this);
        return e;
    };
    constexpr int row1 = 6, row2 = 33, h = 22;
    SpeedButtonRGB = speedButton("SpeedButtonRGB", QStringLiteral("RGB:"), 4, QRect(66, row1, 40, h));
    EditR = edit("EditR", 1, 3, QRect(108, row1, 32, h));
    EditG = edit("EditG", 2, 3, QRect(142, row1, 32, h));
    EditB = edit("EditB", 3, 3, QRect(176, row1, 32, h));
    SpeedButtonRGBH = speedButton("SpeedButtonRGBH", QStringLiteral("RGBH:"), 3, QRect(214, row1, 46, h));
    EditRGB = edit("EditRGB", 0, 6, QRect(262, row1, 62, h));
    SpeedButtonWhite = speedButton("SpeedButtonWhite", QStringLiteral("White:"), 1, QRect(66, row2, 46, h));
    EditWhite = edit("EditWhite", 4, 4, QRect(114, row2, 38, h));
    // The spinner is bound to its box. eventFilter also sends the Up and Down arrow keys to it.
    UpDownWhite = new TKUpDown(EditWhite, kWhiteMin, kWhiteMax, kAdjustStep, PanelBottom);
    UpDownWhite->setGeometry(152, row2, 16, h);
    SpeedButtonGray = speedButton("SpeedButtonGray", QStringLiteral("Gray:"), 2, QRect(174, row2, 40, h));
    EditGray = edit("EditGray", 5, 4, QRect(216, row2, 38, h));
    UpDownGray = new TKUpDown(EditGray, kGrayMin, kGrayMax, kAdjustStep, PanelBottom);
    UpDownGray->setGeometry(254, row2, 16, h);
    // Named after the buttons before them, which are no labels.
    const std::pair<QLineEdit*, const char*> names[] = {{EditR, "R"},       {EditG, "G"},         {EditB, "B"},
                                                        {EditRGB, "RGBH"}, {EditWhite, "White"}, {EditGray, "Gray"}};
    for (const auto& [e, name] : names)
        e->setAccessibleName(QString::fromLatin1(name));
    // textChanged also fires on setText, so the Updating flag is what stops EditRGBChange and
    // ShowColor from triggering each other again and again.
    for (QLineEdit* e : {EditR, EditG, EditB, EditRGB})
        connect(e, &QLineEdit::textChanged, this, [this, e] { EditRGBChange(e->property("Tag").toInt()); });
    // Any change to White or Gray redraws the whole palette at once.
    for (QLineEdit* e : {EditWhite, EditGray})
        connect(e, &QLineEdit::textChanged, this, [this] { EditChange(); });

    CheckBoxProtect = new QCheckBox(QStringLiteral("Protect"), PanelBottom);
    CheckBoxProtect->setObjectName(QStringLiteral("CheckBoxProtect"));
    CheckBoxProtect->setGeometry(280, row2, 70, h);
    // clicked fires only on user action, not on setChecked. Because of this, code that sets the
    // box never writes Protect back into a palette.
    connect(CheckBoxProtect, &QCheckBox::clicked, this, [this] { CheckBoxProtectClick(); });

    auto button = [this](const char* name, const QString& caption, QRect at) {
        auto* b = new QPushButton(caption, PanelBottom);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        // No push button takes Enter when it has focus, so Enter in any box goes to OK, the
        // default button.
        b->setAutoDefault(false);
        return b;
    };
    ButtonWork = button("ButtonWork", QStringLiteral("Work"), QRect(366, row1 - 1, 75, 24));
    ButtonOk = button("ButtonOk", QStringLiteral("OK"), QRect(452, row1 - 1, 75, 24));
    ButtonCancel = button("ButtonCancel", QStringLiteral("キャンセル"), QRect(452, row2 - 1, 75, 24));
    ButtonOk->setDefault(true);
    // Both OK and Cancel end in done(), so the palettes are saved however the dialog closes.
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonWork, &QPushButton::clicked, this, [this] { ButtonWorkClick(); });
}

void TFormPalette::CreateMenu()
{
    PMenuMain = new QMenu(this);
    PMenuMain->setObjectName(QStringLiteral("PMenuMain"));
    auto add = [this](const char* name, int tag, const QString& caption) {
        QAction* action = PMenuMain->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { PMenuMainClick(tag); });
        return action;
    };
    PMenuAdd = add("PMenuAdd", 1, QStringLiteral("パレットの追加..."));
    PMenuDelete = add("PMenuDelete", 2, QStringLiteral("パレットの削除"));
    PMenuName = add("PMenuName", 3, QStringLiteral("パレット名の変更..."));
    PMenuClear = add("PMenuClear", 4, QStringLiteral("ワークパレットのクリア"));
    PMenuInitialize = add("PMenuInitialize", 5, QStringLiteral("パレットをデフォルトに戻す"));
    PMenuMain->addSeparator()->setObjectName(QStringLiteral("N1"));
    PMenuOpen = add("PMenuOpen", 6, QStringLiteral("開く..."));
    PMenuSaveAs = add("PMenuSaveAs", 7, QStringLiteral("名前を付けて保存..."));
    PMenuMain->addSeparator()->setObjectName(QStringLiteral("N2"));
    PMenuHelp = add("PMenuHelp", 8, QStringLiteral("ヘルプ"));
    PMenuAbort = add("PMenuAbort", 9, QStringLiteral("バージョン情報..."));
    // Tag 0 refreshes which items are enabled each time, just before the menu appears.
    connect(PMenuMain, &QMenu::aboutToShow, this, [this] { PMenuMainClick(0); });

    // The menu belongs to the whole form.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on any part of the form that does not handle it itself opens the same menu.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PMenuMain->popup(mapToGlobal(at)); });
}

// ---- Opening and closing ---------------------------------------------------

int TFormPalette::ShowPalette()
{
    // The colour is saved here because ShowColor changes CurrentColor while the dialog is open; on
    // cancel it is put back.
    const int32_t kept = CurrentColor;
    OpenPalettes();
    if (exec() == QDialog::Accepted)
        return 1;
    CurrentColor = kept;
    return 0;
}

void TFormPalette::OpenPalettes()
{
    const KPalLoadResult read = Pal.LoadPalettes(Pal.DataFile);
    // Setting KeptFile makes FormClose skip saving while DataFile is still this file. Once Open or
    // Save As switches to another file, saving on close resumes.
    if (read.status == KPalLoadStatus::klDamaged || read.status == KPalLoadStatus::klNotPalette) {
        // The user's palettes may still be in there: show the defaults, but
        // leave the file for the user to look at or restore.
        KeptFile = Pal.DataFile;
        Say(QStringLiteral("パレットファイルを読み込めません。\n%1\n%2\n\n"
                           "既定のパレットを表示します。このファイルは書き換えません。")
                .arg(Pal.DataFile, read.error),
            window_seam::MessageIcon::Error);
    }
    // A stored position is used only from a file that actually loaded.
    if (read.Loaded())
        MoveToStoredPosition();
    // A file that loads with no palettes, or does not load at all, leads to the default set.
    if (read.Loaded() && !Pal.Empty())
        ShowLoadedSet();
    else
        InitializePalettes();
    InitControls();
}

void TFormPalette::InitControls()
{
    ShowWorkRow(WorkRowFlag == 1);
    ShowColor(CurrentColor);
    // The adjustment boxes start at 0 on every opening. Each setText redraws the palette through
    // EditChange.
    EditWhite->setText(QStringLiteral("0"));
    EditGray->setText(QStringLiteral("0"));
    DrawPalette();
}

void TFormPalette::done(int result)
{
    // Every way of closing, whether OK, Cancel, Escape or the window's close button, passes
    // through here before the dialog ends.
    FormClose();
    QDialog::done(result);
}

void TFormPalette::FormClose()
{
    // The position and tab are written into Pal even when saving is skipped, so Save As also
    // records them.
    StoreWindowState();
    if (!KeptFile.isEmpty() && Pal.DataFile == KeptFile)
        return;
    const KFileResult saved = Pal.SavePalettes(Pal.DataFile);
    if (saved.Failed())
        ReportSaveFailure(saved.error);
}

void TFormPalette::ReportSaveFailure(const QString& error)
{
    // A generic message naming the file is used when SavePalettes gives no error text.
    Say(error.isEmpty() ? QStringLiteral("パレットファイルを保存できません。\n%1").arg(Pal.DataFile) : error,
        window_seam::MessageIcon::Error);
}

void TFormPalette::StoreWindowState()
{
    Pal.Top = y();
    Pal.Left = x();
    // -1 is stored when there are no palettes, and ShowLoadedSet treats that as a missing slot.
    Pal.PaletteNo = Pal.Empty() ? -1 : TabBarPalette->currentIndex();
}

void TFormPalette::MoveToStoredPosition()
{
    // A position from another screen (or an absurd one) is brought back
    // onto this one.
    const QSize screen = platform::ScreenSize();
    // The clamp is done in 64 bits so that any stored value works. The std::max keeps the upper
    // bound at 0 or above on a screen narrower than the form. For example, with a 1920-pixel
    // screen and a 530-pixel form, a stored Left of -5000 becomes 0 and 9999 becomes 1390.
    const int left = std::clamp<int64_t>(Pal.Left, 0, std::max(0, screen.width() - width()));
    const int top = std::clamp<int64_t>(Pal.Top, 0, std::max(0, screen.height() - height()));
    move(left, top);
}

void TFormPalette::ShowLoadedSet()
{
    RebuildTabs();
    if (Pal.Empty()) {
        CurrentPalette = -1;
        ImagePalette->Picture.fill(Qt::white);
        ImagePalette->update();
        ProtectFlag = 1;
        CheckBoxProtect->setChecked(true);
        MarkSelection();
        return;
    }
    // A stored tab number that has no palette, including -1, falls back to the first tab.
    const int selected = Pal.Slot(Pal.PaletteNo) ? Pal.PaletteNo : 0;
    // SelectTab blocks the change signal, so the protect state and CurrentPalette are set by hand
    // below. The adjustment boxes are not touched here.
    SelectTab(selected);
    ProtectFlag = Pal.Slot(selected)->Protect;
    CheckBoxProtect->setChecked(ProtectFlag == 1);
    CurrentPalette = selected;
    DrawPalette();
}

void TFormPalette::RebuildTabs()
{
    // Without the blocker, every removal and addition would call TabControlPaletteChange with a
    // passing index.
    const QSignalBlocker blocker(TabBarPalette);
    while (TabBarPalette->count() > 0)
        TabBarPalette->removeTab(TabBarPalette->count() - 1);
    for (int i = 0; i < Pal.Count(); ++i)
        TabBarPalette->addTab(ToQ(Pal.Slot(i)->PaletteName));
}

void TFormPalette::SelectTab(int index)
{
    const QSignalBlocker blocker(TabBarPalette);
    TabBarPalette->setCurrentIndex(index);
}

void TFormPalette::ShowWorkRow(bool show)
{
    WorkRowFlag = show ? 1 : 0;
    TabControlWork->setVisible(show);
    // Hiding the work row moves the bottom panel up by the row's height and shrinks the form by
    // the same amount.
    PanelBottom->move(0, show ? kBottomTop : kBottomTop - kWorkRowHeight);
    setFixedSize(kClientWidth, show ? kClientHeight : kClientHeight - kWorkRowHeight);
}

// ---- Drawing -------------------------------------------------------------

int32_t TFormPalette::AdjustColor(int32_t color, int32_t white, int32_t gray)
{
    // 64 bits: the boxes take any 32-bit number, and the sums must not wrap.
    const int64_t w = white, g = gray;
    // White is added to every channel first. Gray then pulls each channel toward their average by
    // up to gray, never past it. A negative gray pushes channels away from the average instead.
    int64_t channel[3] = {(color & 0xFF) + w, ((color >> 8) & 0xFF) + w, ((color >> 16) & 0xFF) + w};
    // For example, red 200, green 100, blue 0 with white 0 gives an average of 100. Gray 50 makes
    // 150, 100, 50, and gray 150 stops red and blue at 100. The result is clamped to 0–255 last.
    const int64_t avg = (channel[0] + channel[1] + channel[2]) / 3;
    for (int64_t& c : channel) {
        if (c > avg) {
            c -= g;
            if (c < avg)
                c = avg;
        } else if (c < avg) {
            c += g;
            if (c > avg)
                c = avg;
        }
        c = std::clamp<int64_t>(c, 0, 255);
    }
    // The channels are packed back into COLORREF order, red in the low byte.
    return static_cast<int32_t>(channel[0] + channel[1] * 256 + channel[2] * 65536);
}

int32_t TFormPalette::WhiteValue() const
{
    // The box value is used as typed; nothing here limits it to the spinner's range.
    return NumberOrZero(EditWhite);
}

int32_t TFormPalette::GrayValue() const
{
    return NumberOrZero(EditGray);
}

int32_t TFormPalette::PanelColor() const
{
    return PanelSelect->Color();
}

void TFormPalette::FillCell(TKColorArea& area, int column, int row, int32_t color)
{
    Canvas canvas(area.Picture);
    canvas.SetBrushColor(color);
    // Only the inside of the cell is painted, which leaves the grid lines at multiples of the
    // pitch untouched.
    canvas.FillRect(kCellPitch * column + 1, kCellPitch * row + 1, kCellPitch * column + kCellPitch,
                    kCellPitch * row + kCellPitch);
    area.update();
}

void TFormPalette::DrawPalette()
{
    // Slot returns null where there is no palette, as at index -1 when no tab exists. The area is
    // then blanked.
    const TKPalData* palette = Pal.Slot(TabBarPalette->currentIndex());
    if (!palette) {
        ImagePalette->Picture.fill(Qt::white);
        ImagePalette->update();
        MarkSelection();
        return;
    }
    const int32_t white = WhiteValue();
    const int32_t gray = GrayValue();
    {
        // The canvas is closed in its own block before the area is asked to repaint.
        Canvas canvas(ImagePalette->Picture);
        for (int row = 0; row < TKPalData::kRows; ++row) {
            for (int column = 0; column < TKPalData::kColumns; ++column) {
                // Adjustments change only the drawn pixels. Picking and dragging read those
                // pixels, so they take the adjusted colour rather than the stored one.
                canvas.SetBrushColor(AdjustColor(palette->Color(column, row), white, gray));
                canvas.FillRect(kCellPitch * column + 1, kCellPitch * row + 1, kCellPitch * column + kCellPitch,
                                kCellPitch * row + kCellPitch);
            }
        }
    }
    ImagePalette->update();
    MarkSelection();
}

void TFormPalette::DrawWork()
{
    for (int column = 0; column < TKPalData::kColumns; ++column)
        FillCell(*ImageWork, column, 0, WorkColors[static_cast<size_t>(column)]);
}

void TFormPalette::MarkSelection()
{
    const int32_t wanted = PanelColor();
    auto frame = [](Canvas& canvas, int column, int row, int32_t color) {
        canvas.SetBrushColor(color);
        // The frame runs along the grid lines around the cell. It is drawn in kEraseColor to clear
        // an old mark and in kMarkColor to set a new one.
        canvas.FrameRect(kCellPitch * column, kCellPitch * row, kCellPitch * column + kCellPitch + 1,
                         kCellPitch * row + kCellPitch + 1);
    };
    auto scan = [&](TKColorArea& area, int rows, bool mayMark) {
        QPoint found(-1, -1);
        Canvas canvas(area.Picture);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < TKPalData::kColumns; ++column) {
                frame(canvas, column, row, kEraseColor);
                // Each cell's colour is read from the first pixel inside its grid lines. Only the
                // first match, in row-by-row order, is kept.
                if (found.x() < 0 && area.ColorAt(QPoint(kCellPitch * column + 1, kCellPitch * row + 1)) == wanted)
                    found = QPoint(column, row);
            }
        }
        if (mayMark && found.x() >= 0) {
            frame(canvas, found.x(), found.y(), kMarkColor);
            // The keyboard starts from the colour shown; while it is in the
            // area it stays where it was put.
            if (!area.hasFocus())
                area.SetCursorCell(found);
        }
        area.update();
        return found.x() >= 0;
    };
    // An empty palette area shows no cells to mark.
    const bool inPalette = scan(*ImagePalette, TKPalData::kRows, !Pal.Empty()) && !Pal.Empty();
    scan(*ImageWork, 1, !inPalette);
}

// ---- Typing colours --------------------------------------------------------

void TFormPalette::ShowColor(int32_t color)
{
    // Updating stops the setText calls below from running EditRGBChange.
    Updating = true;
    PanelSelect->SetColor(color);
    EditRGB->setText(HexText(color));
    // R comes from the low byte of the COLORREF and B from the third byte.
    EditR->setText(QString::number(color & 0xFF));
    EditG->setText(QString::number((color >> 8) & 0xFF));
    EditB->setText(QString::number((color >> 16) & 0xFF));
    Updating = false;
    CurrentColor = color;
    MarkSelection();
}

void TFormPalette::EditRGBChange(int tag)
{
    // Calls made by ShowColor, and by this handler's own setText calls, return here without doing
    // anything.
    if (Updating)
        return;
    Updating = true;
    if (tag == 0) {
        // At most six hex digits, RRGGBB; fewer make the number they spell.
        const std::optional<int32_t> rrggbb = HexNumber(EditRGB->text());
        if (!rrggbb) {
            Updating = false;  // something pasted that is no colour: keep the one shown
            return;
        }
        const int32_t color = SwapRedBlue(*rrggbb);
        // The panel is updated only when the colour actually differs.
        if (color != PanelColor())
            PanelSelect->SetColor(color);
        EditR->setText(QString::number(color & 0xFF));
        EditG->setText(QString::number((color >> 8) & 0xFF));
        EditB->setText(QString::number((color >> 16) & 0xFF));
    } else {
        int32_t channel[3];
        QLineEdit* boxes[3] = {EditR, EditG, EditB};
        for (int i = 0; i < 3; ++i) {
            // For example, typing 300 gives 255 and the box is rewritten. An empty box counts as 0
            // and stays empty, because 0 equals the value read.
            const int32_t typed = NumberOrZero(boxes[i]);
            channel[i] = std::clamp(typed, 0, 255);
            // Only a number out of range is corrected; an empty box stays
            // empty so that a new number can be typed into it.
            if (channel[i] != typed)
                boxes[i]->setText(QString::number(channel[i]));
        }
        PanelSelect->SetColor(channel[0] + channel[1] * 256 + channel[2] * 65536);
        // The hex box is rebuilt from the panel so that it always matches the three channel boxes.
        EditRGB->setText(HexText(PanelColor()));
    }
    CurrentColor = PanelColor();
    MarkSelection();
    Updating = false;
}

void TFormPalette::EditChange()
{
    DrawPalette();
}

bool TFormPalette::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Only key presses in the edit boxes are filtered; every other event goes on as normal.
    if (!edit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool adjustment = edit == EditWhite || edit == EditGray;
    if (adjustment && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        TKUpDown* upDown = edit == EditWhite ? UpDownWhite : UpDownGray;
        // The arrow key moves the spinner and is consumed, so it never reaches the box.
        key->key() == Qt::Key_Up ? upDown->StepUp() : upDown->StepDown();
        return true;
    }
    const QString text = key->text();
    // Keys without a character, backspace and control shortcuts pass.
    if (text.isEmpty() || text.at(0) < QLatin1Char(' '))
        return QDialog::eventFilter(watched, event);
    const QChar c = text.at(0);
    // Only ASCII digits count, so full-width digits are refused. Pasted text does not pass through
    // this filter, and EditRGBChange and NumberOrZero deal with it instead.
    bool allowed = c.isDigit() && c.unicode() < 0x80;
    if (edit == EditRGB)
        allowed = allowed || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                  (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    else if (adjustment)
        allowed = allowed || c == QLatin1Char('-');
    return !allowed;  // true drops the key
}

void TFormPalette::SpeedButtonClick(int tag)
{
    switch (tag) {
    // Resetting the box text also redraws the palette through EditChange.
    case 1: EditWhite->setText(QStringLiteral("0")); break;
    case 2: EditGray->setText(QStringLiteral("0")); break;
    case 3:
        // The colour as a hexadecimal COLORREF: RRGGBB becomes 0xBBGGRR.
        QGuiApplication::clipboard()->setText(QStringLiteral("0x") + HexText(SwapRedBlue(PanelColor())));
        break;
    // Copies the COLORREF in decimal, for example 255 for pure red.
    case 4: QGuiApplication::clipboard()->setText(QString::number(PanelColor())); break;
    default: break;
    }
}

// ---- Tabs and switches -----------------------------------------------------

void TFormPalette::TabControlPaletteChange()
{
    const int selected = TabBarPalette->currentIndex();
    TKPalData* palette = Pal.Slot(selected);
    // Nothing is done when no palette is selected, for example when the tab bar is empty.
    if (!palette)
        return;
    ProtectFlag = palette->Protect;
    CheckBoxProtect->setChecked(palette->Protect == 1);
    // The outgoing palette's adjustments have to be saved before the boxes are overwritten below;
    // otherwise they would be lost.
    if (TKPalData* current = Pal.Slot(CurrentPalette)) {
        current->White = WhiteValue();
        current->Gray = GrayValue();
    }
    CurrentPalette = selected;
    // Each setText redraws through EditChange, and the final DrawPalette covers the case where
    // both values were already shown.
    EditWhite->setText(QString::number(palette->White));
    EditGray->setText(QString::number(palette->Gray));
    DrawPalette();
}

void TFormPalette::CheckBoxProtectClick()
{
    if (TKPalData* palette = Pal.Slot(TabBarPalette->currentIndex())) {
        // ProtectFlag mirrors the current palette's flag, and drag-over and drop consult it.
        palette->Protect = CheckBoxProtect->isChecked() ? 1 : 0;
        ProtectFlag = palette->Protect;
    }
}

void TFormPalette::ButtonWorkClick()
{
    ShowWorkRow(WorkRowFlag == 0);
}

// ---- Picking and dragging --------------------------------------------------

QPoint TFormPalette::CellAt(QPoint at, int rows)
{
    // Every pixel from 1 on belongs to a cell: the gap right of (or below)
    // a cell is that cell's.
    const int column = at.x() >= 1 ? (at.x() - 1) / kCellPitch : -1;
    // For example, with a pitch of 21, x from 1 to 21 is column 0, x of 22 is column 1, and x of 0
    // is the left grid line, which is outside every cell.
    const int row = at.y() >= 1 ? (at.y() - 1) / kCellPitch : -1;
    if (column < 0 || column >= TKPalData::kColumns || row < 0 || row >= rows)
        return QPoint(-1, -1);
    return QPoint(column, row);
}

void TFormPalette::PaletteMouseDown(TKColorArea& area, QPoint at)
{
    // The pixel under the press is kept, and StartDrag sends it if the press turns into a drag.
    DragColor = area.ColorAt(at);
}

void TFormPalette::PaletteMouseUp(TKColorArea& area, QPoint at)
{
    // Releasing the mouse on the selected-colour panel picks nothing.
    if (area.Tag == 1 || area.Tag == 2)
        PickColor(area, at);
}

void TFormPalette::PickColor(TKColorArea& area, QPoint at)
{
    ShowColor(area.ColorAt(at));
}

void TFormPalette::StartDrag(TKColorArea& area)
{
    // exec blocks until the drop is done; the drag object belongs to the area.
    auto* drag = new QDrag(&area);
    drag->setMimeData(TKColorArea::MimeFor(DragColor));
    QPixmap swatch(kCellSize, kCellSize);
    swatch.fill(QColor::fromRgb(ColorRefToRgb(DragColor)));
    drag->setPixmap(swatch);
    drag->exec(Qt::CopyAction);
}

bool TFormPalette::PaletteDragOver(TKColorArea& area, QPoint) const
{
    if (area.Tag == 1)
        return ProtectFlag != 1 && Pal.Slot(CurrentPalette) != nullptr;
    return area.Tag == 2 || area.Tag == 3;
}

void TFormPalette::PaletteDragDrop(TKColorArea& area, QPoint at)
{
    if (area.Tag == 1) {
        const QPoint cell = CellAt(at, TKPalData::kRows);
        TKPalData* palette = Pal.Slot(CurrentPalette);
        if (cell.x() >= 0 && palette && ProtectFlag != 1) {
            // The dropped colour is written into the stored palette and painted unadjusted.
            palette->Color(cell.x(), cell.y()) = DragColor;
            FillCell(area, cell.x(), cell.y(), DragColor);
        }
    } else if (area.Tag == 2) {
        // The y value is fixed at 1, so a drop anywhere in the row's height lands in row 0.
        const QPoint cell = CellAt(QPoint(at.x(), 1), 1);
        if (cell.x() >= 0) {
            WorkColors[static_cast<size_t>(cell.x())] = DragColor;
            FillCell(area, cell.x(), 0, DragColor);
        }
    } else {
        return;  // a drop on the selected colour does nothing
    }
    MarkSelection();
}

// ---- The menu --------------------------------------------------------------

void TFormPalette::PMenuMainClick(int tag)
{
    switch (tag) {
    case 0: {
        const bool any = !Pal.Empty();
        // Delete and rename follow the checkbox, while Save As needs only that some palette
        // exists. Add is always enabled because AddPalette checks Full itself.
        const bool open = any && !CheckBoxProtect->isChecked();
        PMenuDelete->setEnabled(open);
        PMenuName->setEnabled(open);
        PMenuSaveAs->setEnabled(any);
        break;
    }
    case 1: AddPalette(); break;
    case 2: DeletePalette(); break;
    case 3: RenamePalette(); break;
    case 4: ClearWork(); break;
    case 5:
        if (Ask(QStringLiteral("パレットをデフォルトに戻しますか？")))
            InitializePalettes();
        break;
    case 6: OpenFile(); break;
    case 7: SaveFileAs(); break;
    case 8:
        resources::Load();
        window_seam::ShowHelp(QUrl(kHelpPage));
        break;
    case 9:
        Say(QStringLiteral("Swatchly Version %1").arg(TKPalSet::kVersion), window_seam::MessageIcon::Information);
        break;
    default: break;
    }
}

void TFormPalette::AddPalette()
{
    if (Pal.Full()) {
        Say(QStringLiteral("これ以上パレットを追加できません"), window_seam::MessageIcon::Warning);
        return;
    }
    const std::optional<QString> name = window_seam::InputQuery(kCaption, kNamePrompt, QStringLiteral("User"));
    if (!name)
        return;
    // The new palette starts with every cell blank.
    Pal.Add(TKPalData::Filled(PaletteNameOf(*name), TKPalData::kBlankColor, 0));
    {
        // The tab is added and selected with signals blocked. TabControlPaletteChange is then
        // called directly, so the old palette's adjustments are saved exactly once.
        const QSignalBlocker blocker(TabBarPalette);
        TabBarPalette->addTab(ToQ(Pal.Slot(Pal.Count() - 1)->PaletteName));
    }
    SelectTab(Pal.Count() - 1);
    TabControlPaletteChange();
}

void TFormPalette::DeletePalette()
{
    const int selected = TabBarPalette->currentIndex();
    const TKPalData* palette = Pal.Slot(selected);
    // Deleting is refused when either the checkbox or the stored flag marks the palette as
    // protected.
    if (!palette || CheckBoxProtect->isChecked() || palette->Protect == 1)
        return;
    if (!Ask(ToQ(palette->PaletteName) + QStringLiteral(" パレットを削除しますか？")))
        return;
    Pal.Remove(selected);
    // The deleted palette's adjustments go with it.
    CurrentPalette = -1;
    RebuildTabs();
    if (Pal.Empty()) {
        ImagePalette->Picture.fill(Qt::white);
        ImagePalette->update();
        // With no palettes left, ProtectFlag 1 makes the palette area refuse drops.
        ProtectFlag = 1;
        CheckBoxProtect->setChecked(true);
        MarkSelection();
        return;
    }
    // The tab before the deleted one is selected, or the first tab when the first was deleted. For
    // example, deleting tab 2 of 4 selects tab 1.
    SelectTab(selected > 0 ? selected - 1 : 0);
    TabControlPaletteChange();
}

void TFormPalette::RenamePalette()
{
    const int selected = TabBarPalette->currentIndex();
    TKPalData* palette = Pal.Slot(selected);
    if (!palette || palette->Protect == 1)
        return;
    const std::optional<QString> name = window_seam::InputQuery(kCaption, kNamePrompt, ToQ(palette->PaletteName));
    if (!name)
        return;
    // The name is shortened to the limit; an empty name is accepted.
    palette->PaletteName = PaletteNameOf(*name);
    TabBarPalette->setTabText(selected, ToQ(palette->PaletteName));
}

void TFormPalette::ClearWork()
{
    if (!Ask(QStringLiteral("ワークパレットをクリアしますか？")))
        return;
    WorkColors.fill(TKPalData::kBlankColor);
    DrawWork();
    // A frame in the work row may no longer match, so the marks are redone.
    MarkSelection();
}

void TFormPalette::InitializePalettes()
{
    Pal.ResetPalettes();
    RebuildTabs();
    // With CurrentPalette and the selection both 0, TabControlPaletteChange stores the boxes'
    // values into the reset first palette and reads them straight back, so the shown White and
    // Gray are kept.
    CurrentPalette = 0;
    SelectTab(0);
    TabControlPaletteChange();
}

void TFormPalette::OpenFile()
{
    const std::optional<QString> path = window_seam::GetOpenFileName(this, kOpenFilter, QString(), PaletteFolder());
    if (!path)
        return;
    const KPalLoadResult read = Pal.LoadPalettes(*path);
    if (!read.Loaded()) {
        Say(read.status == KPalLoadStatus::klDamaged
                ? QStringLiteral("パレットファイルを読み込めません。\n%1\n%2").arg(*path, read.error)
                : QStringLiteral("Swatchly のデータではありません！"),
            window_seam::MessageIcon::Error);
        return;
    }
    // From now on this file is saved on closing. Because it no longer matches KeptFile, a damaged
    // startup file stops blocking the save.
    Pal.DataFile = *path;
    setWindowTitle(*path);
    MoveToStoredPosition();
    ShowLoadedSet();
}

QString TFormPalette::PaletteFolder() const
{
    // Where the palettes come from: the palette file's folder, not the
    // folder the program happened to start in.
    return QFileInfo(Pal.DataFile).absolutePath();
}

void TFormPalette::SaveFileAs()
{
    const std::optional<QString> path =
        window_seam::GetSaveFileName(this, kSaveFilter, QStringLiteral("ini"), windowTitle(), PaletteFolder());
    if (!path)
        return;
    // The position and tab are stored first so the new file records them.
    StoreWindowState();
    const KFileResult saved = Pal.SavePalettes(*path);
    if (saved.Failed()) {
        // The file the dialog writes on closing stays the one it was.
        ReportSaveFailure(saved.error);
        return;
    }
    // Closing the dialog later also saves to this new file.
    Pal.DataFile = *path;
    setWindowTitle(*path);
}
