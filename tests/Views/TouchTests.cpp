/*
 * Checks how a window delivers injected touches: which view is hit, what it hears as the touch
 * moves, ends or is cancelled, how taps are counted, and what a window's end does to the key
 * window and to a touch still down. The shared fixture nests a front view in a back view in a
 * window, and its logging views append to one list of strings. Tests compare that list as a whole,
 * which checks receiver, order and position together. Touches go in through injectTouch in window
 * coordinates and are logged in the coordinates of the view that handles them.
 */
#include "support/ManualTime.h"
#include "support/Tracked.h"

#include <UIKit/UIEvent.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

namespace {

// Logs every touch it is given, as "<name> <phase> x,y" in its own coordinates.
class TouchLog : public UIView {
public:
    // The log is held by reference, so the vector must outlive the view. With handles set to false
    // the view logs nothing and leaves touches to the base class.
    TouchLog(std::string name, CGRect frame, std::vector<std::string>& log, bool handles = true)
        : UIView(frame)
        , name_(std::move(name))
        , log_(log)
        , handles_(handles)
    {
    }
    void touchesBegan(const TouchSet& touches, UIEvent* event) override { record("began", touches, event); }
    void touchesMoved(const TouchSet& touches, UIEvent* event) override { record("moved", touches, event); }
    void touchesEnded(const TouchSet& touches, UIEvent* event) override { record("ended", touches, event); }
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override { record("cancelled", touches, event); }

private:
    void record(const char* phase, const TouchSet& touches, UIEvent* event)
    {
        if (!handles_) {
            // Passes them on, as a view that leaves touches to its superview does.
            std::string verb = phase;
            // Comparing std::string objects compares the text, where comparing phase itself would
            // compare pointers. Whatever is not one of the first three phases is passed on as
            // cancelled.
            if (verb == "began")
                UIView::touchesBegan(touches, event);
            else if (verb == "moved")
                UIView::touchesMoved(touches, event);
            else if (verb == "ended")
                UIView::touchesEnded(touches, event);
            else
                UIView::touchesCancelled(touches, event);
            return;
        }
        // One touch at a time is injected, so taking any member of the set gives that touch. The
        // casts below cut off fractions, so expected positions are whole numbers.
        CGPoint point = touches.anyObject()->locationInView(this);
        log_.push_back(name_ + " " + phase + " " + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)));
    }
    std::string name_;
    std::vector<std::string>& log_;
    bool handles_;
};

class Touches : public testing::Test {
protected:
    void SetUp() override
    {
        // Windows start hidden, so this one is shown before a test sends touches to it.
        window->makeKeyAndVisible();
        window->addSubview(back.get());
        back->addSubview(front.get());
    }
    ManualTime time_;
    // Declared before the views, because their constructors bind a reference to it and members are
    // destroyed in reverse order.
    std::vector<std::string> log;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    // Back starts at (0, 100) in the window and front at (10, 110). The window point (20, 120)
    // used below is therefore (20, 20) in back and (10, 10) in front.
    Ref<TouchLog> back = make<TouchLog>("back", CGRectMake(0, 100, 320, 200), log);
    Ref<TouchLog> front = make<TouchLog>("front", CGRectMake(10, 10, 100, 100), log);
};

TEST_F(Touches, ATouchStaysWithTheViewItBeganInForItsWholeLife)
{
    window->injectTouch(UITouchPhaseBegan, CGPointMake(20, 120));
    // This point lies outside front, which ends at (110, 210), yet front still gets the touch,
    // with positions beyond its own bounds: 200 - 10 = 190 and 250 - 110 = 140.
    window->injectTouch(UITouchPhaseMoved, CGPointMake(200, 250));
    // The returned reference keeps the touch readable after the window has let go of it, as the
    // null currentTouch below shows.
    Ref<UITouch> touch = window->injectTouch(UITouchPhaseEnded, CGPointMake(200, 250));
    EXPECT_EQ(log, (std::vector<std::string> { "front began 10,10", "front moved 190,140", "front ended 190,140" }));
    EXPECT_EQ(touch->view(), front.get());
    EXPECT_EQ(touch->window(), window.get());
    EXPECT_EQ(touch->phase(), UITouchPhaseEnded);
    EXPECT_EQ(window->currentTouch(), nullptr);
}

struct SkipCase {
    const char* name;
    // Applied to the front view before the touch goes down.
    std::function<void(UIView*)> change;
};

// Touches already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TouchesSkip : public Touches, public testing::WithParamInterface<SkipCase> { };

