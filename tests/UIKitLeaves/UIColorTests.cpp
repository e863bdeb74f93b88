/*
 * Checks colours by component, by equality and by identity, and follows the values into the Core
 * Graphics colour. Comparisons are exact, so components must survive in floating point without
 * being rounded to bytes.
 */
#include <UIKit/UIColor.h>

#include <gtest/gtest.h>

TEST(UIColorValues, NamedColoursHaveTheirComponentsAndAreShared)
{
    struct Case {
        UIColor* color;
        CGFloat red, green, blue, alpha;
    } cases[] = {
        { UIColor::blackColor(), 0, 0, 0, 1 }, { UIColor::whiteColor(), 1, 1, 1, 1 },
        { UIColor::clearColor(), 0, 0, 0, 0 }, { UIColor::grayColor(), 0.5f, 0.5f, 0.5f, 1 },
        { UIColor::redColor(), 1, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color->red(), c.red) << c.color->description();
        EXPECT_EQ(c.color->green(), c.green) << c.color->description();
        EXPECT_EQ(c.color->blue(), c.blue) << c.color->description();
        EXPECT_EQ(c.color->alpha(), c.alpha) << c.color->description();
    }
    // Compares addresses, not values: repeated calls must hand out the same object.
    EXPECT_EQ(UIColor::blackColor().get(), UIColor::blackColor().get());
}

TEST(UIColorValues, EqualComponentsMakeEqualColoursAndTheCGColorCarriesThem)
{
    Ref<UIColor> white = UIColor::colorWithWhiteAlpha(1, 1);
    EXPECT_TRUE(white->isEqual(UIColor::whiteColor()));
    EXPECT_FALSE(white->isEqual(UIColor::blackColor()));
    Ref<UIColor> dim = UIColor::blackColor()->colorWithAlphaComponent(0.3f);
    EXPECT_EQ(dim->alpha(), 0.3f);
    EXPECT_TRUE(dim->isEqual(UIColor::colorWithRedGreenBlueAlpha(0, 0, 0, 0.3f)));
    // The shared black must be untouched after deriving a translucent colour from it, or other
    // users of black would change too.
    EXPECT_EQ(UIColor::blackColor()->alpha(), 1);

    // Stored in eight bits, an alpha of 0.97 would become 247 / 255, about 0.9686, and the exact
    // check below would fail.
    Ref<UIColor> tint = UIColor::colorWithRedGreenBlueAlpha(183 / 255.0f, 192 / 255.0f, 202 / 255.0f, 0.97f);
    CGColorRef color = tint->CGColor();
    ASSERT_TRUE(color);
    EXPECT_EQ(color->red(), 183 / 255.0f);
    EXPECT_EQ(CGColorGetAlpha(color), 0.97f);
    // Out-of-range components are clamped, as drawing would anyway.
    EXPECT_TRUE(UIColor::colorWithRedGreenBlueAlpha(2, -1, 0.5f, 3)->isEqual(UIColor::colorWithRedGreenBlueAlpha(1, 0, 0.5f, 1)));
}
