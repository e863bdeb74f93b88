// A button of a navigation bar or a toolbar: a title (or a system item's picture), a style, a
// target and action, whether it is enabled, and a tint. The bar that shows it makes its view.
#pragma once

#include <Foundation/Ref.h>
#include <Foundation/Selector.h>
#include <UIKit/UIColor.h>

#include <optional>
#include <string>

class UIBarButtonItemView;

enum UIBarButtonItemStyle : int {
    UIBarButtonItemStylePlain = 0,
    UIBarButtonItemStyleBordered = 1,
    UIBarButtonItemStyleDone = 2,
};

enum UIBarButtonSystemItem : int {
    UIBarButtonSystemItemRefresh = 13,
};

class UIBarButtonItem : public NSObject {
public:
    // The target is not retained. No action: a tap sends nothing.
    UIBarButtonItem(std::string title, UIBarButtonItemStyle style, NSObject* target, std::optional<Selector> action);
    // A system item draws its own picture, in the bordered style.
    UIBarButtonItem(UIBarButtonSystemItem systemItem, NSObject* target, std::optional<Selector> action);

    // None for a system item.
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    // What the item says in words: its title, or its system item's name ("Refresh").
    std::string displayTitle() const;
    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style);
    const std::optional<UIBarButtonSystemItem>& systemItem() const { return systemItem_; }

    NSObject* target() const { return target_; }
    void setTarget(NSObject* target) { target_ = target; }
    const std::optional<Selector>& action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }
    // Sends the action to the target with the item as the sender.
    void sendAction();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // None: the bar's tint.
    UIColor* tintColor() const { return tintColor_.get(); }
    void setTintColor(UIColor* color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    friend class UIBarButtonItemView;
    void changed();

    std::optional<std::string> title_;
    UIBarButtonItemStyle style_;
    std::optional<UIBarButtonSystemItem> systemItem_;
    NSObject* target_;
    std::optional<Selector> action_;
    bool enabled_ { true };
    Ref<UIColor> tintColor_;
    int tag_ { 0 };
    // The view that shows the item now; it clears this when it goes.
    UIBarButtonItemView* view_ { nullptr };
};
