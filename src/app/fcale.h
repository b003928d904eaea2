#pragma once
// The main window: the calendar picture in a scrolling area under the
// navigation bar, the picture's pop-up menu, and the start and end of the
// program's global objects.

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
class TKCale;
class TKDocument;
class TKSys;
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
    QImage Picture;  // the bitmap the engine draws into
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
    QAction* PMImageOption = nullptr;
    QAction* PMImageHelp = nullptr;
    // Keys without a menu item: Page Up and Page Down the previous and next
    // period of the current type (the bar's "<" and ">"), Home today.
    QAction* ActionPrevious = nullptr;
    QAction* ActionNext = nullptr;
    QAction* ActionToday = nullptr;

    // Replaces the schedule entry dialog for the spot the last probe hit
    // (tests); true when confirmed. Empty: the real dialog.
    std::function<bool()> EntryDialog;

    void FormCreate(const QStringList& arguments);
    void FormClose();
    void ImageCalendarMouseUp(Qt::MouseButton button, int x, int y);
    void PMImageOpenClick();
    void PMImageSaveAsClick();
    void PMImageOptionClick();
    // Imports an iCalendar file's events into the document's entries for
    // the year shown and the next, as one step the undo command takes back.
    void PMImageIcsImportClick();
    void PMImageHelpClick();
    // Pictures out of the window (fcale_pictures.cpp).
    void PMImageSavePixClick();
    void PMImagePrintClick();
    void PMImageCopyPixClick();
    void PMImageAllCopyPixClick();
    void PMImagePasteyPixClick();
    // The bar's previous (-1) or next (+1) button of the current type.
    void StepPeriod(int direction);

    // The printer of the print command, made at its first use (the system's
    // default printer, or "PDF"); its paper and settings stay while the
    // window lives.
    QPrinter& Printer();

    TKBar* Bar() const { return bar_.get(); }
    TKSys* Sys() const { return sys_.get(); }
    TKCale* Cale() const { return cale_.get(); }
    // The document's changes since it was opened, each a step to undo.
    QUndoStack* Changes() const { return changes_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    void CreateShortcuts();
    bool OpenEntryDialog();
    void Redraw();
    // Paints the picture now: a series passes by while it is written.
    void ShowPicture();
    void ApplyWindowPosition();
    QString DocumentFolder() const;
    // Makes the document the open one as an undoable step.
    void ChangeDocument(TKDocument changed, const QString& text);
    // Records a change already made to the open document as an undoable step.
    void RecordChange(TKDocument before, const QString& text);
    void ShowDocument(const TKDocument& document);

    std::unique_ptr<TKBar> bar_;
    std::unique_ptr<TKSys> sys_;
    std::unique_ptr<TKCale> cale_;
    std::unique_ptr<QPrinter> printer_;
    QUndoStack* changes_ = nullptr;
    QByteArray documentName_;
    // The remembered document under a name Qt can open, while it is open.
    std::unique_ptr<platform::TKReadableFile> rememberedFile_;
};
