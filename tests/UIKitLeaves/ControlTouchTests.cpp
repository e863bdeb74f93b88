/*
 * Sends touches through a window to buttons and checks which control events fire, in what order,
 * and how the highlight follows. A log object registers one action per kind of touch event and
 * writes down a name for each call, so whole sequences can be compared. Listed touch paths cover
 * leaving, returning and cancelling, and a banner with a close button covers which view a touch
 * goes to. The remaining tests look at the list of targets and at a control removed by its own
 * action. The fixture puts the run loop on a manual clock, because the time between taps decides
 * what counts as a repeat.
 */
#include "ShownWindow.h"

#include <UIKit/UIButton.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>

#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every control event it is sent, by name, with the sender.
class EventLog : public NSObject {
public:
    // An action gets only the sender, not the event, so each event needs a handler of its own that
    // notes a fixed name.
    void touchDown(UIControl* sender) { note("down", sender); }
    void touchDownRepeat(UIControl* sender) { note("down-repeat", sender); }
    void dragInside(UIControl* sender) { note("drag-inside", sender); }
    void dragOutside(UIControl* sender) { note("drag-outside", sender); }
    void dragEnter(UIControl* sender) { note("drag-enter", sender); }
    void dragExit(UIControl* sender) { note("drag-exit", sender); }
    void upInside(UIControl* sender) { note("up-inside", sender); }
    void upOutside(UIControl* sender) { note("up-outside", sender); }
    void cancel(UIControl* sender) { note("cancel", sender); }

    // The control does not retain its targets, so the log must be kept alive for as long as the
    // control may send events.
    void listenTo(UIControl* control)
    {
        control->addTargetActionForControlEvents(this, SEL(EventLog, touchDown), UIControlEventTouchDown);
        control->addTargetActionForControlEvents(this, SEL(EventLog, touchDownRepeat), UIControlEventTouchDownRepeat);
        control->addTargetActionForControlEvents(this, SEL(EventLog, dragInside), UIControlEventTouchDragInside);
        control->addTargetActionForControlEvents(this, SEL(EventLog, dragOutside), UIControlEventTouchDragOutside);
        control->addTargetActionForControlEvents(this, SEL(EventLog, dragEnter), UIControlEventTouchDragEnter);
        control->addTargetActionForControlEvents(this, SEL(EventLog, dragExit), UIControlEventTouchDragExit);
        control->addTargetActionForControlEvents(this, SEL(EventLog, upInside), UIControlEventTouchUpInside);
        control->addTargetActionForControlEvents(this, SEL(EventLog, upOutside), UIControlEventTouchUpOutside);
        control->addTargetActionForControlEvents(this, SEL(EventLog, cancel), UIControlEventTouchCancel);
    }

    std::vector<std::string> events;
    // Entry i belongs to entry i of events, as note() adds to both. The pointers hold no reference
    // and serve for comparison.
    std::vector<UIControl*> senders;

private:
    void note(const char* name, UIControl* sender)
    {
        events.push_back(name);
        senders.push_back(sender);
    }
};

using Events = std::vector<std::string>;

// A window with one 100 x 40 button at (50, 100), the button holding a label that takes no touches.
class ControlTouchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window exists, so that everything the test does runs on this clock.
        RunLoop::main().setClock(&clock_);
        window_ = shownWindow(CGRectMake(0, 0, 320, 480));
        button_ = make<UIButton>(CGRectMake(50, 100, 100, 40));
        // In window coordinates the label covers x 60..140 and y 110..130.
        label_ = make<UILabel>(CGRectMake(10, 10, 80, 20));
        label_->setText("Press");
        button_->addSubview(label_);
        window_->addSubview(button_);
        log_ = make<EventLog>();
        log_->listenTo(button_);
    }
    void TearDown() override
    {
        // The touch ends while the window is still there. The clock is taken out of the run loop
        // last, as it is a member and the loop would otherwise keep a pointer to it after the
        // fixture is gone.
        window_->cancelCurrentTouch();
        RunLoop::main().reset();
        RunLoop::main().setClock(nullptr);
    }
    // Each touch of a test starts a second later, so none counts as a second tap of the one before.
    void touch(UITouchPhase phase, CGPoint point)
    {
        // Only a new touch moves the clock: the moves and the end of a touch happen at the instant
        // it began.
        if (phase == UITouchPhaseBegan)
            clock_.advance(1);
        window_->injectTouch(phase, point);
    }

    ManualClock clock_;
    Ref<UIWindow> window_;
    Ref<UIButton> button_;
    Ref<UILabel> label_;
    Ref<EventLog> log_;
};

