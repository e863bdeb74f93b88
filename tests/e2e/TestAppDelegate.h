// The test application's delegate: it puts the interface file's controller into a navigation
// controller with a black navigation bar and toolbar, as the real application does, and logs
// every lifecycle call.
#pragma once

#include "TestViewController.h"

#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UINavigationController.h>
#include <UIKit/UIWindow.h>

class TestAppDelegate : public NSObject, public UIApplicationDelegate {
public:
    UIWindow* window() const { return window_.get(); }
    void setWindow(UIWindow* window) { window_ = window; }
    TestViewController* viewController() const { return viewController_.get(); }
    void setViewController(TestViewController* controller) { viewController_ = controller; }
    UINavigationController* navigationController() const { return navigationController_.get(); }

    bool applicationDidFinishLaunchingWithOptions(UIApplication* application, const PropertyList::Dictionary* launchOptions) override;
    void applicationWillResignActive(UIApplication*) override;
    void applicationDidEnterBackground(UIApplication*) override;
    void applicationWillEnterForeground(UIApplication*) override;
    void applicationDidBecomeActive(UIApplication*) override;
    void applicationWillTerminate(UIApplication*) override;
    void applicationDidReceiveMemoryWarning(UIApplication*) override;

private:
    Ref<UIWindow> window_;
    Ref<TestViewController> viewController_;
    Ref<UINavigationController> navigationController_;
};
