/*
 * Checks gradient drawing at two levels. The parameterised tests draw straight onto a green cairo
 * surface and read pixels on both sides of the end points, so untouched green shows where nothing
 * was painted. The GradientLayer tests set up a CAGradientLayer instead, have a CARenderer draw it
 * to a new surface and compare pixels with values worked out from the layer's colours and
 * locations. Pixels are read by device row, or by point together with the renderer's scale.
 */
#include "support/Pixels.h"
#include "support/TestColors.h"

#include <QuartzCore/CAGradientLayer.h>
#include <QuartzCore/CARenderer.h>

#include <CoreGraphics/CGContext.h>

#include <gtest/gtest.h>

namespace {

constexpr Pixel kRed { 255, 0, 0, 255 };
constexpr Pixel kBlue { 0, 0, 255, 255 };
constexpr Pixel kGreen { 0, 255, 0, 255 };

// A 100 x 100 surface filled green, with a red-to-blue gradient from y 25 to y 75 drawn on it.
OwnedSurface drawGradient(unsigned options)
{
    OwnedSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
    cairo_t* cairo = cairo_create(surface.get());
    cairo_set_source_rgb(cairo, 0, 1, 0);
    cairo_paint(cairo);
    auto context = make<CGContext>(cairo);
    // Drops only this function's reference. The context goes on drawing after this, so it must
    // hold a cairo reference of its own.
    cairo_destroy(cairo);
    // Two RGBA colours of four values each, opaque red then opaque blue, matched in order to the
    // two locations below.
    const CGFloat components[] = { 1, 0, 0, 1, 0, 0, 1, 1 };
    const CGFloat locations[] = { 0, 1 };
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGGradientRef gradient = CGGradientCreateWithColorComponents(space, components, locations, 2);
    // Both points share x 50, so the colour changes only with y. The options decide whether the
    // rows above 25 and below 75 are painted at all.
    CGContextDrawLinearGradient(context.get(), gradient, CGPointMake(50, 25), CGPointMake(50, 75), options);
    CGGradientRelease(gradient);
    CGColorSpaceRelease(space);
    return surface;
}

struct GradientCase {
    const char* name;
    unsigned options;
    Pixel beforeStart;
    Pixel afterEnd;
};

class LinearGradientOptions : public testing::TestWithParam<GradientCase> { };

TEST_P(LinearGradientOptions, PaintBeyondTheEndsOnlyOnTheSidesTheyName)
{
    const GradientCase& c = GetParam();
    OwnedSurface surface = drawGradient(c.options);
    // Rows 24 and 76 lie just outside the run, with centres at 24.5 and 76.5, so a colour that
    // spills over an end shows there; rows 10 and 95 show that the padding reaches further out.
    EXPECT_EQ(pixelAt(surface.get(), 50, 10), c.beforeStart);
    EXPECT_EQ(pixelAt(surface.get(), 50, 24), c.beforeStart);
    EXPECT_EQ(pixelAt(surface.get(), 50, 76), c.afterEnd);
    EXPECT_EQ(pixelAt(surface.get(), 50, 95), c.afterEnd);
    // Between the ends the run goes from the first colour to the last.
    EXPECT_TRUE(near(pixelAt(surface.get(), 50, 25), kRed, 8)) << pixelAt(surface.get(), 50, 25);
    // The colour is taken at the pixel's centre: (50.5 - 25) / 50 = 0.51 of the way, so red is
    // 0.49 x 255 = 125 and blue is 0.51 x 255 = 130.
    EXPECT_TRUE(near(pixelAt(surface.get(), 50, 50), Pixel { 125, 0, 130, 255 }, 8)) << pixelAt(surface.get(), 50, 50);
    EXPECT_TRUE(near(pixelAt(surface.get(), 50, 74), kBlue, 8)) << pixelAt(surface.get(), 50, 74);
}

INSTANTIATE_TEST_SUITE_P(Options, LinearGradientOptions,
                         testing::Values(GradientCase { "none", 0, kGreen, kGreen },
                                         GradientCase { "beforeStart", kCGGradientDrawsBeforeStartLocation, kRed, kGreen },
                                         GradientCase { "afterEnd", kCGGradientDrawsAfterEndLocation, kGreen, kBlue },
                                         GradientCase { "both",
                                                        kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation,
                                                        kRed, kBlue }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GradientLayer, SpreadsItsTwoColoursEvenlyFromTopToBottomByDefault)
{
    auto layer = CAGradientLayer::layer();
    layer->setFrame(CGRectMake(0, 0, 40, 100));
    auto black = color(0, 0, 0), white = color(1, 1, 1);
    layer->setColors({ black.get(), white.get() });
    EXPECT_EQ(layer->startPoint(), CGPointMake(0.5f, 0));
    EXPECT_EQ(layer->endPoint(), CGPointMake(0.5f, 1));

    CARenderer renderer(2.0);
    OwnedSurface surface(renderer.renderToNewSurface(layer.get(), CGSizeMake(40, 100)));
    EXPECT_TRUE(near(pixelAtPoint(surface.get(), 20, 0, 2), kOpaqueBlack)) << pixelAtPoint(surface.get(), 20, 0, 2);
    // At scale 2 the surface has 200 rows; 99.9 points is 199.8 pixels, which falls in the last
    // one. A y of 100 would lie past the end.
    EXPECT_TRUE(near(pixelAtPoint(surface.get(), 20, 99.9, 2), kOpaqueWhite)) << pixelAtPoint(surface.get(), 20, 99.9, 2);
    EXPECT_TRUE(near(pixelAtPoint(surface.get(), 20, 50, 2), Pixel { 128, 128, 128, 255 }));
    EXPECT_TRUE(near(pixelAtPoint(surface.get(), 20, 25, 2), Pixel { 64, 64, 64, 255 }));
    // Every column is the same: the gradient runs straight down.
    for (int y : { 10, 60, 150 })
        EXPECT_EQ(pixelAt(surface.get(), 0, y), pixelAt(surface.get(), 79, y));
}

TEST(GradientLayer, AShadowFadesFromHalfBlackToClear)
{
    // The shadow bands of a table: black at alpha 0.5 on top, clear at the bottom.
    auto layer = CAGradientLayer::layer();
    layer->setFrame(CGRectMake(0, 0, 320, 20));
    auto dark = color(0, 0, 0, 0.5f), clear = color(1, 1, 1, 0);
    layer->setColors({ dark.get(), clear.get() });
    CARenderer renderer(2.0);
    auto white = color(1, 1, 1);
    OwnedSurface surface(renderer.renderToNewSurface(layer.get(), CGSizeMake(320, 20), white.get()));
    // Black at alpha 0.5 over the white background gives 255 x 0.5, about 128. The first row's
    // centre is already a little way down the fade, which the tolerance of 4 covers.
    EXPECT_TRUE(near(pixelAtPoint(surface.get(), 100, 0, 2), Pixel { 128, 128, 128, 255 }, 4));
    EXPECT_TRUE(near(pixelAtPoint(surface.get(), 100, 19.9, 2), kOpaqueWhite, 4));
}

TEST(GradientLayer, HonoursLocationsThatMatchItsColours)
{
    auto layer = CAGradientLayer::layer();
    layer->setFrame(CGRectMake(0, 0, 10, 100));
    auto black = color(0, 0, 0), white = color(1, 1, 1);
    layer->setColors({ black.get(), white.get() });
    layer->setLocations({ 0.5f, 1.0f });
    CARenderer renderer(1.0);
    OwnedSurface surface(renderer.renderToNewSurface(layer.get(), CGSizeMake(10, 100)));
    // Locations 0.5 and 1 hold the first colour over the upper half, so row 25 is exactly black.
    // Row 75 is (0.755 - 0.5) / 0.5 = 0.51 of the way to white, about 130.
    EXPECT_EQ(pixelAt(surface.get(), 5, 25), kOpaqueBlack);
    EXPECT_TRUE(near(pixelAt(surface.get(), 5, 75), Pixel { 128, 128, 128, 255 }, 4));
}

TEST(GradientLayer, DrawsNothingWithoutColours)
{
    auto layer = CAGradientLayer::layer();
    layer->setFrame(CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(layer->contentsAtScale(2.0), nullptr);
}

}