// One injected touch and the highlight expected straight after it, before the next step.
struct TouchStep {
    UITouchPhase phase;
    CGPoint point;
    bool highlightedAfter;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TouchPath {
    const char* name;
    std::vector<TouchStep> steps;
    Events events;
};

// Bounds (in the window) x 50..150, y 100..140; the slop reaches 70 points further.
const CGPoint inside { 100, 120 };
const CGPoint onTheLabel { 70, 120 };
// 60 past the right edge at 150, so still within the 70 of slop.
const CGPoint withinSlop { 210, 120 };
// 80 past the right edge, beyond the slop.
const CGPoint pastSlop { 230, 120 };
// 75 below the bottom edge at 140, so the slop is left downwards as well.
const CGPoint belowPastSlop { 100, 215 };

// A move that crosses the limit fires two events, first the crossing and then the drag: drag-exit
// with drag-outside, or drag-enter with drag-inside. A further move on the same side fires just
// the drag, which is how the five steps of OutAndBackInAndUp give seven events. A touch that
// begins elsewhere stays with the view it began on, so moving onto the button later fires nothing.
const TouchPath touchPaths[] = {
    { "DownUpInside",
      { { UITouchPhaseBegan, inside, true }, { UITouchPhaseEnded, inside, false } },
      { "down", "up-inside" } },
    { "DownOnASubviewThatTakesNoTouches",
      { { UITouchPhaseBegan, onTheLabel, true }, { UITouchPhaseEnded, onTheLabel, false } },
      { "down", "up-inside" } },
    { "DragWithinTheSlopStaysInside",
      { { UITouchPhaseBegan, inside, true }, { UITouchPhaseMoved, withinSlop, true }, { UITouchPhaseEnded, withinSlop, false } },
      { "down", "drag-inside", "up-inside" } },
    { "DragOutPastTheSlopAndUp",
      { { UITouchPhaseBegan, inside, true }, { UITouchPhaseMoved, pastSlop, false }, { UITouchPhaseEnded, pastSlop, false } },
      { "down", "drag-exit", "drag-outside", "up-outside" } },
    { "DragOutBelowAndUp",
      { { UITouchPhaseBegan, inside, true }, { UITouchPhaseMoved, belowPastSlop, false }, { UITouchPhaseEnded, belowPastSlop, false } },
      { "down", "drag-exit", "drag-outside", "up-outside" } },
    { "OutAndBackInAndUp",
      { { UITouchPhaseBegan, inside, true },
        { UITouchPhaseMoved, pastSlop, false },
        { UITouchPhaseMoved, pastSlop, false },
        { UITouchPhaseMoved, inside, true },
        { UITouchPhaseEnded, inside, false } },
      { "down", "drag-exit", "drag-outside", "drag-outside", "drag-enter", "drag-inside", "up-inside" } },
    { "DownThenCancel",
      { { UITouchPhaseBegan, inside, true }, { UITouchPhaseCancelled, inside, false } },
      { "down", "cancel" } },
    { "OutThenCancel",
      { { UITouchPhaseBegan, inside, true }, { UITouchPhaseMoved, pastSlop, false }, { UITouchPhaseCancelled, pastSlop, false } },
      { "down", "drag-exit", "drag-outside", "cancel" } },
    { "DownOutsideTheControl",
      { { UITouchPhaseBegan, { 20, 20 }, false }, { UITouchPhaseMoved, inside, false }, { UITouchPhaseEnded, inside, false } },
      {} },
};

}

class ControlTouchPaths : public ControlTouchTest, public testing::WithParamInterface<TouchPath> { };

TEST_P(ControlTouchPaths, FireTheirEventsInOrderAndHighlightWhileInside)
{
    for (const TouchStep& step : GetParam().steps) {
        touch(step.phase, step.point);
        EXPECT_EQ(button_->isHighlighted(), step.highlightedAfter) << "after phase " << step.phase;
    }
    EXPECT_EQ(log_->events, GetParam().events);
    // An empty log passes this loop, as it should for the path that starts outside the button.
    for (UIControl* sender : log_->senders)
        EXPECT_EQ(sender, button_.get());
    // Each path finishes with an end or a cancel, so no touch may be left being tracked.
    EXPECT_FALSE(button_->isTracking());
}

