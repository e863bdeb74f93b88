/*
 * Launches the test application and checks its navigation bar and toolbar: what they show, how
 * their items react to taps, and how their backgrounds are painted. Layout and text are read from
 * the views, fades from the presentation layer at chosen moments, and colours from the rendered
 * screen surface. Background hooks are shared by the whole process, so the tests that use them sit
 * in a fixture that removes them afterwards.
 */
#include "LaunchedTestApp.h"
#include "support/Pixels.h"

#include <UIKit/UIGraphics.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Coordinates are in points, and the screen's scale goes along to find the matching pixel.
// Rendering comes first so that the surface shows the present state of the views and not an
// earlier frame.
Pixel pixelOnScreen(LaunchedTestApp& app, CGFloat x, CGFloat y)
{
    Screen* screen = app.launch().screen();
    screen->render();
    return pixelAtPoint(screen->surface(), x, y, screen->scale());
}

TEST(BarTest, TheNavigationBarShowsTheTitleAndItsItemsAndTheToolbarTheControllersItems)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    UINavigationBar* bar = app.navigationController()->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), "Test App");
    // Centred on the bar.
    EXPECT_FLOAT_EQ(CGRectGetMidX(bar->titleLabel()->frame()), 160);
    // Both views must exist before the lines below follow their pointers.
    ASSERT_TRUE(bar->leftItemView() && bar->rightItemView());
    EXPECT_EQ(bar->leftItemView()->item()->systemItem(), UIBarButtonSystemItemRefresh);
    EXPECT_EQ(bar->rightItemView()->item()->title(), "Tips");
    EXPECT_LT(CGRectGetMaxX(bar->leftItemView()->frame()), bar->titleLabel()->frame().origin.x);
    EXPECT_GT(bar->rightItemView()->frame().origin.x, CGRectGetMaxX(bar->titleLabel()->frame()));
    // The bar is 320 points wide, as a title centred at 160 shows, so 315 leaves a margin of 5 at
    // the right edge.
    EXPECT_EQ(CGRectGetMaxX(bar->rightItemView()->frame()), 315);

    const auto& toolbarItems = app.navigationController()->toolbar()->itemViews();
    ASSERT_EQ(toolbarItems.size(), 3u);
    std::vector<std::string> titles;
    for (const auto& view : toolbarItems)
        titles.push_back(view->item()->displayTitle());
    EXPECT_EQ(titles, (std::vector<std::string> { "Alerts", "Sheet", "Open" }));
    EXPECT_LT(CGRectGetMaxX(toolbarItems[0]->frame()), toolbarItems[1]->frame().origin.x);
}

TEST(BarTest, ANewTitleShowsAtOnce)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    app.delegate()->viewController()->setTitle("Renamed");
    EXPECT_EQ(app.navigationController()->navigationBar()->titleLabel()->text(), "Renamed");
}

TEST(BarTest, ATapSendsTheItemsActionUntilTheItemIsDisabled)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    UIBarButtonItemView* refresh = app.navigationController()->navigationBar()->leftItemView();
    // The tap runs the refresh action and leaves the item disabled, which the item, its view and
    // the view's alpha must each show.
    app.tap(refresh);
    EXPECT_TRUE(app.logged("refresh"));
    EXPECT_FALSE(refresh->item()->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_LT(refresh->alpha(), 1);

    // A tap on the disabled item must add nothing, so the length of the log is compared. Looking
    // for "refresh" would prove nothing, since the first tap already logged it.
    size_t before = app.log().size();
    app.tap(refresh);
    EXPECT_EQ(app.log().size(), before);
    refresh->item()->setEnabled(true);
    app.tap(refresh);
    EXPECT_EQ(app.log().back(), "refresh");
}

TEST(BarTest, TheDumpHasEveryBarItemWithItsTitleAndWhetherItIsEnabled)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    // One item is disabled by hand so that the dump has to show both values of the flag.
    app.navigationController()->navigationBar()->leftItemView()->item()->setEnabled(false);
    std::string path = app.directory().file("dump.json");
    ASSERT_TRUE(app.launch().screen()->writeViewDump(path));
    std::stringstream dump;
    dump << std::ifstream(path).rdbuf();
    // The searched text spans a line break and eight spaces of indentation, so the flag has to
    // follow its own item's title directly. A change in the dump's key order or indentation breaks
    // these matches.
    for (const char* expected : { "\"text\": \"Refresh\",\n        \"enabled\": false", "\"text\": \"Tips\",\n        \"enabled\": true",
             "\"text\": \"Alerts\",\n        \"enabled\": true", "\"text\": \"Sheet\"", "\"text\": \"Open\"", "\"text\": \"Test App\"" })
        EXPECT_NE(dump.str().find(expected), std::string::npos) << expected << " in\n" << dump.str();
}

