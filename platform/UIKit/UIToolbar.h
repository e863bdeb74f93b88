// The bar at the bottom of a navigation controller's view: a row of bar button items from the
// left. Its background is its layer's drawing, through one hook that the program may replace for
// every toolbar in the process; the default is a gradient shaded from the tint.
#pragma once

#include <UIKit/UIBarButtonItemView.h>
#include <UIKit/UIView.h>

#include <vector>

class UIToolbar : public UIView {
public:
    explicit UIToolbar(CGRect frame = CGRectZero);

    static constexpr CGFloat height = 44;

    // None: the platform's blue grey.
    UIColor* tintColor() const { return tintColor_.get(); }
    void setTintColor(UIColor* color);

    const std::vector<Ref<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<Ref<UIBarButtonItem>> items);
    // Animated, the new items fade in.
    void setItemsAnimated(std::vector<Ref<UIBarButtonItem>> items, bool animated);
    // The views of the items, in item order (for tests and the dump).
    const std::vector<Ref<UIBarButtonItemView>>& itemViews() const { return itemViews_; }

    // Draws the layer's content: the background. The context is the layer's, in the bar's points.
    using DrawLayerHook = void (*)(UIToolbar* toolbar, CALayer* layer, CGContextRef context);
    // Replaces the background of every toolbar; none brings the default back.
    static void setDrawLayerHook(DrawLayerHook hook);
    static DrawLayerHook drawLayerHook();

    void drawLayerInContext(CALayer* layer, CGContext* context) override;
    void drawRect(CGRect rect) override;
    void layoutSubviews() override;

private:
    Ref<UIColor> tintColor_;
    std::vector<Ref<UIBarButtonItem>> items_;
    std::vector<Ref<UIBarButtonItemView>> itemViews_;
};
