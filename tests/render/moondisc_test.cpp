#include "render/moondisc.h"
#include "render/canvas.h"
#include "render_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kGround = 0x000000;
constexpr int32_t kLit = 0x00FFFF;
constexpr int32_t kShadow = 0xA0A0A0;

struct Disc {
    QImage image = BlankImage(41, 41, kGround);
    int lit = 0;
    int shadow = 0;
    int litLeft = 0, litRight = 0;  // lit pixels left and right of the centre column

    explicit Disc(double age, int r = 10)
    {
        Canvas canvas(image);
        DrawMoonDisc(canvas, age, r, kLit, kShadow, 20, 20);
        lit = CountPixels(image, kLit);
        shadow = CountPixels(image, kShadow);
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x)
                if (canvas.Pixel(x, y) == kLit)
                    (x < 20 ? litLeft : litRight) += x == 20 ? 0 : 1;
    }
};

TEST(MoonDisc, PhasesLightTheRightSide)
{
    const Disc full(14.765);
    EXPECT_GT(full.lit, 250);
    EXPECT_EQ(full.shadow, 0);

    for (double age : {0.0, 29.3, 0.5}) {
        const Disc dark(age);
        EXPECT_EQ(dark.lit, 0) << age;
        EXPECT_EQ(dark.shadow, full.lit) << age;  // the same disc, all in shadow
    }

    const Disc waxing(7.4);  // first quarter: right half lit
    EXPECT_EQ(waxing.litLeft, 0);
    EXPECT_GT(waxing.litRight, 100);
    EXPECT_EQ(waxing.image.pixel(25, 20), ColorRefToRgb(kLit));
    EXPECT_EQ(waxing.image.pixel(15, 20), ColorRefToRgb(kShadow));

    const Disc waning(22.2);  // last quarter: left half lit
    EXPECT_EQ(waning.litRight, 0);
    EXPECT_GT(waning.litLeft, 100);
    EXPECT_EQ(waning.image.pixel(15, 20), ColorRefToRgb(kLit));
    EXPECT_EQ(waning.image.pixel(25, 20), ColorRefToRgb(kShadow));

    const Disc crescent(3.0);  // a thin lit edge on the right
    EXPECT_GT(crescent.lit, 0);
    EXPECT_LT(crescent.lit, crescent.shadow);
    EXPECT_EQ(crescent.litLeft, 0);
}

TEST(MoonDisc, DiscFitsItsRadius)
{
    const Disc full(14.765, 10);
    const QRect drawn = DrawnBounds(full.image, kGround);
    // Rows cy-9 ... cy+9 (the end rows have no width), columns cx-10 ... cx+9.
    EXPECT_EQ(drawn, QRect(10, 11, 20, 19));
}

TEST(MoonDisc, SmallRadii)
{
    const Disc none(14.765, 0);
    EXPECT_EQ(none.lit + none.shadow, 0);
    const Disc negative(14.765, -4);
    EXPECT_EQ(negative.lit + negative.shadow, 0);

    // r = 1: the rows cy-1 and cy+1 have no width; the centre row is cx-1 ... cx.
    const Disc one(0.0, 1);
    EXPECT_EQ(one.shadow, 2);
    EXPECT_EQ(one.image.pixel(19, 20), ColorRefToRgb(kShadow));
    EXPECT_EQ(one.image.pixel(20, 20), ColorRefToRgb(kShadow));
}

TEST(MoonDisc, HugeRadiusStaysOnTheCanvas)
{
    QImage image = BlankImage(30, 30, kGround);
    Canvas canvas(image);
    DrawMoonDisc(canvas, 14.765, 2000000000, kLit, kShadow, 15, 15);
    EXPECT_EQ(CountPixels(image, kLit), 30 * 30);
}

}  // namespace
