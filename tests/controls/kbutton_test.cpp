/*
 * Checks TKButton from the outside: its defaults, how style picks the hover look, contrast
 * clamping, frame-colour arithmetic, the pixels each state paints, caption cutting, clicking by
 * pointer, keyboard and accessibility, and focus drawing. Fixture owns a shown parent with a known
 * window colour and one caption-less button at (10, 20) on it. Its Face helper calls one Draw
 * method and returns FaceBuffer, so pixel checks read the off-screen face rather than the screen.
 * Colours are compared as kdraw::PixelColor integers in 0x00BBGGRR order, so pure red reads
 * 0x0000FF. Each test builds its own Fixture, so no state carries over between them.
 */
#include "controls/kbutton.h"
#include "controls/kdraw.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using kdraw::PixelColor;

// A shown parent with a known colour, and a caption-less button on it.
struct Fixture {
    // Held by value; the button is a Qt child of it, so destroying the Fixture also destroys the
    // button.
    QWidget parent;
    TKButton* button;
    // The default 0x404040 is the parent's window colour. The transparency test passes its own
    // colour so the parent shows through the face.
    explicit Fixture(uint32_t parentColor = 0x404040)
    {
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, kdraw::ToQColor(parentColor));
        parent.setPalette(pal);
        parent.resize(200, 100);
        // The offset (10, 20) is relied on when a parent-sized picture is mapped into button
        // coordinates: button pixel (x, y) comes from picture pixel (x + 10, y + 20).
        button = new TKButton(&parent);
        button->move(10, 20);
        // Showing the parent lets enter, leave, focus and grab behave as they do on screen.
        parent.show();
    }
    // State numbers follow State(): 0 up, 1 pressed, 2 hover, and anything else is disabled. The
    // returned reference is the button's single buffer, so the next Draw call overwrites what it
    // shows.
    const QImage& Face(int state)
    {
        // The look of a state, as painting it would draw it.
        switch (state) {
        case 0: button->DrawUp(); break;
        case 1: button->DrawDown(); break;
        case 2: button->DrawEnter(); break;
        default: button->DrawDisabled(); break;
        }
        return button->FaceBuffer();
    }
};

TEST(TKButton, NewButtonDefaults)
{
    Fixture f;
    TKButton& b = *f.button;
    // The 100 x 22 default size makes (50, 11) the middle pixel that later tests sample.
    EXPECT_EQ(b.size(), QSize(100, 22));
    EXPECT_EQ(b.parentWidget(), &f.parent);
    EXPECT_EQ(b.Style(), ksNormal);
    EXPECT_EQ(b.Enter(), keNon);
    EXPECT_EQ(b.Contrast(), kcNormal);
    EXPECT_EQ(b.Alignment(), kaCenter);
    EXPECT_EQ(b.Margin(), 4);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.FaceColor(), 0xE8E8E8u);
    EXPECT_EQ(b.EnterShade(), 192);
    EXPECT_EQ(b.EnterFaceColor(), 0x984E00u);
    EXPECT_EQ(b.State(), 0);
}

// Each case first sets keReverse, so a passing check shows that SetStyle overwrites Enter rather
// than keeping an earlier choice.
TEST(TKButton, StyleChoosesTheHoverLook)
{
    const struct { TKButtonStyle style; TKButtonEnter enter; } cases[] = {
        {ksNormal, keNormal}, {ksSingle, keSingle}, {ksFlat, keSingle}, {ksFrame, keFrame}};
    TKButton b;
    for (const auto& c : cases) {
        b.SetEnter(keReverse);
        b.SetStyle(c.style);
        EXPECT_EQ(b.Enter(), c.enter) << c.style;
    }
}