TEST_P(TouchesSkip, ViewsThatTakeNoTouchesLetThemThroughToWhatLiesBeneath)
{
    // The touch point is still within front's frame, so a log that names back, at (20, 20), shows
    // that hit testing passed front over.
    GetParam().change(front.get());
    window->injectTouch(UITouchPhaseBegan, CGPointMake(20, 120));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(20, 120));
    EXPECT_EQ(log, (std::vector<std::string> { "back began 20,20", "back ended 20,20" }));
}

// An alpha of 0.005 lies below the limit; the next test pins the limit itself at 0.01.
INSTANTIATE_TEST_SUITE_P(Cases, TouchesSkip,
                         testing::Values(SkipCase { "hidden", [](UIView* view) { view->setHidden(true); } },
                                         SkipCase { "interactionOff", [](UIView* view) { view->setUserInteractionEnabled(false); } },
                                         SkipCase { "nearlyTransparent", [](UIView* view) { view->setAlpha(0.005f); } }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Touches, AFaintButVisibleViewStillTakesTouches)
{
    // The limit still takes touches. As a float, 0.01f is slightly less than the double 0.01, so a
    // comparison made against the double would wrongly turn this view away.
    front->setAlpha(0.01f);
    window->injectTouch(UITouchPhaseBegan, CGPointMake(20, 120));
    EXPECT_EQ(log, (std::vector<std::string> { "front began 10,10" }));
}

TEST_F(Touches, ASubviewOfAViewThatTakesNoTouchesGetsNoneEither)
{
    // The point lies in both back and front. The answer is the window, so switching off back takes
    // its whole subtree out of the search.
    back->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(20, 120), nullptr), window.get());
}

TEST_F(Touches, APartOfASubviewOutsideItsSuperviewIsNotHit)
{
    // Front now covers (-10, 90) to (30, 130) in the window, while back starts at y = 100. Both
    // points are inside front, but (5, 95) is above back and so is not searched for there.
    front->setFrame(CGRectMake(-10, -10, 40, 40));
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(5, 95), nullptr), window.get());
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(5, 105), nullptr), front.get());
}

TEST_F(Touches, HitTestingSeesTransformedViewsWhereTheyAreShown)
{
    // Front is now shown from x = 160 to 260. Its old place at x = 20 falls through to back, and x
    // = 170 hits it.
    front->setTransform(CGAffineTransformMakeTranslation(150, 0));
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(20, 120), nullptr), back.get());
    EXPECT_EQ(window->hitTestWithEvent(CGPointMake(170, 120), nullptr), front.get());
}

TEST_F(Touches, WhatAViewDoesNotHandleGoesUpTheResponderChain)
{
    // The passer lies at front's origin, so the window point (15, 115) is (5, 5) in both views. It
    // is the view hit, yet the log names front, its superview and next responder.
    auto passer = make<TouchLog>("passer", CGRectMake(0, 0, 50, 50), log, false);
    front->addSubview(passer.get());
    window->injectTouch(UITouchPhaseBegan, CGPointMake(15, 115));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(15, 115));
    EXPECT_EQ(log, (std::vector<std::string> { "front began 5,5", "front ended 5,5" }));
}

TEST_F(Touches, ANewTouchDownCancelsOneThatIsStillGoing)
{
    window->injectTouch(UITouchPhaseBegan, CGPointMake(20, 120));
    // The second touch goes down with no end for the first. The old touch is cancelled at its last
    // position before the new one begins, so the log never has two touches under way.
    window->injectTouch(UITouchPhaseBegan, CGPointMake(200, 250));
    window->cancelCurrentTouch();
    EXPECT_EQ(log, (std::vector<std::string> { "front began 10,10", "front cancelled 10,10", "back began 200,150",
                                                "back cancelled 200,150" }));
    // No touch is down after the cancel, so an end has nothing to act on and gives null, with no
    // view told.
    EXPECT_EQ(window->injectTouch(UITouchPhaseEnded, CGPointMake(0, 0)), nullptr);
}

TEST_F(Touches, QuickTapsInOnePlaceCountUp)
{
    // Presses and lifts at the same point, then gives the tap count of the finished touch.
    auto tap = [&](CGPoint point) {
        window->injectTouch(UITouchPhaseBegan, point);
        return window->injectTouch(UITouchPhaseEnded, point)->tapCount();
    };
    EXPECT_EQ(tap(CGPointMake(20, 120)), 1u);
    // The second tap comes 0.2 later and lands 2 points across and 1 down, which still counts as
    // the same place. The third repeats that exact point 0.8 later, so the time alone starts the
    // count again.
    time_.runUntil(0.2);
    EXPECT_EQ(tap(CGPointMake(22, 121)), 2u);
    time_.runUntil(1.0);
    EXPECT_EQ(tap(CGPointMake(22, 121)), 1u);
}

