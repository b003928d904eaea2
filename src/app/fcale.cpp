#include "app/fcale.h"

#include "app/document_change.h"
#include "app/entry_dialog.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/last_document.h"
#include "app/picture_description.h"
#include "app/subscription_watch.h"
#include "app/window_keys.h"
#include "controls/dbar.h"
#include "debug/fdb.h"
#include "dialogs/fop.h"
#include "dialogs/ics_import_dialog.h"
#include "persist/kini.h"
#include "persist/association.h"
#include "persist/document_file.h"
#include "persist/startup.h"
#include "platform/file_names.h"
#include "platform/system.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "render/picture_prefetch.h"
#include "resources/resources.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/help.h"
#include "window_seam/messages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Pelto");

QColor ColorOf(uint32_t colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

void SetBackground(QWidget* widget, uint32_t colorRef)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, ColorOf(colorRef));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void ReportFailure(const QString& error)
{
    window_seam::ShowMessage(error, kCaption, window_seam::MessageIcon::Error);
}

// A document read but not whole (cut short): what was read is shown, and
// the user is told.
void ReportNote(const KFileResult& result)
{
    if (!result.note.isEmpty())
        window_seam::ShowMessage(result.note, kCaption, window_seam::MessageIcon::Warning);
}

// A layout may ask for a picture larger than any is made; say so once per
// document, so that a cut picture is not taken for a fault of the drawing.
void ReportCutPictures(const TKDocument& document)
{
    QStringList types;
    for (TKCalendarType type : kCalendarTypes)
        if (TKCale::PictureCut(document, type))
            types << CalendarTypeName(type);
    if (types.isEmpty())
        return;
    window_seam::ShowMessage(QStringLiteral("%1の画像が大きすぎるため、%2 × %3 ピクセル、%4 万画素までの部分だけを描きます。")
                              .arg(types.join(QStringLiteral("・")))
                              .arg(TKCale::kMaxPictureSide)
                              .arg(TKCale::kMaxPictureSide)
                              .arg(TKCale::kMaxPicturePixels / 10000),
                          kCaption, window_seam::MessageIcon::Information);
}

// A window to screen readers (a plain QWidget would be a mere filler).
QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TFPelto") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

TFPelto::TFPelto(const QStringList& arguments, QWidget* parent, const QByteArray& documentName)
    : QWidget(parent), documentName_(documentName)
{
    static const bool accessible = (QAccessible::installFactory(WindowFactory), true);
    (void)accessible;
    // What the form's resource lays out.
    setWindowTitle(QStringLiteral("PeltoCalendar"));
    move(0, 0);
    resize(659, 427);
    SetBackground(this, 0xF0F0F0);
    QFont font(FontFamilyFor(u"MS UI Gothic"));
    font.setPixelSize(13);
    setFont(font);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture takes the focus itself; the arrow keys it leaves scroll.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    SetBackground(ScrollBox1->viewport(), ScrollBoxColor);
    ImageCalendar = new TImageView(Picture, ScrollBox1);
    ImageCalendar->setObjectName(QStringLiteral("ImageCalendar"));
    ImageCalendar->setGeometry(0, 0, 105, 105);
    ScrollBox1->setWidget(ImageCalendar);
    ImageCalendar->OnMouseUp = [this](Qt::MouseButton button, QPoint at) {
        ImageCalendarMouseUp(button, at.x(), at.y());
    };
    ImageCalendar->setAccessibleName(QStringLiteral("カレンダー"));
    ImageCalendar->Description = [this] { return PictureDescription(view_.Period); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ScrollBox1, 1);

    CreateMenu();
    FormCreate(arguments);
}

TFPelto::~TFPelto()
{
    FormClose();
}

