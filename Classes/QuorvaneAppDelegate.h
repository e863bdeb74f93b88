// The application delegate: at launch it puts the results screen into a navigation controller
// with its toolbar shown and both bars black, starts the promotion downloader and the ad strip, and
// shows the window. It does nothing after that.
#pragma once

#include "Classes/MainTable.h"

#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UINavigationController.h>
#include <UIKit/UIWindow.h>

class QuorvaneAppDelegate : public NSObject, public UIApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(UIApplication* application,
                                                  const PropertyList::Dictionary* launchOptions) override;
    void applicationWillResignActive(UIApplication* application) override;
    void applicationDidEnterBackground(UIApplication* application) override;
    void applicationWillEnterForeground(UIApplication* application) override;
    void applicationDidBecomeActive(UIApplication* application) override;
    void applicationWillTerminate(UIApplication* application) override;
    void applicationDidReceiveMemoryWarning(UIApplication* application) override;

    UIWindow* window() const { return window_.get(); }
    void setWindow(UIWindow* window) { window_ = window; }
    MainTable* viewController() const { return viewController_.get(); }
    void setViewController(MainTable* viewController) { viewController_ = viewController; }
    // The navigation controller made at launch, or none before it.
    UINavigationController* navigationController() const { return nav_.get(); }

protected:
    ~QuorvaneAppDelegate() override;

private:
    // In this order, so they go in reverse: the navigation controller, the results screen, the window.
    Ref<UIWindow> window_;
    Ref<MainTable> viewController_;
    Ref<UINavigationController> nav_;
};
