// A rectangle on screen backed by a CALayer (whose delegate it is): geometry, alpha, hidden, tag,
// background colour, the subview tree, hit testing, drawing through drawRect, layout, autoresizing,
// and the block-free view animations (beginAnimations ... commitAnimations).
#pragma once

#include <UIKit/UIResponder.h>
#include <UIKit/UIViewDumpProperties.h>

#include <QuartzCore/CALayer.h>

#include <CoreGraphics/CGAffineTransform.h>
#include <CoreGraphics/CGGeometry.h>
#include <Foundation/Ref.h>
#include <Foundation/Selector.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class UIColor;
class UIWindow;

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum UIViewContentMode {
    UIViewContentModeScaleToFill,
    UIViewContentModeScaleAspectFit,
    UIViewContentModeScaleAspectFill,
    UIViewContentModeRedraw,
    UIViewContentModeCenter,
    UIViewContentModeTop,
    UIViewContentModeBottom,
    UIViewContentModeLeft,
    UIViewContentModeRight,
    UIViewContentModeTopLeft,
    UIViewContentModeTopRight,
    UIViewContentModeBottomLeft,
    UIViewContentModeBottomRight,
};

enum UIViewAnimationCurve {
    UIViewAnimationCurveEaseInOut,
    UIViewAnimationCurveEaseIn,
    UIViewAnimationCurveEaseOut,
    UIViewAnimationCurveLinear,
};

enum UIViewAnimationTransition {
    UIViewAnimationTransitionNone,
    UIViewAnimationTransitionFlipFromLeft,
    UIViewAnimationTransitionFlipFromRight,
    UIViewAnimationTransitionCurlUp,
    UIViewAnimationTransitionCurlDown,
};

class UIView : public UIResponder, public CALayerDelegate {
public:
    explicit UIView(CGRect frame = CGRectZero);
    static Ref<UIView> viewWithFrame(CGRect frame);

    CALayer* layer() const { return layer_.get(); }

    // Geometry: the frame is in the superview's coordinates, derived from the center, the bounds'
    // size and the transform; setting it keeps the transform.
    CGRect frame() const;
    virtual void setFrame(CGRect frame);
    CGRect bounds() const;
    virtual void setBounds(CGRect bounds);
    CGPoint center() const;
    void setCenter(CGPoint center);
    CGAffineTransform transform() const;
    void setTransform(CGAffineTransform transform);

    CGFloat alpha() const;
    void setAlpha(CGFloat alpha);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    UIColor* backgroundColor() const { return backgroundColor_.get(); }
    virtual void setBackgroundColor(UIColor* color);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view or the first descendant (depth first, in subview order) with the tag.
    UIView* viewWithTag(int tag) const;

    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // The tree. Subviews are held (Ref); the superview is not.
    UIView* superview() const { return superview_; }
    const std::vector<Ref<UIView>>& subviews() const { return subviews_; }
    UIWindow* window() const;
    // As the topmost subview; a view that is elsewhere (or here) is moved.
    void addSubview(UIView* view);
    void insertSubviewAtIndex(UIView* view, size_t index);
    void insertSubviewAboveSubview(UIView* view, UIView* sibling);
    void insertSubviewBelowSubview(UIView* view, UIView* sibling);
    void bringSubviewToFront(UIView* view);
    void sendSubviewToBack(UIView* view);
    void exchangeSubviewAtIndexWithSubviewAtIndex(size_t first, size_t second);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;

    // Tree hooks for subclasses; the defaults do nothing.
    virtual void didAddSubview(UIView*) { }
    virtual void willRemoveSubview(UIView*) { }
    virtual void willMoveToSuperview(UIView*) { }
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(UIWindow*) { }
    virtual void didMoveToWindow() { }

