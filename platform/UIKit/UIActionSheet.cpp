/*
 * Lays out a sheet of buttons along the bottom of the screen and slides it in and out with a
 * vertical translation. Showing puts the sheet in a shared list that owns it, lays it out, moves
 * it down by its own height and presents it. Dismissal moves it down again, then takes it off the
 * list and tells the delegate.
 */
#include <UIKit/UIActionSheet.h>

#include <UIKit/UIScreen.h>

#include <algorithm>
#include <cmath>

namespace {

// The sheets on screen: holding them keeps them alive until they have gone.
std::vector<Ref<UIActionSheet>>& shownSheets()
{
    // Allocated once and never destroyed, so no sheet is released by static destruction at exit.
    static auto* sheets = new std::vector<Ref<UIActionSheet>>;
    return *sheets;
}

constexpr CGFloat sideMargin = 20;
constexpr CGFloat buttonHeight = 44;
constexpr CGFloat buttonGap = 8;
constexpr CGFloat padding = 12;

}

UIActionSheet::UIActionSheet(std::optional<std::string> title, UIActionSheetDelegate* delegate,
                             std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                             std::vector<std::string> otherButtonTitles)
    : title_(std::move(title))
    , delegate_(delegate)
{
    setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.1f, 0.1f, 0.12f, 0.9f).get());
    // The order of adding sets the indices the delegate later receives: destructive first, then
    // the others, and cancel last.
    if (destructiveButtonTitle)
        destructiveButtonIndex_ = addButtonWithTitle(std::move(*destructiveButtonTitle));
    for (std::string& other : otherButtonTitles)
        addButtonWithTitle(std::move(other));
    if (cancelButtonTitle)
        cancelButtonIndex_ = addButtonWithTitle(std::move(*cancelButtonTitle));
}

// The pointers are borrowed: they hold no reference, so a caller that keeps one past the dismissal
// needs its own Ref.
std::vector<UIActionSheet*> UIActionSheet::visibleSheets()
{
    std::vector<UIActionSheet*> sheets;
    for (const Ref<UIActionSheet>& sheet : shownSheets())
        sheets.push_back(sheet.get());
    return sheets;
}

void UIActionSheet::showFromToolbar(UIToolbar*)
{
    // A second call while the sheet is up must not list it twice.
    if (isVisible())
        return;
    shownSheets().push_back(this);
    // Layout comes before the translation, which needs the height that layOut() sets.
    layOut();
    setTransform(CGAffineTransformMakeTranslation(0, bounds().size.height));
    presentInWindow([this] { setTransform(CGAffineTransformIdentity); });
}

void UIActionSheet::layOut()
{
    // Layout runs at every showing, so the label from the last one has to go or the titles would
    // pile up.
    if (titleLabel_)
        titleLabel_->removeFromSuperview();
    CGRect screen = UIScreen::mainScreen()->bounds();
    CGFloat inner = screen.size.width - 2 * sideMargin;
    CGFloat y = padding;
    if (title_) {
        titleLabel_ = makeLabel(title_, UIFont::systemFontOfSize(13).get(), UIColor::colorWithWhiteAlpha(0.85f, 1).get());
        // Rounded up so that a fractional text height is not cut off.
        CGFloat height = std::ceil(titleLabel_->sizeThatFits(CGSizeMake(inner, 0)).height);
        titleLabel_->setFrame(CGRectMake(sideMargin, y, inner, height));
        addSubview(titleLabel_.get());
        y += height + padding;
    }
    makeButtons([this](int index) {
        if (index == destructiveButtonIndex_)
            return UIColor::colorWithRedGreenBlueAlpha(0.8f, 0.12f, 0.1f, 1);
        return UIColor::colorWithWhiteAlpha(index == cancelButtonIndex_ ? 0.15f : 0.5f, 1);
    }, 19);
    for (int index = 0; index < numberOfButtons(); ++index) {
        // The cancel button stands a little apart.
        if (index == cancelButtonIndex_)
            y += buttonGap;
        buttons()[static_cast<size_t>(index)]->setFrame(CGRectMake(sideMargin, y, inner, buttonHeight));
        y += buttonHeight + buttonGap;
    }
    // Takes back the gap after the last button and adds the bottom padding. Without a title, one
    // button and a cancel button stand at 12 and 72, y ends at 124, and the height is 124 - 8 + 12
    // = 128.
    CGFloat height = y - buttonGap + padding;
    setTransform(CGAffineTransformIdentity);
    setFrame(CGRectMake(0, screen.size.height - height, screen.size.width, height));
}

void UIActionSheet::dismissalAnimations()
{
    setTransform(CGAffineTransformMakeTranslation(0, bounds().size.height));
}

void UIActionSheet::didDismissWithButtonIndex(int buttonIndex)
{
    // The list may hold the last reference, so this one keeps the sheet alive through the erase
    // and the delegate's call.
    Ref<UIActionSheet> keep(this);
    setTransform(CGAffineTransformIdentity);
    auto& sheets = shownSheets();
    sheets.erase(std::remove(sheets.begin(), sheets.end(), keep), sheets.end());
    // Called last, when the sheet is already off the list, so the delegate no longer finds it in
    // visibleSheets().
    if (delegate_)
        delegate_->actionSheetDidDismissWithButtonIndex(this, buttonIndex);
}

void UIActionSheet::dumpProperties(UIViewDumpProperties& properties) const
{
    UIView::dumpProperties(properties);
    if (title_)
        properties.text = *title_;
}
