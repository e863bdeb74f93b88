/*
 * Keeps a title and two bar button items, and tells the bar holding the item after each change.
 * Without a bar a change is just stored, to be read when a bar shows the item.
 */
#include <UIKit/UINavigationItem.h>

#include <UIKit/UINavigationBar.h>

UINavigationItem::UINavigationItem(std::optional<std::string> title)
    : title_(std::move(title))
{
}

void UINavigationItem::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(UIBarButtonItem* item)
{
    leftBarButtonItem_ = item;
    changed();
}

void UINavigationItem::setRightBarButtonItem(UIBarButtonItem* item)
{
    rightBarButtonItem_ = item;
    changed();
}

void UINavigationItem::changed()
{
    if (navigationBar_)
        navigationBar_->itemDidChange(this);
}
