#pragma once
// The colour chooser "Swatchly": up to ten named palettes of 25 x 8 colours
// in tabs, a work row, the colour as RGB and hex boxes, and two adjustments
// (White, Gray) that brighten or grey the palette on screen. Colours are
// picked by clicking a cell or typing, copied between cells by dragging.
// The palettes come from the palette file when the dialog opens and go back
// into it when the dialog closes, after OK and after Cancel alike.

#include "persist/kpaldata.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;
class TKColorArea;
class TKUpDown;

// Runs the palette dialog on a colour: the colour chosen with OK, or the
// colour passed in when the dialog is cancelled.
int32_t SelectColor(int32_t color);

class TFormPalette : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCellSize = 20;
    static constexpr int kCellPitch = 21;
    static constexpr int32_t kMarkColor = 0xB0B0B0;   // the selected cell's frame
    static constexpr int32_t kEraseColor = 0xFFFFFF;  // every other cell's frame, and an empty palette
    static constexpr int kClientWidth = 534;
    static constexpr int kClientHeight = 293;  // with the work row
    static constexpr int kWorkRowHeight = 32;
    static constexpr int32_t kWhiteMin = -255, kWhiteMax = 255, kGrayMin = 0, kGrayMax = 255, kAdjustStep = 16;
    static inline const QString kCaption = QStringLiteral("Swatchly");
    static inline const QString kMaker = QStringLiteral("Dunmerle");
    static inline const QString kDataFileName = QStringLiteral("swatchly.ini");
    static inline const QString kHelpPage = QStringLiteral("qrc:/help/swatchly.html");

    explicit TFormPalette(QWidget* parent = nullptr);
    ~TFormPalette() override;

    // State.
    TKPalSet Pal;              // the palettes, the selection, DataFile
    int CurrentPalette = -1;   // slot whose White and Gray the boxes show; -1 none
    int32_t CurrentColor = 0;  // the colour shown and returned
    std::array<int32_t, TKPalData::kColumns> WorkColors{};
    int32_t DragColor = 0;
    int ProtectFlag = 0;   // 1: no drops onto the palette area
    int WorkRowFlag = 0;   // 1 while the work row is shown
    bool Updating = false;  // set while EditRGBChange fills the boxes
    // A palette file that was refused when the dialog opened: closing does
    // not overwrite it with the defaults shown instead.
    QString KeptFile;

    // Controls (Tag in brackets where handlers tell them apart).
    QWidget* TabControlPalette = nullptr;
    QTabBar* TabBarPalette = nullptr;
    TKColorArea* ImagePalette = nullptr;  // [1]
    QFrame* TabControlWork = nullptr;
    TKColorArea* ImageWork = nullptr;    // [2]
    QWidget* PanelBottom = nullptr;
    TKColorArea* PanelSelect = nullptr;  // [3]
    QToolButton* SpeedButtonRGB = nullptr;    // [4]
    QLineEdit* EditR = nullptr;               // [1]
    QLineEdit* EditG = nullptr;               // [2]
    QLineEdit* EditB = nullptr;               // [3]
    QToolButton* SpeedButtonRGBH = nullptr;   // [3]
    QLineEdit* EditRGB = nullptr;             // [0]
    QToolButton* SpeedButtonWhite = nullptr;  // [1]
    QLineEdit* EditWhite = nullptr;           // [4]
    TKUpDown* UpDownWhite = nullptr;
    QToolButton* SpeedButtonGray = nullptr;   // [2]
    QLineEdit* EditGray = nullptr;            // [5]
    TKUpDown* UpDownGray = nullptr;
    QCheckBox* CheckBoxProtect = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonWork = nullptr;
    QMenu* PMenuMain = nullptr;
    QAction* PMenuAdd = nullptr;         // [1]
    QAction* PMenuDelete = nullptr;      // [2]
    QAction* PMenuName = nullptr;        // [3]
    QAction* PMenuClear = nullptr;       // [4]
    QAction* PMenuInitialize = nullptr;  // [5]
    QAction* PMenuOpen = nullptr;        // [6]
    QAction* PMenuSaveAs = nullptr;      // [7]
    QAction* PMenuHelp = nullptr;        // [8]
    QAction* PMenuAbort = nullptr;       // [9]

    // Reads DataFile (the defaults when it holds no palette), shows the
    // dialog modally; 1 after OK, else 0 with CurrentColor as it was.
    int ShowPalette();
    // Prepares the dialog for showing without running it (ShowPalette's
    // first half; for tests and screenshots).
    void OpenPalettes();
    void InitControls();

    // The palette's colour with the adjustments applied.
    static int32_t AdjustColor(int32_t color, int32_t white, int32_t gray);
    void DrawPalette();
    void DrawWork();
    void MarkSelection();
    int32_t PanelColor() const;

    // Handlers.
    void TabControlPaletteChange();
    void CheckBoxProtectClick();
    void ButtonWorkClick();
    void EditRGBChange(int tag);
    void EditChange();
    void SpeedButtonClick(int tag);
    void PMenuMainClick(int tag);
    void PaletteMouseDown(TKColorArea& area, QPoint at);
    void PaletteMouseUp(TKColorArea& area, QPoint at);
    void PickColor(TKColorArea& area, QPoint at);
    bool PaletteDragOver(TKColorArea& area, QPoint at) const;
    void PaletteDragDrop(TKColorArea& area, QPoint at);
    // The menu's commands.
    void AddPalette();
    void DeletePalette();
    void RenamePalette();
    void ClearWork();
    void InitializePalettes();
    void OpenFile();
    void SaveFileAs();
    // The folder the open and save dialogs start in.
    QString PaletteFolder() const;

    // The cell of an area under a point (column, row), or (-1, -1).
    static QPoint CellAt(QPoint at, int rows);
    // White and Gray as typed; anything but a number (an empty box, a lone
    // "-") counts as 0.
    int32_t WhiteValue() const;
    int32_t GrayValue() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    void FormClose();
    // Tabs, selection, protect flag and drawing after the set was replaced.
    void ShowLoadedSet();
    void RebuildTabs();
    void SelectTab(int index);
    void ShowWorkRow(bool show);
    void ShowColor(int32_t color);
    void StartDrag(TKColorArea& area);
    void FillCell(TKColorArea& area, int column, int row, int32_t color);
    void StoreWindowState();
    void MoveToStoredPosition();
    void ReportSaveFailure(const QString& error);
};

// The palette dialog while SelectColor runs it, else null.
extern TFormPalette* FormPalette;
