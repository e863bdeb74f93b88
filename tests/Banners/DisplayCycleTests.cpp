/*
 * Follows posted banners through fade-in, display, fade-out and removal on the fixture's clock,
 * and checks the count, slots, waiting queue, pool of reusable views and notices. Most timelines
 * are tables given to play: each row moves the clock to its time, runs its action if it has one,
 * then compares the state; an alpha or fade left empty is not compared. With the default timings a
 * banner posted at 0 is opaque at 1.2, starts to fade at 5.3 and is gone at 6.5, and many rows
 * build on these numbers.
 */
#include "BannerFixture.h"

#include <UIKit/UIApplication.h>

using Notices = std::vector<std::string>;

TEST_F(BannerTest, OneBannerFadesInShowsFadesOutAndLeavesOnTheDefaultTimings)
{
    // The fade-out starts one fade-in time plus one display time after posting, 1.2 + 4.1 = 5.3,
    // and lasts 1.2. Rows just before a change, such as 5.29 and 6.49, prove that it does not come
    // early.
    play({
             // time  event                                          count slots    queue alpha  fade
             { 0.0, "posted: added at alpha 0, fading in", [&] { post("A"); }, 1, "A - -", 0, 0.0f, "fadeInAnimation" },
             { 0.6, "halfway through the fade-in", {}, 1, "A - -", 0, 0.5f, "fadeInAnimation" },
             { 1.2, "fade-in complete", {}, 1, "A - -", 0, 1.0f, "" },
             { 5.29, "still shown", {}, 1, "A - -", 0, 1.0f, "" },
             { 5.3, "display time over: fading out", {}, 1, "A - -", 0, 1.0f, "fadeOutAnimation" },
             { 5.9, "halfway through the fade-out", {}, 1, "A - -", 0, 0.5f, "fadeOutAnimation" },
             { 6.49, "not yet removed", {}, 1, "A - -", 0, {}, {} },
             { 6.5, "removed: slot free, view pooled", {}, 0, "- - -", 0, 0.0f, "" },
         },
         [&] { return bannerShowing("A"); });
    // A will notice carries the count before the change and a did notice the count after it, so
    // one banner gives 0 and 1 on arrival, then 1 and 0 on removal.
    EXPECT_EQ(counts.notices, (Notices { "will 0", "did 1", "will 1", "did 0" }));
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 1u);
    // A request that outlived its showing could reach the next banner shown in the same view.
    EXPECT_EQ(RunLoop::main().pendingPerformCount(manager), 0u);
}

TEST_F(BannerTest, ThreeBannersStackUpwardFromTheLowerRightWithOneNoticePairEach)
{
    post("A");
    post("B");
    post("C");
    EXPECT_EQ(slots(), "A B C");
    // Each slot lies 80 points above the last, a height of 75 and a gap of 5: y is 309, 229, then
    // 149.
    EXPECT_EQ(bannerShowing("A")->frame(), CGRectMake(71, 309, 244, 75));
    EXPECT_EQ(bannerShowing("B")->frame(), CGRectMake(71, 229, 244, 75));
    EXPECT_EQ(bannerShowing("C")->frame(), CGRectMake(71, 149, 244, 75));
    EXPECT_EQ(counts.notices, (Notices { "will 0", "did 1", "will 1", "did 2", "will 2", "did 3" }));
    // Observers hear of each banner before it is on the window.
    EXPECT_EQ(counts.bannersInWindow, (std::vector<size_t> { 0, 0, 1, 1, 2, 2 }));
    // Topmost subview: the banner posted last.
    EXPECT_EQ(window->subviews().back().get(), bannerShowing("C"));
}

