// Colours for views, labels and layers: device RGB with alpha, components in 0..1. A colour is
// immutable and carries the CGColor that layers and drawing contexts take.
#pragma once

#include <CoreGraphics/CGColor.h>
#include <Foundation/Ref.h>

class UIColor : public NSObject {
public:
    static Ref<UIColor> colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ref<UIColor> colorWithWhiteAlpha(CGFloat white, CGFloat alpha);

    // The named colours are shared: asking twice gives the same object.
    static UIColor* blackColor();
    static UIColor* darkGrayColor();
    static UIColor* grayColor();
    static UIColor* lightGrayColor();
    static UIColor* whiteColor();
    static UIColor* clearColor();
    static UIColor* redColor();
    static UIColor* greenColor();
    static UIColor* blueColor();
    static UIColor* yellowColor();
    static UIColor* orangeColor();

    // The same colour with another alpha.
    Ref<UIColor> colorWithAlphaComponent(CGFloat alpha) const;

    // Owned by the colour: valid while the colour lives.
    CGColorRef CGColor() const { return color_.get(); }
    CGFloat red() const { return color_->red(); }
    CGFloat green() const { return color_->green(); }
    CGFloat blue() const { return color_->blue(); }
    CGFloat alpha() const { return color_->alpha(); }

    // Equal colours have equal components.
    bool isEqual(const NSObject* other) const override;
    std::string description() const override;

    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

private:
    Ref<::CGColor> color_;
};
