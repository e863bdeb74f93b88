/*
 * Holds a layer's model values, its place in the tree, its drawn contents and its running
 * animations. A setter for an animatable property goes through changeValue, which stores the new
 * model value at once and may add an animation from the value last shown; the presentation getters
 * read through that animation. A run-loop timer ends each animation and calls its completion.
 * Contents are redrawn lazily, when contentsAtScale finds them stale. Visible changes bump one
 * counter shared by all layers.
 */
#include <QuartzCore/CALayer.h>

#include <QuartzCore/CABasicAnimation.h>
#include <QuartzCore/CATransaction.h>
#include <QuartzCore/CATransition.h>

#include <Foundation/RunLoop.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Shared by all layers and only ever incremented, so two equal readings of changeCount mean that
// no change was noted in between.
uint64_t changes = 0;

// Layers with animations attached: the screen asks whether any still runs.
std::unordered_set<CALayer*>& animatedLayers()
{
    static std::unordered_set<CALayer*> layers;
    return layers;
}

// A running animation's end timer holds its layer, and the animation's completion may hold the
// layer's own view: a reset that only dropped the timer would leave that ring alive for good. The
// animations are removed first (unfinished, as removeAllAnimations does), and what their
// completions schedule goes with the rest of the loop's timers.
void removeAnimationsOnReset()
{
    static bool observing = false;
    // The exchange lets only the first call register the observer; later animations find the flag
    // set.
    if (std::exchange(observing, true))
        return;
    RunLoop::main().addResetObserver([] {
        // Removing a layer's last animation erases it from the set, which would break a loop over
        // the set itself. The copy also holds references, so the layers survive whatever the
        // completions release.
        std::vector<Ref<CALayer>> layers(animatedLayers().begin(), animatedLayers().end());
        for (const Ref<CALayer>& layer : layers)
            layer->removeAllAnimations();
    });
}

// Decides whether a change is worth animating. Values of different kinds differ, and colours are
// compared by content rather than by pointer, so an equal colour in a new object starts no
// animation.
bool sameValue(const CAAnimationValue& a, const CAAnimationValue& b)
{
    if (a.index() != b.index())
        return false;
    if (auto* color = std::get_if<Ref<CGColor>>(&a)) {
        const Ref<CGColor>& other = std::get<Ref<CGColor>>(b);
        // With a colour missing on either side, the two are the same only if both are missing.
        if (!*color || !other)
            return color->get() == other.get();
        return (*color)->isEqual(other.get());
    }
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // Colours have already returned above, but the visitor must still accept every
            // alternative of the variant.
            if constexpr (std::is_same_v<T, Ref<CGColor>>)
                return false;
            else
                return value == std::get<T>(b);
        },
        a);
}

}

void CALayerDelegate::drawLayerInContext(CALayer* layer, CGContext*)
{
    // A delegate that does not override this draws nothing, and contentsAtScale then drops the
    // surface.
    layer->markContentsEmpty();
}

bool CALayerDelegate::layerShouldAnimateImplicitlyForKey(CALayer*, const std::string&)
{
    return true;
}

// The generation recorded here lets changeValue tell whether the layer was made in the transaction
// still in progress.
CALayer::CALayer()
    : createdInTransaction_(CATransaction::currentGeneration())
{
    noteChange();
}

CALayer::~CALayer()
{
    // Sublayers may outlive this layer through other references, and superlayer_ is a plain
    // pointer, so it must be cleared here.
    for (auto& sublayer : sublayers_)
        sublayer->superlayer_ = nullptr;
    for (auto& [key, animation] : animations_)
        animation->finish(false);
    animatedLayers().erase(this);
    releaseContents();
    noteChange();
}

Ref<CALayer> CALayer::layer()
{
    return make<CALayer>();
}

void CALayer::noteChange()
{
    ++changes;
}

uint64_t CALayer::changeCount()
{
    return changes;
}

// Model values.

void CALayer::setBounds(CGRect bounds)
{
    changeValue(kCALayerBounds, bounds);
}

void CALayer::setPosition(CGPoint position)
{
    changeValue(kCALayerPosition, position);
}

void CALayer::setAnchorPoint(CGPoint anchorPoint)
{
    // Set directly, without changeValue, so it never animates. The position stays put and the
    // frame moves: for a 100 by 50 layer at (60, 45), going from anchor (0.5, 0.5) to (0, 0) moves
    // the frame's origin from (10, 20) to (60, 45).
    anchorPoint_ = anchorPoint;
    noteChange();
}