TEST(TKButton, ContrastValueIsClamped)
{
    // The expected values match each contrast's base value plus a, clamped to 0..255. kcSoft3
    // gives 192 + 200 = 392, which clamps to 255. kcNormal gives 64 - 100 = -36, which clamps to
    // 0.
    const struct { TKButtonContrast contrast; int a; int expected; } cases[] = {
        {kcClear, 0, 0},     {kcNormal, 0, 64},   {kcSoft1, 0, 96}, {kcSoft2, 0, 128},
        {kcSoft3, 0, 192},   {kcSoft3, 200, 255}, {kcNormal, -100, 0}};
    TKButton b;
    for (const auto& c : cases) {
        b.SetContrast(c.contrast);
        EXPECT_EQ(b.GetContrastValue(c.a), c.expected) << c.contrast << " " << c.a;
    }
}

TEST(TKButton, FrameColorLightensDarkColoursAndDarkensLightOnes)
{
    // Light colours are darkened through their smallest channel: that channel is scaled by 232/256
    // at level 1 and 192/256 at level 2, and the other channels by 255/256. Dark colours are
    // lightened toward white instead.
    const struct { uint32_t color; int level; uint32_t expected; } cases[] = {
        {0xF0F0F0, 2, 0xB4B4B4},  // every channel is the smallest: 240 * 192 / 256
        {0x000080, 1, 0x3F3F9F},  // red 128 + 63 - 32, the others 63
        {0x000080, 2, 0x7F7FBF},  // red 128 + 127 - 64
        {0xC0E0F0, 1, 0xAEDFEF},  // blue is the smallest: 192 * 232 / 256; others * 255 / 256
        {0xC0E0F0, 2, 0x90DFEF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKButton::GetFrameColor(c.color, c.level), c.expected) << std::hex << c.color;
}

// Lightening by 255 leaves 1/256 of the gap: 128 + 127 * 255 / 256 = 254.
constexpr uint32_t kNearWhite = 0xFEFEFE;

// With kcClear the bevel uses the extremes. The top and left edges stop one pixel short because
// the bottom-right corner belongs to the black edges, which run the full length.
TEST(TKButton, ClearContrastRaisedBevelIsWhiteAboveAndBlackBelow)
{
    Fixture f;
    f.button->SetContrast(kcClear);
    f.button->SetFaceColor(0x808080);
    const QImage& face = f.Face(0);
    const int w = face.width(), h = face.height();
    for (int x = 0; x < w - 1; ++x)
        EXPECT_EQ(PixelColor(face, x, 0), kNearWhite) << x;
    for (int y = 0; y < h - 1; ++y)
        EXPECT_EQ(PixelColor(face, 0, y), kNearWhite) << y;
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(PixelColor(face, x, h - 1), 0u) << x;
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(PixelColor(face, w - 1, y), 0u) << y;
    // ksNormal's inner lower ring is darkened by mid (128), the inner upper one is not.
    EXPECT_EQ(PixelColor(face, 5, h - 2), 0x404040u);
    EXPECT_EQ(PixelColor(face, w - 2, 5), 0x404040u);
    // The inner top ring and the body keep the face colour unchanged, because only the inner lower
    // ring is darkened.
    EXPECT_EQ(PixelColor(face, 5, 1), 0x808080u);
    EXPECT_EQ(PixelColor(face, 5, 5), 0x808080u);
}

// Pixels (top-left ring, inner top ring, bottom ring, middle) of each look on
// a grey face with kcClear, so lighten = 255 and darken = 0 and mid = 128.
TEST(TKButton, LooksOfTheFourStyles)
{
    // half is the grey face darkened by mid: 128 * 128 / 256 = 64 per channel, giving 0x404040.
    const uint32_t g = 0x808080, white = kNearWhite, black = 0, half = 0x404040;
    const struct {
        TKButtonStyle style;
        int state;
        uint32_t outerTop, innerTop, outerBottom, innerBottom;
    } cases[] = {
        {ksNormal, 0, white, g, black, half},
        {ksNormal, 1, black, half, white, g},
        {ksNormal, 2, white, g, black, half},  // keNormal
        {ksSingle, 0, white, g, black, g},
        {ksSingle, 1, black, g, white, g},
        {ksSingle, 2, white, g, black, g},  // keSingle
        {ksFlat, 0, g, g, g, g},            // no bevel until pressed
        {ksFlat, 1, black, g, white, g},    // sunken one ring
        {ksFlat, 2, white, g, black, g},    // raised one ring on hover
        {ksFrame, 0, 0, g, 0, g},           // frame: grey * contrast value 0 = black
    };
    // A fresh Fixture for each case keeps the style and state of one case out of the next.
    for (const auto& c : cases) {
        Fixture f;
        f.button->SetContrast(kcClear);
        f.button->SetFaceColor(g);
        f.button->SetStyle(c.style);
        const QImage& face = f.Face(c.state);
        const int h = face.height();
        SCOPED_TRACE(testing::Message() << "style " << c.style << " state " << c.state);
        // Column 10 is clear of the corners, so the rings are read where they run straight.
        EXPECT_EQ(PixelColor(face, 10, 0), c.outerTop);
        EXPECT_EQ(PixelColor(face, 10, 1), c.innerTop);
        EXPECT_EQ(PixelColor(face, 10, h - 1), c.outerBottom);
        EXPECT_EQ(PixelColor(face, 10, h - 2), c.innerBottom);
        // The middle row is body colour in every style and state.
        EXPECT_EQ(PixelColor(face, 10, h / 2), g);
    }
}

// The fill equals the level-2 frame colour from the GetFrameColor table, and the outer edge uses
// the face scaled by kcSoft2's value of 128.
TEST(TKButton, FrameStylePressedFillsWithTheStrongFrameColour)
{
    Fixture f;
    f.button->SetStyle(ksFrame);
    f.button->SetFaceColor(0xF0F0F0);
    f.button->SetContrast(kcSoft2);
    const QImage& face = f.Face(1);
    EXPECT_EQ(PixelColor(face, 10, 10), 0xB4B4B4u);
    EXPECT_EQ(PixelColor(face, 0, 10), 0x787878u);  // 240 * 128 / 256
}

TEST(TKButton, HoverLooksFillTheFace)
{
    const uint32_t face = 0x306090;
    // keShade fills with EnterFaceColor, whose default is 0x984E00. A positive shade lightens by
    // that amount; a negative one scales instead, so -64 gives 255 - 64 = 191. The face-keeping
    // looks leave the middle unchanged.
    const struct { TKButtonEnter enter; int shade; uint32_t middle; } cases[] = {
        {keNon, 192, face},
        {keNormal, 192, face},
        {keSingle, 192, face},
        {keShade, 192, kdraw::LightenColor(0x984E00, 192)},
        {keShade, -64, kdraw::ScaleColor(0x984E00, 191)},
        {keReverse, 192, 0x102030},  // the font colour
        {keFrame, 192, TKButton::GetFrameColor(face, 1)},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.button->SetFaceColor(face);
        f.button->SetFontColor(0x102030);
        f.button->SetEnter(c.enter);
        f.button->SetEnterShade(c.shade);
        EXPECT_EQ(PixelColor(f.Face(2), 50, 11), c.middle) << c.enter << " " << c.shade;
    }
}

TEST(TKButton, TransparentFaceShowsTheParentOrTheUnderlyingPicture)
{
    // With no picture set, a transparent flat face shows the parent's window colour, 0x123456, in
    // its middle.
    Fixture f(0x123456);
    f.button->SetStyle(ksFlat);
    f.button->SetTransparent(true);
    f.button->Paint();
    EXPECT_EQ(PixelColor(f.button->FaceBuffer(), 50, 11), 0x123456u);

    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(10 + 7, 20 + 3, QColor(1, 2, 3));  // under the button's (7, 3)
    // The picture covers the parent, so button pixel (7, 3) reads picture pixel (17, 23). The
    // white neighbour shows that the picture, not the parent colour, now fills the face.
    f.button->SetUnderGlyph(&picture);
    f.button->Paint();
    EXPECT_EQ(PixelColor(f.button->FaceBuffer(), 7, 3), kdraw::MakeColor(1, 2, 3));
    EXPECT_EQ(PixelColor(f.button->FaceBuffer(), 8, 3), 0xFFFFFFu);
}

TEST(TKButton, GlyphLowerLeftColourIsTransparentAndAGlyphAloneIsCentred)
{
    // The glyph's lower-left pixel is magenta, so every magenta pixel is treated as see-through.
    // Only the red pixel differs from the face, and the 4 x 4 glyph is centred at (48, 9).
    Fixture f;
    f.button->SetStyle(ksFlat);
    f.button->SetFaceColor(0x00FF00);
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255));
    glyph.setPixelColor(1, 1, Qt::red);
    f.button->SetGlyph(glyph);
    const QImage& face = f.Face(0);
    const int gx = 50 - 2, gy = 11 - 2;  // middle minus half the glyph
    EXPECT_EQ(PixelColor(face, gx + 1, gy + 1), 0x0000FFu);  // red, 0x00BBGGRR
    EXPECT_EQ(PixelColor(face, gx, gy), 0x00FF00u);
    EXPECT_EQ(PixelColor(face, gx + 3, gy + 3), 0x00FF00u);
}

