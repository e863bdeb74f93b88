/*
 * Checks when a view is laid out, how autoresizing masks reshape a subview, and when a layer gets
 * drawn content. The layout tests share a fixture that puts a counting view in a window, spends
 * one run loop turn on the layout this causes and zeroes the counter, so a test starts from a
 * settled view. From there it marks or resizes the view, runs a turn or forces layout, and reads
 * the counter. The drawing tests go through the layer, by asking for its contents or compositing
 * it, and look at what drawRect saw or how often the layer drew.
 */
#include "support/ManualTime.h"
#include "support/Pixels.h"

#include <UIKit/UIGraphics.h>
#include <UIKit/UIWindow.h>

#include <QuartzCore/CARenderer.h>

#include <gtest/gtest.h>

namespace {

class CountingLayout : public UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override
    {
        ++layouts;
        // Copied during the call, so a test can tell that layout ran with the new size already in
        // place.
        sizeAtLayout = bounds().size;
    }
    int layouts = 0;
    CGSize sizeAtLayout {};
};

class Layout : public testing::Test {
protected:
    void SetUp() override
    {
        // Joining a window leaves the view needing layout. The turn uses that up and the reset
        // forgets it; without them layoutIfNeeded would find work where a test expects none.
        window->addSubview(view.get());
        RunLoop::main().runOneTurn();
        view->layouts = 0;
    }
    // Declared first, so it is constructed before the window and the view and destroyed after
    // them.
    ManualTime time_;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<CountingLayout> view = make<CountingLayout>(CGRectMake(0, 0, 100, 100));
};

TEST_F(Layout, RunsOnceInTheNextTurnForAViewThatAskedForIt)
{
    // Two requests before the turn fold into one layout. The second turn then shows that the
    // request was used up by the first.
    view->setNeedsLayout();
    view->setNeedsLayout();
    EXPECT_EQ(view->layouts, 0);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(view->layouts, 1);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(view->layouts, 1);
}

TEST_F(Layout, LayoutIfNeededRunsAtOnceAndOnlyWhenNeeded)
{
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 0);
    // The width goes from 100 to 200, which marks the view, and layoutIfNeeded does the work
    // without waiting for a turn.
    view->setFrame(CGRectMake(0, 0, 200, 100));
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    EXPECT_EQ(view->sizeAtLayout, CGSizeMake(200, 100));
    // Changes the position but leaves the size at 200 x 100, so the count stays at 1 even after a
    // full turn.
    view->setCenter(CGPointMake(10, 10));
    RunLoop::main().runOneTurn();
    EXPECT_EQ(view->layouts, 1) << "moving a view does not lay it out again";
}

TEST_F(Layout, AViewIsLaidOutWhenItJoinsAWindow)
{
    auto late = make<CountingLayout>(CGRectMake(0, 0, 10, 10));
    RunLoop::main().runOneTurn();
    EXPECT_EQ(late->layouts, 0) << "off screen, nothing lays it out";
    window->addSubview(late.get());
    RunLoop::main().runOneTurn();
    EXPECT_EQ(late->layouts, 1);
}

struct AutoresizeCase {
    const char* name;
    unsigned mask;
    CGRect expected;
};

class Autoresizing : public testing::TestWithParam<AutoresizeCase> { };

TEST_P(Autoresizing, FollowsTheSuperviewsNewSize)
{
    // A 100 x 50 view at (20, 10) in a 200 x 100 superview that grows to 300 x 200.
    auto superview = UIView::viewWithFrame(CGRectMake(0, 0, 200, 100));
    auto view = UIView::viewWithFrame(CGRectMake(20, 10, 100, 50));
    // The mask and the superview must both be set before the superview is resized, because that
    // resize is what moves the subview.
    view->setAutoresizingMask(GetParam().mask);
    superview->addSubview(view.get());
    superview->setFrame(CGRectMake(0, 0, 300, 200));
    EXPECT_EQ(view->frame(), GetParam().expected);
}