void CALayer::setAffineTransform(CGAffineTransform transform)
{
    changeValue(kCALayerTransform, transform);
}

void CALayer::setOpacity(float opacity)
{
    changeValue(kCALayerOpacity, static_cast<CGFloat>(opacity));
}

void CALayer::setHidden(bool hidden)
{
    hidden_ = hidden;
    noteChange();
}

void CALayer::setBackgroundColor(CGColor* color)
{
    changeValue(kCALayerBackgroundColor, Ref<CGColor>(color));
}

void CALayer::setCornerRadius(CGFloat radius)
{
    changeValue(kCALayerCornerRadius, radius);
}

void CALayer::setMasksToBounds(bool masks)
{
    masksToBounds_ = masks;
    noteChange();
}

namespace {

// The box of the layer's bounds, transformed about the anchor point, relative to the position.
CGRect transformedBox(CGSize size, CGPoint anchor, const CGAffineTransform& transform)
{
    // Puts the anchor point at the origin, so that the transform turns and scales about it.
    CGRect local = CGRectMake(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
    return CGAffineTransformIsIdentity(transform) ? local : CGRectApplyAffineTransform(local, transform);
}

}

CGRect CALayer::frame() const
{
    return CGRectOffset(transformedBox(bounds_.size, anchorPoint_, transform_), position_.x, position_.y);
}

// The frame is not stored; it is split into bounds size and position. Without a transform, frame
// (10, 20, 100, 50) and anchor (0.5, 0.5) give a box origin of (-50, -25), hence position (60,
// 45). The bounds origin is kept, and both parts may animate.
void CALayer::setFrame(CGRect frame)
{
    frame = CGRectStandardize(frame);
    setBounds({ bounds_.origin, frame.size });
    CGRect box = transformedBox(frame.size, anchorPoint_, transform_);
    setPosition({ frame.origin.x - box.origin.x, frame.origin.y - box.origin.y });
}

// Returns the value in the kind that belongs to the key, which the callers' std::get relies on. A
// presentation read prefers a basic animation under the key and otherwise falls back to the model
// value. A key that matches none of the tests reads the background colour.
CAAnimationValue CALayer::valueForKey(const std::string& key, bool presentation) const
{
    if (presentation) {
        if (auto* animation = basicAnimationForKey(key))
            return animation->valueAt(RunLoop::main().now());
    }
    if (key == kCALayerOpacity)
        return static_cast<CGFloat>(opacity_);
    if (key == kCALayerPosition)
        return position_;
    if (key == kCALayerBounds)
        return bounds_;
    if (key == kCALayerTransform)
        return transform_;
    if (key == kCALayerCornerRadius)
        return cornerRadius_;
    return backgroundColor_;
}

// Stores without animating or noting a change; changeValue does both around it. The value must
// hold the kind that belongs to the key, or std::get throws.
void CALayer::setModelValue(const std::string& key, const CAAnimationValue& value)
{
    if (key == kCALayerOpacity)
        opacity_ = static_cast<float>(std::get<CGFloat>(value));
    else if (key == kCALayerPosition)
        position_ = std::get<CGPoint>(value);
    else if (key == kCALayerBounds) {
        CGSize oldSize = bounds_.size;
        bounds_ = std::get<CGRect>(value);
        // The surface is sized from the bounds, so a new size makes the drawn contents stale.
        if (!(bounds_.size == oldSize))
            needsDisplay_ = true;
    } else if (key == kCALayerTransform)
        transform_ = std::get<CGAffineTransform>(value);
    else if (key == kCALayerCornerRadius)
        cornerRadius_ = std::get<CGFloat>(value);
    else
        backgroundColor_ = std::get<Ref<CGColor>>(value);
}

void CALayer::changeValue(const char* key, const CAAnimationValue& newValue)
{
    // Must be read before the model value changes and before the old animation is replaced. If
    // opacity is showing 0.5 on its way from 0 to 1 and is set to 0, the new animation starts at
    // 0.5 and nothing jumps.
    CAAnimationValue shown = valueForKey(key, true);
    // The delegate hears of every change (a view records it for its animation block).
    bool delegateAllows = delegate_ ? delegate_->layerShouldAnimateImplicitlyForKey(this, key) : true;
    setModelValue(key, newValue);
    noteChange();
    // A layer made in this transaction has never been shown: it takes its first values at once.
    bool implicit = delegateAllows && !CATransaction::disableActions()
        && createdInTransaction_ < CATransaction::currentGeneration() && !sameValue(shown, newValue);
    if (!implicit) {
        // The change shows at once, also over an animation that was running.
        removeAnimationForKey(key);
        return;
    }
    // The model already holds the new value, so when this animation is removed at its end the
    // layer goes on showing the same thing. Adding it also replaces an animation still running
    // under the key.
    auto animation = CABasicAnimation::animationWithKeyPath(key, shown, newValue);
    animation->setBeginTime(RunLoop::main().now());
    animation->setDuration(CATransaction::animationDuration());
    addAnimationForKey(animation.get(), key);
}

// Presentation values.

const CABasicAnimation* CALayer::basicAnimationForKey(const std::string& key) const
{
    for (auto& [animationKey, animation] : animations_) {
        // Another kind of animation under the key yields null, so valueForKey then reports the
        // model value.
        if (animationKey == key)
            return dynamic_cast<const CABasicAnimation*>(animation.get());
    }
    return nullptr;
}

float CALayer::presentationOpacity() const
{
    return static_cast<float>(std::get<CGFloat>(valueForKey(kCALayerOpacity, true)));
}

CGPoint CALayer::presentationPosition() const
{
    return std::get<CGPoint>(valueForKey(kCALayerPosition, true));
}

CGRect CALayer::presentationBounds() const
{
    return std::get<CGRect>(valueForKey(kCALayerBounds, true));
}

CGAffineTransform CALayer::presentationTransform() const
{
    auto transform = std::get<CGAffineTransform>(valueForKey(kCALayerTransform, true));
    if (auto* transition = dynamic_cast<const CATransition*>(animationForKey(kCATransition))) {
        CGFloat squash = transition->horizontalScaleAt(RunLoop::main().now());
        // The squash is the first operand, so it applies first, along the layer's own horizontal
        // axis and before any rotation in its transform.
        transform = CGAffineTransformConcat(CGAffineTransformMakeScale(squash, 1), transform);
    }
    return transform;
}

CGFloat CALayer::presentationCornerRadius() const
{
    return std::get<CGFloat>(valueForKey(kCALayerCornerRadius, true));
}

Ref<CGColor> CALayer::presentationBackgroundColor() const
{
    return std::get<Ref<CGColor>>(valueForKey(kCALayerBackgroundColor, true));
}

CGRect CALayer::presentationFrame() const
{
    CGPoint position = presentationPosition();
    return CGRectOffset(transformedBox(presentationBounds().size, anchorPoint_, presentationTransform()), position.x,
                        position.y);
}

// Maps the layer's own space to its superlayer's: the anchor point goes to the origin, the
// transform acts there, and the result moves to the position. With bounds (0, 0, 100, 50), anchor
// (0.5, 0.5), no transform and position (60, 45), the point (0, 0) goes to (-50, -25) and then to
// (10, 20).
CGAffineTransform CALayer::transformToSuperlayer(bool presentation) const
{
    CGRect bounds = presentation ? presentationBounds() : bounds_;
    CGPoint position = presentation ? presentationPosition() : position_;
    CGAffineTransform transform = presentation ? presentationTransform() : transform_;
    CGAffineTransform toAnchor = CGAffineTransformMakeTranslation(-(bounds.origin.x + anchorPoint_.x * bounds.size.width),
                                                                  -(bounds.origin.y + anchorPoint_.y * bounds.size.height));
    return CGAffineTransformConcat(CGAffineTransformConcat(toAnchor, transform),
                                   CGAffineTransformMakeTranslation(position.x, position.y));
}

// The tree.

bool CALayer::isDescendantOf(const CALayer* ancestor) const
{
    // The walk starts at the layer itself, so a layer counts as its own descendant;
    // insertSublayerAtIndex relies on this to refuse inserting a layer into itself.
    for (const CALayer* layer = this; layer; layer = layer->superlayer_) {
        if (layer == ancestor)
            return true;
    }
    return false;
}

void CALayer::detachFromSuperlayer()
{
    if (!superlayer_)
        return;
    auto& siblings = superlayer_->sublayers_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const Ref<CALayer>& layer) { return layer.get() == this; });
    superlayer_ = nullptr;
    if (it != siblings.end()) {
        Ref<CALayer> keep = std::move(*it);
        siblings.erase(it);
        // Released by `keep` only once the sibling list is consistent.
    }
    noteChange();
}

