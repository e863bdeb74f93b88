// A rectangle of the layer tree: geometry, opacity, background, corner radius, ordered sublayers,
// drawn content cached at the screen scale, and the animations that drive its presentation values.
// Model values change at once; the presentation getters give what the screen shows now.
#pragma once

#include <QuartzCore/CAAnimation.h>
#include <QuartzCore/CAAnimationValue.h>
#include <QuartzCore/CALayerDelegate.h>

#include <CoreGraphics/CGAffineTransform.h>
#include <CoreGraphics/CGColor.h>
#include <CoreGraphics/CGContext.h>
#include <Foundation/Ref.h>

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// The animatable property keys.
inline constexpr const char* kCALayerOpacity = "opacity";
inline constexpr const char* kCALayerPosition = "position";
inline constexpr const char* kCALayerBounds = "bounds";
inline constexpr const char* kCALayerTransform = "transform";
inline constexpr const char* kCALayerCornerRadius = "cornerRadius";
inline constexpr const char* kCALayerBackgroundColor = "backgroundColor";

class CABasicAnimation;

class CALayer : public NSObject {
public:
    CALayer();
    static Ref<CALayer> layer();

    // Geometry. The frame is derived: the bounds' size placed so that the anchor point (a unit
    // point of the bounds, centre by default) lies at the position, then transformed about it.
    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds);
    CGPoint position() const { return position_; }
    void setPosition(CGPoint position);
    CGPoint anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(CGPoint anchorPoint);
    CGRect frame() const;
    void setFrame(CGRect frame);
    CGAffineTransform affineTransform() const { return transform_; }
    void setAffineTransform(CGAffineTransform transform);

    float opacity() const { return opacity_; }
    void setOpacity(float opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    CGColor* backgroundColor() const { return backgroundColor_.get(); }
    void setBackgroundColor(CGColor* color);
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius);
    // Clips the content and the sublayers to the bounds, rounded by the corner radius.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The tree.
    CALayer* superlayer() const { return superlayer_; }
    const std::vector<Ref<CALayer>>& sublayers() const { return sublayers_; }
    // As the topmost sublayer; a layer that is elsewhere is moved.
    void addSublayer(CALayer* layer);
    // Index clamped to the count; a layer already here (or elsewhere) is moved.
    void insertSublayerAtIndex(CALayer* layer, size_t index);
    void insertSublayerBelow(CALayer* layer, CALayer* sibling);
    void insertSublayerAbove(CALayer* layer, CALayer* sibling);
    void removeFromSuperlayer();
    bool isDescendantOf(const CALayer* ancestor) const;

    // Drawing. Content is drawn through drawInContext (the delegate by default) into a surface
    // at the screen scale, kept until setNeedsDisplay or a change of the bounds' size.
    CALayerDelegate* delegate() const { return delegate_; }
    void setDelegate(CALayerDelegate* delegate) { delegate_ = delegate; }
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    virtual void drawInContext(CGContext* context);
    // The cached content at the scale, drawn first if needed; none when the layer draws nothing.
    cairo_surface_t* contentsAtScale(double scale);
    // A drawing pass that left its surface untouched can say so: no surface is kept until the
    // next setNeedsDisplay. (A view whose class does not draw does.)
    void markContentsEmpty() { contentsEmpty_ = true; }
    // How many times the content was drawn: the compositor's benchmark and tests read it.
    uint64_t drawCount() const { return drawCount_; }

    // Point conversion through the model geometry (what hit testing uses). Either layer may be
    // none, meaning the root coordinate space of this layer's tree.
    CGPoint convertPointToLayer(CGPoint point, const CALayer* layer) const;
    CGPoint convertPointFromLayer(CGPoint point, const CALayer* layer) const;
    CGRect convertRectToLayer(CGRect rect, const CALayer* layer) const;
    CGRect convertRectFromLayer(CGRect rect, const CALayer* layer) const;
    // Maps this layer's bounds coordinates into its superlayer's, from model or presentation values.
    CGAffineTransform transformToSuperlayer(bool presentation = false) const;

    // Animations, by key. Adding under a key already in use replaces (and ends) the old one.
    void addAnimationForKey(CAAnimation* animation, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    CAAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    // Whether an animation of the given view animation block name is attached.
    bool hasAnimationNamed(const std::string& name) const;

    // Presentation values at RunLoop::main().now().
    float presentationOpacity() const;
    CGPoint presentationPosition() const;
    CGRect presentationBounds() const;
    CGAffineTransform presentationTransform() const;
    CGFloat presentationCornerRadius() const;
    Ref<CGColor> presentationBackgroundColor() const;
    CGRect presentationFrame() const;
    // Model (false) or presentation (true) value of an animatable property by key.
    CAAnimationValue valueForKey(const std::string& key, bool presentation = false) const;

    // Whether any layer has an animation that has not reached its end at `now`.
    static bool anyAnimationRunningAt(double now);
    // Counts every change that can alter what a tree shows: the screen redraws when it moves.
    static uint64_t changeCount();

protected:
    ~CALayer() override;
    // For subclasses whose own properties change what they draw.
    static void noteChange();

private:
    void changeValue(const char* key, const CAAnimationValue& newValue);
    void setModelValue(const std::string& key, const CAAnimationValue& value);
    void detachFromSuperlayer();
    void discardAnimation(std::vector<std::pair<std::string, Ref<CAAnimation>>>::iterator it, bool finished);
    const CABasicAnimation* basicAnimationForKey(const std::string& key) const;
    void releaseContents();

    CGRect bounds_ {};
    CGPoint position_ {};
    CGPoint anchorPoint_ { 0.5f, 0.5f };
    CGAffineTransform transform_ {};
    float opacity_ { 1 };
    bool hidden_ { false };
    Ref<CGColor> backgroundColor_;
    CGFloat cornerRadius_ { 0 };
    bool masksToBounds_ { false };
    std::string name_;

    CALayer* superlayer_ { nullptr };
    std::vector<Ref<CALayer>> sublayers_;
    CALayerDelegate* delegate_ { nullptr };

    bool needsDisplay_ { true };
    bool contentsEmpty_ { false };
    cairo_surface_t* contents_ { nullptr };
    double contentsScale_ { 0 };
    uint64_t drawCount_ { 0 };
    // The implicit transaction in which the layer was made: it animates only from the next one on.
    uint64_t createdInTransaction_;

    std::vector<std::pair<std::string, Ref<CAAnimation>>> animations_;
};
