// What the application tells its delegate: the end of the launch, the lifecycle changes and
// memory warnings. Every operation is optional; the defaults do nothing.
#pragma once

#include <Foundation/PropertyList.h>

class UIApplication;

class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    // The launch options are none for a plain launch, as every launch of this runtime is.
    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication*, const PropertyList::Dictionary* launchOptions)
    {
        (void)launchOptions;
        return true;
    }
    virtual void applicationWillResignActive(UIApplication*) { }
    virtual void applicationDidEnterBackground(UIApplication*) { }
    virtual void applicationWillEnterForeground(UIApplication*) { }
    virtual void applicationDidBecomeActive(UIApplication*) { }
    virtual void applicationWillTerminate(UIApplication*) { }
    virtual void applicationDidReceiveMemoryWarning(UIApplication*) { }
};
