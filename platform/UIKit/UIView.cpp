/*
 * Maintains a tree of views over a matching tree of layers: geometry, opacity and visibility are
 * stored in the layer, the subview list and layout flag in the view. Insertions, moves and
 * removals change both trees together and call the will and did hooks around the change. Layout
 * requests mark the view and raise one process-wide flag, which serves the pass run from the main
 * run loop. Property changes on a layer come back to the view as its delegate, which records them
 * in the open animation block, if there is one.
 */
#include <UIKit/UIView.h>

#include <UIKit/UIColor.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIViewAnimationBlock.h>
#include <UIKit/UIWindow.h>

#include <Foundation/RunLoop.h>

#include <algorithm>

namespace {

// Set whenever a view asks for layout, so that the layout pass walks the windows only then.
bool layoutRequested = false;

// Each view's constructor calls this, and the static flag keeps it to one observer however many
// views are made.
void registerLayoutPass()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RunLoop::main().addTurnObserver([] {
        UIWindow::layoutAllWindows();
        return std::optional<double>();
    });
}

}

bool UIView::takeLayoutRequest()
{
    // Reading and clearing in one step means that a request made after this call raises the flag
    // again and is not lost.
    return std::exchange(layoutRequested, false);
}

UIView::UIView(CGRect frame)
    : UIView(frame, make<CALayer>())
{
}

UIView::UIView(CGRect frame, Ref<CALayer> layer)
    : layer_(std::move(layer))
{
    registerLayoutPass();
    // The first geometry is not a change anyone animates: the delegate is set afterwards.
    layer_->setFrame(frame);
    layer_->setDelegate(this);
    setNeedsLayout();
}

UIView::~UIView()
{
    // Subviews and the layer may be held elsewhere and outlive this view, so their plain pointers
    // back to it have to be cleared.
    for (auto& subview : subviews_)
        subview->superview_ = nullptr;
    layer_->setDelegate(nullptr);
    layer_->removeFromSuperlayer();
}

Ref<UIView> UIView::viewWithFrame(CGRect frame)
{
    return make<UIView>(frame);
}

// Geometry.

CGRect UIView::frame() const
{
    return layer_->frame();
}

void UIView::setFrame(CGRect frame)
{
    // The old size has to be read before the layer changes, because autoresizing works from the
    // difference between the two.
    CGSize oldSize = layer_->bounds().size;
    layer_->setFrame(frame);
    boundsSizeChanged(oldSize);
}

CGRect UIView::bounds() const
{
    return layer_->bounds();
}

void UIView::setBounds(CGRect bounds)
{
    CGSize oldSize = layer_->bounds().size;
    layer_->setBounds(bounds);
    boundsSizeChanged(oldSize);
}

void UIView::boundsSizeChanged(CGSize oldSize)
{
    CGSize newSize = layer_->bounds().size;
    // A plain move ends here: subviews are positioned relative to this view, so they need neither
    // layout nor resizing.
    if (newSize == oldSize)
        return;
    setNeedsLayout();
    if (autoresizesSubviews_) {
        for (auto& subview : subviews_)
            subview->autoresize(oldSize, newSize);
    }
}

namespace {

// Spreads a change of the superview's length over the flexible parts of one axis, in proportion
// to their lengths (evenly when they have none).
void resizeAxis(CGFloat& origin, CGFloat& length, CGFloat oldSuper, CGFloat newSuper, bool flexibleBefore,
                bool flexibleLength, bool flexibleAfter)
{
    CGFloat delta = newSuper - oldSuper;
    if (delta == 0 || !(flexibleBefore || flexibleLength || flexibleAfter))
        return;
    CGFloat before = origin, after = oldSuper - origin - length;
    // With the superview growing from 100 to 120, a view at 10 with length 60 has 30 after it. If
    // both margins are flexible, total is 40 and the 20 new points split 5 and 15: the origin
    // becomes 15, the length stays 60 and 45 remain after it.
    CGFloat total = (flexibleBefore ? before : 0) + (flexibleLength ? length : 0) + (flexibleAfter ? after : 0);
    int flexibleCount = int(flexibleBefore) + int(flexibleLength) + int(flexibleAfter);
    auto share = [&](bool flexible, CGFloat part) -> CGFloat {
        if (!flexible)
            return 0;
        // The even split also avoids dividing by zero, as when a flexible view of no length grows
        // along with a superview that had none.
        return total > 0 ? delta * part / total : delta / static_cast<CGFloat>(flexibleCount);
    };
    origin += share(flexibleBefore, before);
    // A length of 30 that alone takes a shrink of 50 would come to -20, so it stops at 0.
    length = std::max<CGFloat>(0, length + share(flexibleLength, length));
}

}

