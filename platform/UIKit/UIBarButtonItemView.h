// The view a bar shows for one bar button item: a face shaded from the tint (the item's own, or
// its bar's), the item's title or system picture, dimmed while the item is disabled. A tap sends
// the item's action to its target.
#pragma once

#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIControl.h>

class UIBarButtonItemView : public UIControl {
public:
    // Plain items are drawn bordered on navigation bars and as bare titles on toolbars.
    enum class Bar { Navigation, Toolbar };
    UIBarButtonItemView(UIBarButtonItem* item, Bar bar);
    // A view for the item, tinted as its bar is and added to it.
    static Ref<UIBarButtonItemView> addedToBar(UIView* barView, Bar bar, UIBarButtonItem* item, UIColor* barTint);

    UIBarButtonItem* item() const { return item_.get(); }
    void setBarTint(UIColor* tint);

    // The width the item needs at the bar's button height.
    CGSize sizeThatFits(CGSize size) const override;
    static constexpr CGFloat height = 30;

    void setHighlighted(bool highlighted) override;
    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

protected:
    ~UIBarButtonItemView() override;

private:
    friend class UIBarButtonItem;
    void itemDidChange();
    void tapped();
    bool isBordered() const;
    void drawRefreshPicture(CGContextRef context) const;

    Ref<UIBarButtonItem> item_;
    Bar bar_;
    Ref<UIColor> barTint_;
};
