#pragma once
// A drawing surface with the rules of the Windows drawing layer the layouts
// were designed for: rectangles exclude their right and bottom edges,
// FrameRect draws just inside its rectangle, LineTo leaves its end point,
// and pen styles are numbered as there. Colours are COLORREF values
// 0x00BBGGRR (red in the lowest byte).
//
// Two targets share these rules. The raster canvas writes the pixels of a
// 32-bit RGB image itself. The vector canvas draws the same pixel cells as
// rectangles, and the text as text, through a QPainter onto any paint
// device (a PDF, a printer, a large image), the picture's pixel grid scaled
// onto a rectangle of the device; texts are measured as on the raster
// canvas, so every box and text stands where it stands in the picture.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

enum class BrushStyle { Solid, Clear };

struct CanvasFontTexts;

// Pen styles.
enum : int32_t {
    kpSolid = 0,
    kpDash = 1,
    kpDot = 2,
    kpDashDot = 3,
    kpDashDotDot = 4,
    kpNull = 5,
};

// 0x00BBGGRR to a Qt colour and back.
QRgb ColorRefToRgb(int32_t color);
int32_t RgbToColorRef(QRgb rgb);

// The installed family that stands for a face name, the same under every
// locale: the Windows faces the layouts name by a fixed table (the
// proportional ones to VL PGothic, the fixed-pitch ones to VL Gothic), any
// other face as fontconfig finds it for Japanese text, and a face the
// machine lacks as the proportional one (or the default family when that is
// missing too).
QString FontFamilyFor(const std::u16string& face);
// A font of that face (its size still to be set), which takes the
// characters it lacks from the proportional stand-in.
QFont FontFor(const std::u16string& face);
// Pixel height of a point size at 96 dots per inch, rounded as the Windows
// drawing layer rounds it (11 pt is 15 pixels).
int PointsToPixels(int points);
// The tallest font the canvas draws, in pixels; larger sizes are drawn this high.
inline constexpr int kMaxFontPixels = 2048;

class Canvas {
public:
    // Draws into the image, which must outlive the canvas. An image in
    // another format is converted to Format_RGB32 first.
    explicit Canvas(QImage& image);
    // Draws through painter: the picture of pictureSize pixels is mapped
    // onto target (in the painter's current coordinates) and clipped to it.
    // The painter must outlive the canvas, which restores its state at the end.
    Canvas(QPainter& painter, QSize pictureSize, const QRectF& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsVector() const { return vector_; }
    // The raster canvas's image; an empty image on the vector canvas.
    QImage& Image() { return *image_; }

    // Brush: used by FillRect and FrameRect.
    // Choosing a colour makes a clear brush solid again, as in the toolkit
    // the layouts were made with.
    void SetBrushColor(int32_t color)
    {
        brushColor_ = color;
        brushStyle_ = BrushStyle::Solid;
    }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    int32_t BrushColor() const { return brushColor_; }
    BrushStyle BrushStyleNow() const { return brushStyle_; }

    // (left, top, right, bottom), right and bottom exclusive; clipped to the image.
    void FillRect(int left, int top, int right, int bottom);
    void FrameRect(int left, int top, int right, int bottom);

    // Pen: used by LineTo.
    void SetPenColor(int32_t color) { penColor_ = color; }
    void SetPenStyle(int32_t style) { penStyle_ = style; }
    void SetPenWidth(int32_t width) { penWidth_ = width; }
    int32_t PenColor() const { return penColor_; }
    int32_t PenStyle() const { return penStyle_; }
    int32_t PenWidth() const { return penWidth_; }

    void MoveTo(int x, int y);
    // A line from the current position to (x, y), without (x, y) itself;
    // (x, y) becomes the current position.
    void LineTo(int x, int y);

    // Font by face name and size in points.
    void SetFont(const std::u16string& face, int32_t points);
    void SetFontColor(int32_t color) { fontColor_ = color; }
    // Width and height (ascent + descent) of a text in the current font.
    QSize TextExtent(const std::u16string& text);
    // The height alone, which needs no text.
    int TextHeight();
    // Text with its cell's top-left corner at (x, y), without a background.
    void TextOut(int x, int y, const std::u16string& text);

    // A shape in picture coordinates filled with smooth edges: the curves
    // the vector canvas draws as curves (the moon). Clipped to the picture.
    void FillPath(const QPainterPath& path, int32_t color);

    // COLORREF of a pixel; -1 outside the image, and always on the vector
    // canvas, which cannot read its device.
    int32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, int32_t color);

private:
    void PlotPen(int x, int y, QRgb rgb);
    void SpanRow(int y, int left, int right, QRgb rgb);  // right exclusive, clipped
    // Cells [left, right) x [top, bottom), clipped to the picture.
    void FillCells(int left, int top, int right, int bottom, QRgb rgb);
    // The vector canvas gathers the pen's pixels of one line into straight
    // runs, each drawn as one rectangle.
    void FlushPenRun();
    QPainter& Painter();
    void EnsureFont();  // the default font until one is set
    int TextWidth(const std::u16string& text);

    QImage* image_ = nullptr;
    bool vector_ = false;
    int width_ = 0;
    int height_ = 0;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;

    int32_t brushColor_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    int32_t penColor_ = 0;
    int32_t penStyle_ = kpSolid;
    int32_t penWidth_ = 1;
    int penX_ = 0;
    int penY_ = 0;
    int dashPos_ = 0;  // position within the pen style's pattern

    std::u16string fontFace_;
    int32_t fontPoints_ = 0;
    int32_t fontColor_ = 0;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    int fontAscent_ = 0;
    int fontHeight_ = 0;
    std::shared_ptr<CanvasFontTexts> fontTexts_;  // this thread's texts of the font
    std::u16string widthText_;  // the last text measured in the current font
    int widthValue_ = 0;
    bool widthValid_ = false;
    std::unique_ptr<QPainter> ownPainter_;  // the raster canvas's, for text
    QPainter* painter_ = nullptr;          // the one drawing, when there is one
    bool painterFontSet_ = false;
    int32_t painterColor_ = -1;

    // The pen run being gathered (vector canvas): pixels x0..x1, y0..y1.
    bool runOpen_ = false;
    int runX0_ = 0, runY0_ = 0, runX1_ = 0, runY1_ = 0;
    QRgb runRgb_ = 0;
};
