/*
 * Tests the ad banner on its own, with a recording delegate, a simulated clock and, in most tests,
 * a loopback ad server: what it asks for, which answers it takes, when it asks again and what a
 * tap does. A load never reports from inside the call, so a test may set the delegate after it,
 * then runs the main loop until no loader is live and reads the recorded events. An ad comes in
 * two steps, a property list that names an image and a link, then the image itself, and trouble in
 * either gives a failed event.
 */
#include "Ads/BannerEvents.h"
#include "Ads/LoopbackAdServer.h"
#include "support/Tracked.h"
#include "support/ManualTime.h"
#include "support/Pixels.h"

#include <AdKit/GADAdLoader.h>
#include <AdKit/GADAdServer.h>
#include <AdKit/GADAdSize.h>
#include <AdKit/GADBannerView.h>
#include <AdKit/GADRequest.h>
#include <Foundation/NSURL.h>
#include <Foundation/RunLoop.h>
#include <UIKit/LaunchOptions.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

namespace {

// Made only of letters and digits, so it appears in the expected queries without escapes.
constexpr const char* publisher = "a1b2c3d4e5f60718";

// Places the banner one height above the origin, for instance at y -50 for the 320 by 50 size, so
// a test that wants it touched must set another frame first.
Ref<GADBannerView> makeBanner(GADAdSize size = kGADAdSizeBanner)
{
    CGSize frameSize = CGSizeFromGADAdSize(size);
    auto banner = make<GADBannerView>(CGRectMake(0, -frameSize.height, frameSize.width, frameSize.height));
    banner->setAdUnitID(publisher);
    return banner;
}

// Runs the main loop until every request has been answered and handed over.
bool waitForRequests()
{
    // False when the limit is reached, so callers can assert on it before they read events. The
    // live count covers the whole process: a loader left by another banner is waited for as well.
    return RunLoop::main().runUntilCondition([] { return GADAdLoader::liveCount() == 0; }, 20.0);
}

class BannerClient : public testing::Test {
protected:
    void TearDown() override
    {
        // Requests still out are finished here, so the next test starts with no live loader.
        waitForRequests();
        // The application object is shared by the tests, and with it the list of opened URLs.
        UIApplication::sharedApplication()->clearOpenURLRequests();
    }
    ManualTime time_;
    // Banners made in a test body are destroyed before the fixture, so the pointer they are given
    // stays valid for them.
    BannerEvents delegate_;
};

// The delegate is set only after the load call and still hears of the failure, and a single turn
// of the loop is enough to bring it.
TEST_F(BannerClient, WithoutAServerEveryRequestFailsInALaterTurn)
{
    GADAdServer::setAddressForTesting(std::nullopt);
    Ref<GADBannerView> banner = makeBanner();
    banner->loadRequest(GADRequest::request().get());
    banner->setDelegate(&delegate_);
    EXPECT_TRUE(delegate_.events.empty()) << "never inside the load call";
    EXPECT_TRUE(banner->isLoading());

    RunLoop::main().runOneTurn();
    EXPECT_EQ(delegate_.events, (std::vector<std::string> { "failed invalid-request" }));
    EXPECT_FALSE(banner->isLoading());
    EXPECT_EQ(banner->adImage(), nullptr);
}

TEST_F(BannerClient, TheRequestNamesThePublisherAndTheBannerSize)
{
    struct Case {
        GADAdSize size;
        const char* query;
    };
    for (const Case& c : { Case { kGADAdSizeBanner, "publisher=a1b2c3d4e5f60718&size=320x50" },
                           Case { kGADAdSizeLeaderboard, "publisher=a1b2c3d4e5f60718&size=728x90" } }) {
        // A new server for each case, so the list of requests starts empty and its first entry is
        // the description.
        LoopbackAdServer server;
        Ref<GADBannerView> banner = makeBanner(c.size);
        banner->loadRequest(GADRequest::request().get());
        ASSERT_TRUE(waitForRequests());
        auto requests = server.http().requests();
        // Asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(requests.size(), 2u) << "the description, then its image";
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, "/ad");
        EXPECT_EQ(requests[0].query, c.query);
        EXPECT_EQ(requests[1].path, "/ad.png");
    }
}