// The removal and the new arrival happen at the same moment, so the count still reads 3 at 6.5;
// only the notices reveal that it passed through 2. D's times run from when it is shown, not from
// when it was posted: 6.5 + 6.5 = 13.0.
TEST_F(BannerTest, AFourthBannerWaitsAndTakesTheFirstSlotFreed)
{
    HXGrowlNotificationButton* viewOfA = nullptr;
    play({
        { 0.0, "A posted", [&] { post("A"); viewOfA = bannerShowing("A"); }, 1, "A - -", 0 },
        { 0.5, "B posted", [&] { post("B"); }, 2, "A B -", 0 },
        { 1.0, "C posted", [&] { post("C"); }, 3, "A B C", 0 },
        { 1.5, "D posted: queued, no notice", [&] { post("D"); }, 3, "A B C", 1 },
        { 6.49, "A about to leave", {}, 3, "A B C", 1 },
        { 6.5, "A removed, D shown in its slot", {}, 3, "D B C", 0 },
        { 7.0, "B removed", {}, 2, "D - C", 0 },
        { 7.5, "C removed", {}, 1, "D - -", 0 },
        { 13.0, "D removed after its own 6.5 s", {}, 0, "- - -", 0 },
    });
    EXPECT_EQ(counts.notices,
              (Notices { "will 0", "did 1", "will 1", "did 2", "will 2", "did 3", // A, B, C
                         "will 3", "did 2", "will 2", "did 3", // A leaves, D comes: 3, 2, 3
                         "will 3", "did 2", "will 2", "did 1", "will 1", "did 0" }));
}

TEST_F(BannerTest, AWaitingBannerReusesTheViewJustFreedAtTheSlotsPlace)
{
    post("A");
    post("B");
    post("C");
    HXGrowlNotificationButton* viewOfB = bannerShowing("B");
    time_.runUntil(0.5);
    post("D");
    // B leaves first when A and C are held.
    touchDown(bannerShowing("A"), body);
    window->cancelCurrentTouch();
    // A press drops the banner's waiting fade-out request and the cancel doesn't bring it back, so
    // A and C stay and only the middle slot comes free at 6.5.
    touchDown(bannerShowing("C"), body);
    window->cancelCurrentTouch();
    time_.runUntil(6.5);
    EXPECT_EQ(slots(), "A D C");
    EXPECT_EQ(bannerShowing("D"), viewOfB);
    EXPECT_EQ(viewOfB->frame(), CGRectMake(71, 229, 244, 75));
    EXPECT_EQ(viewOfB->positionIndex(), 1);
    // The freed view went to the pool and was taken out again for D.
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 0u);
}

// The queue decides who is next and the freed slot decides where: D, E and F land in order only
// because A, B and C leave in order.
TEST_F(BannerTest, WaitingNotificationsAreShownOldestFirst)
{
    play({
        { 0.0, "A posted", [&] { post("A"); }, 1, "A - -", 0 },
        { 0.5, "B posted", [&] { post("B"); }, 2, "A B -", 0 },
        { 1.0, "C posted", [&] { post("C"); }, 3, "A B C", 0 },
        { 2.0, "D, E, F queued in that order", [&] { post("D"); post("E"); post("F"); }, 3, "A B C", 3 },
        { 6.5, "A leaves: D", {}, 3, "D B C", 2 },
        { 7.0, "B leaves: E", {}, 3, "D E C", 1 },
        { 7.5, "C leaves: F", {}, 3, "D E F", 0 },
    });
}

// Showing a notification takes out each queue entry of that object, not just the first: with X, Y,
// X waiting, the queue goes from 3 to 1 when X is shown. At 7.5 nothing waits, so C's slot stays
// empty.
TEST_F(BannerTest, ANotificationQueuedTwiceIsShownOnceAndLeavesTheQueueWhole)
{
    Ref<HXGrowlNotification> twice = notification("X");
    play({
        { 0.0, "A posted", [&] { post("A"); }, 1, "A - -", 0 },
        { 0.5, "B posted", [&] { post("B"); }, 2, "A B -", 0 },
        { 1.0, "C posted", [&] { post("C"); }, 3, "A B C", 0 },
        { 1.5, "X, Y, X queued", [&] { manager->postNotification(twice.get()); post("Y"); manager->postNotification(twice.get()); },
          3, "A B C", 3 },
        { 6.5, "A leaves: X shown, both of its entries gone", {}, 3, "X B C", 1 },
        { 7.0, "B leaves: Y", {}, 3, "X Y C", 0 },
        { 7.5, "C leaves: nothing waits", {}, 2, "X Y -", 0 },
    });
}

