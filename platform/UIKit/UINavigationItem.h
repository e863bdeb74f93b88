// What a navigation bar shows for one view controller: a title and the items left and right of it.
#pragma once

#include <Foundation/Ref.h>
#include <UIKit/UIBarButtonItem.h>

#include <optional>
#include <string>

class UINavigationBar;

class UINavigationItem : public NSObject {
public:
    explicit UINavigationItem(std::optional<std::string> title = std::nullopt);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    UIBarButtonItem* leftBarButtonItem() const { return leftBarButtonItem_.get(); }
    void setLeftBarButtonItem(UIBarButtonItem* item);
    UIBarButtonItem* rightBarButtonItem() const { return rightBarButtonItem_.get(); }
    void setRightBarButtonItem(UIBarButtonItem* item);

private:
    friend class UINavigationBar;
    void changed();

    std::optional<std::string> title_;
    Ref<UIBarButtonItem> leftBarButtonItem_;
    Ref<UIBarButtonItem> rightBarButtonItem_;
    // The bar that shows the item, not retained; it clears this when it lets the item go.
    UINavigationBar* navigationBar_ { nullptr };
};
