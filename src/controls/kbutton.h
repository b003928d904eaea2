#pragma once
// The program's own push button: it paints itself completely into a face
// buffer and copies that to the screen in one operation, so it never flickers
// and can take any face colour. The navigation bar is built from these, and
// the dialogs use them as colour swatches. It takes the keyboard focus like
// any push button (Tab, a dotted frame inside the face while focused, Space
// or Enter to press it) and tells assistive technologies what it is
// (kbutton_access.cpp).

#include <QImage>
#include <QWidget>

class QPainter;

#include <cstdint>
#include <functional>

enum TKButtonStyle { ksNormal, ksSingle, ksFlat, ksFrame };
enum TKButtonEnter { keNon, keNormal, keSingle, keShade, keReverse, keFrame };
enum TKButtonContrast { kcClear, kcNormal, kcSoft1, kcSoft2, kcSoft3 };
enum TKButtonAlignment { kaLeft, kaRight, kaCenter };

// The bevel factors of one contrast.
struct TKBevelFactors {
    int Light;
    int Dark;
    int Mid;
    int Value;  // what GetContrastValue adds
};
TKBevelFactors BevelFactors(TKButtonContrast contrast);

class TKButton : public QWidget {
    Q_OBJECT
public:
    enum ButtonState { bsUp = 0, bsDown = 1, bsEnter = 2, bsDisabled = 3 };

    explicit TKButton(QWidget* owner = nullptr);

    // Notify events, as plain callbacks.
    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    // Free for the owner to tell buttons apart in a shared handler.
    int Tag = 0;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TKButtonStyle Style() const { return style_; }
    // Also chooses the matching hover look.
    void SetStyle(TKButtonStyle style);
    TKButtonEnter Enter() const { return enter_; }
    void SetEnter(TKButtonEnter enter);
    TKButtonContrast Contrast() const { return contrast_; }
    void SetContrast(TKButtonContrast contrast);
    TKButtonAlignment Alignment() const { return alignment_; }
    void SetAlignment(TKButtonAlignment alignment);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool Select() const { return select_; }
    void SetSelect(bool select);
    uint32_t FaceColor() const { return faceColor_; }
    void SetFaceColor(uint32_t color);
    uint32_t EnterTextColor() const { return enterTextColor_; }
    void SetEnterTextColor(uint32_t color);
    int EnterShade() const { return enterShade_; }
    void SetEnterShade(int shade);
    uint32_t EnterFaceColor() const { return enterFaceColor_; }
    void SetEnterFaceColor(uint32_t color);
    uint32_t FontColor() const { return fontColor_; }
    void SetFontColor(uint32_t color);
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    // The picture lying under the button (not owned; may be null).
    const QImage* UnderGlyph() const { return underGlyph_; }
    void SetUnderGlyph(const QImage* picture);

    // A button that stands for one of several choices (the bar's calendar
    // types): it reports itself as a toggle, and Checked as its pressed
    // state. Neither changes the look; the owner shows the choice by the
    // face colour.
    bool Toggle() const { return toggle_; }
    void SetToggle(bool toggle);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The name a screen reader says: the accessible name or a label whose
    // buddy the button is, else the caption when it has a letter or digit
    // in it, else the hint (arrows, icons and colour swatches).
    QString SpokenName() const;

    int State() const { return state_; }
    // Back to the up look, unless disabled.
    void PaintFace();
    // Renders the current look into the face buffer without showing it.
    void Paint();
    const QImage& FaceBuffer() const { return face_; }

    int GetCaptionLength(int width) const;
    int GetContrastValue(int a) const;
    static uint32_t GetFrameColor(uint32_t color, int level);
    // Fires OnClick unless disabled and clears the pressed flag.
    void Click();

    // The drawing steps, public so that a look can be checked step by step.
    void DrawUp();
    void DrawDown();
    void DrawEnter();
    void DrawDisabled();
    void DrawCaption(int offset, uint32_t color);
    void FillFace(bool transparent, uint32_t color);
    void SnapshotBackground();
    void Bevel(bool pressed, int kind);
    void FrameFace(uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Changed();
    uint32_t FrameOfUp() const;
    void SetState(int state);
    void DrawFocusFrame(QPainter& painter) const;

    QString caption_;
    TKButtonStyle style_ = ksNormal;
    TKButtonEnter enter_ = keNon;
    TKButtonContrast contrast_ = kcNormal;
    TKButtonAlignment alignment_ = kaCenter;
    int margin_ = 4;
    int spacing_ = 4;
    bool transparent_ = false;
    bool select_ = false;
    uint32_t faceColor_ = 0xE8E8E8;
    uint32_t enterTextColor_ = 0;
    int enterShade_ = 192;
    uint32_t enterFaceColor_ = 0x984E00;
    uint32_t fontColor_ = 0;
    QImage glyph_;
    const QImage* underGlyph_ = nullptr;

    bool toggle_ = false;
    bool checked_ = false;

    int state_ = bsUp;
    bool pressed_ = false;
    bool spaceDown_ = false;  // Space was pressed on the button and not yet released
    QImage face_;
    QImage background_;
};