TEST_F(Touches, TheEventCarriesTheTouchForItsView)
{
    class EventCheck : public UIView {
    public:
        using UIView::UIView;
        void touchesBegan(const TouchSet& touches, UIEvent* event) override
        {
            // Looks the touch up through the event and compares it by identity with the one in the
            // set, which must be the sole member.
            sameTouch = event->touchesForView(this).anyObject() == touches.anyObject() && touches.count() == 1;
        }
        bool sameTouch = false;
    };
    auto view = make<EventCheck>(CGRectMake(200, 0, 50, 50));
    window->addSubview(view.get());
    window->injectTouch(UITouchPhaseBegan, CGPointMake(210, 10));
    EXPECT_TRUE(view->sameTouch);
}

TEST(KeyWindow, TheWindowMadeKeyLastIsTheKeyWindowUntilItGoes)
{
    // Holds as long as no window from an earlier test is still alive and key.
    EXPECT_EQ(UIWindow::keyWindow(), nullptr);
    auto first = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    EXPECT_TRUE(first->isHidden()) << "windows start hidden";
    first->makeKeyAndVisible();
    EXPECT_FALSE(first->isHidden());
    {
        // The inner scope frees the second window while it is key.
        auto second = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
        second->setWindowLevel(UIWindowLevelAlert);
        second->makeKeyAndVisible();
        EXPECT_EQ(UIWindow::keyWindow(), second.get());
        EXPECT_EQ(UIWindow::visibleWindows(), (std::vector<UIWindow*> { first.get(), second.get() }));
    }
    // The key status is not handed back to the first window; it has to be made key again.
    EXPECT_EQ(UIWindow::keyWindow(), nullptr);
    first->makeKeyWindow();
    EXPECT_EQ(UIWindow::keyWindow(), first.get());
}

struct UnfinishedTouchCase {
    const char* name;
    CGPoint down;
    // True when the touch lands on the window itself. The touch's view then has to turn null along
    // with its window.
    bool viewIsWindow;
};

class UnfinishedTouch : public testing::TestWithParam<UnfinishedTouchCase> {
protected:
    ManualTime time_;
};

TEST_P(UnfinishedTouch, AWindowFreedWithATouchDownIsFreedAndTheTouchOutlivesIt)
{
    bool freed = false;
    // The view and the touch are held outside the inner scope, so both survive the window and can
    // be questioned after it is gone.
    Ref<UIView> inside = UIView::viewWithFrame(CGRectMake(0, 0, 100, 100));
    Ref<UITouch> touch;
    {
        auto window = make<Tracked<UIWindow>>(CGRectMake(0, 0, 320, 480), freed);
        window->addSubview(inside.get());
        window->makeKeyAndVisible();
        touch = window->injectTouch(UITouchPhaseBegan, GetParam().down);
        ASSERT_EQ(touch->view(), GetParam().viewIsWindow ? static_cast<UIView*>(window.get()) : inside.get());
        ASSERT_EQ(touch->window(), window.get());
    }
    EXPECT_TRUE(freed) << "the touch does not keep its window alive";
    EXPECT_EQ(touch->window(), nullptr);
    EXPECT_EQ(touch->view(), GetParam().viewIsWindow ? nullptr : inside.get());
    // Freeing the window does not move the touch on to ended or cancelled.
    EXPECT_EQ(touch->phase(), UITouchPhaseBegan);
    // The view sits at the window's origin, so its coordinates equal the window's and x is still
    // 50 or 200.
    EXPECT_EQ(touch->locationInView(inside.get()).x, GetParam().down.x) << "in the window's coordinates";
}

// The point (50, 50) lies in the 100 x 100 subview; (200, 300) lies outside it and falls to the
// window.
INSTANTIATE_TEST_SUITE_P(Touches, UnfinishedTouch,
                         testing::Values(UnfinishedTouchCase { "OnASubview", { 50, 50 }, false },
                                         UnfinishedTouchCase { "OnTheWindowItself", { 200, 300 }, true }),
                         [](const auto& param) { return std::string(param.param.name); });

}