// An address without a query gets "?", one that has a query is continued with "&". The identifier
// "a&size=1x1 #" would otherwise end its own parameter and add a second size; escaped, & becomes
// %26, = becomes %3D, the space %20 and # %23, so it stays one value.
TEST_F(BannerClient, TheRequestURLKeepsTheServersOwnQueryAndEscapesTheIdentifier)
{
    struct Case {
        const char* address;
        const char* publisher;
        const char* url;
    };
    for (const Case& c : {
             Case { "http://ads.example/serve", "abc", "http://ads.example/serve?publisher=abc&size=320x50" },
             Case { "https://ads.example/serve?zone=3", "abc", "https://ads.example/serve?zone=3&publisher=abc&size=320x50" },
             Case { "http://ads.example/serve", "a&size=1x1 #", "http://ads.example/serve?publisher=a%26size%3D1x1%20%23&size=320x50" },
         }) {
        Ref<NSURL> url = GADAdServer::requestURL(c.address, c.publisher, CGSizeMake(320, 50));
        ASSERT_TRUE(url) << c.address;
        EXPECT_EQ(url->absoluteString(), c.url);
    }
    // No URL is made for a scheme other than http or https, an empty host, a fragment or an
    // address without a scheme. Parameters added after a "#" would belong to the fragment and
    // never be sent.
    for (const char* address : { "ftp://ads.example/serve", "file:///etc/passwd", "http:///serve", "http://ads.example/#x", "ads.example" })
        EXPECT_FALSE(GADAdServer::requestURL(address, "abc", CGSizeMake(320, 50))) << address;
}

TEST_F(BannerClient, AnAdIsFetchedDrawnAndReported)
{
    LoopbackAdServer server;
    Ref<GADBannerView> banner = makeBanner();
    banner->loadRequest(GADRequest::request().get());
    banner->setDelegate(&delegate_);
    ASSERT_TRUE(waitForRequests());

    EXPECT_EQ(delegate_.events, (std::vector<std::string> { "received" }));
    ASSERT_TRUE(banner->adImage());
    EXPECT_EQ(banner->adImage()->size().width, 320);
    EXPECT_EQ(banner->adLink(), LoopbackAdServer::adLink);

    // At scale 1.0 a point is a pixel, so the coordinates below are also those in the image.
    cairo_surface_t* drawn = banner->layer()->contentsAtScale(1.0);
    ASSERT_TRUE(drawn);
    // The first pixel, one inside and the last (319, 49) of a 320 by 50 image, so a picture that
    // is shifted, flipped or scaled shows up.
    for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 100, 20 }, std::pair { 319, 49 } }) {
        uint32_t expected = ImageFixtures::positionColor(x, y);
        // Unpacks the colour from the highest byte down: 0x123456 would give 18, 52 and 86, with
        // an opaque alpha of 255.
        Pixel want { int(expected >> 16 & 0xff), int(expected >> 8 & 0xff), int(expected & 0xff), 255 };
        EXPECT_TRUE(near(pixelAt(drawn, x, y), want)) << x << "," << y << ": " << pixelAt(drawn, x, y);
    }
}

