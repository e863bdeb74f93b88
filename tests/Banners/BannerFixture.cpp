/*
 * Sets up the shared banner manager with a window of its own for each test, and gives the tests
 * ways to post, find, touch and time banners. Banners are found by searching the window's
 * subviews, so the helpers see what is really on screen and compare it with the manager's own
 * record of its slots. play() ties this together: it moves the clock from row to row, acts, and
 * checks count, slots, queue and fade.
 */
#include "BannerFixture.h"

#include <Foundation/RunLoop.h>

#include <algorithm>

void CountNotices::observeValueForKeyPath(const std::string&, NSObject* object, const KeyValueChange& change)
{
    // The cast is unchecked, so this observer may be registered on the banner manager only.
    auto* manager = static_cast<HXGrowlManager*>(object);
    notices.push_back((change.isPrior ? "will " : "did ") + std::to_string(manager->displayedNotifications()));
    bannersInWindow.push_back(window_->subviews().size());
}

void BannerTest::SetUp()
{
    window->makeKeyAndVisible();
    // The window just made key becomes the manager's, as at the start-up.
    manager->resetForTesting();
    // Prior asks for a notice before each change as well as after it, which gives the "will" and
    // "did" entries. It is added after the reset, so the reset leaves no notices.
    manager->addObserverForKeyPath(&counts, "displayedNotifications", KeyValueObservingOptions::Prior);
}

void BannerTest::TearDown()
{
    // The observer goes first, so the reset is not counted. The manager is shared and the window
    // is not, hence the manager must let go of the window at the end.
    manager->removeObserverForKeyPath(&counts, "displayedNotifications");
    manager->resetForTesting();
    manager->setWindow(nullptr);
}

Ref<HXGrowlNotification> BannerTest::notification(const char* title, NSObject* delegate) const
{
    return make<HXGrowlNotification>(title, std::string("About ") + title, nullptr, nullptr, delegate);
}

Ref<HXGrowlNotification> BannerTest::post(const char* title, NSObject* delegate)
{
    Ref<HXGrowlNotification> posted = notification(title, delegate);
    manager->postNotification(posted.get());
    return posted;
}

std::vector<HXGrowlNotificationButton*> BannerTest::banners() const
{
    std::vector<HXGrowlNotificationButton*> found;
    for (const Ref<UIView>& view : window->subviews()) {
        if (auto* banner = dynamic_cast<HXGrowlNotificationButton*>(view.get()))
            found.push_back(banner);
    }
    return found;
}

HXGrowlNotificationButton* BannerTest::bannerShowing(const std::string& title) const
{
    for (HXGrowlNotificationButton* banner : banners()) {
        // A banner may have no notification, so that is checked before the title is read.
        if (banner->notification() && banner->notification()->title() == title)
            return banner;
    }
    return nullptr;
}

std::string BannerTest::slots() const
{
    std::string text;
    for (int slot = 0; slot < 3; ++slot) {
        std::string shown = "-";
        // The last banner found in a slot gives its text, with "?" for one whose notification has
        // no title.
        for (HXGrowlNotificationButton* banner : banners()) {
            if (banner->positionIndex() == slot)
                shown = banner->notification()->title().value_or("?");
        }
        // A slot the manager holds must show a banner, and a free one none.
        if (manager->occupiedPositionsForTesting().contains(slot) != (shown != "-"))
            shown = "!";
        // Slots are separated by one space. If the manager holds slot 1 but no banner shows there,
        // while A is in slot 0 and slot 2 is free, the text is "A ! -".
        text += (slot ? " " : "") + shown;
    }
    return text;
}

void BannerTest::touchDown(HXGrowlNotificationButton* banner, CGPoint point)
{
    // The banner's position is read at the time of the call, so the same point lands elsewhere in
    // the window once the banner has moved.
    window->injectTouch(UITouchPhaseBegan, banner->convertPointToView(point, window.get()));
}

void BannerTest::touchMove(HXGrowlNotificationButton* banner, CGPoint point)
{
    window->injectTouch(UITouchPhaseMoved, banner->convertPointToView(point, window.get()));
}

void BannerTest::touchUp(HXGrowlNotificationButton* banner, CGPoint point)
{
    window->injectTouch(UITouchPhaseEnded, banner->convertPointToView(point, window.get()));
}

void BannerTest::tap(HXGrowlNotificationButton* banner, CGPoint point)
{
    touchDown(banner, point);
    touchUp(banner, point);
}

std::string BannerTest::runningFade(HXGrowlNotificationButton* banner)
{
    CAAnimation* fade = banner->layer()->animationForKey(kCALayerOpacity);
    // No opacity animation and one without a name both give an empty string.
    return fade && fade->name() ? *fade->name() : "";
}

void BannerTest::play(const std::vector<Moment>& timeline, const std::function<HXGrowlNotificationButton*()>& watched)
{
    HXGrowlNotificationButton* banner = nullptr;
    for (const Moment& moment : timeline) {
        // Runs everything due up to the row's time before the row's own action, so the action
        // meets the state that time has produced.
        time_.runUntil(moment.time);
        if (moment.act)
            moment.act();
        // Sums of timings such as 2.2 + 1.2 come out a hair above the row's time.
        time_.runUntil(moment.time + 1e-9);
        // The first banner found is kept for all later rows, so its fade can be followed even when
        // the lookup would no longer find it. The plain pointer does not keep the banner alive.
        if (watched && !banner)
            banner = watched();
        SCOPED_TRACE(testing::Message() << "at " << moment.time << " s: " << moment.event);
        EXPECT_EQ(manager->displayedNotifications(), moment.count);
        EXPECT_EQ(slots(), moment.slots);
        EXPECT_EQ(manager->notificationQueueForTesting().size(), moment.queued);
        if (moment.alpha) {
            // A fatal check returns from play(), so the remaining rows are skipped when there is
            // no banner to look at.
            ASSERT_NE(banner, nullptr);
            // The presentation value is the opacity shown in the middle of the animation, compared
            // to within 0.001.
            EXPECT_NEAR(banner->layer()->presentationOpacity(), *moment.alpha, 1e-3);
        }
        if (moment.fade) {
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(runningFade(banner), *moment.fade);
        }
    }
}
