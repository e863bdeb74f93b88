/*
 * Keeps one item view per bar button item, in the same order, and rebuilds all of them whenever
 * the items are set. Layout places them from the left at the sizes they ask for. The background
 * takes a separate path: the layer asks drawLayerInContext, which calls the process-wide hook or
 * else falls through UIView to drawRect and the tinted bar.
 */
#include <UIKit/UIToolbar.h>

#include <UIKit/ChromeDrawing.h>
#include <UIKit/UIGraphics.h>

#include <cmath>

namespace {

UIToolbar::DrawLayerHook backgroundHook = nullptr;

constexpr CGFloat edgeMargin = 6;
constexpr CGFloat itemGap = 10;

}

UIToolbar::UIToolbar(CGRect frame)
    : UIView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
}

void UIToolbar::setDrawLayerHook(DrawLayerHook hook)
{
    backgroundHook = hook;
}

UIToolbar::DrawLayerHook UIToolbar::drawLayerHook()
{
    return backgroundHook;
}

void UIToolbar::setTintColor(UIColor* color)
{
    tintColor_ = color;
    for (const Ref<UIBarButtonItemView>& view : itemViews_)
        view->setBarTint(color);
    setNeedsDisplay();
}

void UIToolbar::setItems(std::vector<Ref<UIBarButtonItem>> items)
{
    setItemsAnimated(std::move(items), false);
}

void UIToolbar::setItemsAnimated(std::vector<Ref<UIBarButtonItem>> items, bool animated)
{
    for (const Ref<UIBarButtonItemView>& view : itemViews_)
        view->removeFromSuperview();
    itemViews_.clear();
    items_ = std::move(items);
    for (const Ref<UIBarButtonItem>& item : items_)
        itemViews_.push_back(UIBarButtonItemView::addedToBar(this, UIBarButtonItemView::Bar::Toolbar, item.get(), tintColor_.get()));
    // Layout is finished before the animation block below opens, so only the alpha changes are
    // made inside that block.
    setNeedsLayout();
    layoutIfNeeded();
    if (!animated)
        return;
    // Each view fades back to the alpha it came with, which need not be 1.
    std::vector<CGFloat> shown;
    for (const Ref<UIBarButtonItemView>& view : itemViews_) {
        shown.push_back(view->alpha());
        view->setAlpha(0);
    }
    UIView::beginAnimations(std::nullopt);
    for (size_t i = 0; i < itemViews_.size(); ++i)
        itemViews_[i]->setAlpha(shown[i]);
    UIView::commitAnimations();
}

void UIToolbar::layoutSubviews()
{
    CGRect area = bounds();
    CGFloat top = std::round((area.size.height - UIBarButtonItemView::height) / 2);
    CGFloat x = edgeMargin;
    for (const Ref<UIBarButtonItemView>& view : itemViews_) {
        CGSize size = view->sizeThatFits(area.size);
        view->setFrame(CGRectMake(x, top, size.width, size.height));
        // Items 30 and 50 points wide start at 6 and at 6 + 30 + 10 = 46.
        x += size.width + itemGap;
    }
}

void UIToolbar::drawLayerInContext(CALayer* layer, CGContext* context)
{
    if (backgroundHook)
        backgroundHook(this, layer, context);
    else
        UIView::drawLayerInContext(layer, context);
}

void UIToolbar::drawRect(CGRect)
{
    ChromeDrawing::drawBarBackground(UIGraphicsGetCurrentContext(), bounds(), tintColor_.get());
}