void CALayer::insertSublayerAtIndex(CALayer* layer, size_t index)
{
    // A layer cannot hold itself or one of its ancestors.
    if (!layer || isDescendantOf(layer))
        return;
    // Detaching may drop the last reference to the layer, so one is held until it is in the new
    // list.
    Ref<CALayer> keep(layer);
    layer->detachFromSuperlayer();
    // Clamped only after the detach, which may have shortened this very list: re-adding one of
    // three sublayers asks for index 3 and gets 2.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<ptrdiff_t>(index), keep);
    layer->superlayer_ = this;
    noteChange();
}

void CALayer::addSublayer(CALayer* layer)
{
    insertSublayerAtIndex(layer, sublayers_.size());
}

namespace {

// Index of the sibling after `layer` has been taken out of the list.
std::optional<size_t> indexWithout(const std::vector<Ref<CALayer>>& sublayers, const CALayer* sibling, const CALayer* layer)
{
    // Counts the entries before the sibling, leaving out the layer about to move. In A, B, C,
    // moving A next to C gives 1, which is where C stands once A is gone.
    size_t index = 0;
    for (auto& sublayer : sublayers) {
        if (sublayer.get() == sibling)
            return index;
        if (sublayer.get() != layer)
            ++index;
    }
    return std::nullopt;
}

}

