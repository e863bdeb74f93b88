// One test's promotion launches: a loopback server for the list and its images, user defaults in
// a file of the test's own, and a fresh downloader per launch whose worker runs to its end on a
// thread of the test's own. What the worker hands over waits in the main thread's inbox until the
// test lets the run loop turn, so what the main thread receives, and in what order, can be seen.
#pragma once

#include "support/LoopbackHttpServer.h"
#include "support/ManualTime.h"
#include "support/TemporaryDirectory.h"

#include <Foundation/PropertyList.h>
#include <Foundation/URLLoader.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class HXGrowlNotificationButton;
class UIImage;
class WJDownloader;

class PromotionLaunch : public testing::Test {
protected:
    using Dictionary = PropertyList::Dictionary;
    using Response = LoopbackHttpServer::Response;

    void SetUp() override;
    void TearDown() override;

    // Serves the list (XML) at the address the launch reads.
    void serveList(const Dictionary& list);
    // The list's address for the next launches.
    void setListAddress(const std::string& address);
    // A small PNG (29 x 29 pixels).
    static std::string pngBytes();
    // A served image's address: the small PNG, or what the response says.
    std::string serveImage(const std::string& path);
    std::string serveImage(const std::string& path, Response response);

    // One launch up to the end of its worker: the hand-overs are not yet delivered.
    WJDownloader* runWorker();
    // Lets the main thread receive what the worker handed over.
    void deliverHandOvers();
    // Both at once: what one launch shows.
    WJDownloader* launch();
    // The next launch: a new downloader, the defaults read again from their file, nothing on screen.
    void relaunch();

    // The flags as the defaults file on disk holds them.
    std::map<std::string, bool> flagsOnDisk() const;
    std::string defaultsPath() const { return directory_.file("defaults.plist"); }

    // What the main thread made of the hand-overs in this launch, in order of arrival: the banners
    // on screen and then those queued; the alerts.
    std::vector<std::string> bannerTitles() const;
    std::vector<std::string> alertTitles() const;
    // The banner on screen showing the title, or none.
    HXGrowlNotificationButton* bannerShowing(const std::string& title) const;
    UIImage* bannerImage(const std::string& title) const;
    // What the user does to them, through the window as the mouse gives it. An alert's button is
    // tapped on the alert on screen, and the delegate hears of it when the alert has gone.
    void tapBanner(const std::string& title);
    void tapCloseButtonOfBanner(const std::string& title);
    void tapAlertButton(const std::string& title, int buttonIndex);
    // The links opened with the system, in order.
    std::vector<std::string> openedLinks() const;

    // Takes every alert off the screen without telling its delegate.
    static void dismissAlerts();
    // A point in the banner's own coordinates: (150, 50) is on its body, (10, 10) on its close button.
    void tapInBanner(const std::string& title, CGPoint point);

    TemporaryDirectory directory_;
    LoopbackHttpServer server_;
    ManualTime time_;
    Ref<UIWindow> window_ = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    URLLoader::Settings savedSettings_;
};