void TFPelto::CreateMenu()
{
    PMImage = new QMenu(this);
    PMImage->setObjectName(QStringLiteral("PMImage"));
    auto add = [this](const char* name, int tag, const QString& caption) {
        QAction* action = PMImage->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setData(tag);
        return action;
    };
    auto separator = [this](const char* name) {
        QAction* action = PMImage->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        action->setData(0);
        return action;
    };
    PMImageOpen = add("PMImageOpen", 1, QStringLiteral("開く(&O)..."));
    PMImageSaveAs = add("PMImageSaveAs", 2, QStringLiteral("名前を付けて保存(&A)..."));
    PMImageSavePix = add("PMImageSavePix", 3, QStringLiteral("画像の保存(&G)..."));
    PMImagePrint = add("PMImagePrint", 4, QStringLiteral("印刷(&P)..."));
    N1 = separator("N1");
    PMImageCopyPix = add("PMImageCopyPix", 5, QStringLiteral("画像のコピー(&C)"));
    PMImageAllCopyPix = add("PMImageAllCopyPix", 6, QStringLiteral("複数の画像のコピー"));
    PMImagePasteyPix = add("PMImagePasteyPix", 7, QStringLiteral("画像貼り付け"));
    PMImagePasteyPix->setVisible(false);
    N2 = separator("N2");
    // "S" for the settings: "O" is the open command's.
    PMImageUndo = add("PMImageUndo", 10, QStringLiteral("元に戻す(&U)"));
    PMImageRedo = add("PMImageRedo", 11, QStringLiteral("やり直し(&R)"));
    PMImageIcsImport = add("PMImageIcsImport", 12, kIcsImportCaption);
    PMImageSubscribe = add("PMImageSubscribe", 13, QStringLiteral("iCalendar を購読する…"));
    PMImageUnsubscribe = new QMenu(QStringLiteral("購読をやめる"), PMImage);
    PMImageUnsubscribe->setObjectName(QStringLiteral("PMImageUnsubscribe"));
    PMImageUnsubscribe->menuAction()->setObjectName(QStringLiteral("PMImageUnsubscribeMenu"));
    PMImageUnsubscribe->menuAction()->setData(14);
    PMImageUnsubscribe->setEnabled(false);
    PMImage->addMenu(PMImageUnsubscribe);
    PMImageOption = add("PMImageOption", 8, QStringLiteral("設定(&S)..."));
    PMImageHelp = add("PMImageHelp", 9, QStringLiteral("ヘルプ(&H)..."));

    connect(PMImageOpen, &QAction::triggered, this, &TFPelto::PMImageOpenClick);
    connect(PMImageSaveAs, &QAction::triggered, this, &TFPelto::PMImageSaveAsClick);
    connect(PMImageSavePix, &QAction::triggered, this, &TFPelto::PMImageSavePixClick);
    connect(PMImagePrint, &QAction::triggered, this, &TFPelto::PMImagePrintClick);
    connect(PMImageCopyPix, &QAction::triggered, this, &TFPelto::PMImageCopyPixClick);
    connect(PMImageAllCopyPix, &QAction::triggered, this, &TFPelto::PMImageAllCopyPixClick);
    connect(PMImagePasteyPix, &QAction::triggered, this, &TFPelto::PMImagePasteyPixClick);
    connect(PMImageOption, &QAction::triggered, this, &TFPelto::PMImageOptionClick);
    connect(PMImageIcsImport, &QAction::triggered, this, &TFPelto::PMImageIcsImportClick);
    connect(PMImageSubscribe, &QAction::triggered, this, &TFPelto::PMImageSubscribeClick);
    // Filled as the picture's menu opens, so that it names the files of
    // the document as it is then.
    connect(PMImage, &QMenu::aboutToShow, this, &TFPelto::FillUnsubscribeMenu);
    changes_ = new QUndoStack(this);
    PMImageUndo->setEnabled(false);
    PMImageRedo->setEnabled(false);
    connect(changes_, &QUndoStack::canUndoChanged, PMImageUndo, &QAction::setEnabled);
    connect(changes_, &QUndoStack::canRedoChanged, PMImageRedo, &QAction::setEnabled);
    connect(PMImageUndo, &QAction::triggered, changes_, &QUndoStack::undo);
    connect(PMImageRedo, &QAction::triggered, changes_, &QUndoStack::redo);
    connect(PMImageHelp, &QAction::triggered, this, &TFPelto::PMImageHelpClick);
    CreateShortcuts();
}