void CALayer::insertSublayerBelow(CALayer* layer, CALayer* sibling)
{
    auto index = indexWithout(sublayers_, sibling, layer);
    // A sibling that is not in this layer puts the new layer at the very back; insertSublayerAbove
    // puts it at the front instead.
    insertSublayerAtIndex(layer, index ? *index : 0);
}

void CALayer::insertSublayerAbove(CALayer* layer, CALayer* sibling)
{
    auto index = indexWithout(sublayers_, sibling, layer);
    insertSublayerAtIndex(layer, index ? *index + 1 : sublayers_.size());
}

void CALayer::removeFromSuperlayer()
{
    // The superlayer's list may hold the last reference, so this one keeps the object alive until
    // the detach has returned.
    Ref<CALayer> keep(this);
    detachFromSuperlayer();
}

// Conversion.

namespace {

// Appends each superlayer's transform in turn, so the innermost applies first. A null layer gives
// the identity, which is why a null argument to the conversions means the root space.
CGAffineTransform transformToRoot(const CALayer* layer)
{
    CGAffineTransform transform = CGAffineTransformIdentity;
    for (; layer; layer = layer->superlayer())
        transform = CGAffineTransformConcat(transform, layer->transformToSuperlayer());
    return transform;
}

// Maps points of `from`'s space to `to`'s (none: the root space).
CGAffineTransform transformBetween(const CALayer* from, const CALayer* to)
{
    return CGAffineTransformConcat(transformToRoot(from), CGAffineTransformInvert(transformToRoot(to)));
}

}

CGPoint CALayer::convertPointToLayer(CGPoint point, const CALayer* layer) const
{
    return CGPointApplyAffineTransform(point, transformBetween(this, layer));
}

CGPoint CALayer::convertPointFromLayer(CGPoint point, const CALayer* layer) const
{
    return CGPointApplyAffineTransform(point, transformBetween(layer, this));
}

CGRect CALayer::convertRectToLayer(CGRect rect, const CALayer* layer) const
{
    // Under a rotation the result is the upright box around the turned rectangle, so converting it
    // back can give a larger one.
    return CGRectApplyAffineTransform(rect, transformBetween(this, layer));
}

CGRect CALayer::convertRectFromLayer(CGRect rect, const CALayer* layer) const
{
    return CGRectApplyAffineTransform(rect, transformBetween(layer, this));
}

// Content.

void CALayer::setNeedsDisplay()
{
    needsDisplay_ = true;
    noteChange();
}

void CALayer::drawInContext(CGContext* context)
{
    if (delegate_)
        delegate_->drawLayerInContext(this, context);
    else
        markContentsEmpty();
}

void CALayer::releaseContents()
{
    if (contents_)
        cairo_surface_destroy(std::exchange(contents_, nullptr));
}

