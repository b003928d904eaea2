#pragma once
// The print dialog: shows the printer and its paper, opens the printer
// setup, and prints the picture shown on one page, scaled to the width
// between the left and right margins of the current layout's paper.

#include "calc/period.h"
#include "document/kdocument.h"
#include "export/paper_page.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;

class TFormPrint : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 374;
    static constexpr int kClientHeight = 132;
    static inline const QString kPdfFilter = QStringLiteral("PDFファイル(*.pdf)|*.pdf");

    // FormCreate: the margins of the current layout's Paper element, the
    // all-pages flag, then ReadPrinter and ShowPrinter.
    // document: the one shown, whose print flag the dialog sets; period:
    // the picture shown.
    TFormPrint(TKDocument& document, const TKPeriod& period, QPrinter& printer, QWidget* parent = nullptr);

    QLabel* LabelPrinter = nullptr;       // "プリンタ名："
    QLabel* LabelPrinterName = nullptr;
    QLabel* LabelPaper = nullptr;         // "用紙サイズ："
    QLabel* LabelPaperSize = nullptr;
    QPushButton* ButtonPrint = nullptr;   // tag 1
    QPushButton* ButtonSetup = nullptr;   // tag 2
    QPushButton* ButtonExit = nullptr;    // tag 3
    QCheckBox* CheckBoxPrintAllPage = nullptr;

    // Whole millimetres.
    int32_t PaperWidth = 0;
    int32_t PaperHeight = 0;
    TKPaperMargins Margins;
    int16_t Orientation = 0;  // 1 portrait, 2 landscape
    int16_t PaperCode = 0;
    int32_t PrintAllPage = 0;

    // Paper size and orientation from the printer; each margin raised to
    // the printer's unprintable border where it is smaller (never lowered).
    void ReadPrinter();
    // The printer's name and "W × H ミリ" with the orientation's mark.
    void ShowPrinter();
    // 1 print and close, 2 printer setup, 3 close without printing.
    void ButtonClick(int tag);
    // Prints the picture shown; the PDF printer first asks for its file
    // when none is chosen. False when nothing was printed (cancelled, or
    // failed: the failure is shown, naming the printer or the file).
    bool PrintPicture();

private:
    TKDocument& document_;
    const TKPeriod period_;
    QPrinter& printer_;
};

// The picture menu's print command: the printer preset to A4 landscape,
// then the print dialog.
void PrintCommand(TKDocument& document, const TKPeriod& period, QPrinter& printer, QWidget* parent);
