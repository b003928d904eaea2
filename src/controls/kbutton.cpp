/*
 * Draws a push button by rendering its whole look into an off-screen face buffer and copying that
 * with one drawImage. Input events move the button through up, down, enter (hover) and disabled
 * via SetState. SetState repaints and, when the down state flips, tells assistive technologies. A
 * mouse press then release, a Space press then release, or Enter or Return each reach Click and so
 * OnClick. Each paint first snapshots the background for transparent faces. The Draw method for
 * the state then fills, bevels or frames the face and draws the glyph and caption, and the focus
 * frame goes only onto the screen.
 */
#include "controls/kbutton.h"

#include "controls/kdraw.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// Each contrast gives the bevel's light, dark and middle factors and the value GetContrastValue
// adds; kcSoft2, the bar's contrast, has equal light and dark of 128.
TKBevelFactors BevelFactors(TKButtonContrast contrast)
{
    switch (contrast) {
    case kcClear: return {255, 0, 128, 0};
    case kcNormal: return {192, 64, 160, 64};
    case kcSoft1: return {160, 96, 192, 96};
    case kcSoft2: return {128, 128, 208, 128};
    case kcSoft3: return {96, 192, 216, 192};
    }
    // A value outside the enum falls back to the kcNormal factors.
    return {192, 64, 160, 64};
}

namespace {

// The focus frame lies this far inside the edge, within the bevel rings.
constexpr int kFocusInset = 3;
// A face at least this bright (the mean of its channels) gets a black frame.
constexpr int kLightFace = 128;

}  // namespace

// In kbutton_access.cpp.
void InstallButtonAccessibility();

TKButton::TKButton(QWidget* owner) : QWidget(owner)
{
    InstallButtonAccessibility();
    // The face buffer covers every pixel, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover is followed through enterEvent and leaveEvent rather than Qt's hover repaints.
    setAttribute(Qt::WA_Hover, false);
    setFocusPolicy(Qt::StrongFocus);
    // A default 100 x 22 size, which stays unless the owner sets a width.
    resize(100, 22);
}

void TKButton::Changed()
{
    update();
}

// Only a change between down and not down raises an accessibility event; every call repaints, even
// when the state is the same.
void TKButton::SetState(int state)
{
    const bool wasDown = state_ == bsDown;
    state_ = state;
    if (wasDown != (state_ == bsDown)) {
        QAccessible::State pressed;
        pressed.pressed = true;
        QAccessibleStateChangeEvent event(this, pressed);
        QAccessible::updateAccessibility(&event);
    }
    Changed();
}

void TKButton::SetToggle(bool toggle)
{
    toggle_ = toggle;
}

// No repaint: the checked state changes only what assistive technologies are told, and setting the
// same value again is ignored.
void TKButton::SetChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    QAccessible::State changed;
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TKButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

// The style picks the hover look: flat buttons hover like single ones, and the frame style hovers
// as a frame. A later SetEnter overrides the choice.
void TKButton::SetStyle(TKButtonStyle style)
{
    style_ = style;
    switch (style) {
    case ksNormal: enter_ = keNormal; break;
    case ksSingle: enter_ = keSingle; break;
    case ksFlat: enter_ = keSingle; break;
    case ksFrame: enter_ = keFrame; break;
    }
    Changed();
}

void TKButton::SetEnter(TKButtonEnter enter) { enter_ = enter; Changed(); }
void TKButton::SetContrast(TKButtonContrast contrast) { contrast_ = contrast; Changed(); }
void TKButton::SetAlignment(TKButtonAlignment alignment) { alignment_ = alignment; Changed(); }
void TKButton::SetMargin(int margin) { margin_ = margin; Changed(); }
void TKButton::SetSpacing(int spacing) { spacing_ = spacing; Changed(); }
void TKButton::SetTransparent(bool transparent) { transparent_ = transparent; Changed(); }
void TKButton::SetSelect(bool select) { select_ = select; Changed(); }
void TKButton::SetFaceColor(uint32_t color) { faceColor_ = color; Changed(); }
void TKButton::SetEnterTextColor(uint32_t color) { enterTextColor_ = color; Changed(); }
void TKButton::SetEnterShade(int shade) { enterShade_ = shade; Changed(); }
void TKButton::SetEnterFaceColor(uint32_t color) { enterFaceColor_ = color; Changed(); }
void TKButton::SetFontColor(uint32_t color) { fontColor_ = color; Changed(); }
void TKButton::SetGlyph(const QImage& glyph) { glyph_ = glyph; Changed(); }
void TKButton::SetUnderGlyph(const QImage* picture) { underGlyph_ = picture; Changed(); }