// Returns the cached surface, redrawing it only when it is stale or the scale differs. The layer
// keeps ownership, so the caller must not destroy it, and a later redraw may replace it. Null
// means there is nothing to show, and that answer is cached too.
cairo_surface_t* CALayer::contentsAtScale(double scale)
{
    if (!needsDisplay_ && contentsScale_ == scale)
        return contents_;
    // Cleared before drawing, so a setNeedsDisplay made while drawing still leads to another
    // redraw.
    needsDisplay_ = false;
    contentsScale_ = scale;
    // Rounded up so that a partly covered last pixel is kept: a width of 10.25 at scale 2 is 20.5,
    // so 21 pixels.
    int width = static_cast<int>(std::ceil(bounds_.size.width * scale));
    int height = static_cast<int>(std::ceil(bounds_.size.height * scale));
    if (width <= 0 || height <= 0) {
        releaseContents();
        return nullptr;
    }
    // A surface of the right size is reused, but it must be wiped first or the old drawing would
    // show through transparent parts.
    if (contents_ && cairo_image_surface_get_width(contents_) == width && cairo_image_surface_get_height(contents_) == height) {
        cairo_t* clear = cairo_create(contents_);
        cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
        cairo_paint(clear);
        cairo_destroy(clear);
    } else {
        releaseContents();
        contents_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    cairo_t* cairo = cairo_create(contents_);
    // Scale and offset let drawing code work in bounds coordinates: the bounds origin lands on
    // pixel (0, 0).
    cairo_scale(cairo, scale, scale);
    cairo_translate(cairo, -bounds_.origin.x, -bounds_.origin.y);
    auto context = make<CGContext>(cairo);
    cairo_destroy(cairo);
    // Reset before the draw, so that only this draw can declare the contents empty and have the
    // surface released below.
    contentsEmpty_ = false;
    ++drawCount_;
    drawInContext(context.get());
    cairo_surface_flush(contents_);
    if (contentsEmpty_)
        releaseContents();
    return contents_;
}

// Animations.

void CALayer::addAnimationForKey(CAAnimation* animation, const std::string& key)
{
    if (!animation)
        return;
    // If this same animation is already attached under the key, the removal below could otherwise
    // free it.
    Ref<CAAnimation> keep(animation);
    removeAnimationForKey(key);
    animations_.emplace_back(key, keep);
    animatedLayers().insert(this);
    removeAnimationsOnReset();
    // A delayed start counts too: beginning at 10.5 for 0.25, seen at 10, leaves 0.75.
    double remaining = animation->endTime() - RunLoop::main().now();
    // The timer holds the layer until its animation ends, as the platform's render tree does.
    animation->endTimer_ = RunLoop::main().schedule(remaining, [layer = Ref<CALayer>(this), key, animation = keep] {
        // This timer is already firing, so its id is dropped first and finish has nothing to
        // cancel.
        animation->endTimer_.reset();
        // Looked up by identity, not by key, so that only this very animation is ended and never
        // another one under the same key.
        auto it = std::find_if(layer->animations_.begin(), layer->animations_.end(),
                               [&](const auto& entry) { return entry.second.get() == animation.get(); });
        if (it != layer->animations_.end())
            layer->discardAnimation(it, true);
    });
    noteChange();
}

void CALayer::discardAnimation(std::vector<std::pair<std::string, Ref<CAAnimation>>>::iterator it, bool finished)
{
    // Takes the animation out of the list before finishing it. The completion may add or remove
    // animations on this layer, which would invalidate the iterator, so finish comes last and the
    // local reference keeps the animation alive until then.
    Ref<CAAnimation> animation = std::move(it->second);
    animations_.erase(it);
    if (animations_.empty())
        animatedLayers().erase(this);
    noteChange();
    animation->finish(finished);
}

void CALayer::removeAnimationForKey(const std::string& key)
{
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != animations_.end())
        discardAnimation(it, false);
}

void CALayer::removeAllAnimations()
{
    // Starts again from the front each time, because a completion may change the list. An
    // animation that a completion adds here is removed as well.
    while (!animations_.empty())
        discardAnimation(animations_.begin(), false);
}

CAAnimation* CALayer::animationForKey(const std::string& key) const
{
    for (auto& [animationKey, animation] : animations_) {
        if (animationKey == key)
            return animation.get();
    }
    return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const
{
    std::vector<std::string> keys;
    for (auto& entry : animations_)
        keys.push_back(entry.first);
    return keys;
}

bool CALayer::hasAnimationNamed(const std::string& name) const
{
    return std::any_of(animations_.begin(), animations_.end(),
                       [&](const auto& entry) { return entry.second->name() == name; });
}

bool CALayer::anyAnimationRunningAt(double now)
{
    for (CALayer* layer : animatedLayers()) {
        for (auto& entry : layer->animations_) {
            // Judged by time, not by presence: an animation past its end whose timer has yet to
            // fire no longer counts as running.
            if (!entry.second->isFinishedAt(now))
                return true;
        }
    }
    return false;
}
