/*
 * Makes an in-process launch of the test application and undoes it again. The constructor points
 * the bundle at the test resources and empties the shared log before it starts the launch, then
 * runs the clock's first turn if that worked. Delegate and log are read from process-wide objects,
 * so two instances alive at once would see each other's state.
 */
#include "LaunchedTestApp.h"

#include "TestAppLog.h"
#include "support/HeadlessLaunch.h"

#include <Foundation/NSBundle.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIScreen.h>

#include <algorithm>

LaunchedTestApp::LaunchedTestApp(std::vector<std::string> options)
    : previousResourcePath_(NSBundle::mainBundle()->resourcePath())
    , launch_(std::make_unique<ApplicationLaunch>())
{
    TestAppLog::entries().clear();
    NSBundle::mainBundle()->setResourcePath(resourcePath());
    launched_ = HeadlessLaunch::start(*launch_, "quorvane-test-app", directory_.file("defaults.plist"), options);
    if (!launched_)
        return;
    // The main loop's first turn: layout and the first frame.
    time_.runUntil(0);
}

LaunchedTestApp::~LaunchedTestApp()
{
    // Released by hand, since as a member it would outlive this body and still exist while the
    // process state is reset.
    launch_.reset();
    HeadlessLaunch::resetProcess();
    NSBundle::mainBundle()->setResourcePath(previousResourcePath_);
    TestAppLog::entries().clear();
}

std::string LaunchedTestApp::resourcePath()
{
    return QUORVANE_SOURCE_DIR "/tests/e2e/Resources";
}

TestAppDelegate* LaunchedTestApp::delegate() const
{
    return dynamic_cast<TestAppDelegate*>(UIApplication::sharedApplication()->delegate());
}

void LaunchedTestApp::tap(const UIView* view)
{
    // A null view asks for window coordinates. A view shown at (0, 44) with size 320 x 392 is
    // touched at (160, 240), and both phases come at the same clock time.
    CGRect frame = view->convertRectToView(view->bounds(), nullptr);
    CGPoint centre = CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame));
    launch_->screen()->touch(UITouchPhaseBegan, centre);
    launch_->screen()->touch(UITouchPhaseEnded, centre);
}

const std::vector<std::string>& LaunchedTestApp::log() const
{
    return TestAppLog::entries();
}

bool LaunchedTestApp::logged(const std::string& entry) const
{
    return std::find(log().begin(), log().end(), entry) != log().end();
}