INSTANTIATE_TEST_SUITE_P(Paths, ControlTouchPaths, testing::ValuesIn(touchPaths),
                         [](const testing::TestParamInfo<TouchPath>& path) { return std::string(path.param.name); });

TEST_F(ControlTouchTest, ADisabledControlSwallowsTouchesAndFiresNothing)
{
    // The log stays registered, so its being empty shows that the control itself holds the events
    // back.
    button_->setEnabled(false);
    touch(UITouchPhaseBegan, inside);
    EXPECT_FALSE(button_->isHighlighted());
    touch(UITouchPhaseEnded, inside);
    EXPECT_TRUE(log_->events.empty());
}

TEST_F(ControlTouchTest, ASecondQuickTapAlsoFiresTouchDownRepeat)
{
    touch(UITouchPhaseBegan, inside);
    touch(UITouchPhaseEnded, inside);
    // The second tap is injected directly, because touch() would add a whole second and the taps
    // would no longer belong together. The repeat comes on top of the ordinary touch-down, not in
    // its place.
    clock_.advance(0.1);
    window_->injectTouch(UITouchPhaseBegan, inside);
    window_->injectTouch(UITouchPhaseEnded, inside);
    EXPECT_EQ(log_->events, (Events { "down", "up-inside", "down", "down-repeat", "up-inside" }));
}

namespace {

// A button that holds another button and is also the target of that inner button's action.
class Banner : public UIButton {
public:
    explicit Banner(CGRect frame)
        : UIButton(frame)
    {
    }
    void tappedCloseButton(UIButton*) { closeTaps.push_back("close"); }
    std::vector<std::string> closeTaps;
};

}

// The banner's layout: a close button reaching 2 points past its top-left corner and, above it, an
// image view that covers the close button's lowest 5 points but takes no touches.
class CloseButtonTest : public ControlTouchTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, since it makes the window and sets the clock. Its
        // own button ends at y 140, well clear of the banner, which starts at 309.
        ControlTouchTest::SetUp();
        banner_ = make<Banner>(CGRectMake(71, 309, 244, 75));
        auto close = make<UIButton>(CGRectMake(-2, -2, 40, 40));
        close->addTargetActionForControlEvents(banner_, SEL(Banner, tappedCloseButton), UIControlEventTouchUpInside);
        banner_->addSubview(close);
        // Added after the close button and therefore above it, so a touch meets the image view
        // first where the two overlap.
        banner_->addSubview(make<UIImageView>(CGRectMake(9, 33, 30, 30)));
        window_->addSubview(banner_);
        // A log of the banner's own events, apart from closeTaps, so a tap that reached both
        // buttons would be noticed.
        bannerLog_ = make<EventLog>();
        bannerLog_->listenTo(banner_);
    }
    // Takes a point in the banner's coordinates and shifts it by the banner's origin, as the
    // window expects its own: (10, 10) becomes (81, 319).
    void tapBannerAt(CGPoint local)
    {
        CGPoint point = CGPointMake(71 + local.x, 309 + local.y);
        touch(UITouchPhaseBegan, point);
        touch(UITouchPhaseEnded, point);
    }
    Ref<Banner> banner_;
    Ref<EventLog> bannerLog_;
};

TEST_F(CloseButtonTest, ATapOnTheCloseButtonFiresOnlyItsOwnAction)
{
    // Inside the close button, and where the image view (taking no touches) covers it.
    for (CGPoint point : { CGPointMake(10, 10), CGPointMake(20, 36) }) {
        // (20, 36) lies in the close button, which reaches to 38, and also in the image view,
        // which begins at 33.
        tapBannerAt(point);
        EXPECT_TRUE(bannerLog_->events.empty()) << point.x << "," << point.y;
        EXPECT_FALSE(banner_->isHighlighted());
    }
    // One entry for each of the two points, as the list is not emptied between them.
    EXPECT_EQ(banner_->closeTaps, (std::vector<std::string> { "close", "close" }));
}

