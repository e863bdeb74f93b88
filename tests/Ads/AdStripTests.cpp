/*
 * Drives an ad strip through its life on a simulated clock against a loopback ad server, checking
 * after each event what is in the view, what is pending and what the server was asked. The fixture
 * holds the clock, the server, the window and the strips; a test makes a strip with a schedule,
 * starts it, then takes turns between letting requests come back and moving time on. Holding the
 * server keeps a request out so that the state in between can be looked at; releasing it lets the
 * answer arrive. The state checks read the subviews, the banner, the index and the pending steps
 * together.
 */
#include "Ads/HouseBundle.h"
#include "Ads/LoopbackAdServer.h"
#include "support/ManualTime.h"

#include "MyAdClass/AdViewController.h"
#include "MyAdClass/IBSupport/WJHouse.h"

#include <AdKit/GADAdLoader.h>
#include <AdKit/GADBannerView.h>
#include <AdKit/GADRequestError.h>
#include <Foundation/RunLoop.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

namespace {

using Response = LoopbackAdServer::Response;

// An HTTP error in place of an ad, so the request ends in the banner's failure callback.
const Response failing = Response::withStatus(503);

// A state joins what the strip shows (nothing, the house ad or the banner) with whether a request
// is out or the next delayed step is awaited. Banner has no such split, because the strip itself
// has nothing pending while an ad is up.
enum class State { Created, HouseRequestOut, HouseWaiting, Banner, EmptyWaiting, EmptyRequestOut };

const char* nameOf(State state)
{
    switch (state) {
    case State::Created:
        return "Created";
    case State::HouseRequestOut:
        return "House, request out";
    case State::HouseWaiting:
        return "House, waiting";
    case State::Banner:
        return "Banner";
    case State::EmptyWaiting:
        return "Empty, waiting";
    case State::EmptyRequestOut:
        return "Empty, request out";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state has no name here.
    return "?";
}

class AdStrip : public testing::Test {
protected:
    void SetUp() override
    {
        // Written before a strip starts, since the tests expect a house view as soon as start()
        // returns.
        bundle_.writeImage("ad.png", 40, 40);
        bundle_.writeList(HouseBundle::numbered(3));
        window_->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // A test may end with answers still held. They are let go first, or the wait below would
        // run to its limit.
        server_.release();
        waitForRequests();
        for (const Ref<AdViewController>& strip : strips_) {
            // Takes away what keeps a strip going: its house view, its place in the window and its
            // delayed steps. The main run loop is shared by the whole process, so a step left
            // pending would run in a later test.
            strip->houseNone();
            strip->removeFromSuperview();
            NSObject::cancelPreviousPerformRequestsWithTarget(strip.get());
        }
        // A slide-in holds its view and the strip until it ends: let the last ones end.
        time_.runUntil(time_.now() + 1.0);
        window_->setHidden(true);
        // The current device is shared too, and one test switches it to the pad.
        UIDevice::currentDevice()->setProfile(DeviceProfile::phone());
    }

    // The strip as the start-up makes it, with a schedule.
    Ref<AdViewController> makeStrip(std::vector<std::string> schedule = { "a" })
    {
        // The frame can be zero because start() is what sizes the strip.
        auto strip = make<AdViewController>(CGRectZero);
        strip->setBackgroundColor(UIColor::clearColor().get());
        window_->addSubview(strip.get());
        strip->setArraySche(std::move(schedule));
        // The fixture's own reference keeps a strip alive until TearDown even after the test's
        // local is gone, so a test about freeing a strip has to clear this list as well.
        strips_.push_back(strip);
        return strip;
    }
    // Lets every outstanding request come back and its callback run; what was logged meanwhile.
    std::string answerRequests()
    {
        // Only one capture of stderr can be open at a time in gtest, so this one is closed before
        // returning. A wait that runs into its limit is recorded as a failure, but the log is
        // still handed back.
        testing::internal::CaptureStderr();
        bool answered = RunLoop::main().runUntilCondition([] { return GADAdLoader::liveCount() == 0; }, 20.0);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(answered);
        return log;
    }
    // The same wait with neither log nor check, for callers that don't care how the requests end.
    void waitForRequests() { RunLoop::main().runUntilCondition([] { return GADAdLoader::liveCount() == 0; }, 20.0); }
    // The delayed step after a wrap.
    void afterWrap() { time_.runUntil(time_.now() + 15.0); }

    // The view must be the only subview: a house ad left behind under the banner fails this as
    // well.
    static bool shows(const AdViewController* strip, const UIView* view)
    {
        return strip->subviews().size() == 1 && strip->subviews().front().get() == view;
    }
    // The ASSERT_ macros return from this function only, so a failed one skips the remaining
    // checks of the state while the calling test goes on.
    void expectState(const AdViewController* strip, State state)
    {
        SCOPED_TRACE(nameOf(state));
        GADBannerView* banner = strip->adMobBannerView();
        // Pending calls are counted by target. The strip's own steps are therefore separate from
        // the rotation, whose target is the house view, and from the refresh, whose target is the
        // banner.
        size_t pendingSteps = RunLoop::main().pendingPerformCount(const_cast<AdViewController*>(strip));
        switch (state) {
        case State::Created:
            EXPECT_TRUE(strip->subviews().empty());
            EXPECT_FALSE(strip->isHouseShowing() || strip->isAdmobUp());
            EXPECT_FALSE(banner);
            EXPECT_EQ(pendingSteps, 0u);
            break;
        // Both house states look the same on the screen. The two checks after the switch tell them
        // apart by the banner and the pending step.
        case State::HouseRequestOut:
        case State::HouseWaiting:
            ASSERT_TRUE(strip->thisHouse());
            EXPECT_TRUE(shows(strip, strip->thisHouse()));
            EXPECT_TRUE(strip->isHouseShowing());
            EXPECT_FALSE(strip->isAdmobUp());
            EXPECT_EQ(RunLoop::main().pendingPerformCount(strip->thisHouse()), 1u) << "the rotation";
            break;
        case State::Banner:
            ASSERT_TRUE(banner);
            EXPECT_TRUE(shows(strip, banner));
            EXPECT_TRUE(strip->isAdmobUp());
            EXPECT_FALSE(strip->isHouseShowing());
            EXPECT_FALSE(strip->thisHouse());
            // The strip schedules nothing while an ad is up. The next request comes from the
            // banner's own refresh.
            EXPECT_EQ(pendingSteps, 0u);
            break;
        case State::EmptyWaiting:
        case State::EmptyRequestOut:
            EXPECT_TRUE(strip->subviews().empty());
            EXPECT_FALSE(strip->isHouseShowing() || strip->isAdmobUp());
            EXPECT_FALSE(strip->thisHouse());
            break;
        }
        // With a request out, the banner exists and loads but is not a subview, and no step is
        // due: only the answer moves the strip on.
        if (state == State::HouseRequestOut || state == State::EmptyRequestOut) {
            ASSERT_TRUE(banner);
            EXPECT_FALSE(banner->superview()) << "not in the strip yet";
            EXPECT_TRUE(banner->isLoading());
            EXPECT_EQ(pendingSteps, 0u);
        }
        // Waiting means that the walk through the schedule has wrapped: no banner, index 0 and
        // exactly one step to come. With the one-entry schedule of the state table every failure
        // wraps, so the index is 1 while a request is out and 0 after it fails.
        if (state == State::HouseWaiting || state == State::EmptyWaiting) {
            EXPECT_FALSE(banner);
            EXPECT_EQ(pendingSteps, 1u) << "the next step";
            EXPECT_EQ(strip->index(), 0);
        }
    }

    // Members are destroyed in reverse order: the strips go first, then the window, the server and
    // the bundle, and the clock last.
    ManualTime time_;
    HouseBundle bundle_;
    LoopbackAdServer server_;
    Ref<UIWindow> window_ = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    std::vector<Ref<AdViewController>> strips_;
};

// The log lines that tell which callback ran. They are matched as substrings, so other output
// around them does no harm.
constexpr const char* received = "AdMob: Did receive ad";
constexpr const char* failed = "AdMob: Did fail to receive ad";

bool logged(const std::string& log, const char* line)
{
    return log.find(line) != std::string::npos;
}

// Walks a single strip through the rows in order, each starting from the state that the row before
// left. For example, start() puts a request out, the 503 leaves the house ad waiting, and 15
// seconds later the next request is out. A new row therefore has to fit both its neighbours.
TEST_F(AdStrip, EveryTransitionOfTheStateTable)
{
    enum class Event { Start, Answer, DelayedStep, Refresh };
    struct Row {
        Event event;
        // What the server answers from this event on.
        std::optional<Response> answer;
        State to;
        // Null for events that bring no answer, where no log is captured.
        const char* log;
    };
    const Response ad = server_.anAd();
    const std::vector<Row> rows {
        { Event::Start, failing, State::HouseRequestOut, nullptr },
        { Event::Answer, {}, State::HouseWaiting, failed },
        { Event::DelayedStep, {}, State::HouseRequestOut, nullptr },
        { Event::Answer, {}, State::HouseWaiting, failed },
        { Event::DelayedStep, ad, State::HouseRequestOut, nullptr },
        { Event::Answer, {}, State::Banner, received },
        // The banner's own refresh: a second ad is the log line only, a failure empties the strip.
        { Event::Refresh, {}, State::Banner, received },
        { Event::Refresh, failing, State::EmptyWaiting, failed },
        { Event::DelayedStep, {}, State::EmptyRequestOut, nullptr },
        { Event::Answer, {}, State::EmptyWaiting, failed },
        { Event::DelayedStep, ad, State::EmptyRequestOut, nullptr },
        { Event::Answer, {}, State::Banner, received },
    };

    Ref<AdViewController> strip = makeStrip();
    expectState(strip.get(), State::Created);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        // An answer stays in force until a later row replaces it: the failure set in row 1 also
        // serves rows 2 to 4, and the ad set in row 5 is delivered in row 6 and again by the
        // refresh in row 7.
        if (row.answer)
            server_.answer(*row.answer);
        // Noted before the event, so that a refresh which ends in Banner again can be checked to
        // keep the very same view. It is null when the strip enters Banner from another state, and
        // the check is then skipped.
        GADBannerView* shownBanner = strip->isAdmobUp() ? strip->adMobBannerView() : nullptr;
        std::string log;
        // A request that an event sends waits for its answer until the table says it comes.
        server_.hold();
        switch (row.event) {
        case Event::Start:
            strip->start();
            break;
        case Event::Answer:
            server_.release();
            log = answerRequests();
            break;
        case Event::DelayedStep:
            afterWrap();
            break;
        case Event::Refresh:
            // The interval runs out while the server still holds, so the banner's request goes out
            // first and is answered after the release. Both happen in one event because the table
            // has no state between them.
            time_.runUntil(time_.now() + GADBannerView::refreshInterval);
            server_.release();
            log = answerRequests();
            break;
        }
        expectState(strip.get(), row.to);
        if (row.log) {
            EXPECT_TRUE(logged(log, row.log)) << log;
        }
        if (row.to == State::Banner && shownBanner) {
            EXPECT_EQ(strip->adMobBannerView(), shownBanner);
            EXPECT_FALSE(shownBanner->layer()->animationForKey(kCALayerTransform)) << "nothing moves";
        }
    }
}

// Runs the same start on three profiles. The one without an idiom must get the phone's 320 by 50,
// not the pad's 728 by 90.
TEST_F(AdStrip, StartSizesTheStripForTheDevice)
{
    struct Case {
        const DeviceProfile& profile;
        CGSize size;
    };
    // With no server address a request fails in a later turn of the loop, so the banner can still
    // be looked at right after start(), and no ad can replace the house view during its slide.
    GADAdServer::setAddressForTesting(std::nullopt);
    for (const Case& c : { Case { DeviceProfile::phone(), { 320, 50 } }, Case { DeviceProfile::pad(), { 728, 90 } },
                           Case { DeviceProfile::phoneWithoutIdiom(), { 320, 50 } } }) {
        SCOPED_TRACE(c.profile.name);
        UIDevice::currentDevice()->setProfile(c.profile);
        Ref<AdViewController> strip = makeStrip();
        strip->start();
        EXPECT_TRUE(CGRectEqualToRect(strip->frame(), CGRectMake(0, 0, c.size.width, c.size.height)));
        EXPECT_TRUE(strip->backgroundColor()->isEqual(UIColor::clearColor().get()));
        WJHouse* house = strip->thisHouse();
        ASSERT_TRUE(house);
        EXPECT_TRUE(CGRectEqualToRect(house->frame(), strip->bounds()));
        // Only the bottom margin is flexible, so the house ad keeps its size and its place at the
        // top if the strip's height changes.
        EXPECT_EQ(house->autoresizingMask(), unsigned(UIViewAutoresizingFlexibleBottomMargin));
        ASSERT_TRUE(strip->adMobBannerView());
        // On the phone the banner spans y from -50 to 0, which ends exactly where the strip
        // begins.
        EXPECT_TRUE(CGRectEqualToRect(strip->adMobBannerView()->frame(), CGRectMake(0, -c.size.height, c.size.width, c.size.height)))
            << "just above the strip";
        EXPECT_EQ(strip->adMobBannerView()->adUnitID(), "a1b2c3d4e5f60718");

        // The house ad slides up from one own height below over the default 0.2 s.
        EXPECT_EQ(house->layer()->presentationTransform().ty, c.size.height);
        // Halfway, the offset is only bounded between 0 and one height, so the check holds for any
        // easing curve that moves steadily.
        time_.runUntil(time_.now() + 0.1);
        EXPECT_GT(house->layer()->presentationTransform().ty, 0);
        EXPECT_LT(house->layer()->presentationTransform().ty, c.size.height);
        time_.runUntil(time_.now() + 0.1);
        EXPECT_EQ(house->layer()->presentationTransform().ty, 0);
    }
}

TEST_F(AdStrip, RightAfterStartOneRequestIsOutAndTheHouseAdIsTheOnlySubview)
{
    Ref<AdViewController> strip = makeStrip();
    strip->start();
    // The index names the entry that the next step will look at: the first one has been taken and
    // its request sent.
    EXPECT_EQ(strip->index(), 1);
    EXPECT_TRUE(strip->isHouseShowing());
    EXPECT_TRUE(shows(strip.get(), strip->thisHouse()));
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 1u);
}

