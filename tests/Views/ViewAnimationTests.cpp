/*
 * Drives UIView animation blocks with a hand-set clock and compares the model with what the layer
 * shows. A change between beginAnimations and commitAnimations reaches the model at once, while
 * the layer's presentation value travels from the old value to the new one as time is stepped on.
 * Settings such as duration, curve and delegate belong to the innermost open block. Further tests
 * cover blocks that replace each other, nest, wait, are empty or are switched off, and when the
 * delegate hears the stop. The last two let a view be its own delegate and check what keeps it
 * alive.
 */
#include "support/ManualTime.h"
#include "support/Tracked.h"

#include <UIKit/UIView.h>

#include <QuartzCore/CABasicAnimation.h>
#include <QuartzCore/CATransition.h>

#include <gtest/gtest.h>

namespace {

class ViewAnimation : public testing::Test {
protected:
    // The clock starts at 100 and the times below are absolute, so running until 100.6 means 0.6
    // seconds in.
    ManualTime time_ { 100.0 };
    // The centre is (71 + 122, 309 + 37.5) = (193, 346.5), the starting point when the position is
    // animated.
    Ref<UIView> view = UIView::viewWithFrame(CGRectMake(71, 309, 244, 75));
    CALayer* layer() const { return view->layer(); }
};

TEST_F(ViewAnimation, AlphaIsHalfwayHalfwayThroughANamedFade)
{
    // Set outside a block, so it applies at once and gives the fade its start value of 0.
    view->setAlpha(0);
    UIView::beginAnimations("fadeInAnimation", nullptr);
    UIView::setAnimationDuration(1.2);
    view->setAlpha(1);
    UIView::commitAnimations();
    EXPECT_EQ(view->alpha(), 1) << "the model value changes at once";
    EXPECT_EQ(layer()->presentationOpacity(), 0);
    EXPECT_TRUE(layer()->hasAnimationNamed("fadeInAnimation"));

    // After 0.6 of 1.2 seconds the value is 0.5 even though the default curve eases, because that
    // curve is symmetric about its middle.
    time_.runUntil(100.6);
    EXPECT_NEAR(layer()->presentationOpacity(), 0.5, 1e-4);
    time_.runUntil(100.3);
    time_.runUntil(101.2);
    // At the end time the animation has been removed, and the shown value is the model's.
    EXPECT_EQ(layer()->presentationOpacity(), 1);
    EXPECT_FALSE(layer()->hasAnimationNamed("fadeInAnimation"));
}

TEST_F(ViewAnimation, ATransformSlidesAViewInOverTheDefaultFifthOfASecond)
{
    view->setTransform(CGAffineTransformMakeTranslation(0, 50));
    UIView::beginAnimations(std::nullopt, view.get());
    view->setTransform(CGAffineTransformIdentity);
    UIView::commitAnimations();
    // Animations are looked up by the property they drive; the block's name is kept apart and is
    // empty here.
    auto* animation = layer()->animationForKey(kCALayerTransform);
    ASSERT_NE(animation, nullptr);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.2);
    EXPECT_EQ(animation->timingFunction(), CAMediaTimingFunction::easeInEaseOut());
    EXPECT_EQ(animation->name(), std::nullopt);

    EXPECT_FLOAT_EQ(layer()->presentationTransform().ty, 50);
    time_.runUntil(100.05);
    float quarter = layer()->presentationTransform().ty;
    time_.runUntil(100.1);
    // Half of the default 0.2 seconds has passed, so half of the 50 point offset is left.
    EXPECT_NEAR(layer()->presentationTransform().ty, 25, 1e-3);
    EXPECT_GT(quarter, 25) << "eased in: slower at the start";
    EXPECT_LT(quarter, 50);
    time_.runUntil(100.2);
    EXPECT_EQ(layer()->presentationTransform(), CGAffineTransformIdentity);
    EXPECT_EQ(view->frame(), CGRectMake(71, 309, 244, 75));
}

