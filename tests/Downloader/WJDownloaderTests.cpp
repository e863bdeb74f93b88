/*
 * Follows promotions from a served list to the banners, alerts, flags and opened links they
 * produce. Each test serves a list, runs a launch and compares the titles on screen with the flags
 * on disk; several relaunch with the same defaults file to see what is held back the second time.
 * The title ties it together: it is the key of the flag and it decides which links a tap opens.
 * Request counts on the server show which images were fetched and in what order.
 */
#include "PromotionLaunch.h"

#include "Classes/HXGrowlManager.h"
#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButton.h"
#include "Classes/WJDownloader.h"

#include <UIKit/UIAlertView.h>
#include <UIKit/UIImage.h>

#include <gtest/gtest.h>

namespace {

using Dictionary = PropertyList::Dictionary;
using Flags = std::map<std::string, bool>;
using Titles = std::vector<std::string>;

// One promotion of a list; the walk takes the list's keys in order, so keys name the order.
Dictionary promotion(const std::string& title, const std::string& link, bool urgent = false)
{
    // The description is built from the title, so "Boost" gives "Boost is here". The urgent key is
    // written even when false; a test of a missing key must build its own dictionary.
    return Dictionary {
        { "title", title },
        { "description", title + " is here" },
        { "link", link },
        { "urgent", urgent },
    };
}

Dictionary withImage(Dictionary entry, const std::string& image)
{
    // The entry was taken by value, so the caller's dictionary keeps its old contents.
    entry["image"] = image;
    return entry;
}

class WJDownloaderTest : public PromotionLaunch { };

TEST_F(WJDownloaderTest, AFirstLaunchShowsEveryNewPromotionOnceAndFlagsIt)
{
    serveList({
        { "1", withImage(promotion("Bench Pro", "https://maker.example/bench-pro"), serveImage("/bench.png")) },
        { "2", promotion("Update", "https://maker.example/update", true) },
        { "3", withImage(promotion("Boost", "https://maker.example/boost"), serveImage("/boost.png")) },
    });
    // The urgent entry has key 2, between the two banners, yet it shows up only among the alerts.
    WJDownloader* downloader = launch();
    EXPECT_EQ(alertTitles(), Titles { "Update" });
    EXPECT_EQ(bannerTitles(), (Titles { "Bench Pro", "Boost" }));
    EXPECT_EQ(flagsOnDisk(), (Flags { { "Bench Pro", true }, { "Boost", true }, { "Update", true } }));
    HXGrowlNotification* boost = bannerShowing("Boost")->notification();
    EXPECT_EQ(boost->description(), "Boost is here");
    EXPECT_EQ(boost->delegate(), downloader);
    EXPECT_FALSE(boost->context());
    EXPECT_EQ(server_.requestCount("/bench.png"), 1u);
    EXPECT_EQ(server_.requestCount("/boost.png"), 1u);
    ASSERT_TRUE(bannerImage("Boost"));
    // The size matches the served PNG, which shows that the bytes were decoded and not merely
    // received.
    EXPECT_EQ(bannerImage("Boost")->size(), CGSizeMake(29, 29));

    relaunch();
    launch();
    EXPECT_EQ(alertTitles(), Titles {});
    EXPECT_EQ(bannerTitles(), Titles {});
    // Counts run on across launches. Two list requests prove that the second launch did read the
    // list, so the empty screen comes from the flags and not from a failed fetch.
    EXPECT_EQ(server_.requestCount("/WJPromo.plist"), 2u);
    // Promotions already shown fetch no image either.
    EXPECT_EQ(server_.requestCount("/bench.png"), 1u);
}

TEST_F(WJDownloaderTest, OnlyTheNewPromotionOfAListWithAFlaggedOneIsShown)
{
    serveList({ { "1", promotion("Bench Pro", "https://maker.example/bench-pro") } });
    launch();
    // The first launch is there to flag "Bench Pro" on disk; the longer list is then served at the
    // same address.
    relaunch();
    serveList({
        { "1", promotion("Bench Pro", "https://maker.example/bench-pro") },
        { "2", promotion("Boost", "https://maker.example/boost") },
    });
    launch();
    EXPECT_EQ(bannerTitles(), Titles { "Boost" });
    EXPECT_EQ(flagsOnDisk(), (Flags { { "Bench Pro", true }, { "Boost", true } }));
}

TEST_F(WJDownloaderTest, OfTwoEntriesWithOneTitleTheFirstIsShownAndATapOpensBothLinks)
{
    // Entry 2 is urgent but raises no alert, because entry 1 has already claimed the title
    // "Boost". Its link still counts: a tap opens the links of both entries, in walk order.
    serveList({
        { "1", promotion("Boost", "https://maker.example/first") },
        { "2", promotion("Boost", "https://maker.example/second", true) },
        { "3", promotion("Other", "https://maker.example/other") },
    });
    launch();
    EXPECT_EQ(bannerTitles(), (Titles { "Boost", "Other" }));
    EXPECT_EQ(alertTitles(), Titles {});
    tapBanner("Boost");
    EXPECT_EQ(openedLinks(), (Titles { "https://maker.example/first", "https://maker.example/second" }));
}

TEST_F(WJDownloaderTest, DownloadInAnUrgentAlertOpensTheLinkOfEveryEntryWithItsTitle)
{
    // Here the urgent entry comes first, so the title becomes an alert and the plain entry adds no
    // banner, only its link.
    serveList({
        { "1", promotion("Update", "https://maker.example/update", true) },
        { "2", promotion("Update", "http://maker.example/mirror") },
    });
    launch();
    EXPECT_EQ(alertTitles(), Titles { "Update" });
    EXPECT_EQ(bannerTitles(), Titles {});
    // Index 1 is Download and index 0 is Cancel.
    tapAlertButton("Update", 1);
    EXPECT_EQ(openedLinks(), (Titles { "https://maker.example/update", "http://maker.example/mirror" }));
}

TEST_F(WJDownloaderTest, CancelOpensNothingAndThePromotionStaysShown)
{
    serveList({ { "1", promotion("Update", "https://maker.example/update", true) } });
    launch();
    tapAlertButton("Update", 0);
    EXPECT_EQ(openedLinks(), Titles {});
    // The flag is set by showing the promotion, not by following its link, so Cancel does not
    // bring it back at the next launch.
    EXPECT_EQ(flagsOnDisk(), (Flags { { "Update", true } }));
    relaunch();
    launch();
    EXPECT_EQ(alertTitles(), Titles {});
}

TEST_F(WJDownloaderTest, AnUrgentPromotionIsAnAlertWithCancelAndDownload)
{
    serveList({ { "1", promotion("Update", "https://maker.example/update", true) } });
    WJDownloader* downloader = launch();
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Update");
    EXPECT_EQ(alert->message(), "Update is here");
    EXPECT_EQ(alert->delegate(), downloader);
    // With -1 the alert has no designated cancel button; "Cancel" is an ordinary button at index
    // 0.
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Download");
}

TEST_F(WJDownloaderTest, AnUrgentPromotionFetchesNoImage)
{
    serveList({ { "1", withImage(promotion("Update", "https://maker.example/update", true), serveImage("/update.png")) } });
    launch();
    EXPECT_EQ(alertTitles(), Titles { "Update" });
    // The image has a working route, so a count of zero means that it was never asked for.
    EXPECT_EQ(server_.requestCount("/update.png"), 0u);
}

TEST_F(WJDownloaderTest, AnEntryWithoutUrgentIsABanner)
{
    // Written out by hand because promotion() would add an urgent key.
    serveList({ { "1", Dictionary { { "title", "Boost" }, { "link", "https://maker.example/boost" } } } });
    launch();
    EXPECT_EQ(bannerTitles(), Titles { "Boost" });
    EXPECT_EQ(alertTitles(), Titles {});
}

TEST_F(WJDownloaderTest, AnUnreachableServerShowsAndFlagsNothingAndTheNextLaunchShowsAll)
{
    std::string deadAddress;
    {
        // The server goes away at the end of this block, leaving an address that was valid but
        // that nobody answers any more.
        LoopbackHttpServer gone;
        deadAddress = gone.url("/WJPromo.plist");
    }
    setListAddress(deadAddress);
    launch();
    EXPECT_EQ(bannerTitles(), Titles {});
    // Nothing may be flagged after a failed fetch, or the next launch would hide promotions the
    // user has not seen.
    EXPECT_EQ(flagsOnDisk(), Flags {});

    relaunch();
    // relaunch does not touch the address, so the dead one has to be replaced here.
    setListAddress(server_.url("/WJPromo.plist"));
    serveList({ { "1", promotion("Boost", "https://maker.example/boost") } });
    launch();
    EXPECT_EQ(bannerTitles(), Titles { "Boost" });
}

TEST_F(WJDownloaderTest, AnImageThatFailsLeavesTheBannerWithoutAnImageButFlagged)
{
    // Two different failures: the first image has no route on the server, while the second arrives
    // with a good status but cannot be decoded.
    serveList({
        { "1", withImage(promotion("Missing", "https://maker.example/a"), server_.url("/missing.png")) },
        { "2", withImage(promotion("Garbled", "https://maker.example/b"), serveImage("/garbled.png", Response::ok("not a picture"))) },
    });
    launch();
    EXPECT_EQ(bannerTitles(), (Titles { "Missing", "Garbled" }));
    EXPECT_FALSE(bannerImage("Missing"));
    EXPECT_FALSE(bannerImage("Garbled"));
    EXPECT_EQ(flagsOnDisk(), (Flags { { "Garbled", true }, { "Missing", true } }));
}

TEST_F(WJDownloaderTest, FiveBannersGoToTheManagerOneByOneAsTheirImagesArriveAndTwoWait)
{
    Dictionary list;
    // The keys are strings, so their order matches the numbers only while they have one digit;
    // "10" would sort before "2".
    for (int i = 1; i <= 5; ++i) {
        std::string name = "Promotion " + std::to_string(i);
        list[std::to_string(i)] = withImage(promotion(name, "https://maker.example/" + std::to_string(i)),
                                            serveImage("/" + std::to_string(i) + ".png"));
    }
    serveList(list);
    launch();
    EXPECT_EQ(bannerTitles(), (Titles { "Promotion 1", "Promotion 2", "Promotion 3", "Promotion 4", "Promotion 5" }));
    // Three banners on screen and two in the queue make up the five titles above.
    EXPECT_EQ(HXGrowlManager::sharedManager()->displayedNotifications(), 3);
    EXPECT_EQ(HXGrowlManager::sharedManager()->notificationQueueForTesting().size(), 2u);
    // The images were fetched one after another, in walk order.
    std::vector<std::string> fetched;
    for (const auto& request : server_.requests())
        fetched.push_back(request.path);
    // The list comes first, then one image per banner. The two banners that end up waiting have
    // their images fetched as well.
    EXPECT_EQ(fetched, (Titles { "/WJPromo.plist", "/1.png", "/2.png", "/3.png", "/4.png", "/5.png" }));
    EXPECT_EQ(flagsOnDisk().size(), 5u);
}

TEST_F(WJDownloaderTest, ATapOnABannersCloseButtonOpensNothing)
{
    serveList({ { "1", promotion("Boost", "https://maker.example/boost") } });
    launch();
    tapCloseButtonOfBanner("Boost");
    EXPECT_EQ(openedLinks(), Titles {});
    // No time passes after the close tap, so the banner is still there to be tapped. That this tap
    // opens the link shows the first one did nothing because of where it fell.
    tapBanner("Boost");
    EXPECT_EQ(openedLinks(), Titles { "https://maker.example/boost" });
}

TEST_F(WJDownloaderTest, AnEmptyListShowsNothing)
{
    serveList({});
    launch();
    EXPECT_EQ(bannerTitles(), Titles {});
    EXPECT_EQ(alertTitles(), Titles {});
    EXPECT_EQ(flagsOnDisk(), Flags {});
}

TEST_F(WJDownloaderTest, TheWorkerHandsOverInWalkOrderWithoutWaitingForTheMainThread)
{
    // Plain and urgent entries alternate, so each kind must keep its own order: a and c as
    // banners, b and d as alerts.
    serveList({
        { "a", promotion("First", "https://maker.example/1") },
        { "b", promotion("Second", "https://maker.example/2", true) },
        { "c", promotion("Third", "https://maker.example/3") },
        { "d", promotion("Fourth", "https://maker.example/4", true) },
    });
    // The worker ends although the main thread has not turned once: it never waits for it, and
    // nothing is on screen until the main thread makes it.
    runWorker();
    EXPECT_EQ(bannerTitles(), Titles {});
    EXPECT_EQ(alertTitles(), Titles {});
    deliverHandOvers();
    EXPECT_EQ(bannerTitles(), (Titles { "First", "Third" }));
    EXPECT_EQ(alertTitles(), (Titles { "Second", "Fourth" }));
}

}