TEST_F(AdStrip, AFailedRequestIsFollowedByTheNextOneFifteenSecondsLaterWhileTheHouseAdRotates)
{
    server_.answer(failing);
    Ref<AdViewController> strip = makeStrip();
    strip->start();
    std::string log = answerRequests();
    EXPECT_TRUE(logged(log, failed)) << log;
    EXPECT_FALSE(logged(log, received)) << log;
    EXPECT_EQ(strip->index(), 0);

    time_.runUntil(14.9);
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 1u);
    // Held so that the second request can be seen while it is still loading.
    server_.hold();
    time_.runUntil(15.0);
    EXPECT_EQ(strip->index(), 1);
    ASSERT_TRUE(strip->adMobBannerView());
    EXPECT_TRUE(strip->adMobBannerView()->isLoading());
    server_.release();
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 2u);
    time_.runUntil(30.0);
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 3u) << "without limit";
    EXPECT_TRUE(strip->isHouseShowing());
    EXPECT_EQ(RunLoop::main().pendingPerformCount(strip->thisHouse()), 1u) << "still rotating";
}

TEST_F(AdStrip, AnArrivingAdCancelsTheHouseRotationFreesTheHouseViewAndSlidesTheBannerIn)
{
    Ref<AdViewController> strip = makeStrip();
    strip->start();
    // The test's own reference, because the strip lets go of its house view when the ad arrives.
    Ref<WJHouse> house = strip->thisHouse();
    std::string log = answerRequests();
    EXPECT_TRUE(logged(log, received)) << log;

    EXPECT_FALSE(strip->thisHouse());
    EXPECT_FALSE(house->superview());
    EXPECT_EQ(RunLoop::main().pendingPerformCount(house.get()), 0u) << "the rotation never runs";

    GADBannerView* banner = strip->adMobBannerView();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(shows(strip.get(), banner));
    EXPECT_TRUE(strip->isAdmobUp());
    EXPECT_EQ(banner->layer()->presentationTransform().ty, 50) << "from one own height below";
    // Runs out the banner's slide-in and the house view's own, which holds a reference to that
    // view. The retain count below is 1 only once both have ended.
    time_.runUntil(time_.now() + 0.2);
    EXPECT_EQ(banner->layer()->presentationTransform().ty, 0);
    EXPECT_TRUE(CGRectEqualToRect(banner->frame(), CGRectMake(0, 0, 320, 50)));
    EXPECT_EQ(house->retainCount(), 1u) << "its own slide-in over, only the test holds the house view";
}

