/*
 * Runs WJHouse, an ad view that walks through the bundle's "houseAds" list one entry a minute,
 * against a window, a list and a clock that belong to the test. A test writes a list, may pin the
 * second that decides the first pick, starts a view, then moves the clock or injects touches and
 * looks at subviews, pending passes and opened links. The list and the pinned second must be in
 * place before the view starts, because its first pass happens at once. The run loop, the
 * application and the device are shared by the whole program, so what one case leaves there can
 * reach the next.
 */
#include "Ads/HouseBundle.h"
#include "Ads/PinnedTime.h"
#include "support/Tracked.h"
#include "support/ManualTime.h"
#include "support/Pixels.h"

#include "MyAdClass/IBSupport/WJHouse.h"

#include <QuartzCore/CATransition.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UITextView.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

namespace {

// Null before the first pass and after a pass that found no usable list. The pointer is borrowed:
// the next pass replaces the subviews, so fetch it again after moving the clock.
UITextView* textOf(const UIView* house)
{
    for (const Ref<UIView>& view : house->subviews()) {
        if (auto* text = dynamic_cast<UITextView*>(view.get()))
            return text;
    }
    return nullptr;
}

// An entry whose image cannot be found still gets an image view, of size zero, so null here means
// that no ad is shown at all.
UIImageView* imageOf(const UIView* house)
{
    for (const Ref<UIView>& view : house->subviews()) {
        if (auto* image = dynamic_cast<UIImageView*>(view.get()))
            return image;
    }
    return nullptr;
}

// The text of the ad shown, or "nothing".
std::string shown(const UIView* house)
{
    // An ad without text gives "" here, which keeps it apart from a view that shows no ad.
    UITextView* text = textOf(house);
    return text ? text->text() : "nothing";
}

// Members are built from top to bottom and destroyed in reverse, so the clock and the bundle
// directory are there before the window and outlast the strip with its views.
class HouseAd : public testing::Test {
protected:
    void SetUp() override
    {
        // The numbered entries all name this file, and its 40 by 40 size is what the image checks
        // below expect.
        bundle_.writeImage("ad.png", 40, 40);
        window_->makeKeyAndVisible();
        window_->addSubview(strip_.get());
        UIApplication::sharedApplication()->clearOpenURLRequests();
    }
    void TearDown() override
    {
        window_->setHidden(true);
        // Runs after a failed assertion too, so a profile set by one test does not decide the font
        // size in the next.
        UIDevice::currentDevice()->setProfile(DeviceProfile::phone());
        UIApplication::sharedApplication()->clearOpenURLRequests();
    }

    // A house view in the strip, as the strip makes it: its own frame, started, then added.
    Ref<WJHouse> startHouse(CGRect frame = CGRectMake(0, 0, 320, 50))
    {
        // The first pass runs inside go(), while the view still has no superview.
        auto house = make<WJHouse>(frame);
        house->go();
        strip_->addSubview(house.get());
        return house;
    }
    // The sequence of ads shown by one pass now and then one every minute.
    std::vector<std::string> rotation(const WJHouse* house, int passes)
    {
        // The ad already on show counts as the first pass, so four passes move the clock by three
        // minutes.
        std::vector<std::string> seen { shown(house) };
        for (int i = 1; i < passes; ++i) {
            time_.runUntil(time_.now() + 60.0);
            seen.push_back(shown(house));
        }
        return seen;
    }
    void tap(CGPoint down, CGPoint up)
    {
        // Points are in window coordinates. The strip covers y 386 to 436, so (100, 400) is (100,
        // 14) in the strip and (100, 300) lies above it.
        window_->injectTouch(UITouchPhaseBegan, down);
        window_->injectTouch(UITouchPhaseEnded, up);
    }
    std::vector<std::string> opened() const { return UIApplication::sharedApplication()->openURLRequests(); }
    // The house view is the one subview taken off the count. This holds only while exactly one
    // house view is in the strip.
    size_t overlays() const { return strip_->subviews().size() - 1; }

