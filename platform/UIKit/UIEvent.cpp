/*
 * Filters an event's touches down to those of one view, keeping their order.
 */
#include <UIKit/UIEvent.h>

#include <UIKit/UITouch.h>

TouchSet UIEvent::touchesForView(const UIView* view) const
{
    std::vector<Ref<UITouch>> touches;
    for (auto& touch : touches_) {
        if (touch->view() == view)
            touches.push_back(touch);
    }
    return TouchSet(std::move(touches));
}