// Being on screen doesn't block a notification from being posted again; each showing has its own
// view and slot and counts separately.
TEST_F(BannerTest, ANotificationPostedWhileShownShowsAgainInAnotherSlot)
{
    Ref<HXGrowlNotification> same = post("A");
    manager->postNotification(same.get());
    EXPECT_EQ(slots(), "A A -");
    EXPECT_EQ(manager->displayedNotifications(), 2);
    EXPECT_EQ(banners().size(), 2u);
}

// A touch-down removes the fade-out request due at 5.3 and nothing sets a new one, so the hold has
// no limit. Lifting inside starts the fade at 61.5, and 61.5 + 1.2 = 62.7 is the removal.
TEST_F(BannerTest, APressedBannerStaysForAsLongAsItIsHeldAndFadesWhenLifted)
{
    auto delegate = make<TapRecorder>();
    // Set by the first row's action, so play gets a lambda that reads it later and not the pointer
    // itself, which is still null when the call is made.
    HXGrowlNotificationButton* banner = nullptr;
    play({
             { 0.0, "posted", [&] { post("A", delegate.get()); banner = bannerShowing("A"); }, 1, "A - -", 0, 0.0f },
             { 2.0, "pressed", [&] { touchDown(banner, body); }, 1, "A - -", 0, 1.0f, "" },
             { 5.3, "held past the display time", {}, 1, "A - -", 0, 1.0f, "" },
             { 30.0, "still held", {}, 1, "A - -", 0, 1.0f, "" },
             { 31.0, "the system cancels the touch", [&] { window->cancelCurrentTouch(); }, 1, "A - -", 0, 1.0f, "" },
             { 60.0, "stays: nothing handles a cancel", {}, 1, "A - -", 0, 1.0f, "" },
             { 61.0, "pressed again", [&] { touchDown(banner, body); }, 1, "A - -", 0, 1.0f, "" },
             { 61.5, "lifted inside: fades out at once", [&] { touchUp(banner, body); }, 1, "A - -", 0, 1.0f,
               "fadeOutAnimation" },
             { 62.7, "removed", {}, 0, "- - -", 0, 0.0f },
         },
         [&] { return banner; });
    EXPECT_EQ(delegate->taps.size(), 1u);
}

// Dragging out starts the fade at 2.0, but the touch is still tracked, so lifting inside later
// counts as a tap. A second fade started at 3.0 would put the removal at 4.2 instead of 3.2, and a
// second removal would add another pair of notices.
TEST_F(BannerTest, DraggingOutThenLiftingInsideFadesAndRemovesOnceAndTellsTheDelegateOnce)
{
    auto delegate = make<TapRecorder>();
    Ref<HXGrowlNotification> posted;
    HXGrowlNotificationButton* banner = nullptr;
    play({
             { 0.0, "posted", [&] { posted = post("A", delegate.get()); banner = bannerShowing("A"); }, 1, "A - -", 0 },
             { 1.5, "pressed", [&] { touchDown(banner, body); }, 1, "A - -", 0, 1.0f, "" },
             { 2.0, "dragged out: fades out at once", [&] { touchMove(banner, farAbove); }, 1, "A - -", 0, 1.0f,
               "fadeOutAnimation" },
             { 2.5, "dragged back in", [&] { touchMove(banner, body); }, 1, "A - -", 0, {}, "fadeOutAnimation" },
             { 2.6, "halfway: the fade-out was not restarted", {}, 1, "A - -", 0, 0.5f, "fadeOutAnimation" },
             { 3.0, "lifted inside: the delegate hears it, no second fade", [&] { touchUp(banner, body); }, 1, "A - -",
               0, {}, "fadeOutAnimation" },
             { 3.2, "removed, once", {}, 0, "- - -", 0, 0.0f },
             { 10.0, "nothing more", {}, 0, "- - -", 0 },
         },
         [&] { return banner; });
    EXPECT_EQ(delegate->taps, (std::vector<HXGrowlNotification*> { posted.get() }));
    EXPECT_EQ(counts.notices, (Notices { "will 0", "did 1", "will 1", "did 0" }));
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 1u);
}

