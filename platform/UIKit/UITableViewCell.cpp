/*
 * Shows a table row's labels, image and disclosure indicator, creating each the first time it is
 * needed. Selection and highlight are separate flags that share one look: updateHighlight combines
 * them, and while either is set a coloured view lies behind the content and the labels turn white.
 * The frames come from layoutSubviews, which the creating methods request. The table clears both
 * flags through prepareForReuse when it hands the cell out again.
 */
#include <UIKit/UITableViewCell.h>

#include <UIKit/DisclosureIndicatorView.h>
#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIGraphics.h>

#include <algorithm>

namespace {

// Used at both edges of the cell and as the gap between image, text and indicator.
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
    // One colour is made on the first call and shared by all cells for the life of the process.
    static UIColor* color = new UIColor(0.02f, 0.44f, 0.89f, 1);
    return color;
}

UILabel* UITableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = make<UILabel>();
        textLabel_->setFont(UIFont::boldSystemFontOfSize(style_ == UITableViewCellStyleDefault ? 20 : 18).get());
        addSubview(textLabel_.get());
        // The new label has no place until the next layout gives it a frame.
        setNeedsLayout();
    }
    return textLabel_.get();
}

UILabel* UITableViewCell::detailTextLabel()
{
    // The default style has no second line, so callers must be ready for null.
    if (style_ == UITableViewCellStyleDefault)
        return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = make<UILabel>();
        detailTextLabel_->setFont(UIFont::systemFontOfSize(14).get());
        detailTextLabel_->setTextColor(UIColor::grayColor().get());
        addSubview(detailTextLabel_.get());
        setNeedsLayout();
    }
    return detailTextLabel_.get();
}

UIImageView* UITableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = make<UIImageView>();
        addSubview(imageView_.get());
        setNeedsLayout();
    }
    return imageView_.get();
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    if (accessoryType_ == type)
        return;
    accessoryType_ = type;
    if (type == UITableViewCellAccessoryDisclosureIndicator) {
        if (!disclosureIndicator_)
            disclosureIndicator_ = make<DisclosureIndicatorView>();
        // A new indicator has missed earlier changes of state, so it takes the current one before
        // it is shown.
        disclosureIndicator_->setHighlighted(selected_ || highlighted_);
        addSubview(disclosureIndicator_.get());
    } else if (disclosureIndicator_) {
        // Taken off the screen but kept, so that setting the type again reuses it.
        disclosureIndicator_->removeFromSuperview();
    }
    setNeedsLayout();
}

void UITableViewCell::setSelectedAnimated(bool selected, bool animated)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    // The animation matters only when the highlighted look goes away; it appears at once.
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
    // Clearing one flag while the other is set changes nothing visible: a selected cell that loses
    // its highlight stays coloured.
    bool shows = selected_ || highlighted_;
    if (disclosureIndicator_)
        disclosureIndicator_->setHighlighted(shows);
    showLabelsHighlighted(shows);
    if (shows) {
        if (!selectionView_) {
            selectionView_ = make<UIView>(bounds());
            selectionView_->setBackgroundColor(selectionColor().get());
            // The view is decoration and must not take touches meant for the cell.
            selectionView_->setUserInteractionEnabled(false);
        }
        // Behind everything the cell shows.
        insertSubviewAtIndex(selectionView_.get(), 0);
        selectionView_->setFrame(bounds());
        // The view stays in the cell at alpha 0 after it was hidden, so its alpha must be restored
        // each time it shows.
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

void UITableViewCell::showLabelsHighlighted(bool highlighted)
{
    auto swap = [&](UILabel* label, Ref<UIColor>& ownColor) {
        if (!label)
            return;
        // The saved colour also marks that the label is already white. When a highlighted cell
        // becomes selected, this runs again and must not save white as the label's own colour: a
        // grey detail label would then never turn grey again.
        if (highlighted && !ownColor) {
            ownColor = label->textColor();
            label->setTextColor(UIColor::whiteColor().get());
        } else if (!highlighted && ownColor) {
            label->setTextColor(ownColor.get());
            ownColor = nullptr;
        }
    };
    swap(textLabel_.get(), textColor_);
    swap(detailTextLabel_.get(), detailTextColor_);
}

void UITableViewCell::prepareForReuse()
{
    // Text, image and accessory stay as the last row left them; the data source replaces them when
    // it fills the cell.
    setHighlighted(false);
    setSelected(false);
}

void UITableViewCell::layoutSubviews()
{
    CGRect box = bounds();
    CGFloat width = box.size.width, height = box.size.height;
    if (selectionView_)
        selectionView_->setFrame(box);

    CGFloat textLeft = horizontalMargin, textRight = width - horizontalMargin;
    if (imageView_) {
        // An image view without an image gets an empty frame and leaves the text at the margin. An
        // image 20 wide moves the text to 10 + 20 + 10 = 40, which leaves a width of 270 in a cell
        // 320 wide without an indicator.
        CGSize size = imageView_->image() ? imageView_->image()->size() : CGSizeZero;
        imageView_->setFrame(CGRectMake(horizontalMargin, (height - size.height) / 2, size.width, size.height));
        if (size.width > 0)
            textLeft += size.width + horizontalMargin;
    }
    // The type is checked as well, because the indicator object outlives its removal.
    if (disclosureIndicator_ && accessoryType_ == UITableViewCellAccessoryDisclosureIndicator) {
        CGSize size = DisclosureIndicatorView::size;
        disclosureIndicator_->setFrame(CGRectMake(width - horizontalMargin - size.width, (height - size.height) / 2,
                                                  size.width, size.height));
        textRight -= size.width + horizontalMargin;
    }

    // One line fills the height, centred; with a second line the two stand together in the middle.
    CGFloat textWidth = std::max<CGFloat>(0, textRight - textLeft);
    // A detail label that exists but holds no text does not count as a second line.
    bool secondLine = detailTextLabel_ && detailTextLabel_->text() && !detailTextLabel_->text()->empty();
    if (!secondLine) {
        if (textLabel_)
            textLabel_->setFrame(CGRectMake(textLeft, 0, textWidth, height));
        // The empty label is parked at the bottom edge with no height.
        if (detailTextLabel_)
            detailTextLabel_->setFrame(CGRectMake(textLeft, height, textWidth, 0));
        return;
    }
    // Without a title the height is 0 and the detail line is centred alone. In a cell 44 tall,
    // line heights of 22 and 18 give a top of 2 and put the detail at 24.
    CGFloat titleHeight = textLabel_ && textLabel_->text() ? TextRenderer::lineHeight(textLabel_->font()) : 0;
    CGFloat detailHeight = TextRenderer::lineHeight(detailTextLabel_->font());
    CGFloat top = (height - titleHeight - detailHeight) / 2;
    if (textLabel_)
        textLabel_->setFrame(CGRectMake(textLeft, top, textWidth, titleHeight));
    detailTextLabel_->setFrame(CGRectMake(textLeft, top + titleHeight, textWidth, detailHeight));
}

void UITableViewCell::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect box = bounds();
    CGContextSetRGBFillColor(context, 0.88f, 0.88f, 0.88f, 1);
    // A separator one point high along the bottom edge: at y = 43 in a cell 44 tall.
    CGContextFillRect(context, CGRectMake(0, box.size.height - 1, box.size.width, 1));
}

void UITableViewCell::dumpProperties(UIViewDumpProperties& properties) const
{
    // Other accessory types add no entry to the dump.
    if (accessoryType_ == UITableViewCellAccessoryDisclosureIndicator)
        properties.extra["accessory"] = "disclosureIndicator";
}
