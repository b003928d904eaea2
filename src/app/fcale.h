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
class QScrollArea;
class TImageView;
class TKBar;
class TKCale;
class TKSys;

class TFPelto : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate with the command line's
    // arguments (the program name left out); the first is the document.
    explicit TFPelto(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFPelto() override;

    static constexpr uint32_t ScrollBoxColor = 0xA0A0A0;  // the grey around the picture
    static inline const QString kFilter = QStringLiteral("Peltoのファイル(*.plq)|*.plq|すべてのファイル(*.*)|*.*");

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
    QAction* PMImageOption = nullptr;
    QAction* PMImageHelp = nullptr;

    // Replaces the schedule entry dialog for the spot the last probe hit
    // (tests); true when confirmed. Empty: the real dialog.
    std::function<bool()> EntryDialog;

    void FormCreate(const QStringList& arguments);
    void FormClose();
    void ImageCalendarMouseUp(Qt::MouseButton button, int x, int y);
    void PMImageOpenClick();
    void PMImageSaveAsClick();
    void PMImageOptionClick();
    void PMImageHelpClick();

    TKBar* Bar() const { return bar_.get(); }
    TKSys* Sys() const { return sys_.get(); }
    TKCale* Cale() const { return cale_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    bool OpenEntryDialog();
    void Redraw();
    void ApplyWindowPosition();

    std::unique_ptr<TKBar> bar_;
    std::unique_ptr<TKSys> sys_;
    std::unique_ptr<TKCale> cale_;
};