// The strip drops the banner while one of the banner's own methods is still running, so the last
// release has to wait until that call is over. The extra reference here lets the test look at the
// banner afterwards.
TEST_F(AdStrip, AFailureCallbackTearsDownTheVeryBannerThatCallsIt)
{
    server_.answer(failing);
    Ref<AdViewController> strip = makeStrip();
    strip->start();
    Ref<GADBannerView> banner = strip->adMobBannerView();
    answerRequests();
    EXPECT_FALSE(strip->adMobBannerView());
    EXPECT_EQ(banner->delegate(), nullptr);
    EXPECT_EQ(banner->rootViewController(), nullptr);
    EXPECT_EQ(banner->retainCount(), 1u) << "the deferred release has run with its turn";

    // And with nobody else holding it (the sanitizer builds watch this one).
    afterWrap();
    answerRequests();
    EXPECT_FALSE(strip->adMobBannerView());
}

// Three requests in all: the first ad, the banner's refresh that fails, and the strip's own
// request 15 seconds later. That one fails too, and the strip stays empty because the house ad is
// shown only before the first ad.
TEST_F(AdStrip, AFailureAfterAnAdEmptiesTheStripAtOnceAndTheHouseAdNeverReturns)
{
    Ref<AdViewController> strip = makeStrip();
    strip->start();
    answerRequests();
    // Well past the 0.2 s slide-in, so no animation is left over when the strip empties.
    time_.runUntil(1.0);
    ASSERT_TRUE(strip->isAdmobUp());

    server_.answer(failing);
    time_.runUntil(time_.now() + GADBannerView::refreshInterval);
    answerRequests();
    EXPECT_TRUE(strip->subviews().empty()) << "no animation";
    time_.runUntil(time_.now() + 15.0);
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 3u);
    EXPECT_TRUE(strip->subviews().empty());
    EXPECT_FALSE(strip->isHouseShowing());
}