TEST(TKButton, CaptionLengthCutsToWhatFits)
{
    // GetCaptionLength returns how many leading characters fit the given width by font advance.
    // Here two characters fit exactly their own advance, one pixel less leaves one, and zero width
    // leaves none.
    TKButton b;
    EXPECT_EQ(b.GetCaptionLength(100), 0);  // empty caption
    b.SetCaption(QStringLiteral("年月日週予定"));
    const QFontMetrics m(b.font());
    const int two = m.horizontalAdvance(b.Caption().left(2));
    EXPECT_EQ(b.GetCaptionLength(two), 2);
    EXPECT_EQ(b.GetCaptionLength(two - 1), 1);
    EXPECT_EQ(b.GetCaptionLength(0), 0);
    EXPECT_EQ(b.GetCaptionLength(100000), 6);
    // 300 narrow characters fit the huge width, yet the count stops at 255.
    b.SetCaption(QString(300, QLatin1Char('i')));
    EXPECT_EQ(b.GetCaptionLength(1000000), 255);
}

TEST(TKButton, LongCaptionIsDrawnCutWithoutSpillingIntoTheRightEdge)
{
    // Eight wide characters cannot fit in 30 pixels. The caption is cut, some ink still appears,
    // and the rightmost column stays face white.
    Fixture f;
    f.button->resize(30, 22);
    f.button->SetStyle(ksFlat);
    f.button->SetFaceColor(0xFFFFFF);
    f.button->SetCaption(QStringLiteral("ああああああああ"));
    const QImage& face = f.Face(0);
    bool inked = false;
    for (int y = 0; y < face.height(); ++y) {
        EXPECT_EQ(PixelColor(face, face.width() - 1, y), 0xFFFFFFu) << y;
        for (int x = 0; x < face.width(); ++x)
            inked = inked || PixelColor(face, x, y) != 0xFFFFFFu;
    }
    EXPECT_TRUE(inked);
}

