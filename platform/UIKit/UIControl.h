// A view that turns touches into control events and sends them to its targets: (target, action,
// events) triples, targets not retained. It tracks one touch from touch-down to its end, counting
// it inside while it stays within trackingSlop points of the bounds, and is highlighted meanwhile.
#pragma once

#include <UIKit/UIView.h>

#include <Foundation/Selector.h>

#include <vector>

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDownRepeat = 1 << 1,
    UIControlEventTouchDragInside = 1 << 2,
    UIControlEventTouchDragOutside = 1 << 3,
    UIControlEventTouchDragEnter = 1 << 4,
    UIControlEventTouchDragExit = 1 << 5,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventTouchUpOutside = 1 << 7,
    UIControlEventTouchCancel = 1 << 8,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventAllTouchEvents = 0x0fff,
    UIControlEventAllEvents = 0xffffffff,
};

enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};

class UIControl : public UIView {
public:
    // How far outside its bounds a touch that began inside still counts as inside: a finger is
    // wide, and a press should not be lost to a small slip.
    static constexpr CGFloat trackingSlop = 70;

    explicit UIControl(CGRect frame = CGRectZero);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    // Highlighted, disabled and selected, as UIControlState bits.
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // Adding a (target, action) pair that is already there adds the events to it. The target is
    // not retained: whoever adds it removes it before it goes. A target of none is never called.
    void addTargetActionForControlEvents(NSObject* target, const Selector& action, unsigned events);
    // Takes the events off every pair of the target (of any target when none) and that action.
    void removeTargetActionForControlEvents(NSObject* target, const Selector& action, unsigned events);
    // Every pair registered for any of the events, in the order they were added, gets its action
    // with this control as the argument (the sender).
    void sendActionsForControlEvents(unsigned events);
    virtual void sendActionToTargetForEvent(const Selector& action, NSObject* target, UIEvent* event);
    // The actions registered for the target and any of the events, in the order they were added.
    std::vector<Selector> actionsForTargetForControlEvent(const NSObject* target, unsigned events) const;

    // A control handles its own touches: they do not go on up the responder chain.
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    struct TargetAction {
        NSObject* target;
        Selector action;
        unsigned events;
    };
    void sendActions(unsigned events, UIEvent* event);
    bool isWithinSlop(const UITouch* touch) const;

    std::vector<TargetAction> targetActions_;
    bool enabled_ { true };
    bool highlighted_ { false };
    bool selected_ { false };
    bool tracking_ { false };
    bool touchInside_ { false };
};