// One pass through the schedule makes two requests. start() takes the index to 1, the first
// failure takes it to 2 and asks at once, and the second finds the end, wraps to 0 and waits 15
// seconds. The pass at 15.0 brings the count to 4.
TEST_F(AdStrip, TwoCodesOfAAskAgainAtOnceAfterTheFirstFailure)
{
    server_.answer(failing);
    Ref<AdViewController> strip = makeStrip({ "a", "a" });
    strip->start();
    answerRequests();
    // One call for each request of the pass: this one covers the request sent when the first
    // failed, and returns at once if none is out.
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 2u) << "the second request went out at once";
    EXPECT_EQ(strip->index(), 0) << "only the second failure wraps";
    EXPECT_EQ(RunLoop::main().pendingPerformCount(strip.get()), 1u);
    time_.runUntil(14.9);
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 2u);
    time_.runUntil(15.0);
    answerRequests();
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 4u);
}

// With no entries every step wraps straight away: the index stays 0, no banner is made, and one
// new step is due 15 seconds later.
TEST_F(AdStrip, AnEmptyScheduleOnlyStepsEveryFifteenSecondsAndKeepsTheHouseAd)
{
    Ref<AdViewController> strip = makeStrip({});
    strip->start();
    EXPECT_FALSE(strip->adMobBannerView());
    for (double t : { 15.0, 30.0, 45.0 }) {
        EXPECT_EQ(RunLoop::main().pendingPerformCount(strip.get()), 1u);
        time_.runUntil(t);
        EXPECT_EQ(strip->index(), 0);
    }
    answerRequests();
    EXPECT_EQ(server_.adRequests(), 0u);
    EXPECT_TRUE(strip->isHouseShowing());
    EXPECT_EQ(RunLoop::main().pendingPerformCount(strip->thisHouse()), 1u);
}

