/*
 * Drives promotion launches for the tests and reads back what they leave on screen and on disk.
 * SetUp points the process-wide loader settings, defaults file and list address at the test's own
 * fixtures, and TearDown undoes this after clearing the screen. A launch runs the downloader's
 * worker to its end on a joined thread, then turns the main run loop once so that banners and
 * alerts appear. The query helpers read the window, the banner queue, the shown alerts and the
 * defaults file, while the tap helpers send touches through a window.
 */
#include "PromotionLaunch.h"

#include "Classes/AppSettings.h"
#include "Classes/HXGrowlManager.h"
#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButton.h"
#include "Classes/WJDownloader.h"

#include <Foundation/NSUserDefaults.h>
#include <Foundation/RunLoop.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIImageView.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

void PromotionLaunch::SetUp()
{
    // The loader settings outlive the test, so they are kept here for TearDown to put back.
    savedSettings_ = URLLoader::settings();
    // A dead server must not hold a test up for the real half-minute.
    URLLoader::Settings settings = savedSettings_;
    settings.connectTimeout = 1.0;
    settings.totalTimeout = 1.0;
    URLLoader::setSettings(settings);
    NSUserDefaults::setStoragePath(defaultsPath());
    setListAddress(server_.url("/WJPromo.plist"));
    // The window made key at the start-up is the banners' window.
    window_->makeKeyAndVisible();
    HXGrowlManager::sharedManager()->resetForTesting();
}

void PromotionLaunch::dismissAlerts()
{
    // Their delegate, the downloader, is about to go: they tell no one.
    for (UIAlertView* alert : UIAlertView::shownAlerts()) {
        // With the delegate cleared first, dismissing with index 0 cannot reach the downloader as
        // a tap on Cancel.
        alert->setDelegate(nullptr);
        alert->dismissWithClickedButtonIndexAnimated(0, false);
    }
}

void PromotionLaunch::TearDown()
{
    // What shows goes first: alerts and banners name the downloader as their delegate.
    dismissAlerts();
    HXGrowlManager::sharedManager()->resetForTesting();
    HXGrowlManager::sharedManager()->setWindow(nullptr);
    WJDownloader::resetSharedForTesting();
    UIApplication::sharedApplication()->resetForTesting();
    unsetenv(AppSettings::promotionListURLVariable);
    URLLoader::setSettings(savedSettings_);
    // Moves the shared defaults off defaults.plist, to another path inside the test's directory.
    NSUserDefaults::setStoragePath(directory_.file("unused.plist"));
}

void PromotionLaunch::serveList(const Dictionary& list)
{
    server_.route("/WJPromo.plist", Response::ok(PropertyList(list).toXML(), "application/x-plist"));
}

void PromotionLaunch::setListAddress(const std::string& address)
{
    // The final 1 makes setenv replace an existing value. SetUp has already set the variable, so
    // without it a later address would be ignored.
    setenv(AppSettings::promotionListURLVariable, address.c_str(), 1);
}

std::string PromotionLaunch::pngBytes()
{
    // Binary mode keeps the image bytes unchanged. If the file cannot be opened, the returned
    // string is empty.
    std::ifstream file(std::string(QUORVANE_SOURCE_DIR) + "/Resources/greenOne.png", std::ios::binary);
    std::stringstream png;
    png << file.rdbuf();
    return png.str();
}

std::string PromotionLaunch::serveImage(const std::string& path)
{
    return serveImage(path, Response::ok(pngBytes(), "image/png"));
}

std::string PromotionLaunch::serveImage(const std::string& path, Response response)
{
    server_.route(path, std::move(response));
    return server_.url(path);
}

WJDownloader* PromotionLaunch::runWorker()
{
    WJDownloader* downloader = WJDownloader::shared();
    // Calls startAll directly instead of startUpdates, so that join can prove the worker has ended
    // before the test goes on. Hand-overs are then all waiting, and none is delivered yet.
    std::thread([downloader] { downloader->startAll(); }).join();
    return downloader;
}

void PromotionLaunch::deliverHandOvers()
{
    RunLoop::main().runOneTurn();
}

WJDownloader* PromotionLaunch::launch()
{
    WJDownloader* downloader = runWorker();
    deliverHandOvers();
    return downloader;
}