TEST(TKButton, DisabledCaptionIsEngraved)
{
    // The disabled look draws the caption twice, and both copies must show: one lighter than the
    // 0x80 face and one darker.
    Fixture f;
    f.button->SetStyle(ksFlat);
    f.button->SetFaceColor(0x808080);
    f.button->SetCaption(QStringLiteral("■"));
    const QImage& face = f.Face(3);
    bool light = false, dark = false;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            // Lighter and darker than the face: the shifted light copy shows
            // along the lower right of the dark one.
            const int red = kdraw::RedOf(PixelColor(face, x, y));
            light = light || red > 0x80;
            dark = dark || red < 0x80;
        }
    EXPECT_TRUE(light);
    EXPECT_TRUE(dark);
}

TEST(TKButton, OnePressAndReleaseIsOneClickAlsoWhenReleasedOutside)
{
    // The first click lands on the button's centre. It counts once, and the pointer is still over
    // the button afterwards, so State is 2 (hover).
    Fixture f;
    int clicks = 0;
    f.button->OnClick = [&] { ++clicks; };
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.button->State(), 2);

    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.button->State(), 1);
    // (150, 60) lies outside the 100 x 22 button, yet the release still completes the press begun
    // inside it.
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(clicks, 2);

    // Only the left button clicks.
    QTest::mouseClick(f.button, Qt::RightButton);
    QTest::mouseClick(f.button, Qt::MiddleButton);
    EXPECT_EQ(clicks, 2);

    // A release without a press of its own fires nothing.
    QTest::mouseRelease(f.button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(TKButton, DisabledButtonIgnoresThePointerAndStaysDisabled)
{
    // Disabling sets State to 3. Neither the pointer, Click() nor repainting fires OnClick or
    // leaves that state. Enabling again returns the button to State 0.
    Fixture f;
    int clicks = 0;
    f.button->OnClick = [&] { ++clicks; };
    f.button->setEnabled(false);
    EXPECT_EQ(f.button->State(), 3);
    QTest::mouseClick(f.button, Qt::LeftButton);
    f.button->Click();
    f.button->PaintFace();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.button->State(), 3);
    f.button->setEnabled(true);
    EXPECT_EQ(f.button->State(), 0);
}

