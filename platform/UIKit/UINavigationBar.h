// The bar at the top of a navigation controller's view: it shows its top item's title, centred,
// and the item's left and right bar button items. Its background is drawn through one hook that
// the program may replace for every navigation bar in the process; the default is a gradient
// shaded from the tint.
#pragma once

#include <UIKit/UIBarButtonItemView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIView.h>

#include <vector>

class UINavigationBar : public UIView {
public:
    explicit UINavigationBar(CGRect frame = CGRectZero);

    static constexpr CGFloat height = 44;

    // None: the platform's blue grey.
    UIColor* tintColor() const { return tintColor_.get(); }
    void setTintColor(UIColor* color);

    // The items, bottom first; the bar shows the top one.
    const std::vector<Ref<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<Ref<UINavigationItem>> items);
    UINavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back().get(); }

    // Draws the background. Called as drawRect(rect) with the bar as the current drawing context's
    // view; the rectangle is the area to redraw.
    using DrawRectHook = void (*)(UINavigationBar* bar, CGRect rect);
    // Replaces the background of every navigation bar; none brings the default back.
    static void setDrawRectHook(DrawRectHook hook);
    static DrawRectHook drawRectHook();

    void drawRect(CGRect rect) override;
    void layoutSubviews() override;

    // The views that show the top item (for tests and the dump).
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIBarButtonItemView* leftItemView() const { return leftItemView_.get(); }
    UIBarButtonItemView* rightItemView() const { return rightItemView_.get(); }

protected:
    ~UINavigationBar() override;

private:
    friend class UINavigationItem;
    void itemDidChange(UINavigationItem* item);
    void showTopItem();
    void drawDefaultBackground();
    Ref<UIBarButtonItemView> viewForItem(UIBarButtonItem* item, UIBarButtonItemView* shown);

    Ref<UIColor> tintColor_;
    std::vector<Ref<UINavigationItem>> items_;
    Ref<UILabel> titleLabel_;
    Ref<UIBarButtonItemView> leftItemView_;
    Ref<UIBarButtonItemView> rightItemView_;
};