    ManualTime time_;
    HouseBundle bundle_;
    Ref<UIWindow> window_ = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<UIView> strip_ = UIView::viewWithFrame(CGRectMake(0, 386, 320, 50));
};

TEST_F(HouseAd, AOneEntryListShowsThatEntryAtEveryPass)
{
    bundle_.writeList(HouseBundle::numbered(1));
    Ref<WJHouse> house = startHouse();
    EXPECT_EQ(rotation(house.get(), 4), (std::vector<std::string> { "ad 0", "ad 0", "ad 0", "ad 0" }));
    // Each pass leaves one successor. A second one pending would make the ads move twice a minute.
    EXPECT_EQ(RunLoop::main().pendingPerformCount(house.get()), 1u) << "exactly one pass pending";
    EXPECT_EQ(house->subviews().size(), 2u) << "the old image and text are gone";
}

TEST_F(HouseAd, ThreeEntriesFromAFirstPickOfTwoGoInListOrderAndWrap)
{
    bundle_.writeList(HouseBundle::numbered(3));
    PinnedTime second(PinnedTime::secondPicking(2, 3));
    Ref<WJHouse> house = startHouse();
    // Stopping at 59.9 also sets the rhythm for rotation(): it then looks at 119.9, 179.9 and so
    // on, just before a pass is due, and each step takes in exactly one pass (60, 120, ...).
    time_.runUntil(59.9);
    EXPECT_EQ(shown(house.get()), "ad 2") << "nothing moves before the minute";
    EXPECT_EQ(rotation(house.get(), 5), (std::vector<std::string> { "ad 2", "ad 0", "ad 1", "ad 2", "ad 0" }));
}

TEST_F(HouseAd, ViewsStartedInTheSameSecondPickTheSameFirstEntry)
{
    bundle_.writeList(HouseBundle::numbered(7));
    for (time_t at : { time_t(1300000000), time_t(1300000001), time_t(1700000123) }) {
        PinnedTime second(at);
        Ref<WJHouse> first = startHouse();
        // Moves the shared generator on. The second view still gets the same pick, because each
        // start seeds the generator again from the pinned second.
        random(); // whatever else draws from the generator in between
        Ref<WJHouse> other = startHouse();
        // firstPick() seeds the generator itself, so it is called after both views have made their
        // picks.
        std::string expected = "ad " + std::to_string(PinnedTime::firstPick(at, 7));
        EXPECT_EQ(shown(first.get()), expected) << at;
        EXPECT_EQ(shown(other.get()), expected) << at;
        first->removeFromSuperview();
        other->removeFromSuperview();
        // A pending pass keeps its view alive and would still fire, so the loop is reset before
        // the next second is tried.
        RunLoop::main().reset();
    }
}

TEST_F(HouseAd, InAListOfMoreThanAHundredThePassAfterEntry100PicksAtRandom)
{
    bundle_.writeList(HouseBundle::numbered(150));
    // Starting at 99 reaches entry 100 in one step. The pass after it draws again in place of
    // going on to 101, and the walk then continues from the new pick.
    PinnedTime second(PinnedTime::secondPicking(99, 150));
    Ref<WJHouse> house = startHouse();
    EXPECT_EQ(rotation(house.get(), 2), (std::vector<std::string> { "ad 99", "ad 100" }));
    time_t later = PinnedTime::secondPicking(7, 150);
    // Must come before the clock moves, since the pass at the next minute seeds from the second
    // pinned at that moment.
    second.set(later);
    time_.runUntil(time_.now() + 60.0);
    EXPECT_EQ(shown(house.get()), "ad 7") << "not ad 101";
    time_.runUntil(time_.now() + 60.0);
    EXPECT_EQ(shown(house.get()), "ad 8");
}

TEST_F(HouseAd, TheImageAndTextSitWhereTheStripSizesPutThem)
{
    struct Case {
        CGSize size;
        CGPoint imageCenter;
        CGSize textSize;
        CGPoint textCenter;
        CGPoint textOrigin;
        CGFloat textRightEdge;
    };
    // The expected numbers follow from the view's size. For 320 by 50 the image centre is at 320 /
    // 11 = 29.09, the text is 320 / 1.1 = 290.91 wide and 50 / 1.1 = 45.45 high, and its centre is
    // at 320 / 1.7 = 188.24. Its left edge is then 188.24 - 145.45 = 42.78 and its right edge
    // 333.69, beyond the 320 of the view.
    for (const Case& c : { Case { { 320, 50 }, { 29.09f, 25 }, { 290.91f, 45.45f }, { 188.24f, 25 }, { 42.78f, 2.27f }, 333.69f },
                           Case { { 728, 90 }, { 66.18f, 45 }, { 661.82f, 81.82f }, { 428.24f, 45 }, { 97.33f, 4.09f }, 759.14f } }) {
        SCOPED_TRACE(c.size.width);
        bundle_.writeList(HouseBundle::numbered(1));
        Ref<WJHouse> house = startHouse(CGRectMake(0, 0, c.size.width, c.size.height));
        UIImageView* image = imageOf(house.get());
        UITextView* text = textOf(house.get());
        ASSERT_TRUE(image && text);
        EXPECT_NEAR(image->center().x, c.imageCenter.x, 0.005);
        EXPECT_NEAR(image->center().y, c.imageCenter.y, 0.005);
        EXPECT_EQ(image->bounds().size.width, 40) << "the image's own size";
        EXPECT_NEAR(text->bounds().size.width, c.textSize.width, 0.005);
        EXPECT_NEAR(text->bounds().size.height, c.textSize.height, 0.005);
        EXPECT_NEAR(text->center().x, c.textCenter.x, 0.005);
        EXPECT_NEAR(text->center().y, c.textCenter.y, 0.005);
        EXPECT_NEAR(text->frame().origin.x, c.textOrigin.x, 0.005);
        EXPECT_NEAR(text->frame().origin.y, c.textOrigin.y, 0.005);
        EXPECT_NEAR(CGRectGetMaxX(text->frame()), c.textRightEdge, 0.005) << "past the house view's right edge";
        EXPECT_FALSE(house->clipsToBounds());
        EXPECT_EQ(image->layer()->cornerRadius(), 6);
        EXPECT_TRUE(image->layer()->masksToBounds());
        EXPECT_FALSE(text->isUserInteractionEnabled()) << "touches on the text reach the house view";
        EXPECT_FALSE(image->isUserInteractionEnabled());
        EXPECT_TRUE(text->backgroundColor()->isEqual(UIColor::clearColor().get()));
        house->removeFromSuperview();
        RunLoop::main().reset();
    }
}

TEST_F(HouseAd, EachPassFlipsTheViewAndFadesTheImageInOverASecondAndTheTextOverOneAndAHalf)
{
    bundle_.writeList(HouseBundle::numbered(2));
    Ref<WJHouse> house = startHouse();
    UIImageView* image = imageOf(house.get());
    UITextView* text = textOf(house.get());
    ASSERT_TRUE(house->layer()->animationForKey(kCATransition));
    EXPECT_EQ(house->layer()->animationForKey(kCATransition)->duration(), 1.0);
    ASSERT_TRUE(image->layer()->animationForKey(kCALayerOpacity));
    EXPECT_EQ(image->layer()->animationForKey(kCALayerOpacity)->duration(), 1.0);
    ASSERT_TRUE(text->layer()->animationForKey(kCALayerOpacity));
    EXPECT_EQ(text->layer()->animationForKey(kCALayerOpacity)->duration(), 1.5);
    // The alpha is at its final value from the start. Only the presentation opacity, which the
    // animation drives, begins near zero.
    EXPECT_EQ(image->alpha(), 1.0f);
    EXPECT_LT(image->layer()->presentationOpacity(), 0.01f) << "both start from transparent";

    // 1.25 lies between the two durations: the image's fade of 1.0 is over and the text's of 1.5
    // is not.
    time_.runUntil(1.25);
    EXPECT_EQ(image->layer()->presentationOpacity(), 1.0f);
    EXPECT_LT(text->layer()->presentationOpacity(), 1.0f);
    time_.runUntil(1.5);
    EXPECT_EQ(text->layer()->presentationOpacity(), 1.0f);
}

TEST_F(HouseAd, TheBackgroundIsAGradientFromBlueGreyToADeeperBlue)
{
    bundle_.writeList(HouseBundle::numbered(1));
    Ref<WJHouse> house = startHouse();
    cairo_surface_t* drawn = house->layer()->contentsAtScale(1.0);
    ASSERT_TRUE(drawn);
    // The samples are at the top, middle and bottom rows. The middle one is halfway between the
    // others (red: (183 + 116) / 2 is about 149), and the alpha falls a little as well, from 255
    // to 248.
    EXPECT_TRUE(near(pixelAt(drawn, 10, 0), Pixel { 183, 192, 202, 255 })) << pixelAt(drawn, 10, 0);
    EXPECT_TRUE(near(pixelAt(drawn, 300, 25), Pixel { 149, 162, 182, 251 })) << pixelAt(drawn, 300, 25);
    EXPECT_TRUE(near(pixelAt(drawn, 160, 49), Pixel { 116, 132, 163, 248 })) << pixelAt(drawn, 160, 49);
}

TEST_F(HouseAd, AViewThatNeverGotGoDrawsNothingShowsNothingAndIgnoresTouches)
{
    bundle_.writeList(HouseBundle::numbered(3));
    auto house = make<WJHouse>(CGRectMake(0, 0, 320, 50));
    strip_->addSubview(house.get());
    // startAds() has no effect without go() before it: no ad appears and no pass is scheduled.
    house->startAds();
    EXPECT_TRUE(house->subviews().empty());
    EXPECT_EQ(RunLoop::main().pendingPerformCount(house.get()), 0u);
    cairo_surface_t* drawn = house->layer()->contentsAtScale(1.0);
    // Either outcome will do, no surface at all or one left transparent.
    EXPECT_TRUE(!drawn || pixelAt(drawn, 10, 10) == kTransparent);
    tap(CGPointMake(100, 400), CGPointMake(100, 400));
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(opened().empty());
}

TEST_F(HouseAd, AViewFromAnInterfaceFileStartsItself)
{
    bundle_.writeList(HouseBundle::numbered(1));
    auto house = make<WJHouse>(CGRectMake(0, 0, 320, 50));
    // Takes the place of go() and needs no superview: the first ad is there at once and the next
    // pass is scheduled.
    house->awakeFromNib();
    EXPECT_EQ(shown(house.get()), "ad 0");
    EXPECT_EQ(RunLoop::main().pendingPerformCount(house.get()), 1u);
}

TEST_F(HouseAd, TheTextIsBold20OnAnIPadAnd14Elsewhere)
{
    struct Case {
        const DeviceProfile& profile;
        CGFloat size;
    };
    bundle_.writeList(HouseBundle::numbered(1));
    for (const Case& c : { Case { DeviceProfile::pad(), 20 }, Case { DeviceProfile::phone(), 14 },
                           Case { DeviceProfile::phoneWithoutIdiom(), 14 } }) {
        // Set before the view starts, because the font is looked at right after the first pass.
        UIDevice::currentDevice()->setProfile(c.profile);
        Ref<WJHouse> house = startHouse();
        UIFont* font = textOf(house.get())->font();
        EXPECT_EQ(font->pointSize(), c.size) << c.profile.name;
        EXPECT_TRUE(font->isBold()) << c.profile.name;
        house->removeFromSuperview();
    }
}

TEST_F(HouseAd, APressDarkensTheViewFromItsSuperviewUntilTheTouchEnds)
{
    bundle_.writeList(HouseBundle::numbered(2));
    PinnedTime second(PinnedTime::secondPicking(0, 2));
    Ref<WJHouse> house = startHouse();

    window_->injectTouch(UITouchPhaseBegan, CGPointMake(100, 400));
    // The overlay is a sibling of the house view, not a child. That is why a pass, which replaces
    // the house view's own subviews, leaves it alone.
    ASSERT_EQ(overlays(), 1u);
    UIView* overlay = strip_->subviews().back().get();
    EXPECT_TRUE(CGRectEqualToRect(overlay->frame(), house->frame()));
    EXPECT_TRUE(overlay->backgroundColor()->isEqual(UIColor::blackColor().get()));
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.3f);

