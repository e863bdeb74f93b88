/*
 * Turns one finger's touches into changes of the bounds' origin, and moves that origin by itself
 * when the content must spring back or scroll with an animation. A touch records where it began;
 * moves past the threshold derive a new offset from that start, and the end of the touch animates
 * back to the nearest offset within the content. Drags and animation steps both go through
 * setContentOffset, which lays the view out before it returns. The animation is a chain of single
 * run loop timers, and touching down or asking for another offset through setContentOffsetAnimated
 * cancels it.
 */
#include <UIKit/UIScrollView.h>

#include <UIKit/UITouch.h>

#include <algorithm>
#include <cmath>

namespace {

// The steps of a moving offset: one layout and one frame each.
constexpr double animationStepInterval = 1.0 / 60;

CGPoint locationInWindow(const TouchSet& touches)
{
    UITouch* touch = touches.anyObject();
    return touch ? touch->locationInView(nullptr) : CGPointZero;
}

// Past an end the content follows the finger at half its pace.
CGFloat resist(CGFloat value, CGFloat minimum, CGFloat maximum)
{
    // With a range of 0 to 520, a value of 560 gives 540 and a value of -40 gives -20.
    if (value < minimum)
        return minimum + (value - minimum) / 2;
    if (value > maximum)
        return maximum + (value - maximum) / 2;
    return value;
}

}

UIScrollView::UIScrollView(CGRect frame)
    : UIView(frame)
{
    setClipsToBounds(true);
}

void UIScrollView::setContentOffset(CGPoint offset)
{
    CGRect box = bounds();
    // An unchanged offset costs no layout.
    if (box.origin == offset)
        return;
    box.origin = offset;
    setBounds(box);
    // Subclasses place what the new offset shows before anything else looks at them.
    setNeedsLayout();
    layoutIfNeeded();
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated)
{
    // Even a jump without animation must stop the running one, whose next step would otherwise
    // move the content away again.
    stopOffsetAnimation();
    if (animated)
        animateOffsetTo(offset, animatedScrollDuration, CAMediaTimingFunction::easeInEaseOut());
    else
        setContentOffset(offset);
}

bool UIScrollView::scrollsHorizontally() const
{
    return contentSize_.width > bounds().size.width;
}

bool UIScrollView::scrollsVertically() const
{
    return alwaysBounceVertical_ || contentSize_.height > bounds().size.height;
}

CGPoint UIScrollView::maximumOffset() const
{
    CGSize size = bounds().size;
    // Never below zero, even for content smaller than the view, so the clamp that uses it always
    // has a valid range. Content 1000 tall in a view 480 tall gives 520.
    return { std::max<CGFloat>(0, contentSize_.width - size.width), std::max<CGFloat>(0, contentSize_.height - size.height) };
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const
{
    CGPoint maximum = maximumOffset();
    return { std::clamp<CGFloat>(offset.x, 0, maximum.x), std::clamp<CGFloat>(offset.y, 0, maximum.y) };
}

CGPoint UIScrollView::draggedOffset(CGPoint offset) const
{
    CGPoint current = contentOffset();
    // An axis that does not scroll keeps its present offset, so a slanted drag moves the content
    // along the other axis alone.
    if (!scrollsHorizontally())
        offset.x = current.x;
    if (!scrollsVertically())
        offset.y = current.y;
    if (!bounces_)
        return clampedOffset(offset);
    CGPoint maximum = maximumOffset();
    return { resist(offset.x, 0, maximum.x), resist(offset.y, 0, maximum.y) };
}

// Touches.

void UIScrollView::touchesBegan(const TouchSet& touches, UIEvent* event)
{
    if (!scrollEnabled_) {
        UIView::touchesBegan(touches, event);
        return;
    }
    // A finger on moving content catches it where it is.
    stopOffsetAnimation();
    tracking_ = true;
    dragging_ = false;
    // Taken after the animation has stopped, so the finger and the offset describe the same
    // moment.
    touchStart_ = locationInWindow(touches);
    offsetAtTouchStart_ = contentOffset();
}

void UIScrollView::touchesMoved(const TouchSet& touches, UIEvent* event)
{
    if (!tracking_) {
        UIView::touchesMoved(touches, event);
        return;
    }
    CGPoint location = locationInWindow(touches);
    CGFloat dx = location.x - touchStart_.x, dy = location.y - touchStart_.y;
    // Once the drag has begun the threshold no longer counts: the finger may return to within 10
    // points of its start and the content still follows.
    if (!dragging_ && std::hypot(dx, dy) <= dragThreshold)
        return;
    dragging_ = true;
    // Measured from the start of the touch and not from the last move, so the resistance past an
    // end is applied once and does not build up from move to move.
    setContentOffset(draggedOffset({ offsetAtTouchStart_.x - dx, offsetAtTouchStart_.y - dy }));
}

void UIScrollView::touchesEnded(const TouchSet& touches, UIEvent* event)
{
    if (!tracking_) {
        UIView::touchesEnded(touches, event);
        return;
    }
    endTouch();
}

void UIScrollView::touchesCancelled(const TouchSet& touches, UIEvent* event)
{
    if (!tracking_) {
        UIView::touchesCancelled(touches, event);
        return;
    }
    endTouch();
}

void UIScrollView::endTouch()
{
    tracking_ = false;
    dragging_ = false;
    CGPoint offset = contentOffset();
    // Differs from the offset when the content was let go past an end: 540 with a maximum of 520
    // springs back to 520.
    CGPoint target = clampedOffset(offset);
    if (target != offset)
        animateOffsetTo(target, bounceDuration, CAMediaTimingFunction::easeOut());
}

// The offset's own motion.

void UIScrollView::animateOffsetTo(CGPoint target, double duration, CAMediaTimingFunction timing)
{
    RunLoop& loop = RunLoop::main();
    animation_ = OffsetAnimation { contentOffset(), target, loop.now(), duration, timing, 0 };
    // The timer's reference keeps the view alive until the step has run.
    animation_->timer = loop.schedule(animationStepInterval, [view = Ref<UIScrollView>(this)] { view->stepOffsetAnimation(); });
}

void UIScrollView::stepOffsetAnimation()
{
    if (!animation_)
        return;
    RunLoop& loop = RunLoop::main();
    OffsetAnimation& animation = *animation_;
    double elapsed = loop.now() - animation.start;
    if (elapsed >= animation.duration) {
        // Copied first, because the reset destroys the record that the reference points into.
        CGPoint target = animation.to;
        animation_.reset();
        setContentOffset(target);
        return;
    }
    auto progress = static_cast<CGFloat>(animation.timing.progress(elapsed / animation.duration));
    CGPoint offset { animation.from.x + (animation.to.x - animation.from.x) * progress,
                     animation.from.y + (animation.to.y - animation.from.y) * progress };
    // Scheduled before the offset changes: the layout below runs subclass code that may stop the
    // animation, and it must find the pending timer to cancel. The shorter last wait makes the
    // motion end on time: with 0.01 s left the step comes after 0.01 s, not after a full sixtieth.
    animation.timer = loop.schedule(std::min(animationStepInterval, animation.duration - elapsed),
                                    [view = Ref<UIScrollView>(this)] { view->stepOffsetAnimation(); });
    setContentOffset(offset);
}

void UIScrollView::stopOffsetAnimation()
{
    if (!animation_)
        return;
    RunLoop::main().cancel(animation_->timer);
    animation_.reset();
}