TEST_F(ViewAnimation, ASupersedingAnimationStartsFromWhatIsShownAndEndsAtTheNewestTarget)
{
    UIView::beginAnimations("fadeInAnimation", nullptr);
    UIView::setAnimationDuration(1.2);
    view->setAlpha(0);
    UIView::commitAnimations();
    time_.runUntil(100.6);
    // Close to 0.5 here, halfway from 1 to 0. The second fade has to start from this value, not
    // from the first fade's target, or the view would jump.
    float shown = layer()->presentationOpacity();

    UIView::beginAnimations("fadeOutAnimation", nullptr);
    UIView::setAnimationDuration(1.2);
    view->setAlpha(0.8f);
    UIView::commitAnimations();
    // Both blocks drive opacity, so the second animation takes the place of the first instead of
    // running beside it.
    EXPECT_FALSE(layer()->hasAnimationNamed("fadeInAnimation"));
    EXPECT_TRUE(layer()->hasAnimationNamed("fadeOutAnimation"));
    EXPECT_FLOAT_EQ(layer()->presentationOpacity(), shown);

    // This is when the first fade would have reached 0. The second runs from 100.6 to 101.8 and is
    // halfway to 0.8 here.
    time_.runUntil(101.2);
    EXPECT_NE(layer()->presentationOpacity(), 0) << "the first target is gone";
    time_.runUntil(101.8);
    EXPECT_FLOAT_EQ(layer()->presentationOpacity(), 0.8f);
}

TEST_F(ViewAnimation, AValueSetWithoutAnimationEndsTheRunningOneAtOnce)
{
    UIView::beginAnimations(std::nullopt, nullptr);
    UIView::setAnimationDuration(1.0);
    view->setCenter(CGPointMake(0, 0));
    UIView::commitAnimations();
    time_.runUntil(100.5);
    // A plain set halfway through the move. The shown position jumps to the new value and the
    // animation goes, so the old target (0, 0) must not come back when time runs past its end at
    // 101.
    view->setCenter(CGPointMake(10, 10));
    EXPECT_EQ(layer()->presentationPosition(), CGPointMake(10, 10));
    EXPECT_TRUE(layer()->animationKeys().empty());
    time_.runUntil(102);
    EXPECT_EQ(view->center(), CGPointMake(10, 10));
}

TEST_F(ViewAnimation, FrameChangesAnimateCentreAndBoundsTogether)
{
    UIView::beginAnimations(std::nullopt, nullptr);
    UIView::setAnimationCurve(UIViewAnimationCurveLinear);
    view->setFrame(CGRectMake(0, 0, 100, 100));
    UIView::commitAnimations();
    auto keys = layer()->animationKeys();
    // Sorting frees the test from the order in which keys are returned; the expected list needs
    // the bounds key to sort before the position key.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string> { kCALayerBounds, kCALayerPosition }));
    // Halfway through the default 0.2 seconds on a linear curve. The width is (244 + 100) / 2 =
    // 172 and the centre x is (193 + 50) / 2 = 121.5, so the left edge is 121.5 - 86 = 35.5.
    time_.runUntil(100.1);
    CGRect halfway = layer()->presentationFrame();
    EXPECT_NEAR(halfway.origin.x, 35.5, 1e-3);
    EXPECT_NEAR(halfway.size.width, 172, 1e-3);
}

// Hears the did-stop selector of an animation block.
class StopListener : public NSObject {
public:
    void animationDidStop(NSObject* context)
    {
        ++stops;
        lastContext = context;
    }
    int stops = 0;
    NSObject* lastContext = nullptr;
};

TEST_F(ViewAnimation, TheDelegateHearsTheStopOnceTheLastAnimationEnds)
{
    auto listener = make<StopListener>();
    UIView::beginAnimations("move", view.get());
    UIView::setAnimationDelegate(listener.get());
    UIView::setAnimationDidStopSelector(SEL(StopListener, animationDidStop));
    UIView::setAnimationDuration(0.5);
    // The block holds two animations, opacity and position, but the delegate must hear one stop,
    // after both have ended.
    view->setAlpha(0.5f);
    view->setCenter(CGPointMake(1, 1));
    UIView::commitAnimations();
    time_.runUntil(100.4);
    EXPECT_EQ(listener->stops, 0);
    time_.runUntil(100.5);
    EXPECT_EQ(listener->stops, 1);
    // The context given to beginAnimations is what the selector receives.
    EXPECT_EQ(listener->lastContext, view.get());
}

