#include "app/fcale.h"

#include "app/document_change.h"
#include "app/entry_dialog.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/last_document.h"
#include "controls/dbar.h"
#include "debug/fdb.h"
#include "dialogs/fop.h"
#include "dialogs/ics_import_dialog.h"
#include "persist/ksys.h"
#include "platform/file_names.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/messages.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "resources/resources.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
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
    platform::ShowMessage(error, kCaption, platform::MessageIcon::Error);
}

// A document read but not whole (cut short): what was read is shown, and
// the user is told.
void ReportNote(const KFileResult& result)
{
    if (!result.note.isEmpty())
        platform::ShowMessage(result.note, kCaption, platform::MessageIcon::Warning);
}

// A layout may ask for a picture larger than any is made; say so once per
// document, so that a cut picture is not taken for a fault of the drawing.
void ReportCutPictures(const TKDocument& document)
{
    QStringList types;
    const QString names[] = {QStringLiteral("月間"), QStringLiteral("年間"), QStringLiteral("週間"),
                             QStringLiteral("スケジュール")};
    for (int type = 0; type < kCalendarTypeCount; ++type)
        if (TKCale::PictureCutOf(document.Layouts[type].Board()))
            types << names[type];
    if (types.isEmpty())
        return;
    platform::ShowMessage(QStringLiteral("%1の画像が大きすぎるため、%2 × %3 ピクセル、%4 万画素までの部分だけを描きます。")
                              .arg(types.join(QStringLiteral("・")))
                              .arg(TKCale::kMaxPictureSide)
                              .arg(TKCale::kMaxPictureSide)
                              .arg(TKCale::kMaxPicturePixels / 10000),
                          kCaption, platform::MessageIcon::Information);
}

}  // namespace

