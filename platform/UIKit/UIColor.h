// Colours for views, labels and layers: device RGB with alpha, components in 0..1. A colour is
// immutable and carries the CGColor that layers and drawing contexts take.
#pragma once

#include <CoreGraphics/CGColor.h>
#include <Foundation/Ref.h>

class UIColor : public NSObject {
public:
    static Ref<UIColor> colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ref<UIColor> colorWithWhiteAlpha(CGFloat white, CGFloat alpha);

    // The named colours are shared, process-long objects: asking twice gives the same one.
    static Ref<UIColor> blackColor();
    static Ref<UIColor> darkGrayColor();
    static Ref<UIColor> grayColor();
    static Ref<UIColor> lightGrayColor();
    static Ref<UIColor> whiteColor();
    static Ref<UIColor> clearColor();
    static Ref<UIColor> redColor();
    static Ref<UIColor> greenColor();
    static Ref<UIColor> blueColor();
    static Ref<UIColor> yellowColor();
    static Ref<UIColor> orangeColor();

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