void TFPelto::CreateShortcuts()
{
    // Keys without a menu item have actions of their own.
    auto own = [this](const char* name) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    ActionPrevious = own("ActionPrevious");
    ActionNext = own("ActionNext");
    ActionToday = own("ActionToday");
    ActionMenu = own("ActionMenu");
    connect(ActionMenu, &QAction::triggered, this, &TFPelto::PopupPictureMenu);
    // The menu's keys work while the menu is closed: its actions belong to
    // the window as well.
    const QList<QAction*> actions{PMImageOpen,    PMImageSaveAs, PMImagePrint, PMImageCopyPix,
                                  PMImageOption,  PMImageHelp,   PMImageUndo,    PMImageRedo, ActionPrevious, ActionNext,
                                  ActionToday,    ActionMenu};
    for (const TKWindowKey& k : kWindowKeys) {
        for (QAction* action : actions) {
            if (action->objectName() == QLatin1String(k.Action)) {
                action->setShortcuts(action->shortcuts() << QKeySequence(k.Keys));
                addAction(action);
            }
        }
    }
    // The settings also take whatever the desktop calls preferences.
    QList<QKeySequence> preferences = PMImageOption->shortcuts();
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Preferences))
        if (!preferences.contains(keys))
            preferences << keys;
    PMImageOption->setShortcuts(preferences);
    connect(ActionPrevious, &QAction::triggered, this, [this] { StepPeriod(-1); });
    connect(ActionNext, &QAction::triggered, this, [this] { StepPeriod(1); });
    connect(ActionToday, &QAction::triggered, this, [this] {
        if (kbar)
            kbar->BarButtonClick(TKBar::kbToday);
    });
}

void TFPelto::StepPeriod(int direction)
{
    if (!kbar)
        return;
    // The bar's arrows of the type's step.
    int previous = TKBar::kbMonthPrev;
    switch (TKPeriod::StepUnit(view_.Period.Type())) {
    case TKPeriodUnit::puWeek: previous = TKBar::kbWeekPrev; break;
    case TKPeriodUnit::puYear: previous = TKBar::kbYearPrev; break;
    case TKPeriodUnit::puMonth: break;
    }
    kbar->BarButtonClick(direction < 0 ? previous : previous + 1);
}

void TFPelto::PopupPictureMenu()
{
    if (PMImage->isVisible())
        return;
    QWidget* focus = focusWidget();
    QPoint at;
    if (focus && focus != ImageCalendar && focus->isVisible()) {
        at = focus->mapToGlobal(QPoint(0, focus->height()));
    } else {
        // A little inside the visible part of the picture, so that the menu
        // covers no more of it than it must.
        constexpr int kInset = 8;
        const QRect visible = ImageCalendar->visibleRegion().boundingRect();
        at = ImageCalendar->mapToGlobal(visible.topLeft() + QPoint(kInset, kInset));
    }
    PMImage->popup(at);
}

void TFPelto::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key, wherever the focus is; a right click only on the picture.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    event->accept();
    PopupPictureMenu();
}

