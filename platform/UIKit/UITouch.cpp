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
    return view->convertPointFromView(location_, window_.get());
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    if (!view || !window_)
        return previousLocation_;
    return view->convertPointFromView(previousLocation_, window_.get());
}

void UITouch::setView(UIView* view)
{
    view_ = view;
}

void UITouch::moveTo(CGPoint locationInWindow, double timestamp)
{
    previousLocation_ = location_;
    location_ = locationInWindow;
    timestamp_ = timestamp;
}
