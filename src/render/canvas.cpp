#include "render/canvas.h"

#include "document/kclitem.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

QRgb ColorRefToRgb(int32_t color)
{
    const auto c = static_cast<uint32_t>(color);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t RgbToColorRef(QRgb rgb)
{
    return static_cast<int32_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// The widths and the glyphs of the texts measured and drawn in one font.
struct CanvasFontTexts {
    struct Shaped {
        QList<QGlyphRun> runs;  // placed with the baseline at the line's ascent
        qreal ascent = 0;
    };
    std::unordered_map<std::u16string, int> widths;
    std::unordered_map<std::u16string, Shaped> shaped;
};

namespace {

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The faces the layouts and dialogs name (those of the system the layouts
// were made on) and the fonts that stand for them here. Fixed, whatever the
// user's language: fontconfig's own choice for these names follows the
// locale (under ja_JP the fixed-pitch face, elsewhere a Latin one), and a
// picture must not change with LANG.
constexpr char kProportionalFamily[] = "VL PGothic";
constexpr char kFixedFamily[] = "VL Gothic";

// The fonts a drawing thread has drawn with, by face and size. Each keeps
// the widths and the glyphs of the texts measured and drawn in it: a redraw
// measures and draws the same day numbers, names and entries again, and
// both shape the text. One store per thread, as the glyphs hold that
// thread's font engines; short texts only, and a store that has grown large
// starts again (a canvas keeps the font it draws with).
constexpr size_t kMaxKeptText = 64;
constexpr size_t kMaxKeptTexts = 8192;
constexpr size_t kMaxKeptFonts = 64;

std::u16string FontKey(const std::u16string& face, int32_t points)
{
    std::u16string key = face;
    key += u'\0';
    key += static_cast<char16_t>(static_cast<uint32_t>(points) & 0xFFFF);
    key += static_cast<char16_t>(static_cast<uint32_t>(points) >> 16);
    return key;
}

std::shared_ptr<CanvasFontTexts> ThreadFontTexts(const std::u16string& face, int32_t points)
{
    thread_local std::unordered_map<std::u16string, std::shared_ptr<CanvasFontTexts>> fonts;
    std::u16string key = FontKey(face, points);
    const auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    if (fonts.size() >= kMaxKeptFonts)
        fonts.clear();
    auto texts = std::make_shared<CanvasFontTexts>();
    fonts.emplace(std::move(key), texts);
    return texts;
}

const CanvasFontTexts::Shaped& ShapedText(CanvasFontTexts& texts, const QFont& font, QPaintDevice* device,
                                           const std::u16string& text)
{
    auto& shaped = texts.shaped;
    if (const auto known = shaped.find(text); known != shaped.end())
        return known->second;
    if (shaped.size() >= kMaxKeptTexts)
        shaped.clear();
    // Laid out on one line, as QPainter lays out a text it draws.
    QTextLayout layout(ToQString(text), font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return shaped.emplace(text, CanvasFontTexts::Shaped{layout.glyphRuns(), line.ascent()}).first->second;
}

// Glyphs up to this size are drawn from the glyph cache, alike whether the
// text was shaped before or not; larger ones are drawn as text.
constexpr int kMaxShapedPixels = 48;

struct FaceStandIn {
    std::u16string_view Face;
    const char* Family;
};

constexpr FaceStandIn kFaceStandIns[] = {
    {u"ＭＳ Ｐゴシック", kProportionalFamily}, {u"MS PGothic", kProportionalFamily},
    {u"MS UI Gothic", kProportionalFamily},   {u"ＭＳ Ｐ明朝", kProportionalFamily},
    {u"MS PMincho", kProportionalFamily},     {u"メイリオ", kProportionalFamily},
    {u"Meiryo", kProportionalFamily},         {u"Meiryo UI", kProportionalFamily},
    {u"Tahoma", kProportionalFamily},         {u"MS Sans Serif", kProportionalFamily},
    {u"Arial", kProportionalFamily},          {u"Segoe UI", kProportionalFamily},
    {u"ＭＳ ゴシック", kFixedFamily},          {u"MS Gothic", kFixedFamily},
    {u"ＭＳ 明朝", kFixedFamily},              {u"MS Mincho", kFixedFamily},
    {u"Courier New", kFixedFamily},
};

// The language fontconfig is asked to choose for: the pictures' texts are
// Japanese whatever the user's locale.
constexpr char kTextLanguage[] = "ja";

// The family fontconfig finds for a name when the text is Japanese, by its
// English name (the one Qt knows under every locale; fontconfig lists a
// family's names in the locale's order); empty when no installed font
// carries the name (fontconfig would answer with a substitute).
QString InstalledFamily(const QString& name)
{
    if (name.isEmpty())
        return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    const QByteArray family = name.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kTextLanguage));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return {};
    bool carriesName = false;
    QString english;
    QString first;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
        carriesName = carriesName || text.compare(name, Qt::CaseInsensitive) == 0;
        if (first.isEmpty())
            first = text;
        FcChar8* language = nullptr;
        if (english.isEmpty() && FcPatternGetString(match, FC_FAMILYLANG, i, &language) == FcResultMatch &&
            qstrcmp(reinterpret_cast<const char*>(language), "en") == 0)
            english = text;
    }
    FcPatternDestroy(match);
    if (!carriesName)
        return {};
    return english.isEmpty() ? first : english;
}

// On/off runs of the styled pens, in pixels, as the Windows drawing layer
// draws one-pixel pens.
struct DashPattern {
    int count;
    int runs[6];
    int length;
};

const DashPattern* PatternFor(int32_t style)
{
    static const DashPattern dash{2, {18, 6}, 24};
    static const DashPattern dot{2, {3, 3}, 6};
    static const DashPattern dashDot{4, {9, 6, 3, 6}, 24};
    static const DashPattern dashDotDot{6, {9, 3, 3, 3, 3, 3}, 24};
    switch (style) {
    case kpDash: return &dash;
    case kpDot: return &dot;
    case kpDashDot: return &dashDot;
    case kpDashDotDot: return &dashDotDot;
    default: return nullptr;  // solid, and styles without a pattern of their own
    }
}

bool PatternOn(const DashPattern& p, int pos)
{
    pos %= p.length;
    for (int i = 0; i < p.count; ++i) {
        if (pos < p.runs[i])
            return i % 2 == 0;
        pos -= p.runs[i];
    }
    return false;
}

}  // namespace

QString FontFamilyFor(const std::u16string& face)
{
    // Pictures are drawn on more than one thread; the names found are shared.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    static QHash<QString, QString> resolved;
    const QString name = ToQString(face);
    auto it = resolved.constFind(name);
    if (it != resolved.constEnd())
        return *it;

    QString wanted = name;
    for (const FaceStandIn& s : kFaceStandIns) {
        if (s.Face == face)
            wanted = QLatin1String(s.Family);
    }
    // A face the machine lacks is drawn as the layouts' default face is.
    QString family = InstalledFamily(wanted);
    if (family.isEmpty())
        family = InstalledFamily(QLatin1String(kProportionalFamily));
    if (family.isEmpty())
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    resolved.insert(name, family);
    return family;
}

QFont FontFor(const std::u16string& face)
{
    // Characters the face lacks come from the proportional stand-in, not
    // from a fallback that depends on the locale.
    QFont font(QStringList{FontFamilyFor(face), FontFamilyFor(u"")});
    return font;
}

// The largest size an element may have is the tallest font drawn.
static_assert((kclitem::kMaxFontSize * 96 + 36) / 72 == kMaxFontPixels);

int PointsToPixels(int points)
{
    // MulDiv(points, 96, 72): rounded half away from zero.
    const long long scaled = static_cast<long long>(std::abs(points)) * 96;
    return static_cast<int>((scaled + 36) / 72);
}

Canvas::Canvas(QImage& image) : image_(&image)
{
    if (image_->format() != QImage::Format_RGB32)
        image_->convertTo(QImage::Format_RGB32);
    width_ = image_->width();
    height_ = image_->height();
    bits_ = image_->bits();
    stride_ = image_->bytesPerLine();
}

namespace {

QImage& NoImage()
{
    static QImage none;
    return none;
}

}  // namespace

Canvas::Canvas(QPainter& painter, QSize pictureSize, const QRectF& target)
    : image_(&NoImage()), vector_(true), painter_(&painter)
{
    painter.save();
    if (pictureSize.isEmpty() || target.isEmpty())
        return;  // width_ and height_ stay 0: nothing is drawn
    width_ = pictureSize.width();
    height_ = pictureSize.height();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width_, target.height() / height_);
    painter.setClipRect(QRectF(0, 0, width_, height_), Qt::IntersectClip);
    // Cells meet edge to edge: no blending along their borders. Text keeps
    // its smooth edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::NoPen);
}