void UIView::autoresize(CGSize oldSuperSize, CGSize newSuperSize)
{
    if (autoresizingMask_ == UIViewAutoresizingNone)
        return;
    CGRect frame = this->frame();
    unsigned mask = autoresizingMask_;
    resizeAxis(frame.origin.x, frame.size.width, oldSuperSize.width, newSuperSize.width,
               mask & UIViewAutoresizingFlexibleLeftMargin, mask & UIViewAutoresizingFlexibleWidth,
               mask & UIViewAutoresizingFlexibleRightMargin);
    resizeAxis(frame.origin.y, frame.size.height, oldSuperSize.height, newSuperSize.height,
               mask & UIViewAutoresizingFlexibleTopMargin, mask & UIViewAutoresizingFlexibleHeight,
               mask & UIViewAutoresizingFlexibleBottomMargin);
    // Both axes are worked out first and set once. If the size changed, setFrame passes the change
    // on to this view's own subviews, and so on down the tree.
    setFrame(frame);
}

CGPoint UIView::center() const
{
    return layer_->position();
}

void UIView::setCenter(CGPoint center)
{
    layer_->setPosition(center);
}

CGAffineTransform UIView::transform() const
{
    return layer_->affineTransform();
}

void UIView::setTransform(CGAffineTransform transform)
{
    layer_->setAffineTransform(transform);
}

CGFloat UIView::alpha() const
{
    return layer_->opacity();
}

void UIView::setAlpha(CGFloat alpha)
{
    layer_->setOpacity(std::clamp<CGFloat>(alpha, 0, 1));
}

bool UIView::isHidden() const
{
    return layer_->isHidden();
}

void UIView::setHidden(bool hidden)
{
    layer_->setHidden(hidden);
}

bool UIView::clipsToBounds() const
{
    return layer_->masksToBounds();
}

void UIView::setClipsToBounds(bool clips)
{
    layer_->setMasksToBounds(clips);
}

void UIView::setBackgroundColor(UIColor* color)
{
    backgroundColor_ = color;
    layer_->setBackgroundColor(color ? color->CGColor() : nullptr);
}

UIView* UIView::viewWithTag(int tag) const
{
    // The view itself is tested before its subviews, and each subtree is searched in full before
    // the next sibling, so the first match in that order wins when tags repeat.
    if (tag_ == tag)
        return const_cast<UIView*>(this);
    for (auto& subview : subviews_) {
        if (UIView* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

// The tree.

UIWindow* UIView::window() const
{
    const UIView* root = this;
    while (root->superview_)
        root = root->superview_;
    // The root of a detached tree is an ordinary view, so the cast gives null; a window gets
    // itself.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(root));
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    // The walk starts at the view itself, so a view counts as its own descendant. insertSubviewAt
    // relies on this to refuse adding a view to itself.
    for (const UIView* each = this; each; each = each->superview_) {
        if (each == view)
            return true;
    }
    return false;
}

namespace {

void notifyWillMoveToWindow(UIView* view, UIWindow* window)
{
    view->willMoveToWindow(window);
    for (auto& subview : view->subviews())
        notifyWillMoveToWindow(subview.get(), window);
}

void notifyDidMoveToWindow(UIView* view)
{
    view->didMoveToWindow();
    for (auto& subview : view->subviews())
        notifyDidMoveToWindow(subview.get());
}

}

void UIView::detachFromSuperview()
{
    // The view must have a superview, and the caller must hold a reference, because erasing the
    // list entry drops the superview's own. No hooks are called here; that is left to the callers.
    UIView* superview = std::exchange(superview_, nullptr);
    auto& siblings = superview->subviews_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const Ref<UIView>& view) { return view.get() == this; });
    if (it != siblings.end()) {
        // Released by the caller's reference, once the list is consistent.
        siblings.erase(it);
    }
    layer_->removeFromSuperlayer();
}

void UIView::insertSubviewAt(UIView* view, size_t index)
{
    // A view cannot hold itself or one of its ancestors.
    if (!view || isDescendantOfView(view))
        return;
    // Detaching from the old superview may drop the last other reference to the view.
    Ref<UIView> keep(view);
    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    // A view that only changes place among its siblings gets no superview hooks, and one that
    // stays in the same window gets no window hooks.
    bool newSuperview = view->superview_ != this;
    if (newSuperview)
        view->willMoveToSuperview(this);
    if (oldWindow != newWindow)
        notifyWillMoveToWindow(view, newWindow);
    if (UIView* oldSuperview = view->superview_) {
        if (newSuperview)
            oldSuperview->willRemoveSubview(view);
        view->detachFromSuperview();
    }
    // The index counts positions in the list without the view, so it is limited only after
    // detaching, when the list may be one shorter.
    index = std::min(index, subviews_.size());
    // The layer goes below the layer of the view that will lie above it, so that sublayers that
    // are no view's (shadows, decorations) keep their places.
    if (index < subviews_.size())
        layer_->insertSublayerBelow(view->layer(), subviews_[index]->layer());
    else
        layer_->addSublayer(view->layer());
    subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), keep);
    view->superview_ = this;
    view->setNeedsLayout();
    setNeedsLayout();
    if (oldWindow != newWindow)
        notifyDidMoveToWindow(view);
    if (newSuperview) {
        view->didMoveToSuperview();
        didAddSubview(view);
    }
}