// Each close tap replaces the pending request by one a fade-out time ahead: the tap at 0.5 asks
// for 1.7, the tap at 1.0 cancels that and asks for 2.2. The fade-in under way is left alone, so
// the banner reaches full opacity first.
TEST_F(BannerTest, CloseTapsPutTheFadeOutOneFadeOutTimeAfterTheLastTap)
{
    auto delegate = make<TapRecorder>();
    HXGrowlNotificationButton* banner = nullptr;
    play({
             { 0.0, "posted", [&] { post("A", delegate.get()); banner = bannerShowing("A"); }, 1, "A - -", 0 },
             { 0.5, "close tapped during the fade-in", [&] { tap(banner, close); }, 1, "A - -", 0, {}, "fadeInAnimation" },
             { 1.0, "close tapped again", [&] { tap(banner, close); }, 1, "A - -", 0, {}, "fadeInAnimation" },
             { 1.7, "the first tap's fade-out is gone", {}, 1, "A - -", 0, 1.0f, "" },
             { 2.2, "fade-out begins", {}, 1, "A - -", 0, 1.0f, "fadeOutAnimation" },
             { 2.8, "halfway", {}, 1, "A - -", 0, 0.5f, "fadeOutAnimation" },
             { 3.39, "not yet removed", {}, 1, "A - -", 0 },
             { 3.4, "removed", {}, 0, "- - -", 0 },
         },
         [&] { return banner; });
    EXPECT_TRUE(delegate->taps.empty()) << "a close tap is not a tap on the banner";
}

// Were the lift at 5.8 to request a fade-out, it would come at 5.8 + 1.2 = 7.0, after A's removal
// and during B's fade-in in the same view. The row at 8.2 would then find B faded out instead of
// opaque.
TEST_F(BannerTest, ACloseTouchLiftedAfterTheFadeOutBeganChangesNothingNowOrInTheViewsNextShowing)
{
    HXGrowlNotificationButton* banner = nullptr;
    play({
             { 0.0, "posted", [&] { post("A"); banner = bannerShowing("A"); }, 1, "A - -", 0 },
             { 5.0, "close button pressed", [&] { touchDown(banner, close); }, 1, "A - -", 0, 1.0f, "" },
             { 5.3, "fades out on time: the press is the close button's", {}, 1, "A - -", 0, 1.0f, "fadeOutAnimation" },
             { 5.8, "close button lifted: requests nothing", [&] { touchUp(banner, close); }, 1, "A - -", 0, {},
               "fadeOutAnimation" },
             { 6.5, "removed on time", {}, 0, "- - -", 0, 0.0f },
             { 6.6, "B posted: the same view, shown again", [&] { post("B"); }, 1, "B - -", 0, 0.0f, "fadeInAnimation" },
             { 8.2, "no late request of A's showing touches it", {}, 1, "B - -", 0, 1.0f, "" },
             { 11.89, "still B's full display time", {}, 1, "B - -", 0, 1.0f, "" },
             { 11.9, "B's own fade-out", {}, 1, "B - -", 0, 1.0f, "fadeOutAnimation" },
             { 13.1, "B removed", {}, 0, "- - -", 0 },
         },
         [&] { return banner; });
    EXPECT_EQ(counts.notices, (Notices { "will 0", "did 1", "will 1", "did 0", "will 0", "did 1", "will 1", "did 0" }));
}

// The handler is called directly, without a press, since a touch-down would cancel the very
// request that has to stay pending here. Left alive, that request would fire at 5.3, just after
// B's fade-in ends at 4.0 + 1.2 = 5.2; B's own is due at 4.0 + 5.3 = 9.3.
TEST_F(BannerTest, ARequestLeftPendingByAnEarlierShowingNeverReachesTheNextOne)
{
    HXGrowlNotificationButton* banner = nullptr;
    play({
             { 0.0, "posted: fade-out requested for 5.3", [&] { post("A"); banner = bannerShowing("A"); }, 1, "A - -", 0 },
             // A drag exit cancels nothing: the display-time request stays pending.
             { 2.0, "faded out at once", [&] { manager->notHighlightedButton(banner); }, 1, "A - -", 0, 1.0f,
               "fadeOutAnimation" },
             { 3.2, "removed: A's pending request goes with the showing", {}, 0, "- - -", 0 },
             { 4.0, "B posted in the same view", [&] { post("B"); }, 1, "B - -", 0, 0.0f, "fadeInAnimation" },
             { 5.3, "A's old request time passes", {}, 1, "B - -", 0, 1.0f, "" },
             { 9.3, "B's own fade-out", {}, 1, "B - -", 0, 1.0f, "fadeOutAnimation" },
             { 10.5, "B removed", {}, 0, "- - -", 0 },
         },
         [&] { return banner; });
}

