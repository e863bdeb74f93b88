// The real application launched in this process, headless, on a manual clock, with the wall clock
// and the random source scripted: every stamp and draw of its benchmark runs is the test's. It is
// the launch UIApplicationMain makes, without the main loop. Everything the launch changes of the
// process is put back when it goes, once no benchmark thread is left.
#pragma once

#include "ScriptedRandom.h"
#include "ScriptedWallClock.h"
#include "Timeline.h"
#include "support/ManualTime.h"
#include "support/TemporaryDirectory.h"

#include "Classes/MainTable.h"
#include "Classes/QuorvaneAppDelegate.h"

#include <Display/ApplicationLaunch.h>
#include <UIKit/UIAlertView.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the application is launched with. Each setter answers the setup, so they chain.
struct LaunchSetup {
    // After --headless and a user-defaults file of the test's own.
    std::vector<std::string> arguments;
    // Stamp i of the process; by default each workload takes a millisecond.
    std::function<double(uint64_t stamp)> stamps = [](uint64_t stamp) { return 1000.0 + 0.001 * static_cast<double>(stamp); };
    // Draw i; by default a cheap, fixed sequence. None draws from the C library.
    std::function<uint32_t(uint64_t draw)> draws = [](uint64_t draw) { return static_cast<uint32_t>(draw * 2654435761u); };
    // A stamp to hold from the start (the first run's stamps are 0 to 11).
    std::optional<uint64_t> holdAt;
    // Where the promotion downloader reads its list; by default a file it refuses at once, without
    // going to the network, so it shows nothing.
    std::string promotionListURL = "file:///nonexistent/WJPromo.plist";

    LaunchSetup& withArguments(std::vector<std::string> value) { arguments = std::move(value); return *this; }
    LaunchSetup& withStamps(std::function<double(uint64_t)> value) { stamps = std::move(value); return *this; }
    LaunchSetup& withDraws(std::function<uint32_t(uint64_t)> value) { draws = std::move(value); return *this; }
    LaunchSetup& holdingAt(uint64_t stamp) { holdAt = stamp; return *this; }
    LaunchSetup& withPromotionList(std::string value) { promotionListURL = std::move(value); return *this; }
};

class LaunchedQuorvane {
public:
    explicit LaunchedQuorvane(LaunchSetup setup = LaunchSetup());
    ~LaunchedQuorvane();
    LaunchedQuorvane(const LaunchedQuorvane&) = delete;
    LaunchedQuorvane& operator=(const LaunchedQuorvane&) = delete;

    bool launched() const { return launched_; }
    ApplicationLaunch& launch() { return *launch_; }
    QuorvaneAppDelegate* delegate() const;
    MainTable* table() const { return delegate()->viewController(); }
    UINavigationController* navigationController() const { return delegate()->navigationController(); }

    // Turns the main loop until the run in progress has ended (done ran, its thread let go).
    bool waitForRun();
    // Turns the main loop at the present time.
    void turn() { time_.runUntil(time_.now()); }
    void runUntil(double t) { time_.runUntil(t); }
    double now() const { return time_.now(); }

    // A tap in the middle of the view (or at a point of it), through the screen as the mouse's would go.
    void tap(const UIView* view);
    void tap(const UIView* view, CGPoint point);
    void tapRow(int row);
    void tapRefresh();
    // The toolbar item's view with that title; the navigation bar's Refresh and Tips views.
    UIView* toolbarItemView(const std::string& title) const;
    UIView* refreshView() const;
    UIView* tipsView() const;

    // The alert on screen, or none; dismissing it lets the next one show.
    static UIAlertView* visibleAlert() { return UIAlertView::visibleAlert(); }
    void dismissAlert();

    ScriptedWallClock& clock() { return *clock_; }
    ScriptedRandom& random() { return *random_; }
    const Timeline& timeline() const { return timeline_; }

private:
    Timeline timeline_;
    std::unique_ptr<ScriptedWallClock> clock_;
    std::unique_ptr<ScriptedRandom> random_;
    ManualTime time_;
    TemporaryDirectory directory_;
    std::string previousResourcePath_;
    std::unique_ptr<ApplicationLaunch> launch_;
    bool launched_ { false };
};
