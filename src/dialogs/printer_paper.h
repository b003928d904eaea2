#pragma once
// The paper setup of the settings dialog: the printer's page is preset to A4
// landscape, the user confirms or changes it in the page setup dialog, and
// the paper element takes the page's size and at least its unprintable
// border, in millimetres.

#include <optional>

class QPrinter;
class QWidget;
class kclitem;

// What the paper setup reads of a printer's page, as a printer driver
// reports it: device pixels, dots per inch, and the printable area in whole
// millimetres.
struct TKPrinterPage {
    int LogPixelsX = 0;        // dots per inch
    int LogPixelsY = 0;
    int PhysicalWidth = 0;     // the whole sheet, device pixels
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0;   // the unprintable border left and top, device pixels
    int PhysicalOffsetY = 0;
    int HorzSize = 0;          // the printable area, millimetres
    int VertSize = 0;
};

// Paper width and height from the page (rounded to whole millimetres, halves
// to even); each margin raised to the page's unprintable border on that
// side, never lowered. A page without a resolution changes nothing.
void ApplyPrinterPage(const TKPrinterPage& page, kclitem& paper);

// The page a printer is set up for, with the printer's smallest margins as
// its unprintable border.
TKPrinterPage PrinterPageOf(const QPrinter& printer);

// Presets A4 landscape on the printer, then lets the user change it in the
// page setup dialog. The page after OK; nothing when cancelled (the preset
// stays).
std::optional<TKPrinterPage> RunPrinterPaperSetup(QPrinter& printer, QWidget* owner);
