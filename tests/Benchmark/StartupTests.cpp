/*
 * Launches the app and checks the objects it connects: the delegate's window and results screen,
 * the navigation controller around them, and the table view from the interface file. Further tests
 * check that launch options and the application's comings and goings start nothing extra, and that
 * the promotion list is fetched once and its banner reaches the key window. Background work is
 * waited for through the run loop before results are read, since the benchmark and the downloader
 * finish after the launch returns.
 */
#include "LaunchedQuorvane.h"

#include "support/LoopbackHttpServer.h"

#include "Classes/HXGrowlManager.h"
#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButton.h"
#include "Classes/ShadowedTableView.h"

#include <UIKit/UIApplication.h>
#include <UIKit/UIColor.h>

#include <gtest/gtest.h>

namespace {

// The ASSERT leaves only this helper when the color is null, which spares the reads below a null
// pointer; the calling test goes on, marked as failed.
void expectBlack(UIColor* color)
{
    ASSERT_TRUE(color);
    EXPECT_EQ(color->red(), 0);
    EXPECT_EQ(color->green(), 0);
    EXPECT_EQ(color->blue(), 0);
    EXPECT_EQ(color->alpha(), 1);
}

TEST(Startup, TheLaunchPutsTheResultsTableIntoANavigationControllerWithItsToolbarAndBlackBars)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.launched());
    const InterfaceFile& file = *app.launch().interfaceFile();
    QuorvaneAppDelegate* delegate = app.delegate();
    ASSERT_TRUE(delegate);
    // These compare pointers: the delegate's outlets must be the very objects that the interface
    // file created, not equal ones.
    EXPECT_EQ(delegate, file.objectWithID("delegate"));
    EXPECT_EQ(delegate->window(), file.objectWithID("window"));
    EXPECT_EQ(delegate->viewController(), file.objectWithID("mainTable"));

    UINavigationController* navigation = app.navigationController();
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->topViewController(), delegate->viewController());
    EXPECT_EQ(delegate->viewController()->title(), "Quorvane");
    EXPECT_EQ(navigation->navigationBar()->titleLabel()->text(), "Quorvane");
    EXPECT_FALSE(navigation->isToolbarHidden());
    expectBlack(navigation->navigationBar()->tintColor());
    expectBlack(navigation->toolbar()->tintColor());
    EXPECT_EQ(navigation->view()->superview(), delegate->window());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), delegate->window());

    // The table view is the file's, with the controller as its data source and delegate.
    UITableView* tableView = app.table()->tableView();
    EXPECT_EQ(tableView, file.objectWithID("tableView"));
    EXPECT_TRUE(dynamic_cast<ShadowedTableView*>(tableView));
    EXPECT_EQ(tableView->dataSource(), app.table());
    EXPECT_EQ(tableView->delegate(), app.table());
    ASSERT_TRUE(tableView->backgroundColor());
    // 0.96 has no exact binary form, so this comparison allows a few units of rounding, unlike the
    // exact ones for 0 and 1.
    EXPECT_FLOAT_EQ(tableView->backgroundColor()->blue(), 0.96f);
    // The first run started as the view loaded.
    EXPECT_TRUE(app.waitForRun());
    EXPECT_EQ(app.table()->array().size(), 6u);
}

TEST(Startup, LaunchOptionsChangeNothing)
{
    LaunchedQuorvane app;
    // The app's own run ends first, so that the background work awaited further down belongs to
    // the second screen.
    ASSERT_TRUE(app.waitForRun());
    // A second delegate with a window and results screen of its own, launched with a link to open.
    auto delegate = make<QuorvaneAppDelegate>();
    auto window = make<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto table = make<MainTable>();
    delegate->setWindow(window.get());
    delegate->setViewController(table.get());
    PropertyList::Dictionary options { { "UIApplicationLaunchOptionsURLKey", "https://quorvane.example/open" } };
    EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), &options));
    ASSERT_TRUE(delegate->navigationController());
    EXPECT_EQ(delegate->navigationController()->topViewController(), table.get());
    EXPECT_EQ(table->title(), "Quorvane");
    EXPECT_FALSE(delegate->navigationController()->isToolbarHidden());
    EXPECT_TRUE(window->isKeyWindow());
    // The link in the options must not be passed on to openURL either.
    EXPECT_TRUE(UIApplication::sharedApplication()->openURLRequests().empty());
    // The locals are destroyed when the test returns, so background work has to end before that.
    RunLoop::main().runUntilCondition([] { return NSObject::backgroundPerformsRunning() == 0; });
    // The second window took the key status above; it goes back to the app's window before the
    // local one is destroyed.
    app.delegate()->window()->makeKeyAndVisible();
}

TEST(Startup, TheApplicationComingAndGoingStartsNoRun)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    UIApplication* application = UIApplication::sharedApplication();
    application->resignActive();
    application->enterBackground();
    application->receiveMemoryWarning();
    application->enterForeground();
    application->becomeActive();
    // A minute of the app's time gives a delayed run the chance to start. A second run would add
    // twelve stamps, so a count still at 12 means that only the launch's run took place.
    app.runUntil(app.now() + 60);
    EXPECT_EQ(NSObject::backgroundPerformsRunning(), 0u);
    EXPECT_EQ(app.clock().stampsTaken(), 12u);
    EXPECT_EQ(app.table()->array().size(), 6u);
    EXPECT_TRUE(app.table()->isViewLoaded());
}

TEST(Startup, TheLaunchStartsThePromotionDownloaderOnceAndItsBannersComeToTheKeyWindow)
{
    LoopbackHttpServer server;
    PropertyList::Dictionary list { { "1", PropertyList::Dictionary { { "title", "Boost" }, { "link", "https://quorvane.example/boost" } } } };
    // The route has to exist before the launch, because the launch itself starts the download.
    server.route("/WJPromo.plist", LoopbackHttpServer::Response::ok(PropertyList(list).toXML()));
    LaunchedQuorvane app(LaunchSetup().withPromotionList(server.url("/WJPromo.plist")));
    ASSERT_TRUE(app.launched());
    UIWindow* window = app.delegate()->window();
    // Searches the window anew at each call, since the banner is added some time after the launch;
    // null means that none is there yet.
    auto banner = [window]() -> HXGrowlNotificationButton* {
        for (const Ref<UIView>& view : window->subviews()) {
            if (auto* shown = dynamic_cast<HXGrowlNotificationButton*>(view.get()))
                return shown;
        }
        return nullptr;
    };
    // What the worker hands over comes after the launch, to the window it made key.
    ASSERT_TRUE(RunLoop::main().runUntilCondition([&] { return banner() != nullptr; }, 10.0));
    EXPECT_EQ(banner()->notification()->title(), "Boost");
    EXPECT_EQ(HXGrowlManager::sharedManager()->window(), window);
    EXPECT_EQ(banner()->frame(), CGRectMake(71, 309, 244, 75));

    // Coming back from the background fetches no list again.
    UIApplication* application = UIApplication::sharedApplication();
    application->enterBackground();
    application->enterForeground();
    ASSERT_TRUE(app.waitForRun());
    // Waiting for the run first has kept the main loop turning since the return to the foreground,
    // so a second fetch had time to begin.
    EXPECT_EQ(server.requestCount("/WJPromo.plist"), 1u);
}

}
