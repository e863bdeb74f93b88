// A colour for views: device RGB with alpha, handed to layers and contexts as a CGColor.
#pragma once

#include <CoreGraphics/CGColor.h>
#include <Foundation/Ref.h>

class UIColor : public NSObject {
public:
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

    static Ref<UIColor> colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ref<UIColor> blackColor();
    static Ref<UIColor> whiteColor();
    static Ref<UIColor> clearColor();
    Ref<UIColor> colorWithAlphaComponent(CGFloat alpha) const;

    ::CGColor* CGColor() const { return color_.get(); }

    bool isEqual(const NSObject* other) const override;
    std::string description() const override;

private:
    Ref<::CGColor> color_;
};