    // A pass during the press changes the ad beneath and leaves the overlay.
    time_.runUntil(60);
    EXPECT_EQ(shown(house.get()), "ad 1");
    EXPECT_EQ(strip_->subviews().back().get(), overlay);

    // Still inside the strip, at (300, 44) in its coordinates, so the touch counts as a tap
    // although it moved 200 points.
    window_->injectTouch(UITouchPhaseEnded, CGPointMake(300, 430));
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(opened(), (std::vector<std::string> { "https://ads.example/1" })) << "the link of the ad shown now";
}

TEST_F(HouseAd, ATouchThatDoesNotEndOnTheViewOpensNothingAndLeavesNoOverlay)
{
    bundle_.writeList(HouseBundle::numbered(1));
    Ref<WJHouse> house = startHouse();
    tap(CGPointMake(100, 400), CGPointMake(100, 300));
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(opened().empty());

    // A touch the platform cancels lifts its overlay too, and opens nothing.
    window_->injectTouch(UITouchPhaseBegan, CGPointMake(100, 400));
    window_->cancelCurrentTouch();
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(opened().empty());
    // A tap that moves by one point still opens the link, which also shows that the cancelled
    // touch left nothing behind to block the next one.
    tap(CGPointMake(100, 400), CGPointMake(101, 401));
    EXPECT_EQ(opened(), (std::vector<std::string> { "https://ads.example/0" }));
}