TEST_F(ViewAnimation, AnEmptyBlockStillStopsInALaterTurn)
{
    auto listener = make<StopListener>();
    UIView::beginAnimations(std::nullopt, nullptr);
    UIView::setAnimationDelegate(listener.get());
    UIView::setAnimationDidStopSelector(SEL(StopListener, animationDidStop));
    UIView::commitAnimations();
    // With no change there is no animation whose end could report the stop. It comes in the next
    // turn instead, so the delegate is not called from inside the commit.
    EXPECT_EQ(listener->stops, 0);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(listener->stops, 1);
}

TEST_F(ViewAnimation, ChangesOutsideABlockOrWithAnimationsOffAreImmediate)
{
    view->setAlpha(0.3f);
    // No block is open, so this duration has nothing to apply to and starts no animation.
    UIView::setAnimationDuration(5);
    EXPECT_TRUE(layer()->animationKeys().empty());
    UIView::setAnimationsEnabled(false);
    UIView::beginAnimations(std::nullopt, nullptr);
    view->setAlpha(1);
    UIView::commitAnimations();
    // The switch is static and shared by the whole process, so it is turned on again before later
    // tests animate.
    UIView::setAnimationsEnabled(true);
    EXPECT_TRUE(layer()->animationKeys().empty());
    EXPECT_EQ(layer()->presentationOpacity(), 1);
}

TEST_F(ViewAnimation, AnInnerBlockStartsWithTheOuterSettingsAndKeepsItsOwn)
{
    auto other = UIView::viewWithFrame(CGRectMake(0, 0, 10, 10));
    UIView::beginAnimations("outer", nullptr);
    UIView::setAnimationDuration(1.0);
    view->setAlpha(0);
    // Opened after the outer duration was set, so the inner block starts with 1.0 seconds instead
    // of the default 0.2.
    UIView::beginAnimations("inner", nullptr);
    other->setAlpha(0);
    // Set after the alpha change, yet the inner animation is linear, so a setting holds for
    // changes already made in its block.
    UIView::setAnimationCurve(UIViewAnimationCurveLinear);
    UIView::commitAnimations();
    // The inner block is closed, so this change belongs to the outer one. Its easing curve shows
    // that the inner linear curve did not leak out.
    view->setCenter(CGPointZero);
    UIView::commitAnimations();
    auto* inner = other->layer()->animationForKey(kCALayerOpacity);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name(), "inner");
    EXPECT_DOUBLE_EQ(inner->duration(), 1.0);
    EXPECT_EQ(inner->timingFunction(), CAMediaTimingFunction::linear());
    EXPECT_EQ(layer()->animationForKey(kCALayerOpacity)->name(), "outer");
    EXPECT_EQ(layer()->animationForKey(kCALayerPosition)->timingFunction(), CAMediaTimingFunction::easeInEaseOut());
}

TEST_F(ViewAnimation, ADelayedAnimationShowsItsStartValueUntilItBegins)
{
    UIView::beginAnimations(std::nullopt, nullptr);
    UIView::setAnimationDelay(1.0);
    UIView::setAnimationCurve(UIViewAnimationCurveLinear);
    view->setAlpha(0);
    UIView::commitAnimations();
    // The fade runs from 101.0 to 101.2. Until then the layer shows the old alpha of 1, although
    // the model is already 0; at 101.1 it is halfway.
    time_.runUntil(100.9);
    EXPECT_EQ(layer()->presentationOpacity(), 1);
    time_.runUntil(101.1);
    EXPECT_NEAR(layer()->presentationOpacity(), 0.5, 1e-4);
}

TEST_F(ViewAnimation, AFlipSquashesTheViewToNothingHalfwayAndBack)
{
    auto image = UIView::viewWithFrame(CGRectMake(0, 0, 30, 30));
    view->addSubview(image.get());
    image->setAlpha(0);
    UIView::beginAnimations(std::nullopt, nullptr);
    UIView::setAnimationDuration(1.0);
    UIView::setAnimationTransitionForViewCache(UIViewAnimationTransitionFlipFromRight, view.get(), true);
    // An ordinary fade in the same block as the flip. It runs on the subview's own layer and ends
    // at 1 together with the flip.
    image->setAlpha(1);
    UIView::commitAnimations();
    // The transition has its own key, apart from the property animations, and the cast checks its
    // type.
    ASSERT_NE(dynamic_cast<CATransition*>(layer()->animationForKey(kCATransition)), nullptr);
    EXPECT_FLOAT_EQ(layer()->presentationTransform().a, 1);
    time_.runUntil(100.5);
    // The horizontal scale goes from 1 to 0 at the midpoint and is back at 1 by the end, where the
    // shown transform is the identity.
    EXPECT_NEAR(layer()->presentationTransform().a, 0, 1e-3);
    EXPECT_FLOAT_EQ(layer()->presentationTransform().d, 1) << "only horizontally";
    EXPECT_EQ(view->transform(), CGAffineTransformIdentity) << "the model is untouched";
    time_.runUntil(101);
    EXPECT_EQ(layer()->presentationTransform(), CGAffineTransformIdentity);
    EXPECT_EQ(image->layer()->presentationOpacity(), 1);
}

}

