/*
 * Renders small layer trees and compares single pixels with values worked out by hand. render()
 * draws a tree over opaque black, so a translucent colour comes out as a plain fraction of 255.
 * The tests of blending, geometry and corners build their trees from solidLayer(). The caching
 * tests use a delegate that counts its draws, because a redraw of the same content would not show
 * in the pixels.
 */
#include "support/Pixels.h"
#include "support/TestColors.h"

#include <QuartzCore/CARenderer.h>

#include <gtest/gtest.h>

namespace {

constexpr Pixel kRed { 255, 0, 0, 255 };
constexpr Pixel kGreen { 0, 255, 0, 255 };

Ref<CALayer> solidLayer(CGRect frame, CGColor* background, float opacity = 1)
{
    auto layer = CALayer::layer();
    layer->setFrame(frame);
    layer->setBackgroundColor(background);
    layer->setOpacity(opacity);
    return layer;
}

// A 100 x 100 black root at scale 1, rendered.
OwnedSurface render(CALayer* root, double scale = 1.0)
{
    // At scale 2 each point is two pixels wide, so those tests probe with pixelAtPoint() and the
    // same scale.
    CARenderer renderer(scale);
    auto black = color(0, 0, 0);
    return OwnedSurface(renderer.renderToNewSurface(root, CGSizeMake(100, 100), black.get()));
}

TEST(Compositing, OpacityMultipliesDownTheTree)
{
    auto white = color(1, 1, 1);
    auto root = CALayer::layer();
    root->setFrame(CGRectMake(0, 0, 100, 100));
    auto parent = CALayer::layer();
    parent->setFrame(CGRectMake(0, 0, 50, 50));
    parent->setOpacity(0.5f);
    root->addSublayer(parent.get());
    parent->addSublayer(solidLayer(CGRectMake(0, 0, 20, 20), white.get(), 0.5f).get());
    OwnedSurface surface = render(root.get());
    // The opacities multiply to 0.5 x 0.5 = 0.25, and 0.25 x 255 = 63.75 gives 64. near() leaves
    // room for rounding. At (30, 30) only the parent is present, and it has no background to show.
    EXPECT_TRUE(near(pixelAt(surface.get(), 10, 10), Pixel { 64, 64, 64, 255 })) << pixelAt(surface.get(), 10, 10);
    EXPECT_EQ(pixelAt(surface.get(), 30, 30), kOpaqueBlack);
}

TEST(Compositing, ATranslucentLayerIsCompositedAsOneGroup)
{
    // A red child over a blue parent at opacity 0.5: the blue does not show through the red.
    auto blue = color(0, 0, 1), red = color(1, 0, 0);
    auto parent = solidLayer(CGRectMake(0, 0, 60, 60), blue.get(), 0.5f);
    parent->addSublayer(solidLayer(CGRectMake(0, 0, 30, 30), red.get()).get());
    OwnedSurface surface = render(parent.get());
    // The group is first drawn opaque, where red hides blue, and then halved: 127.5 gives 128.
    // Halving each layer on its own would leave about 64 of blue.
    EXPECT_TRUE(near(pixelAt(surface.get(), 10, 10), Pixel { 128, 0, 0, 255 })) << pixelAt(surface.get(), 10, 10);
    EXPECT_TRUE(near(pixelAt(surface.get(), 45, 45), Pixel { 0, 0, 128, 255 })) << pixelAt(surface.get(), 45, 45);
}

TEST(Compositing, TransformsComposeAboutEachLayersAnchor)
{
    auto red = color(1, 0, 0);
    auto parent = CALayer::layer();
    parent->setFrame(CGRectMake(20, 20, 40, 40));
    parent->setAffineTransform(CGAffineTransformMakeTranslation(10, 0));
    auto child = solidLayer(CGRectMake(0, 0, 10, 10), red.get());
    // Doubled about its centre (5, 5): it covers -5 .. 15 of the parent, which sits at (30, 20).
    child->setAffineTransform(CGAffineTransformMakeScale(2, 2));
    parent->addSublayer(child.get());
    OwnedSurface surface = render(parent.get());
    struct Probe {
        int x, y;
        Pixel expected;
    };
    // In the surface the child covers x from 30 - 5 = 25 up to 45 and y from 15 up to 35, the
    // upper ends excluded. So 25 and 44 are inside, while 24, 45 and row 35 are not. Column 25 is
    // also left of the parent, which does not clip its child.
    for (Probe probe : { Probe { 25, 15, kRed }, Probe { 44, 34, kRed }, Probe { 24, 20, kOpaqueBlack },
                         Probe { 45, 20, kOpaqueBlack }, Probe { 30, 35, kOpaqueBlack } })
        EXPECT_EQ(pixelAt(surface.get(), probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
}

struct CornerCase {
    const char* name;
    bool masks;
    bool withSublayer;
    // Expected just inside the square's corner, at a point that the rounding cuts away.
    Pixel corner;
    Pixel centre;
};

class CornerRadius : public testing::TestWithParam<CornerCase> { };

TEST_P(CornerRadius, RoundsTheBackgroundAndMasksTheSublayersOnlyWhenAsked)
{
    const CornerCase& c = GetParam();
    auto red = color(1, 0, 0), green = color(0, 1, 0);
    auto layer = solidLayer(CGRectMake(10, 10, 40, 40), red.get());
    // The corner's arc is centred on (20, 20). The probe at (11, 11) is about 12.7 away, beyond
    // the radius of 10, so it lies outside the rounded shape.
    layer->setCornerRadius(10);
    layer->setMasksToBounds(c.masks);
    // The green sublayer fills the whole square, so it shows at the corner unless the mask cuts
    // it.
    if (c.withSublayer)
        layer->addSublayer(solidLayer(CGRectMake(0, 0, 40, 40), green.get()).get());
    OwnedSurface surface = render(layer.get(), 2.0);
    EXPECT_EQ(pixelAtPoint(surface.get(), 11, 11, 2), c.corner);
    EXPECT_EQ(pixelAtPoint(surface.get(), 30, 30, 2), c.centre);
    // The straight edges are not rounded.
    EXPECT_EQ(pixelAtPoint(surface.get(), 10.25, 30, 2), c.centre);
    // Both edge probes hit the outermost pixels: 10.25 x 2 = 20.5 is in column 20, the layer's
    // first, and 49.75 x 2 = 99.5 is in row 99, its last.
    EXPECT_EQ(pixelAtPoint(surface.get(), 30, 49.75, 2), c.centre);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CornerRadius,
                         testing::Values(CornerCase { "backgroundOnly", false, false, kOpaqueBlack, kRed },
                                         CornerCase { "unmaskedSublayer", false, true, kGreen, kGreen },
                                         CornerCase { "maskedSublayer", true, true, kOpaqueBlack, kGreen }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Compositing, HiddenAndFullyTransparentLayersShowNothing)
{
    auto red = color(1, 0, 0);
    auto root = CALayer::layer();
    root->setFrame(CGRectMake(0, 0, 100, 100));
    auto hidden = solidLayer(CGRectMake(0, 0, 50, 50), red.get());
    hidden->setHidden(true);
    root->addSublayer(hidden.get());
    root->addSublayer(solidLayer(CGRectMake(50, 50, 50, 50), red.get(), 0).get());
    OwnedSurface surface = render(root.get());
    EXPECT_EQ(pixelAt(surface.get(), 25, 25), kOpaqueBlack);
    EXPECT_EQ(pixelAt(surface.get(), 75, 75), kOpaqueBlack);
}

// Fills its layer red and counts how often it was asked to.
class RedPainter : public NSObject, public CALayerDelegate {
public:
    void drawLayerInContext(CALayer* layer, CGContext* context) override
    {
        ++draws;
        CGContextSetRGBFillColor(context, 1, 0, 0, 1);
        // Fills bounds, not frame, because the context uses the layer's own coordinates.
        CGContextFillRect(context, layer->bounds());
    }
    int draws = 0;
};

TEST(Compositing, DrawnContentIsCachedUntilItIsInvalidOrResized)
{
    auto painter = make<RedPainter>();
    auto layer = CALayer::layer();
    layer->setFrame(CGRectMake(0, 0, 30, 30));
    layer->setDelegate(painter.get());
    // Applies one change, renders once and gives the number of draws that this caused.
    auto redraws = [&](const std::function<void()>& change) {
        int before = painter->draws;
        change();
        render(layer.get(), 2.0);
        return painter->draws - before;
    };
    EXPECT_EQ(redraws([] { }), 1);
    // This render also finds the cached content, and the red pixel shows that the cache is really
    // what gets drawn.
    EXPECT_EQ(pixelAtPoint(render(layer.get(), 2.0).get(), 15, 15, 2), kRed);
    EXPECT_EQ(redraws([] { }), 0);
    // Position and opacity only affect how the finished content is placed and blended, so it can
    // be reused.
    EXPECT_EQ(redraws([&] { layer->setPosition(CGPointMake(40, 40)); }), 0);
    EXPECT_EQ(redraws([&] { layer->setOpacity(0.5f); }), 0);
    EXPECT_EQ(redraws([&] { layer->setNeedsDisplay(); }), 1);
    // The height goes from 30 to 40, and the old content no longer fits.
    EXPECT_EQ(redraws([&] { layer->setBounds(CGRectMake(0, 0, 30, 40)); }), 1);
    // Only the origin moves here. The size is still 30 x 40, so nothing is redrawn.
    EXPECT_EQ(redraws([&] { layer->setBounds(CGRectMake(5, 5, 30, 40)); }), 0);
    layer->setDelegate(nullptr);
}

TEST(Compositing, ALayerThatDrawsNothingKeepsNoSurface)
{
    auto layer = CALayer::layer();
    layer->setFrame(CGRectMake(0, 0, 30, 30));
    // With no delegate there is nothing to draw, and that empty result is remembered as well.
    EXPECT_EQ(layer->contentsAtScale(2.0), nullptr);
    auto painter = make<RedPainter>();
    layer->setDelegate(painter.get());
    // Setting a delegate does not invalidate the layer by itself; setNeedsDisplay() has to follow.
    EXPECT_EQ(layer->contentsAtScale(2.0), nullptr) << "cached as empty until invalidated";
    layer->setNeedsDisplay();
    cairo_surface_t* contents = layer->contentsAtScale(2.0);
    ASSERT_NE(contents, nullptr);
    // 30 points at scale 2 make 60 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(contents), 60);
    // The painter was declared after the layer and so goes first; the layer lets go of it before
    // that.
    layer->setDelegate(nullptr);
}

}