TEST_F(HouseAd, AMissingOrUnreadableListShowsNothingKeepsThePickAndTriesAgainAMinuteLater)
{
    // Each case breaks the list in its own way after a first ad was shown. The list is read again
    // at every pass, so the damage takes effect at the next one.
    struct Case {
        const char* name;
        std::function<void(const HouseBundle&)> spoil;
    };
    for (const Case& c : {
             Case { "missing", [](const HouseBundle& b) { b.removeList(); } },
             Case { "empty", [](const HouseBundle& b) { b.writeList(PropertyList::Array {}); } },
             Case { "a dictionary", [](const HouseBundle& b) { b.writeList(HouseBundle::entry("ad.png", "https://x.example", "x")); } },
             Case { "not a property list", [](const HouseBundle& b) { b.writeFile("houseAds.plist", "<<< not a list"); } },
         }) {
        SCOPED_TRACE(c.name);
        bundle_.writeList(HouseBundle::numbered(3));
        PinnedTime second(PinnedTime::secondPicking(0, 3));
        Ref<WJHouse> house = startHouse();
        ASSERT_EQ(shown(house.get()), "ad 0");

        c.spoil(bundle_);
        // Counted from now() because the clock is not set back between cases.
        time_.runUntil(time_.now() + 60);
        EXPECT_TRUE(house->subviews().empty()) << "the old ad is gone and nothing replaces it";
        // A failed pass still schedules its successor; without that the ad would never come back.
        EXPECT_EQ(RunLoop::main().pendingPerformCount(house.get()), 1u);
        tap(CGPointMake(100, 400), CGPointMake(100, 400));
        EXPECT_TRUE(opened().empty()) << "no link";

        bundle_.writeList(HouseBundle::numbered(3));
        time_.runUntil(time_.now() + 60);
        // The failed pass does not use up an entry: after "ad 0" and an empty minute comes "ad 1",
        // not "ad 2".
        EXPECT_EQ(shown(house.get()), "ad 1") << "the walk goes on from the last ad shown";
        house->removeFromSuperview();
        RunLoop::main().reset();
    }
}