void UIView::addSubview(UIView* view)
{
    size_t count = subviews_.size();
    // A view already here is taken out before it goes back in, so the last place is count - 1:
    // with three subviews, index 2.
    insertSubviewAt(view, view && view->superview_ == this ? count - 1 : count);
}

void UIView::insertSubviewAtIndex(UIView* view, size_t index)
{
    insertSubviewAt(view, index);
}

namespace {

std::optional<size_t> indexOf(const std::vector<Ref<UIView>>& subviews, const UIView* sibling, const UIView* moving)
{
    size_t index = 0;
    for (auto& subview : subviews) {
        if (subview.get() == sibling)
            return index;
        // The moving view is not counted, since it leaves the list before it is inserted. In [a,
        // b, c], moving a above c finds c at 1 and inserts at 2, giving [b, c, a].
        if (subview.get() != moving)
            ++index;
    }
    return std::nullopt;
}

}

void UIView::insertSubviewAboveSubview(UIView* view, UIView* sibling)
{
    auto index = indexOf(subviews_, sibling, view);
    size_t others = subviews_.size() - (view && view->superview_ == this ? 1 : 0);
    // If the sibling is not a subview here, the view goes on top of all the others;
    // insertSubviewBelowSubview puts it at the bottom instead.
    insertSubviewAt(view, index ? *index + 1 : others);
}

void UIView::insertSubviewBelowSubview(UIView* view, UIView* sibling)
{
    auto index = indexOf(subviews_, sibling, view);
    insertSubviewAt(view, index ? *index : 0);
}

void UIView::bringSubviewToFront(UIView* view)
{
    // Without this check, a view from elsewhere would be adopted by addSubview instead of being
    // ignored.
    if (view && view->superview_ == this)
        addSubview(view);
}

void UIView::sendSubviewToBack(UIView* view)
{
    if (view && view->superview_ == this)
        insertSubviewAt(view, 0);
}

void UIView::exchangeSubviewAtIndexWithSubviewAtIndex(size_t first, size_t second)
{
    if (first >= subviews_.size() || second >= subviews_.size() || first == second)
        return;
    Ref<UIView> a = subviews_[first], b = subviews_[second];
    if (first > second)
        std::swap(a, b), std::swap(first, second);
    // a is below b: put b where a is, then a where b was.
    insertSubviewAt(b.get(), first);
    // In [p, q, r, s], exchanging 1 and 3 first gives [p, s, q, r]. Taking q out and inserting it
    // at 3 then gives [p, s, r, q]. Going from the lower index to the higher is what makes both
    // indexes come out right.
    insertSubviewAt(a.get(), second);
}

void UIView::removeFromSuperview()
{
    UIView* superview = superview_;
    if (!superview)
        return;
    Ref<UIView> keep(this);
    // The window is found by climbing through superview_, so it must be read before detaching. The
    // will hooks run while the view is still in place, the did hooks once it is out.
    UIWindow* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWillMoveToWindow(this, nullptr);
    superview->willRemoveSubview(this);
    detachFromSuperview();
    if (oldWindow)
        notifyDidMoveToWindow(this);
    didMoveToSuperview();
}

// Hit testing and conversion.

UIView* UIView::hitTestWithEvent(CGPoint point, UIEvent* event)
{
    // Returning here shuts out the whole subtree, so a subview cannot be hit through a hidden,
    // disabled or almost transparent ancestor.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01f)
        return nullptr;
    // Subviews are asked only when the point is inside this view, so the parts of them that stick
    // out of its bounds get no hits even when they are drawn.
    if (!pointInsideWithEvent(point, event))
        return nullptr;
    // Later subviews lie on top, so the search runs from the end and the topmost hit wins. The
    // inverse transform takes the point from this view's coordinates to the subview's.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        UIView* subview = it->get();
        CGPoint local = CGPointApplyAffineTransform(point, CGAffineTransformInvert(subview->layer_->transformToSuperlayer()));
        if (UIView* hit = subview->hitTestWithEvent(local, event))
            return hit;
    }
    return this;
}

bool UIView::pointInsideWithEvent(CGPoint point, UIEvent*)
{
    return CGRectContainsPoint(bounds(), point);
}

