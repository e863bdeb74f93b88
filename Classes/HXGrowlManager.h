// The process-wide banner manager: shows posted notifications as banners stacked upward from the
// lower right of its window, at most three at once and the rest queued, fades them in and out on
// its timings, reuses their views, and tells a notification's delegate when its banner is tapped.
// Main thread only; reached through sharedManager.
#pragma once

#include "Classes/HXGrowlNotificationButtonDelegate.h"

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/NSObject.h>
#include <Foundation/NSZone.h>
#include <Foundation/Ref.h>

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

class HXGrowlNotification;
class HXGrowlNotificationButton;
class NSNotification;
class UIWindow;

class HXGrowlManager : public NSObject, public HXGrowlNotificationButtonDelegate {
public:
    // The one instance, made and initialised on the first call, under the class's lock.
    static HXGrowlManager* sharedManager();
    // The new, uninitialised instance on the first call; none on every later one, so no second
    // manager can exist.
    static HXGrowlManager* allocWithZone(NSZone* zone);
    static HXGrowlManager* alloc() { return allocWithZone(nullptr); }

    // The instance never dies: counting does nothing and copying gives the instance itself.
    HXGrowlManager* copyWithZone(NSZone* zone);
    NSObject* retain() override { return this; }
    uint32_t retainCount() const override { return UINT32_MAX; }
    void release() override { }
    NSObject* autorelease() override { return this; }

    // The defaults, the key window of the moment, and the memory-warning observation.
    HXGrowlManager* init();
    // Drops the pooled banner views; banners on screen stay.
    void didReceiveUIApplicationDidReceiveMemoryWarningNotification(NSNotification* notification);
    // A new banner view with the banner look, the manager as its delegate and as its touch target.
    Ref<HXGrowlNotificationButton> constructButton();
    // A pooled banner view, taken out of the pool; none when the pool is empty.
    Ref<HXGrowlNotificationButton> dequeueReusableButton();
    // The class's own way of changing the count: observers of "displayedNotifications" hear a
    // real change, before and after it.
    void setDisplayedNotifications(int32_t displayedNotifications);

    // The display cycle.
    void doPostNotification(HXGrowlNotification* notification);
    void fadeOutButton(HXGrowlNotificationButton* button);
    void removeButton(HXGrowlNotificationButton* button);
    void didTapOnCloseButton(HXGrowlNotificationButton* button) override;
    void tappedButton(HXGrowlNotificationButton* button);
    void highlightedButton(HXGrowlNotificationButton* button);
    void notHighlightedButton(HXGrowlNotificationButton* button);
    // Shows the notification at once in the lowest free slot, or queues it while three show.
    void postNotification(HXGrowlNotification* notification);

    UIWindow* window() const { return window_.get(); }
    void setWindow(UIWindow* window);
    double fadeInTime() const { return fadeInTime_; }
    void setFadeInTime(double fadeInTime) { fadeInTime_ = fadeInTime; }
    double fadeOutTime() const { return fadeOutTime_; }
    void setFadeOutTime(double fadeOutTime) { fadeOutTime_ = fadeOutTime; }
    double displayTime() const { return displayTime_; }
    void setDisplayTime(double displayTime) { displayTime_ = displayTime; }
    CGPoint offset() const { return offset_; }
    void setOffset(CGPoint offset) { offset_ = offset; }
    int32_t displayedNotifications() const { return displayedNotifications_; }

    // Tests only: takes every banner off the screen and puts the one instance back as init leaves
    // it (its window the key window of the moment), so each test starts from a fresh manager; and
    // what the queue, the slot set and the pool hold.
    void resetForTesting();
    const std::deque<Ref<HXGrowlNotification>>& notificationQueueForTesting() const { return notificationQueue_; }
    const std::set<int>& occupiedPositionsForTesting() const { return occupiedPositions_; }
    size_t reuseableButtonCountForTesting() const { return reuseableButtons_.size(); }

private:
    HXGrowlManager() = default;
    ~HXGrowlManager() override = default;

    // A banner on screen, and whether the fade-out of this showing has begun: a banner fades out
    // and leaves once per showing, whatever touches and requests come after.
    struct Showing {
        Ref<HXGrowlNotificationButton> button;
        bool fadingOut { false };
    };
    Showing* showingOf(HXGrowlNotificationButton* button);
    void cancelFadeOutRequests(HXGrowlNotificationButton* button);
    void setDefaults();

    Ref<UIWindow> window_;
    double fadeInTime_ { 0 };
    double fadeOutTime_ { 0 };
    double displayTime_ { 0 };
    CGPoint offset_ {};
    int32_t displayedNotifications_ { 0 };
    std::vector<Ref<HXGrowlNotificationButton>> reuseableButtons_;
    std::deque<Ref<HXGrowlNotification>> notificationQueue_;
    std::set<int> occupiedPositions_;
    std::vector<Showing> showings_;
};