TEST_F(CloseButtonTest, ThePartOfTheCloseButtonPastTheBannersEdgeTakesNoTouches)
{
    // Hit testing looks inside a view only where the view itself is.
    tapBannerAt(CGPointMake(-1, -1));
    // The tap at (-1, -1) is within the close button's frame, which starts at -2, but outside the
    // banner.
    EXPECT_TRUE(banner_->closeTaps.empty());
    EXPECT_TRUE(bannerLog_->events.empty());
}

TEST_F(CloseButtonTest, ATapBesideTheCloseButtonIsTheBanners)
{
    // (20, 50) is on the image view below the close button, and (150, 40) is on the bare banner.
    // Both end up with the banner, since the image view takes no touches.
    tapBannerAt(CGPointMake(20, 50));
    tapBannerAt(CGPointMake(150, 40));
    EXPECT_TRUE(banner_->closeTaps.empty());
    EXPECT_EQ(bannerLog_->events, (Events { "down", "up-inside", "down", "up-inside" }));
}

TEST(ControlTargets, PairsMergeTheirEventsAndKeepTheOrderTheyWereAddedIn)
{
    auto control = make<UIControl>(CGRectMake(0, 0, 10, 10));
    auto first = make<EventLog>();
    auto second = make<EventLog>();
    // Read before anything is registered, to show below that adding targets leaves the count
    // alone.
    uint32_t retains = first->retainCount();
    // The same handler serves touch-down here, so the log says "up-inside" whichever event was
    // sent.
    control->addTargetActionForControlEvents(first, SEL(EventLog, upInside), UIControlEventTouchDown);
    control->addTargetActionForControlEvents(second, SEL(EventLog, upInside), UIControlEventTouchUpInside);
    // This target and action are already listed, so the event joins that pair; a touch-up then
    // calls first once.
    control->addTargetActionForControlEvents(first, SEL(EventLog, upInside), UIControlEventTouchUpInside);
    // Targets are not retained.
    EXPECT_EQ(first->retainCount(), retains);

    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(first->events, (Events { "up-inside" }));
    EXPECT_EQ(second->events, (Events { "up-inside" }));
    EXPECT_EQ(control->actionsForTargetForControlEvent(first, UIControlEventTouchDown).size(), 1u);

    // Takes just one event from the pair. It still listens for touch-down, so sending both events
    // next calls first once through touch-down and second once through touch-up.
    control->removeTargetActionForControlEvents(first, SEL(EventLog, upInside), UIControlEventTouchUpInside);
    control->sendActionsForControlEvents(UIControlEventTouchUpInside | UIControlEventTouchDown);
    EXPECT_EQ(first->events, (Events { "up-inside", "up-inside" }));
    EXPECT_EQ(second->events, (Events { "up-inside", "up-inside" }));

    // A null target matches every target with this action, so the last send reaches nobody and
    // both logs stay at two entries.
    control->removeTargetActionForControlEvents(nullptr, SEL(EventLog, upInside), UIControlEventAllEvents);
    control->sendActionsForControlEvents(UIControlEventAllEvents);
    EXPECT_EQ(first->events.size(), 2u);
    EXPECT_EQ(second->events.size(), 2u);
}

TEST(ControlTargets, AnActionMayRemoveTheControlThatSentIt)
{
    class Remover : public NSObject {
    public:
        // Taking the control out of the window gives up the window's reference while the control
        // is still sending its events.
        void remove(UIControl* sender) { sender->removeFromSuperview(); }
    };
    auto window = shownWindow(CGRectMake(0, 0, 100, 100));
    auto remover = make<Remover>();
    auto later = make<EventLog>();
    {
        // The inner scope ends the test's own reference, so the window's is the one left to keep
        // the control. The two targets live outside the scope because the control does not retain
        // them.
        auto control = make<UIControl>(CGRectMake(0, 0, 50, 50));
        control->addTargetActionForControlEvents(remover, SEL(Remover, remove), UIControlEventTouchUpInside);
        control->addTargetActionForControlEvents(later, SEL(EventLog, upInside), UIControlEventTouchUpInside);
        window->addSubview(control);
    }
    window->injectTouch(UITouchPhaseBegan, CGPointMake(10, 10));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(10, 10));
    EXPECT_TRUE(window->subviews().empty());
    // The second target must still be called after the first has removed the control, so the
    // control has to last until its sending is done.
    EXPECT_EQ(later->events, (Events { "up-inside" }));
    // There is no fixture to tidy up after a plain TEST, so the shared run loop is reset here.
    RunLoop::main().reset();
}