Canvas::~Canvas()
{
    if (vector_)
        painter_->restore();
    else if (ownPainter_)
        ownPainter_->end();
}

void Canvas::SpanRow(int y, int left, int right, QRgb rgb)
{
    if (vector_) {
        FillCells(left, y, right, y + 1, rgb);
        return;
    }
    if (y < 0 || y >= height_)
        return;
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left >= right)
        return;
    auto* row = reinterpret_cast<QRgb*>(bits_ + y * stride_);
    std::fill(row + left, row + right, rgb);
}

void Canvas::FillCells(int left, int top, int right, int bottom, QRgb rgb)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom)
        return;
    if (vector_) {
        painter_->fillRect(QRectF(left, top, right - left, bottom - top), QColor::fromRgb(rgb));
        return;
    }
    for (int y = top; y < bottom; ++y)
        SpanRow(y, left, right, rgb);
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (brushStyle_ == BrushStyle::Clear)
        return;
    FillCells(left, top, right, bottom, ColorRefToRgb(brushColor_));
}

void Canvas::FrameRect(int left, int top, int right, int bottom)
{
    if (brushStyle_ == BrushStyle::Clear || right <= left || bottom <= top)
        return;
    const QRgb rgb = ColorRefToRgb(brushColor_);
    if (vector_) {
        FillCells(left, top, right, top + 1, rgb);
        FillCells(left, bottom - 1, right, bottom, rgb);
        FillCells(left, top, left + 1, bottom, rgb);
        FillCells(right - 1, top, right, bottom, rgb);
        return;
    }
    SpanRow(top, left, right, rgb);
    SpanRow(bottom - 1, left, right, rgb);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y) {
        SpanRow(y, left, left + 1, rgb);
        SpanRow(y, right - 1, right, rgb);
    }
}

void Canvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
    dashPos_ = 0;
}

void Canvas::PlotPen(int x, int y, QRgb rgb)
{
    if (vector_) {
        // Extend the run when the pixel continues it along its row or column.
        const bool extends = runOpen_ && rgb == runRgb_ &&
                             ((runY0_ == runY1_ && y == runY0_ && (x == runX1_ + 1 || x == runX0_ - 1)) ||
                              (runX0_ == runX1_ && x == runX0_ && (y == runY1_ + 1 || y == runY0_ - 1)));
        if (extends) {
            runX0_ = std::min(runX0_, x);
            runX1_ = std::max(runX1_, x);
            runY0_ = std::min(runY0_, y);
            runY1_ = std::max(runY1_, y);
            return;
        }
        FlushPenRun();
        runOpen_ = true;
        runX0_ = runX1_ = x;
        runY0_ = runY1_ = y;
        runRgb_ = rgb;
        return;
    }
    if (penWidth_ <= 1) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = rgb;
        return;
    }
    // A wide pen: a square of its width around the point.
    const int w = std::min(penWidth_, 2 * std::max(width_, height_) + 1);
    const int x0 = x - (w - 1) / 2;
    const int y0 = y - (w - 1) / 2;
    for (int yy = y0; yy < y0 + w; ++yy)
        SpanRow(yy, x0, x0 + w, rgb);
}

void Canvas::FlushPenRun()
{
    if (!runOpen_)
        return;
    runOpen_ = false;
    // Each pixel of the run is a square of the pen's width, as on the raster canvas.
    const long long w = penWidth_ <= 1 ? 1 : std::min(penWidth_, 2 * std::max(width_, height_) + 1);
    const long long lead = (w - 1) / 2;
    auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    FillCells(clamp(runX0_ - lead), clamp(runY0_ - lead), clamp(runX1_ - lead + w), clamp(runY1_ - lead + w), runRgb_);
}

