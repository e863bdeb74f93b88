/*
 * Checks the application's state changes, first by calling them directly and then through an
 * AutomationRunner that plays a timed script. The fixture makes a recording delegate the
 * application's delegate and activates the application, so every test starts active with an empty
 * list. A test parses a script, starts the runner and moves the manual clock; the runner's actions
 * then reach the application or the test's handlers, and the recorded calls show what happened and
 * when.
 */
#include "support/ManualTime.h"

#include <UIKit/AutomationRunner.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIApplicationDelegate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every call it gets, with the run loop's time.
class RecordingDelegate : public NSObject, public UIApplicationDelegate {
public:
    std::vector<std::string> calls;

    void applicationWillResignActive(UIApplication*) override { record("willResignActive"); }
    void applicationDidEnterBackground(UIApplication*) override { record("didEnterBackground"); }
    void applicationWillEnterForeground(UIApplication*) override { record("willEnterForeground"); }
    void applicationDidBecomeActive(UIApplication*) override { record("didBecomeActive"); }
    void applicationWillTerminate(UIApplication*) override { record("willTerminate"); }
    void applicationDidReceiveMemoryWarning(UIApplication*) override { record("didReceiveMemoryWarning"); }

private:
    // The time is cut to whole seconds, so a call at 1.5 would be written with a 1 in front.
    void record(const std::string& call) { calls.push_back(std::to_string(static_cast<int>(RunLoop::main().now())) + " " + call); }
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override
    {
        application_->setDelegate(delegate_.get());
        // The delegate is already set and hears this activation, which is why the list is cleared
        // afterwards.
        application_->becomeActive();
        delegate_->calls.clear();
    }
    // The application is shared by the process and was given a plain pointer to the delegate, so
    // it is reset here, while the fixture's members still exist.
    void TearDown() override { application_->resetForTesting(); }

    AutomationScript script(const std::string& text)
    {
        std::string problem;
        auto parsed = AutomationScript::parse(text, "test", problem);
        EXPECT_TRUE(parsed) << problem;
        // EXPECT_TRUE does not stop the test, so a script that fails to parse becomes an empty one
        // instead of an access to a missing value.
        return parsed.value_or(AutomationScript {});
    }

    ManualTime time_;
    UIApplication* application_ { UIApplication::sharedApplication() };
    Ref<RecordingDelegate> delegate_ { make<RecordingDelegate>() };
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, TheScriptDrivesTheLifecycleAtItsSeconds)
{
    AutomationRunner runner(script("1 background\n2 foreground\n3 memory-warning\n4 quit\n"), {});
    runner.start();
    // Stops between the first and second actions, so only the background step has run.
    time_.runUntil(1.5);
    EXPECT_EQ(delegate_->calls, (Calls { "1 willResignActive", "1 didEnterBackground" }));
    EXPECT_EQ(application_->applicationState(), UIApplicationStateBackground);

    time_.runUntil(10);
    // Coming back from the background takes two calls, mirroring the two on the way in. A memory
    // warning leaves the state alone.
    EXPECT_EQ(delegate_->calls, (Calls { "1 willResignActive", "1 didEnterBackground", "2 willEnterForeground", "2 didBecomeActive",
                                    "3 didReceiveMemoryWarning", "4 willTerminate" }));
    EXPECT_TRUE(application_->isTerminated());
    EXPECT_TRUE(RunLoop::main().isStopped());
    EXPECT_FALSE(runner.hasFailed());
}

TEST_F(LifecycleTest, AChangeToTheStateAlreadyHeldTellsTheDelegateNothing)
{
    // SetUp left the application active, so neither call changes anything.
    application_->becomeActive();
    application_->enterForeground();
    EXPECT_TRUE(delegate_->calls.empty());

    application_->resignActive();
    application_->resignActive();
    application_->becomeActive();
    application_->enterBackground();
    application_->enterBackground();
    // Going from background straight to active still reports willEnterForeground first. The six
    // calls from the first resignActive on give six entries: the two repeats add none, while
    // enterBackground and this call add two each. All carry 0 because the clock never moved.
    application_->becomeActive();
    EXPECT_EQ(delegate_->calls, (Calls { "0 willResignActive", "0 didBecomeActive", "0 willResignActive", "0 didEnterBackground",
                                    "0 willEnterForeground", "0 didBecomeActive" }));
}

TEST_F(LifecycleTest, QuitTerminatesOnceAndNothingFollows)
{
    // The actions at seconds 2 and 3 come after the quit and must leave no trace, neither a
    // background call nor a second willTerminate.
    AutomationRunner runner(script("1 quit\n2 background\n3 quit\n"), {});
    runner.start();
    time_.runUntil(5);
    EXPECT_EQ(delegate_->calls, (Calls { "1 willTerminate" }));
}

TEST_F(LifecycleTest, TouchesGoToTheHandlerAndATapIsAPressAndARelease)
{
    std::vector<std::string> touches;
    AutomationRunner::Handlers handlers;
    handlers.touch = [&](AutomationAction::Kind kind, CGPoint point) {
        touches.push_back(std::string(AutomationScript::nameOf(kind)) + " " + std::to_string(static_cast<int>(point.x)) + ","
            + std::to_string(static_cast<int>(point.y)) + " at " + std::to_string(static_cast<int>(RunLoop::main().now())));
    };
    // The tap arrives as a press and a release at the same point and second. The press and move
    // that share second 2 must keep the script's order.
    AutomationRunner runner(script("1 tap 10 20\n2 press 1 2\n2 move 3 4\n3 release 5 6\n"), handlers);
    runner.start();
    time_.runUntil(3);
    EXPECT_EQ(touches, (Calls { "press 10,20 at 1", "release 10,20 at 1", "press 1,2 at 2", "move 3,4 at 2", "release 5,6 at 3" }));
}

TEST_F(LifecycleTest, AFailedActionIsLoggedAndTheRunGoesOn)
{
    AutomationRunner::Handlers handlers;
    handlers.screenshot = [](const std::string&) { return false; };
    handlers.dump = [](const std::string&) { return true; };
    AutomationRunner runner(script("1 dump ok.json\n2 screenshot /nowhere/shot.png\n3 tap 1 1\n4 background\n"), handlers);
    runner.start();
    // Only the dump has run by now, and its handler answered true, so there is no failure yet.
    time_.runUntil(1);
    EXPECT_FALSE(runner.hasFailed());

    testing::internal::CaptureStderr();
    time_.runUntil(4);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(runner.hasFailed());
    EXPECT_NE(log.find("automation: line 2 (screenshot): could not write /nowhere/shot.png"), std::string::npos) << log;
    EXPECT_NE(log.find("automation: line 3 (tap): no window takes touches"), std::string::npos) << log;
    // The background step after two failed actions still runs at its own second.
    EXPECT_EQ(delegate_->calls, (Calls { "4 willResignActive", "4 didEnterBackground" }));
}

TEST_F(LifecycleTest, ARunnerThatGoesCancelsWhatItHasNotDone)
{
    {
        // The runner is destroyed at the end of this block, before its action at second 1 is due.
        AutomationRunner runner(script("1 background\n"), {});
        runner.start();
    }
    time_.runUntil(2);
    EXPECT_TRUE(delegate_->calls.empty());
}

}
