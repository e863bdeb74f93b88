/*
 * Draws a small view tree on a headless screen and checks the pixels, the number of frames drawn,
 * the PNG and the JSON dump. The fixture shows a white window with a red box, and time moves only
 * as far as a test runs it, so an animation can be inspected halfway. Frames are drawn at the end
 * of a run-loop turn, which is why tests run a turn before they compare frame counts.
 */
#include "support/ManualTime.h"
#include "support/Pixels.h"

#include <Display/Screen.h>

#include <UIKit/UIColor.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr Pixel kRed { 255, 0, 0, 255 };

// A label-like view: says its text in the dump.
class Caption : public UIView {
public:
    Caption(CGRect frame, std::string text)
        : UIView(frame)
        , text_(std::move(text))
    {
    }
    void dumpProperties(UIViewDumpProperties& properties) const override
    {
        // Fills in the optional fields, so that the dump test has a text that needs escaping and
        // an enabled state to look for.
        properties.text = text_;
        properties.enabled = false;
    }

private:
    std::string text_;
};

class HeadlessScreen : public testing::Test {
protected:
    void SetUp() override
    {
        window->setBackgroundColor(UIColor::whiteColor());
        box->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1).get());
        box->setTag(3);
        window->addSubview(box.get());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // The main screen is shared by all tests in the process, so its size and scale return to
        // the values that the fixture's tests expect.
        UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, 320, 480));
        UIScreen::mainScreen()->setScale(2);
    }
    std::string path(const char* name) const { return testing::TempDir() + name; }

    // Members are built in this order and destroyed in reverse: the time source exists before the
    // screen and outlives it.
    ManualTime time_;
    std::unique_ptr<Screen> screen = Screen::create({});
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<UIView> box = UIView::viewWithFrame(CGRectMake(10, 20, 100, 50));
};

TEST_F(HeadlessScreen, CompositesTheVisibleWindowsAtTheScreenScale)
{
    EXPECT_EQ(Screen::main(), screen.get());
    EXPECT_TRUE(screen->isHeadless());
    EXPECT_EQ(UIScreen::mainScreen()->bounds(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(UIScreen::mainScreen()->scale(), 2);
    cairo_surface_t* surface = screen->surface();
    EXPECT_EQ(cairo_image_surface_get_width(surface), 640);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 960);
    EXPECT_EQ(pixelAtPoint(surface, 10, 20, 2), kRed);
    // At scale 2 the box covers pixels 20 to 219 across and 40 to 139 down. This point falls on
    // its last pixel, and 110,70 on the first one outside, which pins the edges exactly.
    EXPECT_EQ(pixelAtPoint(surface, 109.9, 69.9, 2), kRed);
    EXPECT_EQ(pixelAtPoint(surface, 110, 70, 2), kOpaqueWhite);
    window->setHidden(true);
    screen->render();
    EXPECT_EQ(pixelAtPoint(screen->surface(), 10, 20, 2), kOpaqueBlack) << "nothing shown: black";
}

TEST_F(HeadlessScreen, DrawsAtTheEndOfATurnOnlyWhenSomethingChanged)
{
    RunLoop::main().runOneTurn();
    // The first turn clears what SetUp left to draw. Its frame count is the baseline; the turn
    // after it must add nothing.
    uint64_t frames = screen->frameCount();
    EXPECT_GE(frames, 1u);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(screen->frameCount(), frames);
    EXPECT_FALSE(screen->renderIfNeeded());
    box->setAlpha(0.5f);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(screen->frameCount(), frames + 1);
    // Half of red over white: red stays 255, while green and blue become 0.5 * 0 + 0.5 * 255 =
    // 127.5, about 128.
    EXPECT_TRUE(near(pixelAtPoint(screen->surface(), 50, 40, 2), Pixel { 255, 128, 128, 255 }));
}

TEST_F(HeadlessScreen, DrawsEveryFrameWhileAnAnimationRunsAndOnceMoreAtItsEnd)
{
    RunLoop::main().runOneTurn();
    UIView::beginAnimations(std::nullopt, nullptr);
    UIView::setAnimationCurve(UIViewAnimationCurveLinear);
    UIView::setAnimationDuration(1.0);
    box->setAlpha(0);
    UIView::commitAnimations();
    uint64_t before = screen->frameCount();
    RunLoop::main().runOneTurn();
    // On the linear curve, half of the one-second duration leaves alpha at 0.5, which gives the
    // same pink; the tolerance of 4 allows for rounding in the blend.
    time_.runUntil(0.5);
    EXPECT_TRUE(near(pixelAtPoint(screen->surface(), 50, 40, 2), Pixel { 255, 128, 128, 255 }, 4))
        << pixelAtPoint(screen->surface(), 50, 40, 2);
    EXPECT_TRUE(screen->renderIfNeeded()) << "an animation frame is drawn even without a change";
    time_.runUntil(1.0);
    // The end state needs a frame of its own: without it the last picture would still show a faint
    // box. After it, nothing is left to draw.
    EXPECT_EQ(pixelAtPoint(screen->surface(), 50, 40, 2), kOpaqueWhite);
    EXPECT_GT(screen->frameCount(), before + 2);
    EXPECT_FALSE(screen->renderIfNeeded());
}

TEST_F(HeadlessScreen, WritesAPNGOfWhatItShows)
{
    std::string file = path("screen.png");
    ASSERT_TRUE(screen->writePNG(file));
    // Reading the file back with cairo checks the encoded picture, not just that a file was
    // written.
    OwnedSurface image(cairo_image_surface_create_from_png(file.c_str()));
    ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), 640);
    EXPECT_EQ(pixelAtPoint(image.get(), 50, 40, 2), kRed);
    EXPECT_FALSE(screen->writePNG("/nonexistent-directory/screen.png"));
}

