// A view that shows part of a larger content: the content offset is the bounds' origin. One finger
// drags the content; past its ends the content gives way by half the finger's distance (a pull
// beyond the top shows a negative offset) and springs back on release, on the run loop's clock.
// Every change of the offset lays the view out at once, so a subclass's layoutSubviews follows
// each scroll step.
#pragma once

#include <UIKit/UIView.h>

#include <QuartzCore/CAMediaTimingFunction.h>

#include <Foundation/RunLoop.h>

#include <optional>

class UIScrollView : public UIView {
public:
    explicit UIScrollView(CGRect frame = CGRectZero);

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    // Animated: the offset moves there over a short time, one layout per step.
    void setContentOffsetAnimated(CGPoint offset, bool animated);
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size) { contentSize_ = size; }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    // Whether the content gives way past its ends (it stops at them otherwise).
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Drags vertically even when the content is no taller than the view.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }

    // A finger has moved the content since it touched down.
    bool isDragging() const { return dragging_; }
    // The offset is moving on its own: springing back, or an animated change.
    bool isDecelerating() const { return animation_.has_value(); }

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

    // How far a finger moves before a touch becomes a drag; less than that is a tap.
    static constexpr CGFloat dragThreshold = 10;
    static constexpr double bounceDuration = 0.35;
    static constexpr double animatedScrollDuration = 0.3;

private:
    struct OffsetAnimation {
        CGPoint from;
        CGPoint to;
        double start;
        double duration;
        CAMediaTimingFunction timing;
        RunLoop::TimerID timer;
    };

    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    CGPoint maximumOffset() const;
    // The nearest offset that shows only content.
    CGPoint clampedOffset(CGPoint offset) const;
    // Where a drag that would reach the offset leaves the content.
    CGPoint draggedOffset(CGPoint offset) const;
    void endTouch();
    void animateOffsetTo(CGPoint target, double duration, CAMediaTimingFunction timing);
    void stepOffsetAnimation();
    void stopOffsetAnimation();

    CGSize contentSize_ {};
    bool scrollEnabled_ { true };
    bool bounces_ { true };
    bool alwaysBounceVertical_ { false };

    bool tracking_ { false };
    bool dragging_ { false };
    // In the window's coordinates, which do not move as the content scrolls.
    CGPoint touchStart_ {};
    CGPoint offsetAtTouchStart_ {};
    std::optional<OffsetAnimation> animation_;
};
