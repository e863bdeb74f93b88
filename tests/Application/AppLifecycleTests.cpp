/*
 * Runs a whole test application under a simulated clock and checks what it reports back. One test
 * feeds it a script file of timed actions and compares the full ordered log of delegate and
 * controller calls. The other taps a toolbar item and reads both the recorded link requests and
 * the text on standard error. Both must see a successful launch before they touch the application.
 */
#include "LaunchedTestApp.h"
#include "TestAppLog.h"

#include <UIKit/UIApplication.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(AppLifecycleTest, TheScriptDeliversLifecycleCallsAndMemoryWarningsAtItsSeconds)
{
    TemporaryDirectory directory;
    std::string script = directory.file("script.txt");
    std::ofstream(script) << "1 background\n2 foreground\n3 memory-warning\n4 quit\n";
    LaunchedTestApp app({ "--script", script });
    ASSERT_TRUE(app.launched());
    // A controller whose view is loaded but on no screen: the warning lets its view go.
    auto offscreen = make<TestViewController>();
    offscreen->view();

    // 2.5 falls between the foreground action at 2 and the warning at 3, so the state read here is
    // the one after the return from the background.
    app.runUntil(2.5);
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationStateActive);
    app.runUntil(10);
    // Two controllers write to one log. The first viewDidLoad is the application's own, the second
    // belongs to the offscreen controller. Both get the warning, yet a single viewDidUnload
    // follows.
    std::vector<std::string> expected { "applicationDidFinishLaunchingWithOptions", "viewDidLoad", "applicationDidBecomeActive",
        "viewDidLoad", "applicationWillResignActive", "applicationDidEnterBackground", "applicationWillEnterForeground",
        "applicationDidBecomeActive", "applicationDidReceiveMemoryWarning", "didReceiveMemoryWarning", "didReceiveMemoryWarning",
        "viewDidUnload", "applicationWillTerminate" };
    EXPECT_EQ(app.log(), expected);
    EXPECT_FALSE(offscreen->isViewLoaded());
    EXPECT_TRUE(app.delegate()->viewController()->isViewLoaded());
    EXPECT_TRUE(RunLoop::main().isStopped());
}

TEST(AppLifecycleTest, OpenRecordsBothLinksAndRefusesTheMailOne)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    testing::internal::CaptureStderr();
    app.tap(app.navigationController()->toolbar()->itemViews()[2].get());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(UIApplication::sharedApplication()->openURLRequests(),
        (std::vector<std::string> { TestViewController::webLink, TestViewController::mailLink }));
    EXPECT_NE(log.find(std::string("openURL: ") + TestViewController::webLink), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("openURL: ") + TestViewController::mailLink + "\n"), std::string::npos) << log;
    // The first and last positions agree only when the word does not occur a second time.
    EXPECT_EQ(log.find("refused"), log.rfind("refused")) << "one refusal, for the mail link:\n" << log;
}

}
