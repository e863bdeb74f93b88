// One finger (or the mouse) on the screen: where it is, where it was, its phase, the view it began
// in (it stays with that view for its whole life) and the window. The window owns its touch, so
// the touch does not keep the window alive: when the window goes, the touch is left with none.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/Ref.h>

class UIView;
class UIWindow;

enum UITouchPhase {
    UITouchPhaseBegan,
    UITouchPhaseMoved,
    UITouchPhaseStationary,
    UITouchPhaseEnded,
    UITouchPhaseCancelled,
};

class UITouch : public NSObject {
public:
    UITouch(UIWindow* window, CGPoint locationInWindow, double timestamp);

    // In the view's coordinates; none: in the window's.
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    UITouchPhase phase() const { return phase_; }
    UIView* view() const;
    UIWindow* window() const { return window_; }
    unsigned tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }

    // The window moves the touch on.
    void setPhase(UITouchPhase phase) { phase_ = phase; }
    void setView(UIView* view);
    void moveTo(CGPoint locationInWindow, double timestamp);
    void setTapCount(unsigned count) { tapCount_ = count; }
    // The window is going: the touch no longer has a window (nor a view, if that was the window).
    void windowWillGo();

private:
    UIWindow* window_;
    // Held unless it is the window itself (viewIsWindow_).
    Ref<UIView> view_;
    bool viewIsWindow_ { false };
    CGPoint location_;
    CGPoint previousLocation_;
    UITouchPhase phase_ { UITouchPhaseBegan };
    unsigned tapCount_ { 1 };
    double timestamp_;
};
