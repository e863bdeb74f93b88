/*
 * Shows the title and bar buttons of the last item in items_ and places them by width. setItems
 * and a change to the top item both end in showTopItem, which updates the label, reuses or
 * replaces the button views and lays the bar out at once. Items point back to the bar without
 * owning it, so the bar clears that pointer when it drops them or is destroyed. The background
 * comes from a hook shared by all bars, or from the default when none is set.
 */
#include <UIKit/UINavigationBar.h>

#include <UIKit/ChromeDrawing.h>
#include <UIKit/UIGraphics.h>

#include <algorithm>
#include <cmath>

namespace {

UINavigationBar::DrawRectHook backgroundHook = nullptr;

constexpr CGFloat edgeMargin = 5;
constexpr CGFloat titleGap = 8;
constexpr CGFloat titleSize = 20;

}

UINavigationBar::UINavigationBar(CGRect frame)
    : UIView(frame)
    , titleLabel_(make<UILabel>())
{
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(titleSize).get());
    titleLabel_->setTextColor(UIColor::whiteColor().get());
    titleLabel_->setShadowColor(UIColor::colorWithWhiteAlpha(0, 0.5f).get());
    titleLabel_->setTextAlignment(UITextAlignmentCenter);
    titleLabel_->setBackgroundColor(UIColor::clearColor().get());
    titleLabel_->setOpaque(false);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setMinimumFontSize(12);
    addSubview(titleLabel_.get());
}

UINavigationBar::~UINavigationBar()
{
    // Items may outlive the bar; one that has since moved to another bar points there and is left
    // alone.
    for (const Ref<UINavigationItem>& item : items_) {
        if (item->navigationBar_ == this)
            item->navigationBar_ = nullptr;
    }
}

void UINavigationBar::setDrawRectHook(DrawRectHook hook)
{
    // Only stored: a bar picks the hook up the next time it draws.
    backgroundHook = hook;
}

UINavigationBar::DrawRectHook UINavigationBar::drawRectHook()
{
    return backgroundHook;
}

void UINavigationBar::setTintColor(UIColor* color)
{
    tintColor_ = color;
    // viewForItem gives the tint only to views it makes, so those already shown are told here.
    for (UIBarButtonItemView* view : { leftItemView_.get(), rightItemView_.get() }) {
        if (view)
            view->setBarTint(color);
    }
    setNeedsDisplay();
}

void UINavigationBar::setItems(std::vector<Ref<UINavigationItem>> items)
{
    // The old items let go before the new ones attach; in the other order, an item in both lists
    // would lose its bar.
    for (const Ref<UINavigationItem>& item : items_) {
        if (item->navigationBar_ == this)
            item->navigationBar_ = nullptr;
    }
    items_ = std::move(items);
    for (const Ref<UINavigationItem>& item : items_)
        item->navigationBar_ = this;
    showTopItem();
}

void UINavigationBar::itemDidChange(UINavigationItem* item)
{
    if (item == topItem())
        showTopItem();
}

Ref<UIBarButtonItemView> UINavigationBar::viewForItem(UIBarButtonItem* item, UIBarButtonItemView* shown)
{
    // The same item keeps its view, so a new title alone doesn't rebuild the buttons.
    if (shown && shown->item() == item)
        return shown;
    if (shown)
        shown->removeFromSuperview();
    if (!item)
        return nullptr;
    return UIBarButtonItemView::addedToBar(this, UIBarButtonItemView::Bar::Navigation, item, tintColor_.get());
}

void UINavigationBar::showTopItem()
{
    UINavigationItem* item = topItem();
    titleLabel_->setText(item ? item->title() : std::nullopt);
    leftItemView_ = viewForItem(item ? item->leftBarButtonItem() : nullptr, leftItemView_.get());
    rightItemView_ = viewForItem(item ? item->rightBarButtonItem() : nullptr, rightItemView_.get());
    setNeedsLayout();
    layoutIfNeeded();
}

void UINavigationBar::layoutSubviews()
{
    CGRect area = bounds();
    CGFloat buttonTop = std::round((area.size.height - UIBarButtonItemView::height) / 2);
    CGFloat left = edgeMargin;
    CGFloat right = area.size.width - edgeMargin;
    if (leftItemView_) {
        CGSize size = leftItemView_->sizeThatFits(area.size);
        leftItemView_->setFrame(CGRectMake(left, buttonTop, size.width, size.height));
        left += size.width + titleGap;
    }
    if (rightItemView_) {
        CGSize size = rightItemView_->sizeThatFits(area.size);
        right -= size.width;
        rightItemView_->setFrame(CGRectMake(right, buttonTop, size.width, size.height));
        right -= titleGap;
    }
    // Centred on the bar when the items leave room, else in the room between them.
    CGFloat room = std::max<CGFloat>(0, right - left);
    // The label measures at its full font size; a title wider than the room gets just the room and
    // shrinks when drawn.
    CGFloat width = std::min(room, std::ceil(titleLabel_->sizeThatFits(CGSizeZero).width));
    // On a bar 320 wide, a title 100 wide starts at 110. With a left item 120 wide, left is 5 +
    // 120 + 8 = 133, so the title starts there instead. The inner max keeps the upper limit from
    // falling below left when there is no room, as std::clamp requires.
    CGFloat x = std::clamp(std::round((area.size.width - width) / 2), left, std::max(left, right - width));
    titleLabel_->setFrame(CGRectMake(x, 0, width, area.size.height));
}

void UINavigationBar::drawRect(CGRect rect)
{
    if (backgroundHook)
        backgroundHook(this, rect);
    else
        drawDefaultBackground();
}

void UINavigationBar::drawDefaultBackground()
{
    ChromeDrawing::drawBarBackground(UIGraphicsGetCurrentContext(), bounds(), tintColor_.get());
}
