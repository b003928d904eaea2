#pragma once
// The paper a picture is printed on and the place of the picture on it,
// shared by printing and PDF pages: the picture is scaled to the width
// between the left and right margins, keeps its proportions and starts at
// the top-left margin (the bottom margin plays no part, so a tall picture
// may run off the page).

#include <QPageLayout>
#include <QRect>
#include <QSize>

#include <cstdint>

class kclitem;

inline constexpr double kInchesPerMillimetre = 0.03937007874015748;
// The largest side of a page, in millimetres: what PDF readers accept (200 inches).
inline constexpr int32_t kMaxPaperMillimetres = 5080;

// Whole millimetres.
struct TKPaperMargins {
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    bool operator==(const TKPaperMargins&) const = default;
};

// A device length in pixels as whole millimetres: the nearest, halves to
// even (7016 pixels at 600 dots per inch are 297 mm).
int32_t PixelsToMillimetres(double pixels, double dpi);

// The rectangle, in device pixels, where a picture of pictureSize pixels is
// printed on paper paperWidth millimetres wide with these margins, on a
// device of dpiX x dpiY dots per inch whose drawing origin lies offsetX,
// offsetY pixels from the paper's top-left corner. Computed in floating
// point; each edge is truncated toward zero at the end. Empty when the
// margins leave no width.
QRect PicturePlacement(const TKPaperMargins& margins, int32_t paperWidth, QSize pictureSize, double dpiX,
                       double dpiY, double offsetX = 0, double offsetY = 0);

// The margins of a layout's Paper element, each kept within 0 and the
// paper's side.
TKPaperMargins PaperMargins(const kclitem& paper);
// The Paper element's width and height in millimetres, each kept within
// 1 and kMaxPaperMillimetres.
QSize PaperSize(const kclitem& paper);
// A page of the Paper element's size (A4 landscape for the default
// layouts), landscape when it is wider than tall, without margins: the
// placement above keeps the picture within the paper's margins.
QPageLayout PaperPageLayout(const kclitem& paper);
