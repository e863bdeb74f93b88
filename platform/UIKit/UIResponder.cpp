/*
 * Passes each touch call, with its arguments unchanged, to the next responder, which may pass it
 * on in turn. At a responder whose nextResponder is null, these defaults drop the touches.
 */
#include <UIKit/UIResponder.h>

void UIResponder::touchesBegan(const TouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const TouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const TouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const TouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesCancelled(touches, event);
}
