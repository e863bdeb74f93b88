#include "Classes/QuorvaneAppDelegate.h"

#include <UIKit/InterfaceClassRegistry.h>

QUORVANE_REGISTER_CLASS(QuorvaneAppDelegate);
QUORVANE_REGISTER_OUTLET(QuorvaneAppDelegate, window, setWindow);
QUORVANE_REGISTER_OUTLET(QuorvaneAppDelegate, viewController, setViewController);

// Every launch takes the same course, whatever its options.
bool QuorvaneAppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication*, const PropertyList::Dictionary*)
{
    nav_ = make<UINavigationController>(viewController_.get());
    viewController_->setTitle("Quorvane");
    nav_->setToolbarHidden(false);
    nav_->navigationBar()->setTintColor(UIColor::blackColor().get());
    nav_->toolbar()->setTintColor(UIColor::blackColor().get());
    window_->addSubview(nav_->view());
    startSideServices();
    window_->makeKeyAndVisible();
    return true;
}

// Nothing is saved, stopped, restarted or released as the application comes and goes.
void QuorvaneAppDelegate::applicationWillResignActive(UIApplication*)
{
}

void QuorvaneAppDelegate::applicationDidEnterBackground(UIApplication*)
{
}

void QuorvaneAppDelegate::applicationWillEnterForeground(UIApplication*)
{
}

void QuorvaneAppDelegate::applicationDidBecomeActive(UIApplication*)
{
}

void QuorvaneAppDelegate::applicationWillTerminate(UIApplication*)
{
}

void QuorvaneAppDelegate::applicationDidReceiveMemoryWarning(UIApplication*)
{
}

QuorvaneAppDelegate::~QuorvaneAppDelegate() = default;

void QuorvaneAppDelegate::startSideServices()
{
    // Two steps belong here, in this order, and nothing else:
    // 1. the promotion downloader: WJDownloader::shared()->startUpdates(), once per launch;
    // 2. the ad strip: an AdViewController with a zero frame and a clear background, added to the
    //    navigation controller's view, with the schedule { "a" } and the navigation controller as
    //    its current view controller, started, and its centre moved to y = 411 keeping x.
}