TEST(TKButton, PointerEnterAndLeaveFollowSelect)
{
    // Enter and leave events sent directly drive the hover state. Once SetSelect(true) is on,
    // leaving keeps State 2, although both callbacks still fire each time.
    Fixture f;
    int entered = 0, left = 0;
    f.button->OnMouseEnter = [&] { ++entered; };
    f.button->OnMouseLeave = [&] { ++left; };
    QEnterEvent enter(QPointF(1, 1), QPointF(11, 21), QPointF(11, 21));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.button, &enter);
    EXPECT_EQ(f.button->State(), 2);
    QCoreApplication::sendEvent(f.button, &leave);
    EXPECT_EQ(f.button->State(), 0);
    f.button->SetSelect(true);
    QCoreApplication::sendEvent(f.button, &enter);
    QCoreApplication::sendEvent(f.button, &leave);
    EXPECT_EQ(f.button->State(), 2);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(left, 2);
}

// ---- Keyboard and screen readers --------------------------------------------

TEST(TKButton, SpaceAndEnterPressAsTheMouseDoes)
{
    // Return and keypad Enter click on one key press each, while Space fires on release. That is
    // why clicks reaches 3 after the two keyClicks.
    Fixture f;
    int clicks = 0;
    f.button->OnClick = [&] { ++clicks; };
    EXPECT_EQ(f.button->focusPolicy(), Qt::StrongFocus);
    // Space shows the pressed look while held and fires on release.
    QTest::keyPress(f.button, Qt::Key_Space);
    EXPECT_EQ(f.button->State(), 1);
    EXPECT_EQ(clicks, 0);
    QTest::keyRelease(f.button, Qt::Key_Space);
    EXPECT_EQ(f.button->State(), 0);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(f.button, Qt::Key_Return);
    QTest::keyClick(f.button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 3);
    // Other keys and chords pass on; a disabled button takes none.
    QTest::keyClick(f.button, Qt::Key_A);
    QTest::keyClick(f.button, Qt::Key_Return, Qt::ControlModifier);
    f.button->setEnabled(false);
    QTest::keyClick(f.button, Qt::Key_Space);
    QTest::keyClick(f.button, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST(TKButton, FocusLeavingWhileSpaceIsHeldPressesNothing)
{
    // The window must be active for setFocus to move focus. Moving focus away while Space is down
    // drops the pressed look, so the later release finds no press to complete.
    Fixture f;
    auto* other = new TKButton(&f.parent);
    other->move(10, 60);
    int clicks = 0;
    f.button->OnClick = [&] { ++clicks; };
    other->show();
    QApplication::setActiveWindow(&f.parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.parent));
    f.button->setFocus();
    QTest::keyPress(f.button, Qt::Key_Space);
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(f.button->State(), 0);
    QTest::keyRelease(f.button, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);
}

TEST(TKButton, TheFocusFrameIsOnTheScreenNotInTheFace)
{
    // The dotted frame appears only in grab(), which includes focus painting. FaceBuffer at (5, 3)
    // stays the plain black face. On a black face the frame is drawn in white, three pixels in
    // from the edge.
    Fixture f(0x404040);
    f.button->SetFaceColor(0x000000);
    QApplication::setActiveWindow(&f.parent);
    f.button->setFocus();
    ASSERT_TRUE(f.button->hasFocus());
    const QImage shown = f.button->grab().toImage();
    // A dark face gets a light dotted frame three pixels in; the face
    // buffer keeps the plain look.
    bool light = false;
    for (int x = 3; x < f.button->width() - 3; ++x)
        light = light || shown.pixelColor(x, 3) == QColor(Qt::white);
    EXPECT_TRUE(light);
    EXPECT_EQ(kdraw::PixelColor(f.button->FaceBuffer(), 5, 3), 0x000000u);
}

TEST(TKButton, ScreenReadersHearANameARoleAndThePressedState)
{
    // The accessible name is the caption unless the caption says nothing; "<" counts as nothing
    // and an empty caption does too, so the tooltip is used. The description is the tooltip only
    // when the caption gave the name and the tooltip differs from it.
    Fixture f;
    TKButton& b = *f.button;
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&b);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Button);

    // The caption when it says something, else the hint.
    const struct {
        QString caption;
        QString hint;
        QString name;
        QString description;
    } cases[] = {
        {"2016年", "年", "2016年", "年"},
        {"<", "前年", "前年", ""},
        {"", "ヘルプ", "ヘルプ", ""},
        {"週", "週", "週", ""},
    };
    for (const auto& c : cases) {
        b.SetCaption(c.caption);
        b.setToolTip(c.hint);
        EXPECT_EQ(access->text(QAccessible::Name), c.name) << c.caption.toStdString();
        EXPECT_EQ(access->text(QAccessible::Description), c.description) << c.caption.toStdString();
    }
    // A label whose buddy it is names a colour swatch; an accessible name
    // set by the owner wins.
    b.SetCaption(QString());
    b.setToolTip(QString());
    auto* label = new QLabel(QStringLiteral("背景："), &f.parent);
    label->setBuddy(&b);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("背景："));
    b.setAccessibleName(QStringLiteral("背景色"));
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("背景色"));

    EXPECT_TRUE(access->state().focusable);
    EXPECT_FALSE(access->state().checkable);
    // A toggle button reports checkable. Once checked, it also reports pressed.
    b.SetToggle(true);
    EXPECT_TRUE(access->state().checkable);
    EXPECT_FALSE(access->state().checked);
    b.SetChecked(true);
    EXPECT_TRUE(access->state().checked);
    EXPECT_TRUE(access->state().pressed);
}

TEST(TKButton, TheAccessiblePressActionClicks)
{
    // The press action is offered only while the button is enabled. Invoking it on a disabled
    // button does not call OnClick.
    Fixture f;
    int clicks = 0;
    f.button->OnClick = [&] { ++clicks; };
    QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(f.button)->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    f.button->setEnabled(false);
    EXPECT_TRUE(action->actionNames().isEmpty());
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
