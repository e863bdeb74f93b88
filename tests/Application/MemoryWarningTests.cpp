/*
 * Checks that a memory warning reaches the application's delegate before the observers of its
 * notification.
 */
#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIApplicationDelegate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Delegate and observer write into this one list, because two separate lists could not show which
// of them came first. It outlives a test, so the test clears it before use.
std::vector<std::string> heard;

class WarnedDelegate : public NSObject, public UIApplicationDelegate {
public:
    void applicationDidReceiveMemoryWarning(UIApplication*) override { heard.push_back("delegate"); }
};

class WarnedObserver : public NSObject {
public:
    void warned(NSNotification* notification)
    {
        // The suffix appears only if the notification's object is the shared application, so the
        // one string checks both name and sender.
        heard.push_back("observer of " + notification->name() + (notification->object() == UIApplication::sharedApplication() ? " from the application" : ""));
    }
};

TEST(MemoryWarningTest, TheDelegateHearsFirstThenEveryObserver)
{
    heard.clear();
    auto delegate = make<WarnedDelegate>();
    auto observer = make<WarnedObserver>();
    UIApplication::sharedApplication()->setDelegate(delegate.get());
    NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(observer.get(), SEL(WarnedObserver, warned),
        UIApplicationDidReceiveMemoryWarningNotification, nullptr);

    UIApplication::sharedApplication()->receiveMemoryWarning();

    // Observer and delegate are taken out of the shared objects before the check and before the
    // local references end, so nothing later can call them.
    NSNotificationCenter::defaultCenter()->removeObserver(observer.get());
    UIApplication::sharedApplication()->resetForTesting();
    EXPECT_EQ(heard, (std::vector<std::string> { "delegate", "observer of UIApplicationDidReceiveMemoryWarningNotification from the application" }));
}

}