TFPelto::TFPelto(const QStringList& arguments, QWidget* parent, const QByteArray& documentName)
    : QWidget(parent), documentName_(documentName)
{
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
    SetBackground(ScrollBox1->viewport(), ScrollBoxColor);
    ImageCalendar = new TImageView(Picture, ScrollBox1);
    ImageCalendar->setObjectName(QStringLiteral("ImageCalendar"));
    ImageCalendar->setGeometry(0, 0, 105, 105);
    ScrollBox1->setWidget(ImageCalendar);
    ImageCalendar->OnMouseUp = [this](Qt::MouseButton button, QPoint at) {
        ImageCalendarMouseUp(button, at.x(), at.y());
    };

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
    // The menu's keys work while the menu is closed: its actions belong to
    // the window as well.
    const struct {
        QAction* action;
        QKeySequence keys;
    } menuKeys[] = {
        {PMImageOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {PMImageSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {PMImagePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {PMImageCopyPix, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {PMImageUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {PMImageRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {PMImageHelp, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& k : menuKeys) {
        k.action->setShortcut(k.keys);
        addAction(k.action);
    }

    auto key = [this](const char* name, QKeySequence keys) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        addAction(action);
        return action;
    };
    ActionPrevious = key("ActionPrevious", QKeySequence(Qt::Key_PageUp));
    ActionNext = key("ActionNext", QKeySequence(Qt::Key_PageDown));
    ActionToday = key("ActionToday", QKeySequence(Qt::Key_Home));
    connect(ActionPrevious, &QAction::triggered, this, [this] { StepPeriod(-1); });
    connect(ActionNext, &QAction::triggered, this, [this] { StepPeriod(1); });
    connect(ActionToday, &QAction::triggered, this, [this] {
        if (kbar)
            kbar->BarButtonClick(TKBar::kbToday);
    });
}

void TFPelto::StepPeriod(int direction)
{
    if (!kbar || !kcale)
        return;
    // The buttons the bar shows for the type: the schedule moves by months.
    int previous = TKBar::kbMonthPrev;
    switch (kcale->CurrentType()) {
    case ktWeek: previous = TKBar::kbWeekPrev; break;
    case ktYear: previous = TKBar::kbYearPrev; break;
    default: break;
    }
    kbar->BarButtonClick(direction < 0 ? previous : previous + 1);
}

void TFPelto::FormCreate(const QStringList& arguments)
{
    FPelto = this;
    // The bar, the settings object, the engine (with its day store).
    bar_ = std::make_unique<TKBar>(this);
    kbar = bar_.get();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar_->BarPanel);
    sys_ = std::make_unique<TKSys>();
    ksys = sys_.get();
    cale_ = std::make_unique<TKCale>();
    kcale = cale_.get();
    khol = &cale_->Hol;
    khol->Warn = [](const std::u16string& text, const std::u16string& caption) {
        platform::ShowMessage(QString::fromStdU16String(text), QString::fromStdU16String(caption),
                              platform::MessageIcon::Warning);
    };
    bar_->Cale = kcale;
    bar_->Picture = &Picture;
    bar_->PictureControl = ImageCalendar;
    bar_->PopupMenu = PMImage;
    bar_->OnDebug = [this] {
        TFormDB form(kcale->Hol, kcale->Year, this);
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
    const QString title = ksys->ResolveStartupDocument(path);
    const KFileResult loaded = ksys->LoadDocument(ksys->DocumentPath, kcale->Document);
    if (!arguments.isEmpty() && ksys->DocumentPath == path && loaded.Done())
        RememberDocument(documentName_.isEmpty() ? QFile::encodeName(path) : documentName_);
    if (loaded.Failed()) {
        // The file stays as it is (nothing is ever saved without asking);
        // the window starts on the default document instead of on nothing.
        ReportFailure(loaded.error);
        kcale->Document = TKDocument::Defaults();
    }
    ReportNote(loaded);
    ReportCutPictures(kcale->Document);
    ApplyWindowPosition();
    setWindowTitle(title);

    // Today, the bar, the first picture.
    kcale->InitToday();
    kbar->ShowBar(1, 0);
    kbar->Refresh(0);
}

void TFPelto::FormClose()
{
    // Nothing is saved: the document is written only by "save as".
    if (bar_) {
        bar_.reset();
        kbar = nullptr;
    }
    if (cale_) {
        cale_.reset();
        kcale = nullptr;
        khol = nullptr;
    }
    if (sys_) {
        sys_.reset();
        ksys = nullptr;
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
    if (kcale)
        move(kcale->Document.WindowLeft, kcale->Document.WindowTop);
}

void TFPelto::Redraw()
{
    if (!kcale || Picture.isNull())
        return;
    Canvas canvas(Picture);
    kcale->DrawCalendar(canvas);
    ImageCalendar->update();
}

void TFPelto::ShowPicture()
{
    ImageCalendar->repaint();
}

bool TFPelto::OpenEntryDialog()
{
    if (EntryDialog)
        return EntryDialog();
    return kcale && RunEntryDialog(*kcale, this);
}

void TFPelto::ImageCalendarMouseUp(Qt::MouseButton button, int x, int y)
{
    if (!kcale || Picture.isNull())
        return;
    // The redraw records what lies under the probe point.
    {
        Canvas canvas(Picture);
        kcale->Probe(canvas, x, y);
    }
    ImageCalendar->update();

    if (button == Qt::RightButton) {
        PMImage->popup(ImageCalendar->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (kcale->HitKind == khNone)
        return;
    // Computed days (holidays, solar terms, seasonal days) cannot be edited.
    if (kcale->HitKind == khTextLine && kcale->HitList == 0)
        return;
    TKDocument before = kcale->Document;
    if (!OpenEntryDialog())
        return;
    Redraw();
    kcale->EditType = 0;
    if (!(kcale->Document == before))
        RecordChange(std::move(before), QStringLiteral("予定"));
}

void TFPelto::PMImageOpenClick()
{
    const std::optional<QString> chosen =
        platform::GetOpenFileName(this, kFilter, QStringLiteral("plq"), DocumentFolder());
    if (!chosen || !ksys || !kcale)
        return;
    // A file that is not there would load the defaults over the document in
    // memory; the user asked to open something, so say so and keep it.
    const QFileInfo info(*chosen);
    if (!info.isFile()) {
        ReportFailure(QStringLiteral("ファイルが見つかりません。\n%1").arg(*chosen));
        return;
    }
    const KFileResult loaded = ksys->LoadDocument(*chosen, kcale->Document);
    if (loaded.Failed()) {
        ReportFailure(loaded.error);
        return;
    }
    RememberDocument(QFile::encodeName(*chosen));
    // The steps were those of the document left.
    changes_->clear();
    ReportNote(loaded);
    ReportCutPictures(kcale->Document);
    ApplyWindowPosition();
    kbar->Refresh(0);
}

void TFPelto::PMImageSaveAsClick()
{
    const std::optional<QString> chosen =
        platform::GetSaveFileName(this, kFilter, QStringLiteral("plq"), QStringLiteral("pelto1"), DocumentFolder());
    if (!chosen || !ksys || !kcale)
        return;
    kcale->Document.WindowTop = y();
    kcale->Document.WindowLeft = x();
    const KFileResult saved = ksys->SaveDocument(*chosen, kcale->Document);
    if (saved.Failed())
        ReportFailure(saved.error.isEmpty() ? QStringLiteral("ファイルを保存できませんでした。\n%1").arg(*chosen)
                                            : saved.error);
    else
        RememberDocument(QFile::encodeName(*chosen));
}

QString TFPelto::DocumentFolder() const
{
    // Where the program looks for its document at start.
    return ksys ? ksys->GetDataFolder(QStringLiteral("Dunmerle"), QStringLiteral("Pelto")) : QString();
}

void TFPelto::PMImageOptionClick()
{
    if (!kcale)
        return;
    // The dialog edits a copy; only OK hands the changed document back. The
    // association and the debug switches act at once, OK or not.
    TFormOptionContext context;
    context.PublicDays = kcale->Hol.PublicDays;
    context.RegisterFileType = [](int on) { return ksys->RegisterFileType(on); };
    context.AllUsers = TKSys::IsAdministrator();
    context.ShowDebugButton = [](bool visible) {
        if (kbar && kbar->Button(TKBar::kbDebug))
            kbar->Button(TKBar::kbDebug)->setVisible(visible);
    };
    context.DebugDate = kcale->DebugDate;
    context.Year = kcale->Year;
    std::optional<TKDocument> changed = RunFormOption(kcale->Document, context, this);
    if (!kcale)
        return;
    kcale->DebugDate = context.DebugDate;
    if (!changed)
        return;
    // OK without a change is no step to undo.
    if (*changed == kcale->Document)
        ShowDocument(*changed);
    else
        ChangeDocument(std::move(*changed), QStringLiteral("設定"));
}

void TFPelto::PMImageIcsImportClick()
{
    if (!kcale)
        return;
    TKDocument imported = kcale->Document;
    if (RunIcsImport(imported, TKIcsYears{kcale->Year, kcale->Year + 1}, this))
        ChangeDocument(std::move(imported), kIcsImportCaption);
}

void TFPelto::ChangeDocument(TKDocument changed, const QString& text)
{
    // The step shows the changed document as it is pushed.
    changes_->push(new TDocumentChange(kcale->Document, std::move(changed), text,
                                       [this](const TKDocument& document) { ShowDocument(document); }));
}

void TFPelto::RecordChange(TKDocument before, const QString& text)
{
    changes_->push(new TDocumentChange(std::move(before), kcale->Document, text,
                                       [this](const TKDocument& document) { ShowDocument(document); }, true));
}

void TFPelto::ShowDocument(const TKDocument& document)
{
    if (!kcale)
        return;
    // What the user looks at and where stays: a step takes back the
    // document's contents, not the type shown or the window's place.
    const TKDocument current = kcale->Document;
    kcale->Document = document;
    kcale->Document.CalendarType = current.CalendarType;
    kcale->Document.WindowLeft = current.WindowLeft;
    kcale->Document.WindowTop = current.WindowTop;
    kcale->Document.PrintAllPage = current.PrintAllPage;
    kcale->LoadWork();
    kbar->Refresh(0);
}

void TFPelto::PMImageHelpClick()
{
    resources::ShowHelp();
}