// Each answer must end in exactly one failed event, a log line with the reason, and a banner with
// neither image nor link. The kind of failure depends on how far it got: "network" when the data
// could not be fetched (404, 500, too long), "invalid-response" when it came but cannot be used.
TEST_F(BannerClient, UntrustedAnswersAreRefusedWithALogLine)
{
    using Response = LoopbackAdServer::Response;
    struct Case {
        const char* name;
        // A function rather than a ready answer, because the image URLs come from the server,
        // which is made anew for each case.
        std::function<Response(LoopbackAdServer&)> answer;
        const char* failure;
        // Only a part of the line: it is looked for anywhere in the captured log.
        const char* logged;
    };
    // The cases capture this and the helper below by reference, so both are declared before the
    // vector and outlive it.
    const std::string link = LoopbackAdServer::adLink;
    auto image = [](LoopbackAdServer& server) { return server.http().url("/ad.png"); };
    std::vector<Case> cases {
        { "not a property list", [](auto&) { return Response::ok("<html>hello</html>"); }, "invalid-response", "not a property list" },
        { "an array", [](auto&) { return Response::ok(PropertyList(PropertyList::Array { "a" }).toXML()); }, "invalid-response", "not a dictionary" },
        { "no link", [&](auto& s) { return Response::ok(PropertyList(PropertyList::Dictionary { { "image", image(s) } }).toXML()); },
          "invalid-response", "\"link\" is missing or not a string" },
        { "a number for the image", [&](auto&) { return LoopbackAdServer::adAnswer(7, link); }, "invalid-response", "\"image\" is missing or not a string" },
        { "a script link", [&](auto& s) { return LoopbackAdServer::adAnswer(image(s), "javascript:alert(1)"); }, "invalid-response", "\"link\" is not an http or https URL" },
        { "a file link", [&](auto& s) { return LoopbackAdServer::adAnswer(image(s), "file:///etc/passwd"); }, "invalid-response", "\"link\" is not an http or https URL" },
        { "an ftp image", [&](auto&) { return LoopbackAdServer::adAnswer("ftp://127.0.0.1/ad.png", link); }, "invalid-response", "\"image\" is not an http or https URL" },
        { "a missing image", [&](auto& s) { return LoopbackAdServer::adAnswer(s.http().url("/none.png"), link); }, "network", "HTTP status 404" },
        { "an image that is not one", [&](auto& s) {
              // Begins like a GIF but holds no picture, so the fetch succeeds and the decoding
              // fails.
              s.http().route("/junk.png", Response::ok("GIF89a but not really"));
              return LoopbackAdServer::adAnswer(s.http().url("/junk.png"), link);
          }, "invalid-response", "does not decode or is too large" },
        { "an image past the size cap", [&](auto& s) {
              // One pixel too wide and only 2 high: a single side past the maximum is enough to
              // refuse an image, however small its area.
              s.http().route("/wide.png", Response::ok(LoopbackAdServer::bytes(ImageFixtures::png(GADAdLoader::maximumImageDimension + 1, 2))));
              return LoopbackAdServer::adAnswer(s.http().url("/wide.png"), link);
          }, "invalid-response", "does not decode or is too large" },
        { "an endless description", [](auto&) {
              Response endless;
              // 4u << 20 is 4,194,304 bytes, which has to be past the loader's limit for this case
              // to hold.
              endless.streamBytes = 4u << 20;
              return endless;
          }, "network", "larger than" },
        { "a server error", [](auto&) { return Response::withStatus(500); }, "network", "the ad server did not answer" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackAdServer server;
        // Must come before the load, since building the answer may also add the route for its
        // image.
        server.answer(c.answer(server));
        BannerEvents events;
        Ref<GADBannerView> banner = makeBanner();
        testing::internal::CaptureStderr();
        banner->loadRequest(GADRequest::request().get());
        banner->setDelegate(&events);
        ASSERT_TRUE(waitForRequests());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(events.events, (std::vector<std::string> { std::string("failed ") + c.failure }));
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("AdKit: "), std::string::npos) << log;
        EXPECT_EQ(banner->adImage(), nullptr);
        EXPECT_FALSE(banner->adLink());
    }
}

// The callback does everything an owner can do at once: it clears the delegate, takes the banner
// out of its superview and drops the last outside reference. The banner has to stay alive until
// its own call has returned, so the flag is false inside the callback and true after the turn.
TEST_F(BannerClient, ABannerOutlivesItsFailureCallbackDroppingTheLastReference)
{
    GADAdServer::setAddressForTesting(std::nullopt);
    bool freed = false;
    // adopt takes over the reference that new creates instead of adding one, so nothing extra
    // keeps the banner alive once the callback has let go.
    auto owner = Ref<GADBannerView>::adopt(new Tracked<GADBannerView>(CGRectMake(0, -50, 320, 50), freed));
    auto strip = UIView::viewWithFrame(CGRectMake(0, 0, 320, 50));
    strip->addSubview(owner.get());
    owner->loadRequest(GADRequest::request().get());
    owner->setDelegate(&delegate_);
    delegate_.onFailure = [&](GADBannerView* banner) {
        banner->setDelegate(nullptr);
        banner->removeFromSuperview();
        owner = nullptr; // not even deferred: the banner is still on its way out of the call
        EXPECT_FALSE(freed);
    };
    RunLoop::main().runOneTurn();
    EXPECT_EQ(delegate_.events, (std::vector<std::string> { "failed invalid-request" }));
    EXPECT_TRUE(freed);
}

// The ad arrives at time 0, so the refresh is due at one interval and not a second earlier.
// Joining a superview after the ad has arrived is enough to get it.
TEST_F(BannerClient, AnAdRefreshesEveryMinuteWhileTheBannerIsInASuperview)
{
    LoopbackAdServer server;
    auto strip = UIView::viewWithFrame(CGRectMake(0, 0, 320, 50));
    Ref<GADBannerView> banner = makeBanner();
    banner->loadRequest(GADRequest::request().get());
    banner->setDelegate(&delegate_);
    ASSERT_TRUE(waitForRequests());
    strip->addSubview(banner.get());

    time_.runUntil(GADBannerView::refreshInterval - 1);
    EXPECT_EQ(server.adRequests(), 1u);
    time_.runUntil(GADBannerView::refreshInterval);
    ASSERT_TRUE(waitForRequests());
    EXPECT_EQ(server.adRequests(), 2u);
    EXPECT_EQ(delegate_.events, (std::vector<std::string> { "received", "received" }));

    // Off the screen it asks for nothing more, and nothing pending holds it.
    banner->removeFromSuperview();
    EXPECT_EQ(RunLoop::main().pendingPerformCount(banner.get()), 0u);
    // Nine more intervals go by, so a refresh that still ran would raise the count above 2.
    time_.runUntil(10 * GADBannerView::refreshInterval);
    ASSERT_TRUE(waitForRequests());
    EXPECT_EQ(server.adRequests(), 2u);
}

