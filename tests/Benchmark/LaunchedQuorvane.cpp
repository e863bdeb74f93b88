#include "LaunchedQuorvane.h"

#include "support/HeadlessLaunch.h"

#include "Classes/AppSettings.h"
#include "Classes/HXGrowlManager.h"
#include "Classes/WJDownloader.h"

#include <Foundation/NSBundle.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIScreen.h>

LaunchedQuorvane::LaunchedQuorvane(LaunchSetup setup)
    : clock_(std::make_unique<ScriptedWallClock>(std::move(setup.stamps), &timeline_))
    , random_(std::make_unique<ScriptedRandom>(std::move(setup.draws), &timeline_))
    , previousResourcePath_(NSBundle::mainBundle()->resourcePath())
    , launch_(std::make_unique<ApplicationLaunch>())
{
    if (setup.holdAt)
        clock_->holdAt(*setup.holdAt);
    NSBundle::mainBundle()->setResourcePath(QUORVANE_SOURCE_DIR "/Resources");
    setenv(AppSettings::promotionListURLVariable, setup.promotionListURL.c_str(), 1);
    launched_ = HeadlessLaunch::start(*launch_, "quorvane", directory_.file("defaults.plist"), setup.arguments);
    if (!launched_)
        return;
    // The banner manager lives for the process: this launch's is as a new process makes it, once
    // the launch has made the window key.
    HXGrowlManager::sharedManager()->resetForTesting();
    // The main loop's first turn: layout and the first frame.
    time_.runUntil(0);
}

LaunchedQuorvane::~LaunchedQuorvane()
{
    // A run in progress ends first: its thread uses the clock, the random source and the screen.
    clock_->release();
    RunLoop::main().runUntilCondition([] { return NSObject::backgroundPerformsRunning() == 0; });
    while (UIAlertView* alert = UIAlertView::visibleAlert())
        alert->dismissWithClickedButtonIndexAnimated(0, false);
    launch_.reset();
    HeadlessLaunch::resetProcess();
    // The promotion worker has ended with the other background threads; the next launch gets a
    // downloader and a banner manager of its own, as a new process would.
    HXGrowlManager::sharedManager()->resetForTesting();
    HXGrowlManager::sharedManager()->setWindow(nullptr);
    WJDownloader::resetSharedForTesting();
    unsetenv(AppSettings::promotionListURLVariable);
    NSBundle::mainBundle()->setResourcePath(previousResourcePath_);
}

QuorvaneAppDelegate* LaunchedQuorvane::delegate() const
{
    return dynamic_cast<QuorvaneAppDelegate*>(UIApplication::sharedApplication()->delegate());
}

bool LaunchedQuorvane::waitForRun()
{
    MainTable* main = table();
    return RunLoop::main().runUntilCondition(
        [main] { return main->bar()->isEnabled() && NSObject::backgroundPerformsRunning() == 0; });
}

void LaunchedQuorvane::tap(const UIView* view)
{
    CGRect bounds = view->bounds();
    tap(view, CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)));
}

void LaunchedQuorvane::tap(const UIView* view, CGPoint point)
{
    CGPoint inWindow = view->convertPointToView(point, nullptr);
    launch_->screen()->touch(UITouchPhaseBegan, inWindow);
    launch_->screen()->touch(UITouchPhaseEnded, inWindow);
    turn();
}

void LaunchedQuorvane::tapRow(int row)
{
    UITableView* tableView = table()->tableView();
    CGRect rect = tableView->rectForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, 0).get());
    tap(tableView, CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect)));
}

void LaunchedQuorvane::tapRefresh()
{
    tap(refreshView());
}

UIView* LaunchedQuorvane::toolbarItemView(const std::string& title) const
{
    for (const Ref<UIBarButtonItemView>& view : navigationController()->toolbar()->itemViews()) {
        if (view->item() && view->item()->title() == title)
            return view.get();
    }
    return nullptr;
}

UIView* LaunchedQuorvane::refreshView() const
{
    return navigationController()->navigationBar()->leftItemView();
}

UIView* LaunchedQuorvane::tipsView() const
{
    return navigationController()->navigationBar()->rightItemView();
}

void LaunchedQuorvane::dismissAlert()
{
    if (UIAlertView* alert = visibleAlert())
        alert->dismissWithClickedButtonIndexAnimated(0, false);
    turn();
}