// The drag exit at 3.0 makes A leave at 4.2, and D takes over the view while the finger is still
// down. If the view went on tracking that touch, the lift at 5.0 would be a tap on D. At 9.5 the
// count is 1 because B and C, posted at 0, left at 6.5.
TEST_F(BannerTest, AFingerStillOnALeavingBannerDoesNotTapWhatItsViewShowsNext)
{
    auto delegate = make<TapRecorder>();
    HXGrowlNotificationButton* view = nullptr;
    play({
             { 0.0, "A, B, C shown, D waits",
               [&] {
                   for (const char* title : { "A", "B", "C", "D" })
                       post(title, delegate.get());
                   view = bannerShowing("A");
               },
               3, "A B C", 1 },
             { 2.0, "A pressed", [&] { touchDown(view, body); }, 3, "A B C", 1 },
             { 3.0, "dragged out: A fades", [&] { touchMove(view, farAbove); }, 3, "A B C", 1, {}, "fadeOutAnimation" },
             { 4.2, "A removed, D shown in its view; the finger is let go", {}, 3, "D B C", 0, 0.0f, "fadeInAnimation" },
             { 4.5, "the finger comes back", [&] { touchMove(view, body); }, 3, "D B C", 0 },
             { 5.0, "and lifts over D", [&] { touchUp(view, body); }, 3, "D B C", 0, {}, "fadeInAnimation" },
             { 5.4, "D faded in", {}, 3, "D B C", 0, 1.0f, "" },
             { 9.5, "D fades out on its own time", {}, 1, "D - -", 0, 1.0f, "fadeOutAnimation" },
         },
         [&] { return view; });
    EXPECT_TRUE(delegate->taps.empty());
}

TEST_F(BannerTest, ACloseButtonHeldAcrossTheRemovalAndAMemoryWarningIsLetGoSafely)
{
    post("A");
    HXGrowlNotificationButton* banner = bannerShowing("A");
    time_.runUntil(5.0);
    touchDown(banner, close);
    time_.runUntil(6.5 + 1e-9);
    EXPECT_EQ(manager->displayedNotifications(), 0);
    // The pooled banner goes with the pool; the finger comes up afterwards, near the window's corner,
    // which the orphaned close button would take for a lift inside itself.
    UIApplication::sharedApplication()->receiveMemoryWarning();
    // The events go straight to the window, since the banner pointer must not be used once the
    // pool has let the view go. The close button's own frame runs from -2 to 38 both ways, so (20,
    // 20) lies inside it when no banner offsets it.
    window->injectTouch(UITouchPhaseMoved, CGPointMake(20, 20));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(20, 20));
    EXPECT_EQ(window->currentTouch(), nullptr);
    EXPECT_EQ(manager->displayedNotifications(), 0);
    // A lift that still counted as a close tap would have left a fade-out request here.
    EXPECT_EQ(RunLoop::main().pendingPerformCount(manager), 0u);
}

// The fade-in and display times are fixed when a banner is shown, the fade-out time when its
// fade-out starts. So A keeps its 5.3 despite the change at 1.0, B ends at 3.5 + 1.2 = 4.7 despite
// the change at 3.6, and A, which starts fading after that change, ends at 5.3 + 3.0 = 8.3.
TEST_F(BannerTest, ChangedTimingsReachOnlyTheBannersThatReadThemLater)
{
    HXGrowlNotificationButton* bannerB = nullptr;
    play({
             { 0.0, "A posted on the defaults", [&] { post("A"); }, 1, "A - -", 0 },
             { 1.0, "fade-in 0.5 s, display 1.0 s", [&] { manager->setFadeInTime(0.5); manager->setDisplayTime(1.0); },
               1, "A - -", 0 },
             { 2.0, "B posted on the new timings", [&] { post("B"); bannerB = bannerShowing("B"); }, 2, "A B -", 0, 0.0f,
               "fadeInAnimation" },
             { 2.5, "B faded in", {}, 2, "A B -", 0, 1.0f, "" },
             { 3.5, "B fades out", {}, 2, "A B -", 0, 1.0f, "fadeOutAnimation" },
             { 3.6, "fade-out 3.0 s, while B fades", [&] { manager->setFadeOutTime(3.0); }, 2, "A B -", 0 },
             { 4.7, "B removed on its old fade-out time", {}, 1, "A - -", 0 },
             { 5.3, "A fades out on its own times, for 3.0 s", {}, 1, "A - -", 0 },
             { 8.29, "A still fading", {}, 1, "A - -", 0 },
             { 8.3, "A removed", {}, 0, "- - -", 0 },
         },
         [&] { return bannerB; });
}

