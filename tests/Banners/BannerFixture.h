// A fresh banner manager on a 320 x 480 key window and the manual clock, with what the banner
// tests read and do: the count's change notices, the banners on screen by slot, touches, and
// timelines written as tables.
#pragma once

#include "support/ManualTime.h"

#include "Classes/HXGrowlManager.h"
#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButton.h"
#include "Classes/HXGrowlNotificationDelegate.h"

#include <QuartzCore/CAAnimation.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// An object that says when it is freed.
template<typename Base>
class Tracked : public Base {
public:
    template<typename... Arguments>
    explicit Tracked(bool* freed, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...)
        , freed_(freed)
    {
    }

protected:
    ~Tracked() override { *freed_ = true; }

private:
    bool* freed_;
};

// Hears taps on the banners of the notifications it is the delegate of.
class TapRecorder : public NSObject, public HXGrowlNotificationDelegate {
public:
    void didSingleTapOnNotification(HXGrowlNotification* notification) override { taps.push_back(notification); }
    std::vector<HXGrowlNotification*> taps;
};

// Writes down every notice of the count as "will N" or "did N" (N read at the notice), and how many
// banners the window held at that moment.
class CountNotices : public KeyValueObserver {
public:
    explicit CountNotices(UIWindow* window)
        : window_(window)
    {
    }
    void observeValueForKeyPath(const std::string& keyPath, NSObject* object, const KeyValueChange& change) override;

    std::vector<std::string> notices;
    std::vector<size_t> bannersInWindow;

private:
    UIWindow* window_;
};

class BannerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Ref<HXGrowlNotification> notification(const char* title, NSObject* delegate = nullptr) const;
    Ref<HXGrowlNotification> post(const char* title, NSObject* delegate = nullptr);

    // The banners on the window, and the one showing the title (none if it shows nowhere).
    std::vector<HXGrowlNotificationButton*> banners() const;
    HXGrowlNotificationButton* bannerShowing(const std::string& title) const;
    // Titles on screen by slot, "-" for a free one: "A B -".
    std::string slots() const;

    // Touches in a banner's own coordinates, through the window as the mouse gives them.
    void touchDown(HXGrowlNotificationButton* banner, CGPoint point);
    void touchMove(HXGrowlNotificationButton* banner, CGPoint point);
    void touchUp(HXGrowlNotificationButton* banner, CGPoint point);
    void tap(HXGrowlNotificationButton* banner, CGPoint point);

    // One row of a timeline: at `time` (after what is due by then has run) do `act`, then expect
    // the count, the slots, the queue length and, when given, the watched banner's shown alpha and
    // its running fade ("" for none).
    struct Moment {
        double time;
        std::string event;
        std::function<void()> act;
        int count;
        std::string slots;
        size_t queued;
        std::optional<float> alpha {};
        std::optional<std::string> fade {};
    };
    void play(const std::vector<Moment>& timeline, const std::function<HXGrowlNotificationButton*()>& watched = {});

    static std::string runningFade(HXGrowlNotificationButton* banner);

    // A point on the banner's body (over the description label, which takes no touches), on its
    // close button, and far enough above it to have dragged out.
    static constexpr CGPoint body { 150, 50 };
    static constexpr CGPoint close { 10, 10 };
    static constexpr CGPoint farAbove { 150, -200 };

    ManualTime time_;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    HXGrowlManager* manager = HXGrowlManager::sharedManager();
    CountNotices counts { window.get() };
};
