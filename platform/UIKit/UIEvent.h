// A touch event: the touches that changed, delivered by the window to their views.
#pragma once

#include <UIKit/TouchSet.h>

#include <Foundation/NSObject.h>

class UIView;

class UIEvent : public NSObject {
public:
    UIEvent(TouchSet touches, double timestamp)
        : touches_(std::move(touches))
        , timestamp_(timestamp)
    {
    }
    const TouchSet& allTouches() const { return touches_; }
    // The touches that belong to the view.
    TouchSet touchesForView(const UIView* view) const;
    double timestamp() const { return timestamp_; }

private:
    TouchSet touches_;
    double timestamp_;
};