// The count, slots and timings are the manager's own and go on without a window; only the views
// have nowhere to appear.
TEST_F(BannerTest, WithoutAWindowBannersAreUnseenButKeepTheirCountSlotsAndTimes)
{
    manager->setWindow(nullptr);
    Ref<HXGrowlNotification> a = post("A");
    Ref<HXGrowlNotification> b = post("B");
    EXPECT_TRUE(window->subviews().empty());
    EXPECT_EQ(manager->displayedNotifications(), 2);
    EXPECT_EQ(manager->occupiedPositionsForTesting(), (std::set<int> { 0, 1 }));
    time_.runUntil(6.49);
    EXPECT_EQ(manager->displayedNotifications(), 2);
    time_.runUntil(6.5 + 1e-9);
    EXPECT_EQ(manager->displayedNotifications(), 0);
    EXPECT_TRUE(manager->occupiedPositionsForTesting().empty());

    // The pooled views were placed as if the window had no size.
    std::vector<CGRect> frames;
    for (int i = 0; i < 2; ++i)
        frames.push_back(manager->dequeueReusableButton()->frame());
    // Sorted from the lowest slot up, so the order in which the pool hands out views doesn't
    // matter. Compared with the frames on the window, x is smaller by 320 and y by 480: 71 - 320 =
    // -249, 309 - 480 = -171 and 229 - 480 = -251.
    std::sort(frames.begin(), frames.end(), [](CGRect l, CGRect r) { return l.origin.y > r.origin.y; });
    EXPECT_EQ(frames, (std::vector<CGRect> { CGRectMake(-249, -171, 244, 75), CGRectMake(-249, -251, 244, 75) }));
}

TEST_F(BannerTest, AMemoryWarningEmptiesOnlyThePoolAndBannersOnScreenReturnToIt)
{
    bool freedA = false;
    bool freedB = false;
    // The temporary reference ends with this statement, so afterwards the test itself holds
    // nothing that keeps the notification alive, and the flag tells when the last holder lets go.
    manager->postNotification(make<Tracked<HXGrowlNotification>>(&freedA, "A", "", nullptr, nullptr, nullptr).get());
    manager->postNotification(make<Tracked<HXGrowlNotification>>(&freedB, "B", "", nullptr, nullptr, nullptr).get());
    time_.runUntil(2.0);
    post("C");
    HXGrowlNotificationButton* viewOfC = bannerShowing("C");
    // A and B left at 6.5 and are pooled; C, posted at 2.0, doesn't start to fade before 7.3, so
    // it is still fully shown when the warning comes.
    time_.runUntil(7.0);
    ASSERT_EQ(manager->reuseableButtonCountForTesting(), 2u);
    ASSERT_FALSE(freedA) << "a pooled view keeps the notification it showed last";

    UIApplication::sharedApplication()->receiveMemoryWarning();
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 0u);
    EXPECT_TRUE(freedA && freedB) << "the pool let its views go, and they their notifications";
    EXPECT_EQ(slots(), "- - C");
    EXPECT_EQ(manager->displayedNotifications(), 1);
    EXPECT_FLOAT_EQ(viewOfC->layer()->presentationOpacity(), 1.0f);

    time_.runUntil(8.5 + 1e-9);
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 1u) << "C's view returns to the emptied pool";
    post("D");
    post("E");
    EXPECT_EQ(bannerShowing("D"), viewOfC);
    // The pool held only C's view, which D has taken, so E needs a new one.
    EXPECT_NE(bannerShowing("E"), viewOfC);
    EXPECT_EQ(slots(), "D E -");
}
