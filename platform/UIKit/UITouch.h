// One finger (or the mouse) on the screen: where it is, where it was, its phase, the view it began
// in (it stays with that view for its whole life) and the window.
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
    UIView* view() const { return view_.get(); }
    UIWindow* window() const { return window_.get(); }
    unsigned tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }

    // The window moves the touch on.
    void setPhase(UITouchPhase phase) { phase_ = phase; }
    void setView(UIView* view);
    void moveTo(CGPoint locationInWindow, double timestamp);
    void setTapCount(unsigned count) { tapCount_ = count; }

private:
    Ref<UIWindow> window_;
    Ref<UIView> view_;
    CGPoint location_;
    CGPoint previousLocation_;
    UITouchPhase phase_ { UITouchPhaseBegan };
    unsigned tapCount_ { 1 };
    double timestamp_;
};
