/*
 * Tracks the live windows and the key window, and turns injected touches into events for views.
 * Windows enter the shared list on construction and leave it on destruction; showing a hidden one
 * moves it to the end, which decides the order among windows of equal level. injectTouch() follows
 * one touch at a time, hit testing only when it begins, and sendEvent() picks the view's handler
 * by phase.
 */
#include <UIKit/UIWindow.h>

#include <UIKit/UIEvent.h>

#include <Foundation/RunLoop.h>

#include <algorithm>
#include <cmath>

namespace {

// Not retained; the window's destructor clears it.
UIWindow* currentKeyWindow = nullptr;

// Every live window, in the order they were last shown.
std::vector<UIWindow*>& allWindows()
{
    static std::vector<UIWindow*> windows;
    return windows;
}

// A second touch-down this soon and this near the last one counts as one more tap.
constexpr double multipleTapInterval = 0.35;
constexpr CGFloat multipleTapDistance = 20;

}

UIWindow::UIWindow(CGRect frame)
    : UIView(frame)
{
    // Windows start hidden, as the platform's do: makeKeyAndVisible shows one.
    layer()->setHidden(true);
    allWindows().push_back(this);
}

UIWindow::~UIWindow()
{
    // Whoever still holds the unfinished touch must not reach through it to a freed window.
    if (touch_)
        touch_->windowWillGo();
    if (currentKeyWindow == this)
        currentKeyWindow = nullptr;
    auto& windows = allWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

Ref<UIWindow> UIWindow::windowWithFrame(CGRect frame)
{
    return make<UIWindow>(frame);
}

void UIWindow::setHidden(bool hidden)
{
    // Only a change from hidden to shown moves the window, so showing one that is already visible
    // keeps its place.
    if (!hidden && isHidden()) {
        // Shown last: in front of the other windows of its level.
        auto& windows = allWindows();
        windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
        windows.push_back(this);
    }
    UIView::setHidden(hidden);
}

void UIWindow::makeKeyWindow()
{
    currentKeyWindow = this;
}

void UIWindow::makeKeyAndVisible()
{
    makeKeyWindow();
    setHidden(false);
}

UIWindow* UIWindow::keyWindow()
{
    return currentKeyWindow;
}

std::vector<UIWindow*> UIWindow::visibleWindows()
{
    std::vector<UIWindow*> windows;
    for (UIWindow* window : allWindows()) {
        if (!window->isHidden())
            windows.push_back(window);
    }
    // Back to front. The sort must be stable to keep the shown order within a level: A at level 0,
    // B at 1 and C at 0 give A, C, B.
    std::stable_sort(windows.begin(), windows.end(),
                     [](UIWindow* a, UIWindow* b) { return a->windowLevel() < b->windowLevel(); });
    return windows;
}

void UIWindow::layoutTreeIfNeeded()
{
    layoutIfNeeded();
}

void UIWindow::layoutAllWindows()
{
    if (!takeLayoutRequest())
        return;
    // Layout code may show, create or release windows, so the loop runs over a copy that holds
    // each of them.
    std::vector<Ref<UIWindow>> windows(allWindows().begin(), allWindows().end());
    for (auto& window : windows)
        window->layoutTreeIfNeeded();
}

// Touches.

void UIWindow::sendEvent(UIEvent* event)
{
    for (const Ref<UITouch>& touch : event->allTouches()) {
        // Held through the call, since a handler may remove the view from the tree. A touch that
        // hit no view is skipped.
        Ref<UIView> view = touch->view();
        if (!view)
            continue;
        TouchSet touches = event->touchesForView(view.get());
        switch (touch->phase()) {
        case UITouchPhaseBegan:
            view->touchesBegan(touches, event);
            break;
        case UITouchPhaseMoved:
            view->touchesMoved(touches, event);
            break;
        case UITouchPhaseEnded:
            view->touchesEnded(touches, event);
            break;
        case UITouchPhaseCancelled:
            view->touchesCancelled(touches, event);
            break;
        case UITouchPhaseStationary:
            break;
        }
    }
}

void UIWindow::deliver(UITouch* touch)
{
    auto event = make<UIEvent>(TouchSet({ Ref<UITouch>(touch) }), touch->timestamp());
    sendEvent(event.get());
}

Ref<UITouch> UIWindow::injectTouch(UITouchPhase phase, CGPoint locationInWindow)
{
    // A touch handler may release the last other reference to the window.
    Ref<UIWindow> keep(this);
    double now = RunLoop::main().now();
    if (phase == UITouchPhaseBegan) {
        // An unfinished touch is cancelled first, so its view hears an end to it before the new
        // touch replaces it.
        cancelCurrentTouch();
        auto touch = make<UITouch>(this, locationInWindow, now);
        bool near = std::hypot(locationInWindow.x - lastTapLocation_.x, locationInWindow.y - lastTapLocation_.y)
            <= multipleTapDistance;
        // Time runs from the end of the last touch to this touch-down. After a single tap ending
        // at 1.0 s at (100, 100), a touch at 1.3 s at (112, 116) is 0.3 s and exactly 20 points
        // away, so it counts as tap 2; at 1.4 s it would be tap 1 again. A negative lastTapTime_
        // means no earlier tap.
        unsigned taps = lastTapTime_ >= 0 && now - lastTapTime_ <= multipleTapInterval && near ? lastTapCount_ + 1 : 1;
        touch->setTapCount(taps);
        touch->setView(hitTestWithEvent(locationInWindow, nullptr));
        // Stored before delivery, so that a handler which causes a cancel finds this touch.
        touch_ = touch;
        deliver(touch.get());
        return touch;
    }
    Ref<UITouch> touch = touch_;
    // A move or an end without a touch in progress does nothing.
    if (!touch)
        return nullptr;
    touch->moveTo(locationInWindow, now);
    touch->setPhase(phase);
    if (phase == UITouchPhaseEnded || phase == UITouchPhaseCancelled) {
        // Cleared before delivery, so a new touch begun from the handler does not cancel this
        // finished one. A cancelled touch leaves the last tap's values alone and so never counts
        // towards a multiple tap.
        touch_ = nullptr;
        if (phase == UITouchPhaseEnded) {
            lastTapTime_ = now;
            lastTapLocation_ = locationInWindow;
            lastTapCount_ = touch->tapCount();
        }
    }
    deliver(touch.get());
    return touch;
}

void UIWindow::cancelCurrentTouch()
{
    if (touch_)
        injectTouch(UITouchPhaseCancelled, touch_->locationInView(nullptr));
}