void Canvas::LineTo(int x, int y)
{
    const int x0 = penX_;
    const int y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (penStyle_ == kpNull)
        return;
    const DashPattern* pattern = PatternFor(penStyle_);
    const QRgb rgb = ColorRefToRgb(penColor_);

    const long long dx = std::llabs(static_cast<long long>(x) - x0);
    const long long dy = std::llabs(static_cast<long long>(y) - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    const long long steps = std::max(dx, dy);

    // Horizontal runs of a solid one-pixel pen are the common case: fill them.
    if (dy == 0 && !pattern && penWidth_ <= 1) {
        if (sx > 0)
            SpanRow(y0, x0, x, rgb);
        else
            SpanRow(y0, x + 1, x0 + 1, rgb);
        return;
    }

    long long first = 0;
    long long last = steps;  // exclusive
    const long long margin = std::max(penWidth_, 1);
    if (dy == 0 || dx == 0) {
        // Straight lines: walk only the steps that can touch the image.
        const long long from = dy == 0 ? x0 : y0;
        const int dir = dy == 0 ? sx : sy;
        const long long size = dy == 0 ? width_ : height_;
        const long long lo = -margin;
        const long long hi = size + margin;  // exclusive
        if (dir > 0) {
            first = std::max(first, lo - from);
            last = std::min(last, hi - from);
        } else {
            first = std::max(first, from - hi + 1);
            last = std::min(last, from - lo + 1);
        }
        if (first >= last)
            return;
    }
    long long px = x0, py = y0;
    if (dy == 0)
        px += sx * first;
    else if (dx == 0)
        py += sy * first;
    long long dash = dashPos_ + first;
    long long err = (dx > dy ? dx : -dy) / 2;
    for (long long i = first; i < last; ++i, ++dash) {
        if (!pattern || PatternOn(*pattern, static_cast<int>(dash % pattern->length)))
            PlotPen(static_cast<int>(px), static_cast<int>(py), rgb);
        const long long e2 = err;
        if (e2 > -dx) {
            err -= dy;
            px += sx;
        }
        if (e2 < dy) {
            err += dx;
            py += sy;
        }
    }
    FlushPenRun();
    dashPos_ = static_cast<int>((dashPos_ + steps) % 24);
}

QPainter& Canvas::Painter()
{
    if (!painter_) {
        ownPainter_ = std::make_unique<QPainter>(image_);
        painter_ = ownPainter_.get();
        // The painter may have detached the image: write where it draws.
        bits_ = image_->bits();
        stride_ = image_->bytesPerLine();
    }
    return *painter_;
}

void Canvas::SetFont(const std::u16string& face, int32_t points)
{
    if (fontTexts_ && face == fontFace_ && points == fontPoints_)
        return;
    fontFace_ = face;
    fontPoints_ = points;
    font_ = FontFor(face);
    // Absurd sizes are kept to what a picture can show.
    font_.setPixelSize(std::clamp(PointsToPixels(points), 1, kMaxFontPixels));
    metrics_.emplace(font_);
    fontAscent_ = metrics_->ascent();
    fontHeight_ = metrics_->height();
    fontTexts_ = ThreadFontTexts(face, points);
    painterFontSet_ = false;
    widthValid_ = false;
}

void Canvas::EnsureFont()
{
    if (!fontTexts_)
        SetFont(u"ＭＳ Ｐゴシック", 11);
}

int Canvas::TextHeight()
{
    EnsureFont();
    return fontHeight_;
}

int Canvas::TextWidth(const std::u16string& text)
{
    EnsureFont();
    // An element measures a text, then draws the same text.
    if (widthValid_ && text == widthText_)
        return widthValue_;
    widthText_ = text;
    widthValid_ = true;
    if (text.empty()) {
        widthValue_ = 0;
    } else if (text.size() > kMaxKeptText) {
        widthValue_ = metrics_->horizontalAdvance(ToQString(text));
    } else if (const auto known = fontTexts_->widths.find(text); known != fontTexts_->widths.end()) {
        widthValue_ = known->second;
    } else {
        widthValue_ = metrics_->horizontalAdvance(ToQString(text));
        if (fontTexts_->widths.size() >= kMaxKeptTexts)
            fontTexts_->widths.clear();
        fontTexts_->widths.emplace(text, widthValue_);
    }
    return widthValue_;
}

QSize Canvas::TextExtent(const std::u16string& text)
{
    const int width = TextWidth(text);
    return QSize(width, fontHeight_);
}

void Canvas::TextOut(int x, int y, const std::u16string& text)
{
    if (text.empty() || width_ <= 0 || height_ <= 0)
        return;
    const int width = TextWidth(text);
    // Nothing to draw when the text lies wholly outside the image.
    if (x >= width_ || y >= height_ || x + width < 0 || y + fontHeight_ < 0)
        return;
    QPainter& p = Painter();
    if (!painterFontSet_) {
        p.setFont(font_);
        painterFontSet_ = true;
    }
    if (painterColor_ != fontColor_) {
        p.setPen(QColor::fromRgb(ColorRefToRgb(fontColor_)));
        painterColor_ = fontColor_;
    }
    if (!vector_ && text.size() <= kMaxKeptText && font_.pixelSize() <= kMaxShapedPixels) {
        const CanvasFontTexts::Shaped& shaped = ShapedText(*fontTexts_, font_, image_, text);
        const QPointF origin(x, y + fontAscent_ - shaped.ascent);
        for (const QGlyphRun& run : shaped.runs)
            p.drawGlyphRun(origin, run);
        return;
    }
    p.drawText(QPoint(x, y + fontAscent_), ToQString(text));
}

void Canvas::FillPath(const QPainterPath& path, int32_t color)
{
    if (width_ <= 0 || height_ <= 0)
        return;
    QPainter& p = Painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(QRectF(0, 0, width_, height_), Qt::IntersectClip);
    p.fillPath(path, QColor::fromRgb(ColorRefToRgb(color)));
    p.restore();
}

int32_t Canvas::Pixel(int x, int y) const
{
    if (vector_ || x < 0 || x >= width_ || y < 0 || y >= height_)
        return -1;
    return RgbToColorRef(reinterpret_cast<const QRgb*>(bits_ + y * stride_)[x]);
}

void Canvas::SetPixel(int x, int y, int32_t color)
{
    if (vector_) {
        FillCells(x, y, x + 1, y + 1, ColorRefToRgb(color));
        return;
    }
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = ColorRefToRgb(color);
}