void TKButton::PaintFace()
{
    // A disabled button stays disabled; any other state returns to up.
    if (state_ == bsDisabled)
        return;
    SetState(bsUp);
}

void TKButton::Paint()
{
    // The background is taken again on every paint, so a transparent face shows what lies under
    // the button at that moment.
    SnapshotBackground();
    switch (state_) {
    case bsUp: DrawUp(); break;
    case bsDown: DrawDown(); break;
    case bsEnter: DrawEnter(); break;
    case bsDisabled: DrawDisabled(); break;
    }
}

void TKButton::paintEvent(QPaintEvent*)
{
    Paint();
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
    // On the screen only: the face buffer stays the look of the state.
    if (hasFocus())
        DrawFocusFrame(painter);
}

void TKButton::DrawFocusFrame(QPainter& painter) const
{
    // The frame is inset 3 on all sides, and right and bottom take one more because drawRect's
    // outline reaches one pixel past the rectangle. A 23 x 22 button gets a 16 x 15 frame at (3,
    // 3), and a button 7 pixels or less in either direction gets none.
    const QRect frame = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1);
    if (frame.width() < 1 || frame.height() < 1)
        return;
    // A transparent face has no single colour, so the pixel at the frame's corner decides.
    const uint32_t face = transparent_ ? kdraw::PixelColor(face_, kFocusInset, kFocusInset) : faceColor_;
    // Worked: the bar's face 0xF0F0F0 averages 240, at least kLightFace, so the frame is black;
    // 0x404040 averages 64 and gets white.
    const int brightness = (static_cast<int>(face & 0xFF) + ((face >> 8) & 0xFF) + ((face >> 16) & 0xFF)) / 3;
    QPen pen(brightness >= kLightFace ? Qt::black : Qt::white);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

int TKButton::GetContrastValue(int a) const
{
    // The contrast's Value plus a, held to 0 to 255.
    return std::clamp(a + BevelFactors(contrast_).Value, 0, 255);
}

uint32_t TKButton::GetFrameColor(uint32_t color, int level)
{
    return kdraw::GetFrameColor(color, level);
}

uint32_t TKButton::FrameOfUp() const
{
    // The frame colour is the face colour scaled by the contrast's Value: 128 for kcSoft2, 0 for
    // kcClear.
    return kdraw::ScaleColor(faceColor_, GetContrastValue(0));
}

void TKButton::FillFace(bool transparent, uint32_t color)
{
    // Every look starts here, so this is where the buffer follows the size.
    if (face_.size() != size())
        face_ = kdraw::MakeFace(width(), height());
    // A transparent face copies the snapshot only when it has the face's size; otherwise it falls
    // back to the solid colour.
    if (transparent && background_.size() == face_.size())
        face_ = background_.copy();
    else
        kdraw::Fill(face_, color);
}

void TKButton::SnapshotBackground()
{
    // With a picture under the button, the background is the part of that picture at the button's
    // position in its parent; pixels the picture does not cover stay 0.
    if (underGlyph_ && !underGlyph_->isNull()) {
        background_ = kdraw::MakeFace(width(), height());
        kdraw::Fill(background_, 0);
        QPainter painter(&background_);
        painter.drawImage(QPoint(0, 0), *underGlyph_, QRect(x(), y(), width(), height()));
        return;
    }
    background_ = kdraw::MakeFace(width(), height());
    const QWidget* parent = parentWidget();
    // Otherwise the background is the parent's background colour, or the button's own window
    // colour when it has no parent.
    const QColor c = parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
    kdraw::Fill(background_, kdraw::FromQColor(c));
}

void TKButton::Bevel(bool pressed, int kind)
{
    const TKBevelFactors f = BevelFactors(contrast_);
    kdraw::Bevel(face_, pressed, kind, f.Light, f.Dark, f.Mid);
}

void TKButton::FrameFace(uint32_t color)
{
    kdraw::Frame(face_, color);
}

