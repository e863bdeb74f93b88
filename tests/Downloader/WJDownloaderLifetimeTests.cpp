/*
 * Checks how long the shared downloader lives, which threads may reach it and where it gets the
 * list's address. Most tests here use the fixture's server and defaults file, but those that call
 * startUpdates leave the worker on its own thread and must turn the main run loop until a
 * condition holds. The address test stands outside the fixture and manages the environment
 * variable itself.
 */
#include "PromotionLaunch.h"

#include "Classes/AppSettings.h"
#include "Classes/WJDownloader.h"

#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

namespace {

using Dictionary = PropertyList::Dictionary;
using Flags = std::map<std::string, bool>;
using Titles = std::vector<std::string>;
using Response = LoopbackHttpServer::Response;

class WJDownloaderLifetimeTest : public PromotionLaunch { };

TEST_F(WJDownloaderLifetimeTest, EveryThreadGetsTheOneSharedDownloader)
{
    std::vector<std::thread> threads;
    // Sized before any thread starts, so the vector never reallocates and each thread writes only
    // its own slot without a lock.
    std::vector<WJDownloader*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = WJDownloader::shared(); });
    for (std::thread& thread : threads)
        thread.join();
    // The set folds equal pointers together: eight identical results leave one element, and a
    // second downloader would leave two.
    EXPECT_EQ(std::set<WJDownloader*>(seen.begin(), seen.end()), std::set<WJDownloader*> { WJDownloader::shared() });
}

TEST_F(WJDownloaderLifetimeTest, AForgottenDownloaderFreedLaterLeavesTheNewOneShared)
{
    // This reference keeps the old downloader alive past the reset, so the new one cannot be given
    // the same memory and the pointers can be compared.
    Ref<WJDownloader> old = WJDownloader::shared();
    WJDownloader::resetSharedForTesting();
    WJDownloader* fresh = WJDownloader::shared();
    EXPECT_NE(fresh, old.get());
    old = nullptr;
    EXPECT_EQ(WJDownloader::shared(), fresh);
}

TEST_F(WJDownloaderLifetimeTest, StartUpdatesRunsTheWorkerOnAThreadOfItsOwn)
{
    // One plain and one urgent entry, so that both a banner and an alert must arrive from the
    // worker's thread.
    serveList({
        { "1", Dictionary { { "title", "Boost" } } },
        { "2", Dictionary { { "title", "Update" }, { "urgent", true } } },
    });
    WJDownloader::shared()->startUpdates();
    // The 10.0 is only an upper limit; the loop stops as soon as both have appeared.
    EXPECT_TRUE(RunLoop::main().runUntilCondition([&] { return alertTitles().size() == 1 && bannerTitles().size() == 1; }, 10.0));
    EXPECT_EQ(flagsOnDisk(), (Flags { { "Boost", true }, { "Update", true } }));
}

TEST_F(WJDownloaderLifetimeTest, ASilentServerHoldsUpNothingButTheWorker)
{
    server_.route("/WJPromo.plist", Response { .neverAnswer = true });
    WJDownloader* downloader = WJDownloader::shared();
    bool timerFired = false;
    RunLoop::main().schedule(1.0, [&] { timerFired = true; });

    downloader->startUpdates();
    // Waiting for the request to arrive makes sure the worker is already held by the server before
    // the timer is tested.
    ASSERT_TRUE(RunLoop::main().runUntilCondition([&] { return server_.requestCount("/WJPromo.plist") == 1; }, 10.0));
    // The worker waits on the server; the main thread goes on with its own work meanwhile.
    time_.runUntil(2.0);
    EXPECT_TRUE(timerFired);

    server_.stop();
    // The worker lets go of the downloader when it ends.
    EXPECT_TRUE(RunLoop::main().runUntilCondition([&] { return downloader->retainCount() == 1; }, 10.0));
    EXPECT_EQ(bannerTitles(), Titles {});
    EXPECT_EQ(flagsOnDisk(), Flags {});
}

TEST_F(WJDownloaderLifetimeTest, AnAddressThatIsNoURLShowsNothingAndSaysSo)
{
    setListAddress("not a url");
    testing::internal::CaptureStderr();
    // The worker is joined inside launch, so all it writes to stderr falls within the capture.
    launch();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Promotions: the list's address \"not a url\" is not a URL"), std::string::npos) << log;
    EXPECT_EQ(bannerTitles(), Titles {});
}

TEST(AppSettingsTest, TheEnvironmentOverridesThePromotionListAddress)
{
    unsetenv(AppSettings::promotionListURLVariable);
    EXPECT_EQ(AppSettings::promotionListAddress(), "http://promotions.quorvane.invalid/WJPromo.plist");
    // An empty value counts as unset, so the built-in address is used again.
    setenv(AppSettings::promotionListURLVariable, "", 1);
    EXPECT_EQ(AppSettings::promotionListAddress(), "http://promotions.quorvane.invalid/WJPromo.plist");
    setenv(AppSettings::promotionListURLVariable, "http://127.0.0.1:8080/lists/WJPromo.plist", 1);
    EXPECT_EQ(AppSettings::promotionListAddress(), "http://127.0.0.1:8080/lists/WJPromo.plist");
    // Leaves no override behind for tests that run later in the same process.
    unsetenv(AppSettings::promotionListURLVariable);
}

}