TEST(BarTest, ToolbarItemsSetAnimatedFadeIn)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    UIBarButtonItemView* alerts = app.navigationController()->toolbar()->itemViews()[0].get();
    // The presentation opacity is the value on its way during an animation. It starts near 0, is
    // between 0.2 and 0.8 after 0.1 seconds, and has reached 1 by 0.5.
    EXPECT_LT(alerts->layer()->presentationOpacity(), 0.05f);
    app.runUntil(0.1);
    EXPECT_GT(alerts->layer()->presentationOpacity(), 0.2f);
    EXPECT_LT(alerts->layer()->presentationOpacity(), 0.8f);
    app.runUntil(0.5);
    EXPECT_FLOAT_EQ(alerts->layer()->presentationOpacity(), 1);
}

// The background hooks a program installs: each bar it paints in one flat colour.
void paintNavigationBarMagenta(UINavigationBar* bar, CGRect)
{
    // This hook is handed no context, unlike the toolbar's, so it draws into the current one.
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGContextSetRGBFillColor(context, 1, 0, 1, 1);
    CGContextFillRect(context, bar->bounds());
}

void paintToolbarCyan(UIToolbar* toolbar, CALayer*, CGContextRef context)
{
    CGContextSetRGBFillColor(context, 0, 1, 1, 1);
    CGContextFillRect(context, toolbar->bounds());
}

class BarBackgroundTest : public testing::Test {
protected:
    // Runs even when an assertion ends the test early. A hook left in place would go on painting
    // the bars of later tests.
    void TearDown() override
    {
        UINavigationBar::setDrawRectHook(nullptr);
        UIToolbar::setDrawLayerHook(nullptr);
    }
};

TEST_F(BarBackgroundTest, TheHooksRepaintEveryBarInTheProcess)
{
    // Hooks go in before the launch, so the application's own bars are painted by them from their
    // first drawing.
    UINavigationBar::setDrawRectHook(paintNavigationBarMagenta);
    UIToolbar::setDrawLayerHook(paintToolbarCyan);
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    // A second toolbar that no navigation controller made.
    auto other = make<UIToolbar>(CGRectMake(0, 200, 320, 44));
    app.delegate()->window()->addSubview(other.get());
    // One second is well past the end of the toolbar items' fade, which the item pixel below
    // relies on.
    app.runUntil(1);

    // Between the items, where only the background shows.
    EXPECT_EQ(pixelOnScreen(app, 100, 2), (Pixel { 255, 0, 255, 255 }));
    EXPECT_EQ(pixelOnScreen(app, 100, 42), (Pixel { 255, 0, 255, 255 }));
    EXPECT_EQ(pixelOnScreen(app, 300, 438), (Pixel { 0, 255, 255, 255 }));
    EXPECT_EQ(pixelOnScreen(app, 300, 478), (Pixel { 0, 255, 255, 255 }));
    // The second toolbar covers y from 200 to 244, so this point is at half its height.
    EXPECT_EQ(pixelOnScreen(app, 10, 222), (Pixel { 0, 255, 255, 255 }));
    // The items, faded in, draw over the background.
    EXPECT_NE(pixelOnScreen(app, 36, 458), (Pixel { 0, 255, 255, 255 }));
}

TEST_F(BarBackgroundTest, TheDefaultBackgroundIsAGradientShadedFromTheTint)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    UINavigationBar* bar = app.navigationController()->navigationBar();
    // The tint in bytes is 0.8 * 255 = 204 and 0.1 * 255 = 25.5, rounded to 26. The bottom of the
    // bar must come within 8 of that, while the top is lighter in both red and green.
    bar->setTintColor(UIColor::colorWithRedGreenBlueAlpha(0.8f, 0.1f, 0.1f, 1).get());
    Pixel top = pixelOnScreen(app, 100, 1);
    Pixel bottom = pixelOnScreen(app, 100, 42);
    EXPECT_GT(top.red, bottom.red);
    EXPECT_GT(top.green, bottom.green);
    EXPECT_TRUE(near(bottom, Pixel { 204, 26, 26, 255 }, 8)) << bottom;
    // The plain tint has a gap of 204 - 26 = 178 between red and green, so 150 leaves room for
    // shading.
    EXPECT_GT(bottom.red, bottom.green + 150);

    // The test application's black toolbar.
    Pixel toolbarBottom = pixelOnScreen(app, 300, 477);
    EXPECT_LT(toolbarBottom.red + toolbarBottom.green + toolbarBottom.blue, 30) << toolbarBottom;
}

}
