// The test application launched in this process, headless, on a manual clock: the launch as
// UIApplicationMain makes it, without its main loop. Everything the launch changes of the
// process (application, device, screen, bundle) is put back when it goes.
#pragma once

#include "TestAppDelegate.h"
#include "support/ManualTime.h"
#include "support/TemporaryDirectory.h"

#include <Display/ApplicationLaunch.h>

#include <memory>
#include <string>
#include <vector>

class LaunchedTestApp {
public:
    // Launches with these options after --headless (and a user-defaults file of its own).
    explicit LaunchedTestApp(std::vector<std::string> options = {});
    ~LaunchedTestApp();
    LaunchedTestApp(const LaunchedTestApp&) = delete;
    LaunchedTestApp& operator=(const LaunchedTestApp&) = delete;

    bool launched() const { return launched_; }
    ApplicationLaunch& launch() { return *launch_; }
    TestAppDelegate* delegate() const;
    UINavigationController* navigationController() const { return delegate()->navigationController(); }

    // A tap in the middle of the view, through the screen as the mouse's would go.
    void tap(const UIView* view);
    void runUntil(double t) { time_.runUntil(t); }
    double now() const { return time_.now(); }
    // What the test application logged, in order.
    const std::vector<std::string>& log() const;
    bool logged(const std::string& entry) const;

    static std::string resourcePath();
    const TemporaryDirectory& directory() const { return directory_; }

private:
    ManualTime time_;
    TemporaryDirectory directory_;
    std::string previousResourcePath_;
    std::unique_ptr<ApplicationLaunch> launch_;
    bool launched_ { false };
};