void TFPelto::FormCreate(const QStringList& arguments)
{
    FPelto = this;
    // The bar, the startup state, the engine (with its day store).
    bar_ = std::make_unique<TKBar>(this);
    kbar = bar_.get();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar_->BarPanel);
    bar_->BarPanel->setAccessibleName(QStringLiteral("ナビゲーションバー"));
    startup_ = std::make_unique<Startup>();
    startup = startup_.get();
    prefetch_ = std::make_unique<TKPicturePrefetch>();
    bar_->View = &view_;
    bar_->Prefetch = prefetch_.get();
    bar_->Picture = &Picture;
    bar_->PictureControl = ImageCalendar;
    subscriptions_ = new TKSubscriptionWatch(this);
    bar_->PrepareView = [this] { FollowSubscriptions(); };
    connect(subscriptions_, &TKSubscriptionWatch::FileChanged, this, [this] {
        FollowSubscriptions();
        Redraw();
    });
    bar_->PopupMenu = PMImage;
    bar_->OnDebug = [this] {
        const int32_t year = view_.Period.Year();
        const auto days = TKCale::Days(view_.Document.CalendarMode, year);
        TFormDB form(*days, year, this);
        form.exec();
    };

    // The startup document and the caption that goes with it. Without an
    // argument the document of the last run comes first; one that is gone
    // falls through to the usual lookup.
    QString path = arguments.isEmpty() ? QString() : arguments.first();
    if (arguments.isEmpty()) {
        const QByteArray remembered = RememberedDocument();
        if (!remembered.isEmpty()) {
            rememberedFile_ = std::make_unique<platform::TKReadableFile>(remembered);
            path = rememberedFile_->Path();
        }
    }
    // A document named on the command line that is there but cannot be read
    // (a folder we may not search, a FIFO, a device, a loop of links) is
    // said, as the tool says it; the window then starts as without it.
    if (!arguments.isEmpty()) {
        const KFileResult named = kini::Examine(path);
        if (named.Failed())
            ReportFailure(named.error);
    }
    const QString title = startup->ResolveDocument(path);
    const KFileResult loaded = DocumentFile().Load(startup->DocumentPath, view_.Document);
    if (!arguments.isEmpty() && startup->DocumentPath == path && loaded.Done())
        RememberDocument(documentName_.isEmpty() ? QFile::encodeName(path) : documentName_);
    if (loaded.Failed()) {
        // The file stays as it is (nothing is ever saved without asking);
        // the window starts on the default document instead of on nothing.
        ReportFailure(loaded.error);
        view_.Document = TKDocument::Defaults();
    }
    ReportNote(loaded);
    ReportCutPictures(view_.Document);
    ApplyWindowPosition();
    setWindowTitle(title);

    // Today, the bar, the first picture.
    view_.Period = view_.Document.PeriodOf(TodayDate());
    kbar->ShowBar(1, 0);
    kbar->Refresh(0);

    // Tab goes along the bar from left to right, then to the picture, which
    // has the focus first (the menu key and the arrow keys work on it).
    QWidget* previous = nullptr;
    for (const auto& button : bar_->Buttons) {
        if (!button)
            continue;
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    if (previous)
        setTabOrder(previous, ImageCalendar);
    ImageCalendar->setFocus();
}

void TFPelto::FormClose()
{
    // Nothing is saved: the document is written only by "save as".
    if (bar_) {
        bar_.reset();
        kbar = nullptr;
    }
    prefetch_.reset();
    if (startup_) {
        startup_.reset();
        startup = nullptr;
    }
    if (FPelto == this)
        FPelto = nullptr;
}

void TFPelto::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFPelto::ApplyWindowPosition()
{
    move(view_.Document.WindowLeft, view_.Document.WindowTop);
}

bool TFPelto::OpenEntryDialog(const TKHit& hit)
{
    if (EntryDialog)
        return EntryDialog(hit);
    return RunEntryDialog(view_, hit, this);
}

