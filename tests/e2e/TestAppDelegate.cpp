/*
 * Wires the launched screen together from two objects that arrive through the registered outlets,
 * then turns each later lifecycle callback into one log entry. The launch callback dereferences
 * the window and the view controller unchecked, so both outlets must be set before it runs. The
 * remaining callbacks change nothing but the log.
 */
#include "TestAppDelegate.h"

#include "TestAppLog.h"

#include <UIKit/InterfaceClassRegistry.h>

QUORVANE_REGISTER_CLASS(TestAppDelegate);
QUORVANE_REGISTER_OUTLET(TestAppDelegate, window, setWindow);
QUORVANE_REGISTER_OUTLET(TestAppDelegate, viewController, setViewController);

bool TestAppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication*, const PropertyList::Dictionary*)
{
    // Recorded before a view is touched, so this entry comes ahead of a viewDidLoad that the calls
    // below may trigger.
    TestAppLog::record("applicationDidFinishLaunchingWithOptions");
    // Held in a member so that the navigation controller outlives this call.
    navigationController_ = make<UINavigationController>(viewController_.get());
    viewController_->setTitle("Test App");
    navigationController_->setToolbarHidden(false);
    navigationController_->navigationBar()->setTintColor(UIColor::blackColor().get());
    navigationController_->toolbar()->setTintColor(UIColor::blackColor().get());
    window_->addSubview(navigationController_->view());
    window_->makeKeyAndVisible();
    return true;
}

void TestAppDelegate::applicationWillResignActive(UIApplication*)
{
    TestAppLog::record("applicationWillResignActive");
}

void TestAppDelegate::applicationDidEnterBackground(UIApplication*)
{
    TestAppLog::record("applicationDidEnterBackground");
}

void TestAppDelegate::applicationWillEnterForeground(UIApplication*)
{
    TestAppLog::record("applicationWillEnterForeground");
}

void TestAppDelegate::applicationDidBecomeActive(UIApplication*)
{
    TestAppLog::record("applicationDidBecomeActive");
}

void TestAppDelegate::applicationWillTerminate(UIApplication*)
{
    TestAppLog::record("applicationWillTerminate");
}

void TestAppDelegate::applicationDidReceiveMemoryWarning(UIApplication*)
{
    TestAppLog::record("applicationDidReceiveMemoryWarning");
}