// Only a lower-case "a" leads to a request here; "b" and "A" do not. The step takes the entry and
// moves the index to 1, but leaves neither a banner nor a pending step, so nothing reaches the "a"
// that follows "b".
TEST_F(AdStrip, AWalkThatReachesAnotherCodeWithNoBannerLeftRestsForGood)
{
    for (const std::vector<std::string>& schedule : { std::vector<std::string> { "b" }, std::vector<std::string> { "b", "a" },
                                                      std::vector<std::string> { "A" } }) {
        SCOPED_TRACE(schedule.front() + std::to_string(schedule.size()));
        Ref<AdViewController> strip = makeStrip(schedule);
        strip->start();
        EXPECT_EQ(strip->index(), 1);
        EXPECT_FALSE(strip->adMobBannerView());
        EXPECT_EQ(RunLoop::main().pendingPerformCount(strip.get()), 0u) << "no further step";
        // Forty times the usual 15 seconds, enough for a forgotten step to show up.
        time_.runUntil(time_.now() + 600);
        answerRequests();
        EXPECT_EQ(server_.adRequests(), 0u);
        EXPECT_TRUE(strip->isHouseShowing());
    }
}

// Setting a schedule leaves the index alone; the next step compares it with the new length. In the
// second case start() and one failure bring it to 2, the schedule shrinks to one entry, and the
// next failure wraps to 0 instead of reading past the end.
TEST_F(AdStrip, AShorterScheduleSetWhileTheIndexIsPastItsEndWrapsAtTheNextStep)
{
    // The failures are the test's own, so the walk stops exactly where the test wants it.
    auto fail = [](AdViewController* strip) {
        auto error = make<GADRequestError>(kGADErrorNetworkError, "scripted");
        strip->adViewDidFailToReceiveAdWithError(strip->adMobBannerView(), error.get());
    };
    struct Case {
        int failuresBefore;
        int32_t indexBefore;
    };
    for (const Case& c : { Case { 0, 1 }, Case { 1, 2 } }) {
        SCOPED_TRACE(c.indexBefore);
        Ref<AdViewController> strip = makeStrip({ "a", "a", "a" });
        strip->start();
        for (int i = 0; i < c.failuresBefore; ++i)
            fail(strip.get());
        ASSERT_EQ(strip->index(), c.indexBefore);
        strip->setArraySche({ "a" });
        fail(strip.get());
        EXPECT_EQ(strip->index(), 0);
        EXPECT_FALSE(strip->adMobBannerView()) << "no request: the step wrapped";
        EXPECT_EQ(RunLoop::main().pendingPerformCount(strip.get()), 1u);
        afterWrap();
        EXPECT_EQ(strip->index(), 1);
        EXPECT_TRUE(strip->adMobBannerView());
        // Lets the request of the wrapped step finish before the next case makes its strip.
        waitForRequests();
    }
}

// The strip is freed only when the window, the fixture and the local have all let go. The banner
// is held outside the block so that its teardown can be seen.
TEST_F(AdStrip, AStripFreedWithABannerTearsTheBannerDown)
{
    Ref<GADBannerView> banner;
    {
        Ref<AdViewController> strip = makeStrip();
        strip->start();
        answerRequests();
        banner = strip->adMobBannerView();
        ASSERT_TRUE(strip->isAdmobUp());
        time_.runUntil(1.0); // the slide-in holds the strip until it ends
        strip->removeFromSuperview();
        strips_.clear(); // the fixture lets go of it too
    }
    // A turn of the loop, for releases that are put off until the end of one.
    RunLoop::main().runOneTurn();
    EXPECT_EQ(banner->delegate(), nullptr);
    EXPECT_FALSE(banner->superview());
    EXPECT_EQ(RunLoop::main().pendingPerformCount(banner.get()), 0u) << "no refresh off the screen";
}

}