// The counterpart of the refresh test: the ad arrives, but without a superview no refresh is left
// pending.
TEST_F(BannerClient, ABannerThatNeverShowedDoesNotRefresh)
{
    LoopbackAdServer server;
    Ref<GADBannerView> banner = makeBanner();
    banner->loadRequest(GADRequest::request().get());
    ASSERT_TRUE(waitForRequests());
    EXPECT_EQ(RunLoop::main().pendingPerformCount(banner.get()), 0u);
}

// Two loads in a row give one "received", so the answer to the first is dropped. In the second
// half the banner is freed with its request still out.
TEST_F(BannerClient, ANewRequestDropsTheOneStillOutAndAFreedBannerHearsNothing)
{
    LoopbackAdServer server;
    {
        Ref<GADBannerView> banner = makeBanner();
        banner->setDelegate(&delegate_);
        banner->loadRequest(GADRequest::request().get());
        banner->loadRequest(GADRequest::request().get());
        ASSERT_TRUE(waitForRequests());
        EXPECT_EQ(delegate_.events, (std::vector<std::string> { "received" }));
    }
    // Declared outside the block, so it is still there to record a call that comes after the
    // banner is gone.
    BannerEvents forgotten;
    {
        Ref<GADBannerView> banner = makeBanner();
        banner->setDelegate(&forgotten);
        banner->loadRequest(GADRequest::request().get());
    }
    ASSERT_TRUE(waitForRequests());
    EXPECT_TRUE(forgotten.events.empty());
}

// The banner covers y 386 to 436. A touch stays with the view it began on, so the banner also
// hears of the one that ends at (100, 300), above it, and must ignore it. The one that ends at
// (300, 430) counts although it moved 200 points sideways: the end point decides, not the
// distance.
TEST_F(BannerClient, ATapThatEndsOnTheBannerOpensTheAdLink)
{
    LoopbackAdServer server;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    Ref<GADBannerView> banner = makeBanner();
    banner->setFrame(CGRectMake(0, 386, 320, 50));
    window->addSubview(banner.get());
    UIApplication* application = UIApplication::sharedApplication();
    application->clearOpenURLRequests();

    // Before an ad there is nothing to open.
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 400));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 400));
    EXPECT_TRUE(application->openURLRequests().empty());

    banner->loadRequest(GADRequest::request().get());
    ASSERT_TRUE(waitForRequests());
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 400));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 300)); // dragged off
    EXPECT_TRUE(application->openURLRequests().empty());
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 400));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(300, 430));
    EXPECT_EQ(application->openURLRequests(), (std::vector<std::string> { LoopbackAdServer::adLink }));
    window->setHidden(true);
}

// Parsing sets an address that the whole process shares. An ftp URL is a usage error, so the
// program would not launch with it.
TEST(AdServerOption, TheLaunchOptionNamesTheServerAndRefusesWhatIsNotOne)
{
    LaunchOptions& options = LaunchOptions::shared();
    EXPECT_NE(options.usage("quorvane").find("--ad-server URL"), std::string::npos) << options.usage("quorvane");

    EXPECT_EQ(options.parse(std::vector<std::string> { "--ad-server", "ftp://ads.example/" }).kind, LaunchOptions::Outcome::UsageError);
    ASSERT_EQ(options.parse(std::vector<std::string> { "--ad-server=http://127.0.0.1:9/ad" }).kind, LaunchOptions::Outcome::Launch);
    EXPECT_EQ(GADAdServer::address(), "http://127.0.0.1:9/ad");
    // Parsing without the option clears the address set just before, which also leaves none behind
    // for other tests.
    ASSERT_EQ(options.parse(std::vector<std::string> {}).kind, LaunchOptions::Outcome::Launch);
    EXPECT_FALSE(GADAdServer::address()) << "none by default";
}

}
