/*
 * Follows one touch at a time and reports it as control events. Touch-down starts tracking, moves
 * compare the touch with the last known inside flag, and an end or a cancel stops tracking; the
 * later handlers ignore touches that were never tracked. Each handler updates the flags before it
 * sends, so actions see the new state. Sending walks the registered pairs and passes each match
 * through the virtual sendActionToTargetForEvent, which a subclass can override.
 */
#include <UIKit/UIControl.h>

#include <UIKit/UITouch.h>

#include <algorithm>

UIControl::UIControl(CGRect frame)
    : UIView(frame)
{
}

void UIControl::setEnabled(bool enabled)
{
    // Setting the same value again returns early, so it costs no redraw.
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    setNeedsDisplay();
}

unsigned UIControl::state() const
{
    // The enabled flag is inverted, so a fresh control reports 0, the normal state. Highlighted
    // and selected together give 1 | 4 = 5.
    return (highlighted_ ? UIControlStateHighlighted : 0u) | (enabled_ ? 0u : UIControlStateDisabled)
        | (selected_ ? UIControlStateSelected : 0u);
}

void UIControl::addTargetActionForControlEvents(NSObject* target, const Selector& action, unsigned events)
{
    // One entry per pair means one call per send, however often the pair was added. Touch-down (1)
    // followed by touch-up-inside (64) leaves a single entry with 65, in its first position.
    for (TargetAction& entry : targetActions_) {
        if (entry.target == target && entry.action == action) {
            entry.events |= events;
            return;
        }
    }
    targetActions_.push_back({ target, action, events });
}

void UIControl::removeTargetActionForControlEvents(NSObject* target, const Selector& action, unsigned events)
{
    // Bits are cleared first and emptied entries erased afterwards, so the loop never changes the
    // vector it walks. Taking 1 from an entry with 65 leaves 64, and the pair stays.
    for (TargetAction& entry : targetActions_) {
        if ((!target || entry.target == target) && entry.action == action)
            entry.events &= ~events;
    }
    std::erase_if(targetActions_, [](const TargetAction& entry) { return entry.events == 0; });
}

std::vector<Selector> UIControl::actionsForTargetForControlEvent(const NSObject* target, unsigned events) const
{
    std::vector<Selector> actions;
    for (const TargetAction& entry : targetActions_) {
        // Here a null target matches only pairs registered with null; it is not a wildcard as it
        // is in removal.
        if (entry.target == target && (entry.events & events))
            actions.push_back(entry.action);
    }
    return actions;
}

void UIControl::sendActionsForControlEvents(unsigned events)
{
    sendActions(events, nullptr);
}

void UIControl::sendActionToTargetForEvent(const Selector& action, NSObject* target, UIEvent*)
{
    if (target)
        action.invoke(target, this);
}

void UIControl::sendActions(unsigned events, UIEvent* event)
{
    // An action may remove pairs, or drop the last reference to this control: walk a copy, alive.
    Ref<UIControl> keep(this);
    // The copy also fixes who is called: a pair added by one of the actions waits for the next
    // send.
    std::vector<TargetAction> entries = targetActions_;
    for (const TargetAction& entry : entries) {
        if (entry.events & events)
            sendActionToTargetForEvent(entry.action, entry.target, event);
    }
}

bool UIControl::isWithinSlop(const UITouch* touch) const
{
    // A negative inset enlarges the rectangle: bounds of 100 by 40 at the origin accept x from -70
    // to 170 and y from -70 to 110.
    return CGRectContainsPoint(CGRectInset(bounds(), -trackingSlop, -trackingSlop), touch->locationInView(this));
}

void UIControl::touchesBegan(const TouchSet& touches, UIEvent* event)
{
    // The enabled flag is checked only here; the later handlers go by tracking_ alone.
    UITouch* touch = touches.anyObject();
    if (!touch || !enabled_)
        return;
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    // Both bits go in one send, so a pair registered for both is called once on a repeated tap.
    sendActions(UIControlEventTouchDown | (touch->tapCount() > 1 ? UIControlEventTouchDownRepeat : 0u), event);
}

void UIControl::touchesMoved(const TouchSet& touches, UIEvent* event)
{
    UITouch* touch = touches.anyObject();
    if (!touch || !tracking_)
        return;
    bool inside = isWithinSlop(touch);
    // Compared before touchInside_ is overwritten, otherwise no crossing would ever be seen.
    bool crossed = inside != touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    // The crossing first, then the drag itself, unless a crossing's action ended the touch (an
    // alert shown from it cancels the touch).
    if (crossed)
        sendActions(inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit, event);
    if (tracking_)
        sendActions(inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside, event);
}

void UIControl::touchesEnded(const TouchSet& touches, UIEvent* event)
{
    UITouch* touch = touches.anyObject();
    if (!touch || !tracking_)
        return;
    touchInside_ = isWithinSlop(touch);
    // Cleared before the actions run, so a cancel arriving from inside one finds nothing tracked
    // and sends no second ending.
    tracking_ = false;
    setHighlighted(false);
    sendActions(touchInside_ ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside, event);
}

void UIControl::touchesCancelled(const TouchSet&, UIEvent* event)
{
    if (!tracking_)
        return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(UIControlEventTouchCancel, event);
}

void UIControl::dumpProperties(UIViewDumpProperties& properties) const
{
    UIView::dumpProperties(properties);
    properties.enabled = enabled_;
}
