/*
 * Feeds SDL events through the real queue into a screen on SDL's dummy driver and checks what
 * comes out: touches in a view, the end of the run loop, and a wait that a wake-up cuts short. The
 * fixture selects the driver, creates the screen and shows one window with a recording view; tests
 * push events and then let the run loop or the screen dispatch them.
 */
#include "support/ManualTime.h"

#include <Display/SDLScreen.h>

#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Records the touches it is given, in its own coordinates.
class TouchRecorder : public UIView {
public:
    using UIView::UIView;
    void touchesBegan(const TouchSet& touches, UIEvent*) override { record("began", touches); }
    void touchesMoved(const TouchSet& touches, UIEvent*) override { record("moved", touches); }
    void touchesEnded(const TouchSet& touches, UIEvent*) override { record("ended", touches); }
    std::vector<std::string> log;

private:
    // Coordinates are cut to whole numbers, so the log can be compared as text.
    void record(const char* phase, const TouchSet& touches)
    {
        CGPoint point = touches.anyObject()->locationInView(this);
        log.push_back(std::string(phase) + " " + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)));
    }
};

// SDL's window-less video driver: the real event queue and window code, without a display.
class SDLScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when its video part starts, so it must be set before the screen
        // is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ScreenOptions options;
        options.headless = false;
        screen = Screen::create(options);
        // Skipping returns from SetUp, but TearDown still runs and removes the variable.
        if (screen->isHeadless())
            GTEST_SKIP() << "SDL has no dummy video driver here";
        window->addSubview(view.get());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        screen.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    static SDL_Event mouse(uint32_t type, int x, int y)
    {
        SDL_Event event {};
        event.type = type;
        // SDL_Event is a union, and motion and button events keep their coordinates in different
        // members.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    ManualTime time_;
    std::unique_ptr<Screen> screen;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<TouchRecorder> view = make<TouchRecorder>(CGRectMake(10, 10, 100, 100));
};

// Two mouse units make a point here and the view starts at 10,10, so 60,60 becomes 60 / 2 - 10 =
// 20,20. The first motion logs nothing because no button is down. The release at 400 gives x =
// 190, beyond the view's width of 100, yet it still goes to the view where the touch began.
TEST_F(SDLScreenTest, TheMouseIsTheOneTouchInPointsOfTheWindow)
{
    push(mouse(SDL_MOUSEMOTION, 0, 0));
    push(mouse(SDL_MOUSEBUTTONDOWN, 60, 60));
    push(mouse(SDL_MOUSEMOTION, 100, 80));
    push(mouse(SDL_MOUSEBUTTONUP, 400, 80));
    RunLoop::main().runOneTurn();
    EXPECT_EQ(view->log, (std::vector<std::string> { "began 20,20", "moved 40,30", "ended 190,30" }));
}

TEST_F(SDLScreenTest, ClosingTheWindowStopsTheRunLoop)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(RunLoop::main().run(), 0);
}

TEST_F(SDLScreenTest, AWakeUpEndsTheWaitForEvents)
{
    auto* source = dynamic_cast<SDLScreen*>(screen.get());
    ASSERT_NE(source, nullptr);
    source->wake();
    // Returns at once: the wake-up is in the queue (a lost one would block here for ten seconds).
    source->waitForEvents(10.0);
    // A wake-up left in the queue would end the next wait at once.
    source->dispatchEvents();
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0) << "dispatching drained the queue";
}

}
