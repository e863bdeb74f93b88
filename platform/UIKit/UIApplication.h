// The application object: its delegate, its key window, the lifecycle that the window system
// (or an automation script) drives, memory warnings, and opening links with the system.
#pragma once

#include <Foundation/NSObject.h>

#include <string>
#include <vector>

class NSURL;
class UIApplicationDelegate;
class UIWindow;

// Posted by the application, as its own sender, after the delegate has heard of a memory warning.
inline constexpr const char* UIApplicationDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";

enum UIApplicationState {
    UIApplicationStateActive,
    UIApplicationStateInactive,
    UIApplicationStateBackground,
};

class UIApplication : public NSObject {
public:
    // The one application object; it lives for the process.
    static UIApplication* sharedApplication();
    // Makes an application of the principal class the shared one, unless one exists already.
    static UIApplication* installSharedApplication(UIApplication* application);

    // Not retained: the main interface file's objects hold the delegate.
    UIApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(UIApplicationDelegate* delegate) { delegate_ = delegate; }

    // The window made key last (makeKeyAndVisible), or none.
    UIWindow* keyWindow() const;

    UIApplicationState applicationState() const { return state_; }

    // Lifecycle, as the window system reports it. Each change tells the delegate once; a change
    // to the state the application is already in tells it nothing.
    // Focus lost: will resign active.
    void resignActive();
    // Focus gained: did become active (coming back from the background first, if there).
    void becomeActive();
    // Minimised: will resign active if active, then did enter background.
    void enterBackground();
    // Restored: will enter foreground, then did become active.
    void enterForeground();
    // Quit: will terminate, then the main loop ends with the status.
    void terminate(int status = 0);
    bool isTerminated() const { return terminated_; }

    // The system runs short of memory: the delegate hears it first, then every observer of
    // UIApplicationDidReceiveMemoryWarningNotification.
    void receiveMemoryWarning();

    // Logs "openURL: <url>" and records the request. An http or https link goes to the desktop's
    // opener when the application runs in a desktop session; any other scheme is refused with a
    // log line. Answers whether the link was handed on.
    bool openURL(const NSURL* url);

    // Whether links go to the desktop's opener: in a desktop session that is not headless. The
    // launch decides; until then links are only recorded.
    void setOpensLinksOnDesktop(bool opens) { opensLinksOnDesktop_ = opens; }
    // Every link that openURL was asked to open, in order ("" for none).
    const std::vector<std::string>& openURLRequests() const { return openURLRequests_; }
    void clearOpenURLRequests() { openURLRequests_.clear(); }

    // Puts a fresh launch's state back: no delegate, not yet active, nothing recorded.
    void resetForTesting();

protected:
    // A principal class of the program's own derives from this one; the first application made
    // becomes the shared one.
    UIApplication();

private:

    UIApplicationDelegate* delegate_ { nullptr };
    UIApplicationState state_ { UIApplicationStateInactive };
    bool terminated_ { false };
    bool opensLinksOnDesktop_ { false };
    std::vector<std::string> openURLRequests_;
};
