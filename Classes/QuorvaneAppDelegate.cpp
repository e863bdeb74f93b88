#include "Classes/QuorvaneAppDelegate.h"

#include "Classes/WJDownloader.h"
#include "MyAdClass/AdViewController.h"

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

    // The promotion list is fetched once per launch, on the downloader's own thread: what it shows
    // reaches the main thread after this sequence, once the window is key.
    WJDownloader::shared()->startUpdates();

    auto strip = make<AdViewController>(CGRectZero);
    strip->setBackgroundColor(UIColor::clearColor().get());
    nav_->view()->addSubview(strip.get());
    strip->setArraySche({ "a" });
    strip->setCurrentViewController(nav_.get());
    strip->start();
    // From here on the navigation controller's view alone holds the strip.
    AdViewController* placed = strip.get();
    strip = nullptr;
    placed->setCenter(CGPointMake(placed->center().x, 411));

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