// The server, its routes and request counts, and the list address carry over. A test that wants
// another list or address must set it again after this call.
void PromotionLaunch::relaunch()
{
    dismissAlerts();
    HXGrowlManager::sharedManager()->resetForTesting();
    UIApplication::sharedApplication()->clearOpenURLRequests();
    WJDownloader::resetSharedForTesting();
    NSUserDefaults::setStoragePath(defaultsPath());
}

std::map<std::string, bool> PromotionLaunch::flagsOnDisk() const
{
    std::map<std::string, bool> flags;
    // Reads the file itself and not the defaults object, so a flag counts only once it has been
    // written out. If no dictionary can be read, the result is empty.
    if (auto saved = PropertyList::rootOfType<Dictionary>(PropertyList::fromFile(defaultsPath()))) {
        for (const auto& [key, value] : *saved)
            flags[key] = value.boolValue();
    }
    return flags;
}

std::vector<std::string> PromotionLaunch::bannerTitles() const
{
    std::vector<std::string> titles;
    // Subviews that are not banners fail the cast and are skipped. Titles of queued notifications
    // follow those on screen, so with three showing and two queued the result has five entries.
    for (const Ref<UIView>& view : window_->subviews()) {
        if (auto* banner = dynamic_cast<HXGrowlNotificationButton*>(view.get()))
            titles.push_back(banner->notification()->title().value_or("(none)"));
    }
    for (const auto& queued : HXGrowlManager::sharedManager()->notificationQueueForTesting())
        titles.push_back(queued->title().value_or("(none)"));
    return titles;
}

HXGrowlNotificationButton* PromotionLaunch::bannerShowing(const std::string& title) const
{
    // Looks only at the window, so a queued banner gives null. If two banners share a title, the
    // first subview wins.
    for (const Ref<UIView>& view : window_->subviews()) {
        auto* banner = dynamic_cast<HXGrowlNotificationButton*>(view.get());
        if (banner && banner->notification()->title() == title)
            return banner;
    }
    return nullptr;
}

UIImage* PromotionLaunch::bannerImage(const std::string& title) const
{
    HXGrowlNotificationButton* banner = bannerShowing(title);
    // The image view is found by its tag, 3. Null can mean no such banner, no such view or no
    // image, so a test should check the banner's presence separately.
    auto* imageView = banner ? dynamic_cast<UIImageView*>(banner->viewWithTag(3)) : nullptr;
    return imageView ? imageView->image() : nullptr;
}

std::vector<std::string> PromotionLaunch::alertTitles() const
{
    std::vector<std::string> titles;
    for (UIAlertView* alert : UIAlertView::shownAlerts())
        titles.push_back(alert->title().value_or("(none)"));
    return titles;
}

std::vector<std::string> PromotionLaunch::openedLinks() const
{
    return UIApplication::sharedApplication()->openURLRequests();
}

void PromotionLaunch::tapBanner(const std::string& title)
{
    tapInBanner(title, CGPointMake(150, 50));
}

void PromotionLaunch::tapCloseButtonOfBanner(const std::string& title)
{
    tapInBanner(title, CGPointMake(10, 10));
}

void PromotionLaunch::tapInBanner(const std::string& title, CGPoint point)
{
    HXGrowlNotificationButton* banner = bannerShowing(title);
    // A failed ASSERT returns from this helper only; the test that called it runs on with no touch
    // sent.
    ASSERT_TRUE(banner) << "no banner shows " << title;
    CGPoint inWindow = banner->convertPointToView(point, window_.get());
    window_->injectTouch(UITouchPhaseBegan, inWindow);
    window_->injectTouch(UITouchPhaseEnded, inWindow);
}

void PromotionLaunch::tapAlertButton(const std::string& title, int buttonIndex)
{
    UIAlertView* alert = UIAlertView::visibleAlert();
    // The alert and the button count are checked before the index is used, as buttons() is indexed
    // without a check of its own.
    ASSERT_TRUE(alert && alert->title() == title) << "no alert shows " << title;
    ASSERT_LT(buttonIndex, alert->numberOfButtons());
    UIView* button = alert->buttons()[static_cast<size_t>(buttonIndex)].get();
    // The touch goes to the window that holds the button, which need not be the fixture's window_.
    UIWindow* window = button->window();
    CGRect bounds = button->bounds();
    CGPoint middle = button->convertPointToView(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)), window);
    window->injectTouch(UITouchPhaseBegan, middle);
    window->injectTouch(UITouchPhaseEnded, middle);
    // The delegate hears of the button once the alert has faded out.
    time_.runUntil(time_.now() + 1.0);
}
