// An object that takes touches. What a responder does not handle goes on to its next responder,
// as the default implementations do.
#pragma once

#include <UIKit/TouchSet.h>

#include <Foundation/NSObject.h>

class UIEvent;

class UIResponder : public NSObject {
public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual void touchesBegan(const TouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const TouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const TouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const TouchSet& touches, UIEvent* event);
};
