// The root of a view tree on the screen. It tracks the key window, and delivers touches: one at a
// time, hit-tested at touch-down, and kept with that view (and up its responder chain) until it ends.
#pragma once

#include <UIKit/UITouch.h>
#include <UIKit/UIView.h>

#include <vector>

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

class UIEvent;

class UIWindow : public UIView {
public:
    explicit UIWindow(CGRect frame = CGRectZero);
    static Ref<UIWindow> windowWithFrame(CGRect frame);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const { return keyWindow() == this; }
    // The key window, or none.
    static UIWindow* keyWindow();
    // The visible windows, back to front (by level, then in the order they were shown).
    static std::vector<UIWindow*> visibleWindows();
    UIWindowLevel windowLevel() const { return windowLevel_; }
    void setWindowLevel(UIWindowLevel level) { windowLevel_ = level; }

    // Delivers each touch of the event to its view by phase.
    virtual void sendEvent(UIEvent* event);
    // Moves the one touch of the screen (mouse or test) to a point in the window's coordinates:
    // Began hit-tests and starts a new touch (ending any still going with a cancel), the other
    // phases move it on. Returns the touch, or none when no touch is going for a non-Began phase.
    Ref<UITouch> injectTouch(UITouchPhase phase, CGPoint locationInWindow);
    UITouch* currentTouch() const { return touch_.get(); }
    // Cancels the touch that is going, if any (the platform's cancel: an alert, the app leaving).
    void cancelCurrentTouch();

    // Runs every pending layoutSubviews of the window's tree, top down.
    void layoutTreeIfNeeded();
    // Lays out every window that needs it: the run loop's layout pass.
    static void layoutAllWindows();

    void setHidden(bool hidden) override;

protected:
    ~UIWindow() override;

private:
    UIWindowLevel windowLevel_ { UIWindowLevelNormal };
    void deliver(UITouch* touch);

    Ref<UITouch> touch_;
    double lastTapTime_ { -1 };
    CGPoint lastTapLocation_ {};
    unsigned lastTapCount_ { 0 };
};