// The superview gains 100 in each direction. The view starts with margins of 20 left, 80 right, 10
// top and 40 bottom. A flexible width takes the whole gain, 100 + 100 = 200, and a flexible top
// margin moves y to 10 + 100 = 110. With both side margins flexible the left one gets 100 * 20 /
// (20 + 80) = 20, so x becomes 40. "none" and "bottomMargin" agree, since the gain goes to the
// right and bottom by default. The lambda turns the case name into the test name, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Masks, Autoresizing,
    testing::Values(AutoresizeCase { "none", UIViewAutoresizingNone, CGRectMake(20, 10, 100, 50) },
                    AutoresizeCase { "width", UIViewAutoresizingFlexibleWidth, CGRectMake(20, 10, 200, 50) },
                    AutoresizeCase { "bottomMargin", UIViewAutoresizingFlexibleBottomMargin, CGRectMake(20, 10, 100, 50) },
                    AutoresizeCase { "topMargin", UIViewAutoresizingFlexibleTopMargin, CGRectMake(20, 110, 100, 50) },
                    AutoresizeCase { "height", UIViewAutoresizingFlexibleHeight, CGRectMake(20, 10, 100, 150) },
                    // Left 20 and right 80 share the extra 100 in proportion.
                    AutoresizeCase { "bothMargins",
                                     UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin,
                                     CGRectMake(40, 10, 100, 50) },
                    AutoresizeCase { "widthAndHeight", UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight,
                                     CGRectMake(20, 10, 200, 150) }),
    [](const auto& param) { return std::string(param.param.name); });

class Drawing : public UIView {
public:
    using UIView::UIView;
    void drawRect(CGRect rect) override
    {
        // Kept for a null check after the draw; the context is not used again once drawRect
        // returns.
        context = UIGraphicsGetCurrentContext();
        drawnRect = rect;
        CGContextSetRGBFillColor(context, 0, 0, 1, 1);
        CGContextFillRect(context, rect);
    }
    CGContextRef context = nullptr;
    CGRect drawnRect {};
};

TEST(ViewDrawing, DrawRectRunsWithTheLayersContextAsTheCurrentOne)
{
    auto view = make<Drawing>(CGRectMake(0, 0, 30, 20));
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    // At scale 2 the 30 x 20 point view gets a surface 60 pixels wide, while the rect passed to
    // drawRect stays in points.
    cairo_surface_t* contents = view->layer()->contentsAtScale(2.0);
    ASSERT_NE(contents, nullptr);
    EXPECT_NE(view->context, nullptr);
    EXPECT_EQ(view->drawnRect, CGRectMake(0, 0, 30, 20));
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr) << "popped after drawing";
    EXPECT_EQ(cairo_image_surface_get_width(contents), 60);
}

TEST(ViewDrawing, AViewWhoseClassDrawsNothingKeepsNoContent)
{
    auto view = UIView::viewWithFrame(CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(view->layer()->contentsAtScale(2.0), nullptr);
    // Asking twice and finding one draw shows that the layer remembers an empty result instead of
    // trying again.
    EXPECT_EQ(view->layer()->contentsAtScale(2.0), nullptr);
    EXPECT_EQ(view->layer()->drawCount(), 1u);
}

TEST(ViewDrawing, SetNeedsDisplayRedrawsOnTheNextComposite)
{
    auto view = make<Drawing>(CGRectMake(0, 0, 30, 20));
    CARenderer renderer(2.0);
    // The pictures are not looked at, just the number of draws: the first composite draws the
    // content and the second reuses it.
    OwnedSurface(renderer.renderToNewSurface(view->layer(), CGSizeMake(30, 20)));
    OwnedSurface(renderer.renderToNewSurface(view->layer(), CGSizeMake(30, 20)));
    EXPECT_EQ(view->layer()->drawCount(), 1u);
    view->setNeedsDisplay();
    OwnedSurface(renderer.renderToNewSurface(view->layer(), CGSizeMake(30, 20)));
    EXPECT_EQ(view->layer()->drawCount(), 2u);
}

}
