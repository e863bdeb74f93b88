// One open beginAnimations ... commitAnimations block: its settings, and the view changes made
// inside it, which become layer animations (from what the screen showed to the new value) at commit.
#pragma once

#include <UIKit/UIView.h>

#include <QuartzCore/CAAnimationValue.h>
#include <QuartzCore/CAMediaTimingFunction.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIViewAnimationBlock {
public:
    // The innermost open block, or none (also while animations are disabled).
    static UIViewAnimationBlock* current();
    static void begin(const std::optional<std::string>& name, NSObject* context);
    static void commit();
    static bool& animationsEnabled();

    void setDuration(double duration) { duration_ = duration; }
    void setDelay(double delay) { delay_ = delay; }
    void setCurve(UIViewAnimationCurve curve) { curve_ = curve; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }
    void setWillStartSelector(const Selector& selector) { willStart_ = selector; }
    void setDidStopSelector(const Selector& selector) { didStop_ = selector; }
    void setTransition(UIViewAnimationTransition transition, UIView* view);

    // The first change of a property in the block keeps what the screen showed before it.
    void recordChange(CALayer* layer, const std::string& key, CAAnimationValue shown);

private:
    struct Change {
        Ref<CALayer> layer;
        std::string key;
        CAAnimationValue from;
    };

    void start();
    CAMediaTimingFunction timing() const;

    std::optional<std::string> name_;
    Ref<NSObject> context_;
    double duration_ { 0.2 };
    double delay_ { 0 };
    UIViewAnimationCurve curve_ { UIViewAnimationCurveEaseInOut };
    NSObject* delegate_ { nullptr };
    std::optional<Selector> willStart_;
    std::optional<Selector> didStop_;
    UIViewAnimationTransition transition_ { UIViewAnimationTransitionNone };
    Ref<UIView> transitionView_;
    std::vector<Change> changes_;
};
