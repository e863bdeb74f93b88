#include <UIKit/UITableViewCell.h>

#include <UIKit/DisclosureIndicatorView.h>
#include <UIKit/UIColor.h>

namespace {

constexpr CGFloat horizontalMargin = 10;

}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 44))
    , style_(style)
    , reuseIdentifier_(std::move(reuseIdentifier))
{
    setBackgroundColor(UIColor::whiteColor().get());
}

UITableViewCell::~UITableViewCell() = default;

Ref<UIColor> UITableViewCell::selectionColor()
{
    static UIColor* color = new UIColor(0.02f, 0.44f, 0.89f, 1);
    return color;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    if (accessoryType_ == type)
        return;
    accessoryType_ = type;
    if (type == UITableViewCellAccessoryDisclosureIndicator) {
        if (!disclosureIndicator_)
            disclosureIndicator_ = make<DisclosureIndicatorView>();
        disclosureIndicator_->setHighlighted(selected_ || highlighted_);
        addSubview(disclosureIndicator_.get());
    } else if (disclosureIndicator_) {
        disclosureIndicator_->removeFromSuperview();
    }
    setNeedsLayout();
}

void UITableViewCell::setSelectedAnimated(bool selected, bool animated)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    updateHighlight(animated);
}

void UITableViewCell::setHighlightedAnimated(bool highlighted, bool animated)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    updateHighlight(animated);
}

void UITableViewCell::updateHighlight(bool animated)
{
    bool shows = selected_ || highlighted_;
    if (disclosureIndicator_)
        disclosureIndicator_->setHighlighted(shows);
    if (shows) {
        if (!selectionView_) {
            selectionView_ = make<UIView>(bounds());
            selectionView_->setBackgroundColor(selectionColor().get());
            selectionView_->setUserInteractionEnabled(false);
        }
        // Behind everything the cell shows.
        insertSubviewAtIndex(selectionView_.get(), 0);
        selectionView_->setFrame(bounds());
        selectionView_->setAlpha(1);
        return;
    }
    if (!selectionView_)
        return;
    if (animated) {
        UIView::beginAnimations(std::nullopt);
        UIView::setAnimationDuration(deselectionFadeDuration);
        selectionView_->setAlpha(0);
        UIView::commitAnimations();
    } else {
        selectionView_->setAlpha(0);
    }
}

void UITableViewCell::prepareForReuse()
{
    setHighlighted(false);
    setSelected(false);
}

void UITableViewCell::layoutSubviews()
{
    CGRect box = bounds();
    if (selectionView_)
        selectionView_->setFrame(box);
    if (disclosureIndicator_ && accessoryType_ == UITableViewCellAccessoryDisclosureIndicator) {
        CGSize size = DisclosureIndicatorView::size;
        disclosureIndicator_->setFrame(CGRectMake(box.size.width - horizontalMargin - size.width,
                                                  (box.size.height - size.height) / 2, size.width, size.height));
    }
}

void UITableViewCell::dumpProperties(UIViewDumpProperties& properties) const
{
    if (accessoryType_ == UITableViewCellAccessoryDisclosureIndicator)
        properties.extra["accessory"] = "disclosureIndicator";
}