namespace {

// Starts a new animation of the same view from its did-stop selector.
class Restarter : public NSObject {
public:
    explicit Restarter(UIView* view)
        : view_(view)
    {
    }
    void restart(NSObject*)
    {
        ++stops;
        // The new block sets no delegate, so its own end does not call restart again and the count
        // stays at 1.
        UIView::beginAnimations("again", nullptr);
        view_->setAlpha(0.75f);
        UIView::commitAnimations();
    }
    int stops = 0;

private:
    // A plain pointer that holds no reference. The fixture owns the view and outlives the
    // restarter, which is local to the test.
    UIView* view_;
};

TEST_F(ViewAnimation, ASupersededBlockStopsInALaterTurnWhereItsDelegateMayAnimateAgain)
{
    auto restarter = make<Restarter>(view.get());
    UIView::beginAnimations("first", nullptr);
    UIView::setAnimationDelegate(restarter.get());
    UIView::setAnimationDidStopSelector(SEL(Restarter, restart));
    view->setAlpha(0);
    UIView::commitAnimations();
    // Replaces the first block's single animation, which finishes that block. Its stop is left for
    // the next turn, so the delegate does not open a block while this commit is still working.
    UIView::beginAnimations("second", nullptr);
    view->setAlpha(0.5f);
    UIView::commitAnimations();
    EXPECT_EQ(restarter->stops, 0) << "not inside the commit that superseded it";
    EXPECT_EQ(layer()->animationKeys().size(), 1u);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(restarter->stops, 1);
    // The selector ran in that turn and its animation took over from "second", fading to 0.75 by
    // the default duration.
    EXPECT_TRUE(layer()->hasAnimationNamed("again"));
    time_.runUntil(101);
    EXPECT_EQ(layer()->presentationOpacity(), 0.75f);
}

// Fades itself out with itself as delegate and context, as the banner views do; counts the stops.
class SelfFadingView : public UIView {
public:
    SelfFadingView(CGRect frame, int& stops)
        : UIView(frame)
        , stops_(stops)
    {
    }
    void fadeOut()
    {
        // Passing the view as context and delegate means the animation has to keep it alive until
        // the stop has been delivered.
        UIView::beginAnimations("fadeOut", this);
        UIView::setAnimationDelegate(this);
        UIView::setAnimationDidStopSelector(SEL(SelfFadingView, animationDidStop));
        setAlpha(0);
        UIView::commitAnimations();
    }
    void animationDidStop(NSObject*) { ++stops_; }

private:
    // Refers to a counter outside the view, so the test can read it after the view is gone.
    int& stops_;
};

TEST(ViewAnimationLifetime, AViewFadingItselfLivesUntilItsFadeEndsAndItsDelegateHearsIt)
{
    ManualTime time(100);
    int stops = 0;
    bool freed = false;
    // The reference returned by make is a temporary that ends with this statement. From here on
    // the view lives through its running fade.
    make<Tracked<SelfFadingView>>(CGRectMake(0, 0, 10, 10), freed, stops)->fadeOut();
    EXPECT_FALSE(freed) << "the running fade holds the view";
    time.runUntil(100.2);
    // The stop is counted by the view itself, so it has to arrive before the view is freed.
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(freed);
}

TEST(ViewAnimationLifetime, AResetFreesAViewFadingItselfWithoutTellingItsDelegate)
{
    ManualTime time(100);
    int stops = 0;
    bool freed = false;
    make<Tracked<SelfFadingView>>(CGRectMake(0, 0, 10, 10), freed, stops)->fadeOut();
    // Drops the running fade instead of finishing it: the view is let go, but its stop selector
    // does not run.
    RunLoop::main().reset();
    EXPECT_TRUE(freed);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u) << "nothing the teardown scheduled is left";
}

}