// Image, text and link are independent of each other: a missing one leaves its own part empty and
// the other two work as usual.
TEST_F(HouseAd, AnEntryWithAPartMissingShowsTheRestAsUsual)
{
    struct Case {
        const char* name;
        PropertyList::Dictionary entry;
        CGFloat imageWidth;
        const char* text;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases {
        { "an image not in the bundle", { { "image", "nowhere.png" }, { "link", "https://ads.example/n" }, { "text", "no picture" } },
          0, "no picture", { "https://ads.example/n" } },
        { "no image", { { "link", "https://ads.example/n" }, { "text", "no picture" } }, 0, "no picture", { "https://ads.example/n" } },
        { "no text", { { "image", "ad.png" }, { "link", "https://ads.example/t" } }, 40, "", { "https://ads.example/t" } },
        { "no link", { { "image", "ad.png" }, { "text", "nowhere to go" } }, 40, "nowhere to go", {} },
        { "a link that is no URL", { { "image", "ad.png" }, { "link", "not a link" }, { "text", "bad link" } }, 40, "bad link", {} },
        { "a link of another type", { { "image", "ad.png" }, { "link", 42 }, { "text", "number" } }, 40, "number", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bundle_.writeList(PropertyList::Array { c.entry });
        Ref<WJHouse> house = startHouse();
        UIImageView* image = imageOf(house.get());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bounds().size.width, c.imageWidth);
        // The width serves for the height too, since the image is either the square 40 by 40 one
        // or absent with a size of 0 by 0.
        EXPECT_EQ(image->bounds().size.height, c.imageWidth);
        EXPECT_EQ(shown(house.get()), c.text);
        tap(CGPointMake(100, 400), CGPointMake(100, 400));
        EXPECT_EQ(opened(), c.opened);
        EXPECT_EQ(overlays(), 0u);
        house->removeFromSuperview();
        // The next case compares the whole list of opened links, so this case's link must not stay
        // in it.
        UIApplication::sharedApplication()->clearOpenURLRequests();
        RunLoop::main().reset();
    }
}

TEST_F(HouseAd, ARemovedViewLivesOnThroughItsPendingPassUntilThatIsCancelled)
{
    bundle_.writeList(HouseBundle::numbered(1));
    bool freed = false;
    auto house = Ref<WJHouse>::adopt(new Tracked<WJHouse>(CGRectMake(0, 0, 320, 50), freed));
    house->go();
    strip_->addSubview(house.get());
    // A plain pointer, so that the test itself holds no reference. The strip holds the view until
    // it is removed, and after that only the pending pass does.
    WJHouse* shownHouse = house.get();
    house = nullptr;
    shownHouse->removeFromSuperview();
    EXPECT_FALSE(freed);
    // Drops the last reference. The view is gone after this call, so the pointer must not be used
    // again.
    NSObject::cancelPreviousPerformRequestsWithTarget(shownHouse);
    EXPECT_TRUE(freed);
}

}
