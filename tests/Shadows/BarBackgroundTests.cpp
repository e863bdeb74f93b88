/*
 * Checks the background that navigation bars and toolbars draw, by reading the pixels of one
 * column down a bar. The BarsOnScreen tests put both bars in a window on a headless screen, render
 * it and compare the column with the full grey gradient or with an earlier reading. The two plain
 * tests do without a screen: one looks at the drawing hooks, the other calls drawRect directly on
 * a canvas.
 */
#include "BarPixels.h"
#include "support/Canvas.h"
#include "support/ManualTime.h"

#include "Classes/UINavigationBar+image.h"
#include "Classes/UIToolbar+images.h"

#include <Display/Screen.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A navigation bar and a toolbar of one height, made as any part of the process would make them,
// in a window on the headless screen.
class BarsOnScreen : public testing::TestWithParam<CGFloat> {
protected:
    void SetUp() override
    {
        window->setBackgroundColor(UIColor::whiteColor().get());
        window->addSubview(navigationBar.get());
        window->addSubview(toolbar.get());
        window->setHidden(false);
    }

    CGFloat height() const { return GetParam(); }
    // The device pixels of a bar's column at x = 100 points, top row first.
    std::vector<Pixel> column(const UIView* bar)
    {
        // Each reading renders first, so changes made since the last one are on the surface. The
        // bars lie directly in a window at (0, 0), so their frames are also screen positions: at a
        // scale of 2, a toolbar of 44 points would start at row (480 - 44) x 2 = 872 and give 88
        // rows.
        screen->render();
        double scale = screen->scale();
        CGRect frame = bar->frame();
        return pixelColumn(screen->surface(), static_cast<int>(100 * scale), static_cast<int>(frame.origin.y * scale),
                           static_cast<int>(frame.size.height * scale));
    }

    ManualTime time_;
    std::unique_ptr<Screen> screen = Screen::create({});
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<UINavigationBar> navigationBar = make<UINavigationBar>(CGRectMake(0, 0, 320, height()));
    Ref<UIToolbar> toolbar = make<UIToolbar>(CGRectMake(0, 480 - height(), 320, height()));
};

TEST_P(BarsOnScreen, EveryBarRunsFromLightGreyAtItsTopRowToDarkGreyAtItsBottomRow)
{
    for (const UIView* bar : { static_cast<UIView*>(navigationBar.get()), static_cast<UIView*>(toolbar.get()) }) {
        SCOPED_TRACE(bar->className());
        // An ASSERT that fails in the helper returns only from the helper, so the second bar is
        // still checked; the trace tells which bar failed.
        expectWholeBarGradient(column(bar));
    }
}

TEST_P(BarsOnScreen, TintingABarBlackChangesNoPixelOfItsBackground)
{
    std::vector<Pixel> navigationBefore = column(navigationBar.get());
    std::vector<Pixel> toolbarBefore = column(toolbar.get());

    navigationBar->setTintColor(UIColor::blackColor().get());
    toolbar->setTintColor(UIColor::blackColor().get());

    EXPECT_EQ(column(navigationBar.get()), navigationBefore);
    EXPECT_EQ(column(toolbar.get()), toolbarBefore);
}

TEST_P(BarsOnScreen, ARedrawOfPartOfTheNavigationBarShowsTheWholeGradient)
{
    std::vector<Pixel> whole = column(navigationBar.get());
    // Four points from the middle are marked. A gradient fitted to that strip instead of the bar
    // would show as a second light-to-dark run in the column.
    navigationBar->setNeedsDisplayInRect(CGRectMake(0, height() / 2, 320, 4));
    EXPECT_EQ(column(navigationBar.get()), whole);
}

INSTANTIATE_TEST_SUITE_P(Bars, BarsOnScreen, testing::Values(44.0f, 30.0f, 64.0f),
                         [](const auto& param) { return std::to_string(static_cast<int>(param.param)) + "points"; });

TEST(BarBackground, EveryToolbarAndNavigationBarDrawsThroughTheExtensionsFromLoadTime)
{
    EXPECT_EQ(UIToolbar::drawLayerHook(), &UIToolbarImages::drawLayerInContext);
    EXPECT_EQ(UINavigationBar::drawRectHook(), &UINavigationBarImage::drawRect);
}

TEST(BarBackground, TheNavigationBarPaintsItsWholeBoundsWhenAskedToRedrawOnlyPartOfThem)
{
    // The rectangle drawRect is handed is not read: the band outside it is painted too.
    const double scale = 2;
    Canvas canvas(640, 88, scale);
    auto bar = make<UINavigationBar>(CGRectMake(0, 0, 320, 44));
    UIGraphicsPushContext(canvas.context());
    // drawRect is given no context and draws into the current one, so the call must stand between
    // the push and the pop.
    bar->drawRect(CGRectMake(0, 30, 320, 4));
    UIGraphicsPopContext();

    expectWholeBarGradient(pixelColumn(canvas.surface(), 200, 0, 88));
}

}