TEST_F(HeadlessScreen, DumpsTheViewTreeAsJSON)
{
    box->addSubview(make<Caption>(CGRectMake(5, 5, 50, 20), "Quor\"vane\"").get());
    // The move of 10 shows in the dumped frame, whose y is 20 + 10 = 30, and carries over to the
    // caption, whose window frame starts at 10 + 5 = 15 and 30 + 5 = 35.
    box->setTransform(CGAffineTransformMakeTranslation(0, 10));
    box->setAlpha(0.25f);
    std::string file = path("views.json");
    ASSERT_TRUE(screen->writeViewDump(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    for (const char* expected : { "\"class\": \"UIWindow\"", "\"class\": \"UIView\"", "\"frame\": [10, 30, 100, 50]",
                                  "\"windowFrame\": [15, 35, 50, 20]", "\"alpha\": 0.25", "\"hidden\": false",
                                  "\"tag\": 3", "\"text\": \"Quor\\\"vane\\\"\"", "\"enabled\": false" })
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    EXPECT_EQ(json.find("\"image\""), std::string::npos) << "only views that have one say so";
    // A parent comes before its subviews in the dump.
    EXPECT_LT(json.find("UIWindow"), json.find("\"class\": \"UIView\""));
    EXPECT_FALSE(screen->writeViewDump("/nonexistent-directory/views.json"));
}

// Creates its own screen rather than use the fixture's. At scale 1 the surface has one pixel per
// point, so 768 points give 768 pixels. Destroying the screen clears Screen::main(), but bounds
// and scale have to be put back by hand.
TEST(ScreenOptions, ATabletScreenSetsTheMainScreen)
{
    ManualTime time;
    auto screen = Screen::create({ CGSizeMake(768, 1024), 1.0, true, "Quorvane" });
    EXPECT_EQ(UIScreen::mainScreen()->bounds(), CGRectMake(0, 0, 768, 1024));
    EXPECT_EQ(cairo_image_surface_get_width(screen->surface()), 768);
    screen.reset();
    EXPECT_EQ(Screen::main(), nullptr);
    UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, 320, 480));
    UIScreen::mainScreen()->setScale(2);
}

}
