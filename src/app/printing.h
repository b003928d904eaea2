#pragma once
// The printer: its paper preset, what the print dialog reads of it, and
// printing the calendar picture on one page. The picture is drawn through
// the vector canvas at the printer's own resolution, so text and lines are
// as sharp as the printer prints them. A printer that writes a PDF file
// ("PDF") writes it whole or not at all.

#include "calc/period.h"
#include "document/kdocument.h"
#include "export/paper_page.h"

#include <QPrinter>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QPrintDialog;
class QWidget;

// Paper codes and orientations as a printer's device mode numbers them.
enum : int16_t { kdpLetter = 1, kdpLegal = 5, kdpA3 = 8, kdpA4 = 9, kdpA5 = 11, kdpB4 = 12, kdpB5 = 13 };
enum : int16_t { kdoPortrait = 1, kdoLandscape = 2 };

// The program's printer: the system's default printer, or without one the
// printer "PDF", which writes a file.
std::unique_ptr<QPrinter> MakeSystemPrinter();
// The printer's name as the user knows it; "PDF" for the file printer.
QString PrinterDisplayName(const QPrinter& printer);

// Presets the printer's paper (a paper code above; another code leaves the
// size) and orientation (1 portrait, 2 landscape; another value leaves it).
void SetPrinterPaper(QPrinter& printer, int16_t paper, int16_t orientation);
// The paper code of the printer's paper size; 0 for a size without one.
int16_t PrinterPaperCode(const QPrinter& printer);
// 1 portrait, 2 landscape.
int16_t PrinterOrientation(const QPrinter& printer);

// What a printer tells of its page, in its device pixels.
struct TKPrinterCaps {
    double DpiX = 0;            // dots per inch across
    double DpiY = 0;            // and down
    double PhysicalWidth = 0;   // the whole paper
    double PhysicalHeight = 0;
    double OffsetX = 0;         // where the printable area starts
    double OffsetY = 0;
    int32_t HorzSize = 0;       // the printable area in millimetres
    int32_t VertSize = 0;
};
TKPrinterCaps ReadPrinterCaps(const QPrinter& printer);

// The paper in whole millimetres and the margins the printer cannot print.
struct TKPrinterPaper {
    int32_t Width = 0;
    int32_t Height = 0;
    TKPaperMargins Unprintable;
};
TKPrinterPaper PrinterPaper(const TKPrinterCaps& caps);

// Each margin raised to the unprintable one on its side where it is smaller.
TKPaperMargins RaiseMargins(const TKPaperMargins& margins, const TKPaperMargins& unprintable);

// "297 × 210 ミリ  (ヨコ)": width, height and the orientation's mark.
QString PaperSizeLabel(int32_t width, int32_t height, int16_t orientation);

// Prints the picture of a document's period on one page, scaled to the width
// between the left and right margins of paper paperWidth millimetres wide
// (PicturePlacement at the printer's resolution), as the document "Pelto".
// The PDF printer writes its file as a whole. On failure returns false and
// the reason, which names the printer or the file.
bool PrintPicture(const TKDocument& document, const TKPeriod& period, QPrinter& printer,
                  const TKPaperMargins& margins, int32_t paperWidth, QString* error = nullptr);

// The printer setup dialog: the system's print dialog with its printers and
// "Print to File (PDF)", whose accept button says "OK" (it chooses the
// printer; printing is the print dialog's own button).
std::unique_ptr<QPrintDialog> MakePrinterSetupDialog(QPrinter& printer, QWidget* parent);
// Runs it; true when the user confirmed. Tests answer it
// through a responder; without one and without a real display it is
// reported on standard error and cancelled.
bool RunPrinterSetup(QPrinter& printer, QWidget* parent);
using PrinterSetupResponder = std::function<bool(QPrinter&)>;
// Installs a responder; an empty one restores the real dialog. Returns the
// previous responder.
PrinterSetupResponder SetPrinterSetupResponder(PrinterSetupResponder responder);