namespace {

// None stands for the window's coordinates.
const CALayer* layerFor(const UIView* from, const UIView* view)
{
    if (view)
        return view->layer();
    UIWindow* window = from->window();
    return window ? window->layer() : nullptr;
}

}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
    return layer_->convertPointToLayer(point, layerFor(this, view));
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const
{
    return layer_->convertPointFromLayer(point, layerFor(this, view));
}

CGRect UIView::convertRectToView(CGRect rect, const UIView* view) const
{
    return layer_->convertRectToLayer(rect, layerFor(this, view));
}

CGRect UIView::convertRectFromView(CGRect rect, const UIView* view) const
{
    return layer_->convertRectFromLayer(rect, layerFor(this, view));
}

// Drawing and layout.

void UIView::drawRect(CGRect)
{
    layer_->markContentsEmpty();
}

void UIView::setNeedsDisplay()
{
    layer_->setNeedsDisplay();
}

void UIView::setNeedsDisplayInRect(CGRect)
{
    // The whole content is redrawn: a view's content is one cached surface.
    layer_->setNeedsDisplay();
}

void UIView::drawLayerInContext(CALayer*, CGContext* context)
{
    // drawRect gets no context as an argument; it finds this one through
    // UIGraphicsGetCurrentContext, so the push and pop must stay paired around it.
    UIGraphicsPushContext(context);
    drawRect(bounds());
    UIGraphicsPopContext();
}

bool UIView::layerShouldAnimateImplicitlyForKey(CALayer* layer, const std::string& key)
{
    if (UIViewAnimationBlock* block = UIViewAnimationBlock::current())
        block->recordChange(layer, key, layer->valueForKey(key, true));
    // The answer is the same inside and outside a block: the layer does not animate by itself, and
    // movement comes from what the block recorded.
    return false;
}

void UIView::setNeedsLayout()
{
    needsLayout_ = true;
    layoutRequested = true;
}

void UIView::layoutIfNeeded()
{
    // layoutSubviews may take this view out of its superview, which could otherwise free it in the
    // middle of the walk.
    Ref<UIView> keep(this);
    // The mark is cleared before layoutSubviews runs, so a request made during layout stays set
    // for a later pass. The subviews are visited even if this view had no mark, since one of them
    // may have its own.
    if (std::exchange(needsLayout_, false))
        layoutSubviews();
    // Layout may add or remove subviews: walk a copy.
    std::vector<Ref<UIView>> subviews = subviews_;
    for (auto& subview : subviews)
        subview->layoutIfNeeded();
}

CGSize UIView::sizeThatFits(CGSize) const
{
    // The given size is ignored and the present one returned, so sizeToFit changes nothing unless
    // a subclass overrides this.
    return bounds().size;
}

void UIView::sizeToFit()
{
    CGRect box = bounds();
    box.size = sizeThatFits(box.size);
    setBounds(box);
}

UIResponder* UIView::nextResponder() const
{
    // A controller's view passes events to its controller first; other views pass them straight to
    // the superview.
    if (viewController_)
        return viewController_;
    return superview_;
}

void UIView::dumpProperties(UIViewDumpProperties&) const { }

// Animations.

void UIView::beginAnimations(const std::optional<std::string>& animationID, NSObject* context)
{
    // From here until commitAnimations, layer changes reported to a view are recorded in the
    // current block, and the setAnimation functions below adjust that block.
    UIViewAnimationBlock::begin(animationID, context);
}

void UIView::commitAnimations()
{
    UIViewAnimationBlock::commit();
}

namespace {

// Settings made outside a block have nothing to act on.
template<typename Setting>
void withOpenBlock(Setting setting)
{
    if (UIViewAnimationBlock* block = UIViewAnimationBlock::current())
        setting(*block);
}

}

void UIView::setAnimationDuration(double duration)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setDuration(duration); });
}

void UIView::setAnimationDelay(double delay)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setDelay(delay); });
}

void UIView::setAnimationCurve(UIViewAnimationCurve curve)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setCurve(curve); });
}

void UIView::setAnimationDelegate(NSObject* delegate)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setDelegate(delegate); });
}

void UIView::setAnimationWillStartSelector(const Selector& selector)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setWillStartSelector(selector); });
}

void UIView::setAnimationDidStopSelector(const Selector& selector)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setDidStopSelector(selector); });
}

void UIView::setAnimationBeginsFromCurrentState(bool) { }

void UIView::setAnimationTransitionForViewCache(UIViewAnimationTransition transition, UIView* view, bool)
{
    withOpenBlock([&](UIViewAnimationBlock& block) { block.setTransition(transition, view); });
}

void UIView::setAnimationsEnabled(bool enabled)
{
    // The block class hands out its switch by reference, so this assignment sets the value that
    // areAnimationsEnabled reads.
    UIViewAnimationBlock::animationsEnabled() = enabled;
}

bool UIView::areAnimationsEnabled()
{
    return UIViewAnimationBlock::animationsEnabled();
}
