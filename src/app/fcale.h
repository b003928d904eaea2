#pragma once
// The main window: the calendar picture in a scrolling area under the
// navigation bar, the picture's pop-up menu, and the start and end of the
// program's global objects.

#include "controls/calendar_view.h"
#include "render/kcale.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QScrollArea;
class QUndoStack;
class TImageView;
class TKBar;
class TKPicturePrefetch;
class TKDocument;
class Startup;
class TKSubscriptionWatch;
namespace platform {
class TKReadableFile;
}

class TFPelto : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate with the command line's
    // arguments (the program name left out); the first is the document.
    // documentName: that document's name as the command line's bytes, when
    // the first argument is a second name Qt can spell (platform::
    // TKReadableFile); it is the name remembered for the next start.
    explicit TFPelto(const QStringList& arguments, QWidget* parent = nullptr,
                     const QByteArray& documentName = QByteArray());
    ~TFPelto() override;

    static constexpr uint32_t ScrollBoxColor = 0xA0A0A0;  // the grey around the picture
    static inline const QString kFilter = QStringLiteral("Peltoのファイル(*.plq)|*.plq|すべてのファイル(*.*)|*.*");
    static inline const QString kPictureFilter = QStringLiteral(
        "BMPファイル(*.bmp)|*.bmp|PNGファイル(*.png)|*.png|PDFファイル(*.pdf)|*.pdf|すべてのファイル(*.*)|*.*");
    static inline const QString kPictureCaption = QStringLiteral("PeltoCalendar");

    QScrollArea* ScrollBox1 = nullptr;
    TImageView* ImageCalendar = nullptr;
    QImage Picture;  // the picture shown
    QMenu* PMImage = nullptr;
    QAction* PMImageOpen = nullptr;
    QAction* PMImageSaveAs = nullptr;
    QAction* PMImageSavePix = nullptr;
    QAction* PMImagePrint = nullptr;
    QAction* N1 = nullptr;
    QAction* PMImageCopyPix = nullptr;
    QAction* PMImageAllCopyPix = nullptr;
    QAction* PMImagePasteyPix = nullptr;
    QAction* N2 = nullptr;
    QAction* PMImageUndo = nullptr;
    QAction* PMImageRedo = nullptr;
    QAction* PMImageIcsImport = nullptr;
    QAction* PMImageSubscribe = nullptr;
    QMenu* PMImageUnsubscribe = nullptr;  // one item a subscribed file
    QAction* PMImageOption = nullptr;
    QAction* PMImageHelp = nullptr;
    // Keys without a menu item: Page Up and Page Down the previous and next
    // period of the current type (the bar's "<" and ">"), Home today,
    // Shift+F10 the picture's menu (as the menu key does).
    QAction* ActionPrevious = nullptr;
    QAction* ActionNext = nullptr;
    QAction* ActionToday = nullptr;
    QAction* ActionMenu = nullptr;

    // Replaces the schedule entry dialog for what a click hit (tests); true
    // when confirmed. Empty: the real dialog.
    std::function<bool(const TKHit& hit)> EntryDialog;

    void FormCreate(const QStringList& arguments);
    void FormClose();
    void ImageCalendarMouseUp(Qt::MouseButton button, int x, int y);
    void PMImageOpenClick();
    void PMImageSaveAsClick();
    void PMImageOptionClick();
    // Imports an iCalendar file's events into the document's entries for
    // the year shown and the next, as one step the undo command takes back.
    void PMImageIcsImportClick();
    // Adds a calendar file to the document's subscriptions, or takes one
    // away: each a step to undo; the events are drawn, never copied.
    void PMImageSubscribeClick();
    void UnsubscribeFile(int index);
    void PMImageHelpClick();
    // Pictures out of the window (fcale_pictures.cpp).
    void PMImageSavePixClick();
    void PMImagePrintClick();
    void PMImageCopyPixClick();
    void PMImageAllCopyPixClick();
    void PMImagePasteyPixClick();
    // The bar's previous (-1) or next (+1) button of the current type.
    void StepPeriod(int direction);
    // The picture's menu opened from the keyboard: below the control that
    // has the focus, or inside the visible part of the picture.
    void PopupPictureMenu();

    // The printer of the print command, made at its first use (the system's
    // default printer, or "PDF"); its paper and settings stay while the
    // window lives.
    QPrinter& Printer();

    TKBar* Bar() const { return bar_.get(); }
    Startup* StartupState() const { return startup_.get(); }
    // The document shown and its period.
    TKCalendarView& View() { return view_; }
    const TKCalendarView& View() const { return view_; }
    TKPicturePrefetch* Prefetch() const { return prefetch_.get(); }
    // The document's changes since it was opened, each a step to undo.
    QUndoStack* Changes() const { return changes_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateMenu();
    void CreateShortcuts();
    bool OpenEntryDialog(const TKHit& hit);
    // The picture of the view drawn again (fcale_pictures.cpp).
    void Redraw();
    // Paints a picture now: a series passes by while it is written.
    void ShowPicture(const QImage& picture);
    void ApplyWindowPosition();
    QString DocumentFolder() const;
    // Makes the document the open one as an undoable step.
    void ChangeDocument(TKDocument changed, const QString& text);
    // Records a change already made to the open document as an undoable step.
    void RecordChange(TKDocument before, const QString& text);
    void ShowDocument(const TKDocument& document);
    // The subscribed calendars' events of the years around the one shown,
    // read when the files or the year changed; new problems told once.
    void FollowSubscriptions();
    void FillUnsubscribeMenu();

    TKCalendarView view_;
    std::unique_ptr<TKPicturePrefetch> prefetch_;
    std::unique_ptr<TKBar> bar_;
    std::unique_ptr<Startup> startup_;
    std::unique_ptr<QPrinter> printer_;
    bool pasted_ = false;  // the picture shown came from the clipboard
    QUndoStack* changes_ = nullptr;
    TKSubscriptionWatch* subscriptions_ = nullptr;
    QByteArray documentName_;
    // The remembered document under a name Qt can open, while it is open.
    std::unique_ptr<platform::TKReadableFile> rememberedFile_;
};
