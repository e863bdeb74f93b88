/*
 * Stores the current and previous positions in window coordinates and converts them to a view's
 * only when asked. Once windowWillGo has cleared the window, the stored positions are returned
 * unconverted.
 */
#include <UIKit/UITouch.h>

#include <UIKit/UIWindow.h>

UITouch::UITouch(UIWindow* window, CGPoint locationInWindow, double timestamp)
    : window_(window)
    , location_(locationInWindow)
    , previousLocation_(locationInWindow)
    , timestamp_(timestamp)
{
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    if (!view || !window_)
        return location_;
    return view->convertPointFromView(location_, window_);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    if (!view || !window_)
        return previousLocation_;
    return view->convertPointFromView(previousLocation_, window_);
}

UIView* UITouch::view() const
{
    return viewIsWindow_ ? window_ : view_.get();
}

void UITouch::setView(UIView* view)
{
    // The window owns the touch, so a counted reference back to it would form a cycle; a flag
    // stands for it instead.
    viewIsWindow_ = view && view == window_;
    view_ = viewIsWindow_ ? nullptr : view;
}

void UITouch::windowWillGo()
{
    window_ = nullptr;
    viewIsWindow_ = false;
}

void UITouch::moveTo(CGPoint locationInWindow, double timestamp)
{
    previousLocation_ = location_;
    location_ = locationInWindow;
    timestamp_ = timestamp;
}