void TKButton::DrawUp()
{
    FillFace(transparent_, faceColor_);
    switch (style_) {
    case ksNormal: Bevel(false, 0); break;
    case ksSingle: Bevel(false, 1); break;
    // A flat button has no edge while up.
    case ksFlat: break;
    case ksFrame: FrameFace(FrameOfUp()); break;
    }
    DrawCaption(0, fontColor_);
}

void TKButton::DrawDown()
{
    FillFace(transparent_, faceColor_);
    switch (style_) {
    case ksNormal: Bevel(true, 0); break;
    case ksSingle:
    case ksFlat: Bevel(true, 1); break;
    // The frame style shows the press by the level-2 frame colour of the face instead of a bevel,
    // and its caption does not shift.
    case ksFrame:
        FillFace(transparent_, GetFrameColor(faceColor_, 2));
        FrameFace(FrameOfUp());
        break;
    }
    // Every other style moves the caption one pixel right and down while pressed.
    DrawCaption(style_ == ksFrame ? 0 : 1, fontColor_);
}

void TKButton::DrawEnter()
{
    // An enter text colour of 0 means none, so the font colour is used; black therefore cannot be
    // chosen as a separate hover text colour.
    const uint32_t color = enterTextColor_ != 0 ? enterTextColor_ : fontColor_;
    switch (enter_) {
    case keNon:
        DrawUp();
        return;
    case keNormal:
        FillFace(transparent_, faceColor_);
        Bevel(false, 0);
        break;
    case keSingle:
        FillFace(transparent_, faceColor_);
        Bevel(false, 1);
        break;
    case keShade:
        FillFace(transparent_, enterFaceColor_);
        // A negative shade darkens by shade + 255 (-64 gives 191); zero or more lightens by the
        // shade, 192 by default.
        if (enterShade_ < 0)
            kdraw::ShadeAll(face_, enterShade_ + 255);
        else
            kdraw::LightenAll(face_, enterShade_);
        // ksNormal and ksSingle are 0 and 1, the same numbers as the bevel kinds DrawUp uses for
        // them; the flat style gets no edge.
        if (style_ == ksNormal || style_ == ksSingle)
            Bevel(false, style_);
        else if (style_ == ksFrame)
            FrameFace(FrameOfUp());
        break;
    // Reverse swaps the face and font colours and returns before the enter text colour would
    // apply.
    case keReverse:
        FillFace(transparent_, fontColor_);
        DrawCaption(0, faceColor_);
        return;
    // The frame hover uses the level-1 frame colour of the face, where a press uses level 2.
    case keFrame:
        FillFace(transparent_, GetFrameColor(faceColor_, 1));
        FrameFace(FrameOfUp());
        break;
    }
    DrawCaption(0, color);
}

void TKButton::DrawDisabled()
{
    // A transparent face samples the buffer as it stands before DrawUp refills it.
    const uint32_t a = transparent_ ? kdraw::PixelColor(face_, 2, 2) : faceColor_;
    const uint32_t light = kdraw::LightenColor(a, 128);
    const uint32_t dark = kdraw::ScaleColor(a, 128);
    DrawUp();
    // The light caption one pixel down and right, under the dark one, draws over the caption
    // DrawUp already drew.
    DrawCaption(1, light);
    DrawCaption(0, dark);
}

// Counts the leading characters that fit in width, at most 255. A width too small for the first
// character, a negative one included, gives 0. Each prefix is measured anew, so a long caption
// costs one measurement per character.
int TKButton::GetCaptionLength(int width) const
{
    if (caption_.isEmpty())
        return 0;
    const QFontMetrics metrics(font());
    const int length = std::min<int>(caption_.size(), 255);
    for (int k = 1; k <= length; ++k)
        if (metrics.horizontalAdvance(caption_.left(k)) > width)
            return k - 1;
    return length;
}

