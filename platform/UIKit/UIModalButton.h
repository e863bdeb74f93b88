// A button of an alert or an action sheet: a bold white title on a face shaded from its colour.
#pragma once

#include <UIKit/UIColor.h>
#include <UIKit/UIControl.h>

#include <string>

class UIModalButton : public UIControl {
public:
    UIModalButton(std::string title, UIColor* color, CGFloat fontSize);

    const std::string& title() const { return title_; }

    void setHighlighted(bool highlighted) override;
    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    std::string title_;
    Ref<UIColor> color_;
    CGFloat fontSize_;
};