void TFPelto::ImageCalendarMouseUp(Qt::MouseButton button, int x, int y)
{
    if (Picture.isNull())
        return;
    // A click shows the calendar again where a pasted picture stood.
    if (pasted_)
        Redraw();
    const std::optional<TKHit> hit = TKCale::Probe(view_.Document, view_.Period, x, y);

    if (button == Qt::RightButton) {
        PMImage->popup(ImageCalendar->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (!hit)
        return;
    // Computed days (holidays, solar terms, seasonal days, the old
    // calendar's lines) cannot be edited.
    if (hit->Kind == TKHitKind::hkTextLine &&
        (hit->List == TKMatchKind::mkPublic || hit->List == TKMatchKind::mkOldCalendar))
        return;
    TKDocument before = view_.Document;
    if (!OpenEntryDialog(*hit))
        return;
    Redraw();
    view_.EditType = TKEntryType::etDate;
    if (!(view_.Document == before))
        RecordChange(std::move(before), QStringLiteral("予定"));
}

void TFPelto::PMImageOpenClick()
{
    const std::optional<QString> chosen =
        window_seam::GetOpenFileName(this, kFilter, QStringLiteral("plq"), DocumentFolder());
    if (!chosen || !startup)
        return;
    // A file that is not there would load the defaults over the document in
    // memory; the user asked to open something, so say so and keep it.
    const QFileInfo info(*chosen);
    if (!info.isFile()) {
        ReportFailure(QStringLiteral("ファイルが見つかりません。\n%1").arg(*chosen));
        return;
    }
    const KFileResult loaded = DocumentFile().Load(*chosen, view_.Document);
    if (loaded.Failed()) {
        ReportFailure(loaded.error);
        return;
    }
    view_.FollowDocument();
    RememberDocument(QFile::encodeName(*chosen));
    // The steps were those of the document left.
    changes_->clear();
    ReportNote(loaded);
    ReportCutPictures(view_.Document);
    ApplyWindowPosition();
    kbar->Refresh(0);
}

void TFPelto::PMImageSaveAsClick()
{
    const std::optional<QString> chosen =
        window_seam::GetSaveFileName(this, kFilter, QStringLiteral("plq"), QStringLiteral("pelto1"), DocumentFolder());
    if (!chosen || !startup)
        return;
    view_.Document.WindowTop = y();
    view_.Document.WindowLeft = x();
    const KFileResult saved = DocumentFile().Save(*chosen, view_.Document);
    if (saved.Failed()) {
        ReportFailure(saved.error.isEmpty() ? QStringLiteral("ファイルを保存できませんでした。\n%1").arg(*chosen)
                                            : saved.error);
        return;
    }
    RememberDocument(QFile::encodeName(*chosen));
    ReportNote(saved);
}

void TFPelto::PMImageOptionClick()
{
    // The dialog edits a copy; only OK hands the changed document back. The
    // association and the debug switches act at once, OK or not.
    TFormOptionContext context;
    context.PublicDays = TKCale::Days(view_.Document.CalendarMode, view_.Period.Year())->PublicDays;
    context.RegisterFileType = [](int on) { return RegisterFileType(startup->ProgramFolder, on); };
    context.AllUsers = platform::IsAdministrator();
    context.ShowDebugButton = [](bool visible) {
        if (kbar && kbar->Button(TKBar::kbDebug))
            kbar->Button(TKBar::kbDebug)->setVisible(visible);
    };
    context.DebugDate = view_.DebugDate;
    context.Year = view_.Period.Year();
    std::optional<TKDocument> changed = RunFormOption(view_.Document, context, this);
    view_.DebugDate = context.DebugDate;
    if (!changed || !kbar)
        return;
    // OK without a change is no step to undo.
    if (*changed == view_.Document)
        ShowDocument(*changed);
    else
        ChangeDocument(std::move(*changed), QStringLiteral("設定"));
}

void TFPelto::PMImageIcsImportClick()
{
    TKDocument imported = view_.Document;
    const int32_t year = view_.Period.Year();
    if (RunIcsImport(imported, TKIcsYears{year, year + 1}, this))
        ChangeDocument(std::move(imported), kIcsImportCaption);
}

void TFPelto::PMImageSubscribeClick()
{
    const std::optional<QString> chosen = window_seam::GetOpenFileName(
        this, QStringLiteral("iCalendarファイル(*.ics)|*.ics|すべてのファイル(*.*)|*.*"), QStringLiteral("ics"));
    if (!chosen)
        return;
    const std::vector<TKSubscription>& files = view_.Document.Subscriptions;
    const std::u16string path = QFileInfo(*chosen).absoluteFilePath().toStdU16String();
    QString refusal;
    if (std::any_of(files.begin(), files.end(), [&](const TKSubscription& s) { return s.Path == path; }))
        refusal = QStringLiteral("このファイルはもう購読しています。\n%1").arg(*chosen);
    else if (static_cast<int>(files.size()) >= kMaxSubscriptions)
        refusal = QStringLiteral("購読できるファイルは %1 個までです。").arg(kMaxSubscriptions);
    else if (chosen->contains(QLatin1Char('\n')) || chosen->contains(QLatin1Char('\r')))
        // A line of the document file holds the name.
        refusal = QStringLiteral("改行を含む名前のファイルは購読できません。");
    if (!refusal.isEmpty()) {
        window_seam::ShowMessage(refusal, kPictureCaption, window_seam::MessageIcon::Warning);
        return;
    }
    TKDocument changed = view_.Document;
    changed.Subscriptions.push_back({path, SubscriptionColor(static_cast<int>(files.size()))});
    ChangeDocument(std::move(changed), QStringLiteral("購読"));
}

void TFPelto::UnsubscribeFile(int index)
{
    TKDocument changed = view_.Document;
    if (index < 0 || index >= static_cast<int>(changed.Subscriptions.size()))
        return;
    changed.Subscriptions.erase(changed.Subscriptions.begin() + index);
    ChangeDocument(std::move(changed), QStringLiteral("購読をやめる"));
}

void TFPelto::FillUnsubscribeMenu()
{
    PMImageUnsubscribe->clear();
    const std::vector<TKSubscription>& files = view_.Document.Subscriptions;
    PMImageUnsubscribe->setEnabled(!files.empty());
    for (int i = 0; i < static_cast<int>(files.size()); ++i) {
        // No accelerators from the name: "&" is only a character here.
        QString name = QString::fromStdU16String(files[static_cast<size_t>(i)].Path);
        QAction* action = PMImageUnsubscribe->addAction(name.replace(QLatin1Char('&'), QLatin1String("&&")));
        connect(action, &QAction::triggered, this, [this, i] { UnsubscribeFile(i); });
    }
}

void TFPelto::FollowSubscriptions()
{
    if (std::optional<TKSubscribedDays> days =
            subscriptions_->Follow(view_.Document.Subscriptions, view_.Period.Year(), view_.Document.SubscribedDays))
        view_.Document.SubscribedDays = std::move(*days);
    const QStringList problems = subscriptions_->TakeNewProblems();
    if (problems.isEmpty())
        return;
    // Told once the picture is up, not in the middle of drawing it; the
    // rest of the calendar is drawn all the same.
    QTimer::singleShot(0, this, [problems] {
        window_seam::ShowMessage(QStringLiteral("購読しているカレンダーを読めませんでした。\n%1").arg(problems.join(QLatin1Char('\n'))),
                              kPictureCaption, window_seam::MessageIcon::Warning);
    });
}

void TFPelto::ChangeDocument(TKDocument changed, const QString& text)
{
    // The step shows the changed document as it is pushed.
    changes_->push(new TDocumentChange(view_.Document, std::move(changed), text,
                                       [this](const TKDocument& document) { ShowDocument(document); }));
}

void TFPelto::RecordChange(TKDocument before, const QString& text)
{
    changes_->push(new TDocumentChange(std::move(before), view_.Document, text,
                                       [this](const TKDocument& document) { ShowDocument(document); }, true));
}

void TFPelto::ShowDocument(const TKDocument& document)
{
    if (!kbar)
        return;
    // What the user looks at and where stays: a step takes back the
    // document's contents, not the type shown or the window's place.
    const TKDocument current = view_.Document;
    view_.Document = document;
    view_.Document.CalendarType = current.CalendarType;
    view_.Document.WindowLeft = current.WindowLeft;
    view_.Document.WindowTop = current.WindowTop;
    view_.Document.PrintAllPage = current.PrintAllPage;
    view_.FollowDocument();
    kbar->Refresh(0);
}

void TFPelto::PMImageHelpClick()
{
    window_seam::ShowHelp();
}