    // Hit testing: the deepest descendant (topmost first) that contains the point and takes
    // touches. Hidden views, views with user interaction off and views with alpha below 0.01
    // take none, nor does anything inside them.
    virtual UIView* hitTestWithEvent(CGPoint point, UIEvent* event);
    virtual bool pointInsideWithEvent(CGPoint point, UIEvent* event);

    // Conversion between views of one window (none: the window's coordinates).
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(CGRect rect, const UIView* view) const;
    CGRect convertRectFromView(CGRect rect, const UIView* view) const;

    // Drawing: called with the view's context as the current UIGraphics context, the bounds in
    // points. The base class draws nothing (a subclass that draws need not call it).
    virtual void drawRect(CGRect rect);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(CGRect rect);
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }

    // Layout: layoutSubviews runs in the run loop's layout pass (before the screen is drawn) for
    // every view that asked for it, or at once through layoutIfNeeded.
    virtual void layoutSubviews() { }
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();

    // How the view follows a change of its superview's bounds size.
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    // The responder chain: the view's controller (when it is a controller's view), then the superview.
    UIResponder* nextResponder() const override;
    void setViewController(UIResponder* controller) { viewController_ = controller; }
    UIResponder* viewController() const { return viewController_; }

    // What the view-tree dump says of this view beyond its geometry; subclasses add their fields.
    virtual void dumpProperties(UIViewDumpProperties& properties) const;

    // CALayerDelegate: views draw through drawRect and never animate implicitly.
    void drawLayerInContext(CALayer* layer, CGContext* context) override;
    bool layerShouldAnimateImplicitlyForKey(CALayer* layer, const std::string& key) override;

    // View animations. Changes of alpha, transform, center, bounds, frame and background colour
    // made between beginAnimations and commitAnimations animate from what the screen shows to the
    // new value. Blocks nest: an inner block starts with the settings of the one around it.
    static void beginAnimations(const std::optional<std::string>& animationID, NSObject* context = nullptr);
    static void commitAnimations();
    // Default 0.2 s.
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    // Default ease-in-out.
    static void setAnimationCurve(UIViewAnimationCurve curve);
    // Held until the block's animations end. The selectors are called with the block's context as
    // their argument: will-start when the animations start, did-stop when the last one ends.
    static void setAnimationDelegate(NSObject* delegate);
    static void setAnimationWillStartSelector(const Selector& selector);
    static void setAnimationDidStopSelector(const Selector& selector);
    // Always from the current presentation; kept for callers that ask.
    static void setAnimationBeginsFromCurrentState(bool fromCurrentState);
    // A flip is drawn as a horizontal squash and unsquash of the view over the block's duration.
    static void setAnimationTransitionForViewCache(UIViewAnimationTransition transition, UIView* view, bool cache);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

protected:
    // For subclasses with a layer of their own class.
    UIView(CGRect frame, Ref<CALayer> layer);
    ~UIView() override;

    // A setter of something drawRect draws: stores the value and asks for a redraw.
    template<typename Field, typename Value>
    void setDrawnValue(Field& field, Value&& value)
    {
        field = std::forward<Value>(value);
        setNeedsDisplay();
    }

private:
    friend class UIWindow;
    // Whether any view asked for layout since the last call.
    static bool takeLayoutRequest();
    void insertSubviewAt(UIView* view, size_t index);
    void detachFromSuperview();
    void autoresize(CGSize oldSuperSize, CGSize newSuperSize);
    void boundsSizeChanged(CGSize oldSize);

    Ref<CALayer> layer_;
    UIView* superview_ { nullptr };
    std::vector<Ref<UIView>> subviews_;
    Ref<UIColor> backgroundColor_;
    UIResponder* viewController_ { nullptr };
    int tag_ { 0 };
    bool userInteractionEnabled_ { true };
    bool opaque_ { true };
    bool needsLayout_ { false };
    bool autoresizesSubviews_ { true };
    unsigned autoresizingMask_ { UIViewAutoresizingNone };
    UIViewContentMode contentMode_ { UIViewContentModeScaleToFill };
};