void TKButton::DrawCaption(int offset, uint32_t color)
{
    const int gw = glyph_.isNull() ? 0 : glyph_.width();
    const int gh = glyph_.isNull() ? 0 : glyph_.height();
    const int sp = gw > 0 ? spacing_ : 0;
    const int w = width(), h = height();
    const int cx = w / 2, cy = h / 2;

    // Width left for the text: left alignment subtracts the margin, the spacing and 4 but not the
    // glyph; centre subtracts the glyph, the spacing and 4; right subtracts all of them.
    int available = 0;
    switch (alignment_) {
    case kaLeft: available = w - (margin_ + sp + 4); break;
    case kaCenter: available = w - gw - sp - 4; break;
    case kaRight: available = w - gw - sp - margin_ - 4; break;
    }
    const int n = GetCaptionLength(available);
    const QString text = caption_.left(n);
    const QFontMetrics metrics(font());
    const int tw = n > 0 ? metrics.horizontalAdvance(text) : 0;
    const int th = metrics.height();
    // When no text fits, only the glyph is centred or aligned.
    const int contentWidth = n > 0 ? gw + sp + tw : gw;

    int glyphX = 0, textX = 0;
    switch (alignment_) {
    case kaLeft:
        glyphX = 4;
        textX = margin_ + 2;
        break;
    case kaCenter:
        // Worked, centred: a 40-pixel button with a 14-pixel caption and no glyph has cx 20, so
        // the text starts at 13.
        glyphX = cx - contentWidth / 2;
        textX = glyphX + gw + sp;
        break;
    case kaRight:
        glyphX = w - contentWidth - margin_ - 2;
        textX = glyphX + gw + sp;
        break;
    }
    const int glyphY = cy - gh / 2;
    // The top of the text sits one pixel above centre; drawText takes a baseline, hence the ascent
    // added below.
    const int textY = cy - th / 2 - 1;

    if (gw > 0)
        kdraw::DrawTransparent(face_, glyph_, QPoint(glyphX + offset, glyphY + offset));
    if (n > 0) {
        QPainter painter(&face_);
        painter.setFont(font());
        painter.setPen(kdraw::ToQColor(color));
        painter.drawText(textX + offset, textY + offset + metrics.ascent(), text);
    }
}

void TKButton::Click()
{
    if (state_ == bsDisabled || !isEnabled())
        return;
    if (OnClick)
        OnClick();
    // Cleared after the handler, so a release without a new press fires nothing.
    pressed_ = false;
}

void TKButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        spaceDown_ = false;
        // Enabling or disabling drops any held Space and resets the state to up or disabled.
        SetState(isEnabled() ? bsUp : bsDisabled);
        break;
    case QEvent::FontChange:
        Changed();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TKButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (state_ == bsDisabled || !isEnabled())
        return;
    if (OnMouseEnter)
        OnMouseEnter();
    // While Space holds the button down, the pointer does not change its look.
    if (!spaceDown_)
        SetState(bsEnter);
}

void TKButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (state_ == bsDisabled || !isEnabled())
        return;
    if (OnMouseLeave)
        OnMouseLeave();
    // A selected button keeps the hover look after the pointer leaves.
    if (!spaceDown_)
        SetState(select_ ? bsEnter : bsUp);
}

void TKButton::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (state_ == bsDisabled || !isEnabled())
        return;
    // Right and middle presses are passed on without pressing the button.
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        return;
    // Taking the press keeps the release with this button even when the
    // pointer leaves it first.
    event->accept();
    pressed_ = true;
    SetState(bsDown);
}

void TKButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (state_ == bsDisabled || !isEnabled())
        return;
    // The release shows the hover look even when the pointer has left; Click fires only when the
    // press started on this button.
    SetState(bsEnter);
    if (pressed_)
        Click();
}

// The keys of a push button: Space presses it and fires on release, Enter
// and Return fire at once.
void TKButton::keyPressEvent(QKeyEvent* event)
{
    // Only plain keys count: the keypad modifier is ignored so that the keypad Enter works, and
    // any other modifier passes the key on.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || state_ == bsDisabled || !isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeats of a held Space neither press again nor pass on.
        if (!event->isAutoRepeat()) {
            spaceDown_ = true;
            SetState(bsDown);
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TKButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !spaceDown_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    spaceDown_ = false;
    if (state_ == bsDisabled || !isEnabled())
        return;
    // The look after release depends on whether the pointer is over the button, and the click
    // follows.
    SetState(underMouse() ? bsEnter : bsUp);
    Click();
}

void TKButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so that the focus frame appears; focusOutEvent repaints to remove it.
    update();
}

void TKButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A Space held while the focus leaves presses nothing.
    if (spaceDown_) {
        spaceDown_ = false;
        if (state_ != bsDisabled)
            SetState(bsUp);
    }
    update();
}
