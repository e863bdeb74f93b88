/*
 * Holds what a bar button shows and sends, and keeps the view that shows it up to date. Setters
 * that alter the look end in changed, which passes the news to the view registered in view_. The
 * target, the action and the tag are not drawn, so setting them tells the view nothing. A tap
 * comes back from the view through sendAction.
 */
#include <UIKit/UIBarButtonItem.h>

#include <UIKit/UIBarButtonItemView.h>

UIBarButtonItem::UIBarButtonItem(std::string title, UIBarButtonItemStyle style, NSObject* target,
                                 std::optional<Selector> action)
    : title_(std::move(title))
    , style_(style)
    , target_(target)
    , action_(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, NSObject* target, std::optional<Selector> action)
    : style_(UIBarButtonItemStyleBordered)
    , systemItem_(systemItem)
    , target_(target)
    , action_(std::move(action))
{
}

std::string UIBarButtonItem::displayTitle() const
{
    // A title set later wins over the system item's name.
    if (title_)
        return *title_;
    switch (systemItem_.value_or(UIBarButtonSystemItemRefresh)) {
    case UIBarButtonSystemItemRefresh:
        return "Refresh";
    }
    return {};
}

void UIBarButtonItem::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    changed();
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style)
{
    style_ = style;
    changed();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    changed();
}

void UIBarButtonItem::setTintColor(UIColor* color)
{
    tintColor_ = color;
    changed();
}

void UIBarButtonItem::sendAction()
{
    // Tested here, so a disabled item sends nothing even when code calls this directly.
    if (action_ && enabled_)
        action_->invoke(target_, this);
}

void UIBarButtonItem::changed()
{
    // Null until a view is made for the item, and again once that view has gone.
    if (view_)
        view_->itemDidChange();
}
