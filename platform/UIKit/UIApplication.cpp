/*
 * Keeps the single application object and its lifecycle state, and passes each change on to the
 * delegate. Calls from the window system move the state between active, inactive and background;
 * enterBackground and becomeActive go through the steps between, so the delegate hears them in
 * order. Once terminate has run, further lifecycle calls do nothing. Links are recorded, checked
 * and, if allowed, handed to the desktop.
 */
#include <UIKit/UIApplication.h>

#include <Foundation/NSLog.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSURL.h>
#include <Foundation/RunLoop.h>
#include <UIKit/DesktopURLOpener.h>
#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIWindow.h>

namespace {
UIApplication* sharedInstance = nullptr;
}

UIApplication::UIApplication() = default;

UIApplication* UIApplication::sharedApplication()
{
    if (!sharedInstance)
        sharedInstance = new UIApplication;
    return sharedInstance;
}

UIApplication* UIApplication::installSharedApplication(UIApplication* application)
{
    // Has to run before the first sharedApplication call, which would make a plain UIApplication.
    // After that the argument is ignored and the existing object returned.
    if (!sharedInstance)
        sharedInstance = application;
    return sharedInstance;
}

UIWindow* UIApplication::keyWindow() const
{
    return UIWindow::keyWindow();
}

void UIApplication::resignActive()
{
    if (state_ != UIApplicationStateActive || terminated_)
        return;
    state_ = UIApplicationStateInactive;
    if (delegate_)
        delegate_->applicationWillResignActive(this);
}

void UIApplication::becomeActive()
{
    if (terminated_)
        return;
    if (state_ == UIApplicationStateBackground) {
        // enterForeground sets the state to inactive before it calls becomeActive again, so the
        // second call goes on to the active state instead of coming back here.
        enterForeground();
        return;
    }
    if (state_ == UIApplicationStateActive)
        return;
    state_ = UIApplicationStateActive;
    if (delegate_)
        delegate_->applicationDidBecomeActive(this);
}

void UIApplication::enterBackground()
{
    if (state_ == UIApplicationStateBackground || terminated_)
        return;
    resignActive();
    state_ = UIApplicationStateBackground;
    if (delegate_)
        delegate_->applicationDidEnterBackground(this);
}

void UIApplication::enterForeground()
{
    if (state_ != UIApplicationStateBackground || terminated_)
        return;
    state_ = UIApplicationStateInactive;
    if (delegate_)
        delegate_->applicationWillEnterForeground(this);
    becomeActive();
}

void UIApplication::terminate(int status)
{
    if (terminated_)
        return;
    // Set before the delegate is called, so a terminate from inside applicationWillTerminate
    // returns at once.
    terminated_ = true;
    if (delegate_)
        delegate_->applicationWillTerminate(this);
    RunLoop::main().stop(status);
}

void UIApplication::receiveMemoryWarning()
{
    if (delegate_)
        delegate_->applicationDidReceiveMemoryWarning(this);
    NSNotificationCenter::defaultCenter()->postNotificationNameObject(UIApplicationDidReceiveMemoryWarningNotification, this);
}

bool UIApplication::openURL(const NSURL* url)
{
    std::string link = url ? url->absoluteString() : "";
    // Recorded before the check, so refused links are listed too.
    openURLRequests_.push_back(link);
    NSLog("openURL: %s", url ? link.c_str() : "(null)");
    if (!DesktopURLOpener::isOpenableLink(link)) {
        NSLog("openURL: refused: only http and https links are opened");
        return false;
    }
    // While desktop opening is off, the opener is not called and even an accepted link answers
    // false.
    return opensLinksOnDesktop_ && DesktopURLOpener::open(link);
}

void UIApplication::resetForTesting()
{
    // The shared object itself stays, so pointers to it remain valid.
    delegate_ = nullptr;
    state_ = UIApplicationStateInactive;
    terminated_ = false;
    opensLinksOnDesktop_ = false;
    openURLRequests_.clear();
}
