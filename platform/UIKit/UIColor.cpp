#include <UIKit/UIColor.h>

#include <algorithm>
#include <cstdio>

namespace {

CGFloat clampComponent(CGFloat value)
{
    return std::clamp(value, CGFloat(0), CGFloat(1));
}

}

UIColor::UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : color_(Ref<::CGColor>::adopt(CGColorCreateGenericRGB(clampComponent(red), clampComponent(green),
                                                           clampComponent(blue), clampComponent(alpha))))
{
}

Ref<UIColor> UIColor::colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return make<UIColor>(red, green, blue, alpha);
}

Ref<UIColor> UIColor::colorWithWhiteAlpha(CGFloat white, CGFloat alpha)
{
    return make<UIColor>(white, white, white, alpha);
}

// A named colour lives for the whole process: the first caller creates it, nobody frees it.
Ref<UIColor> UIColor::blackColor()
{
    static UIColor* color = new UIColor(0, 0, 0, 1);
    return color;
}

Ref<UIColor> UIColor::darkGrayColor()
{
    static UIColor* color = new UIColor(1.0f / 3, 1.0f / 3, 1.0f / 3, 1);
    return color;
}

Ref<UIColor> UIColor::grayColor()
{
    static UIColor* color = new UIColor(0.5f, 0.5f, 0.5f, 1);
    return color;
}

Ref<UIColor> UIColor::lightGrayColor()
{
    static UIColor* color = new UIColor(2.0f / 3, 2.0f / 3, 2.0f / 3, 1);
    return color;
}

Ref<UIColor> UIColor::whiteColor()
{
    static UIColor* color = new UIColor(1, 1, 1, 1);
    return color;
}

Ref<UIColor> UIColor::clearColor()
{
    static UIColor* color = new UIColor(0, 0, 0, 0);
    return color;
}

Ref<UIColor> UIColor::redColor()
{
    static UIColor* color = new UIColor(1, 0, 0, 1);
    return color;
}

Ref<UIColor> UIColor::greenColor()
{
    static UIColor* color = new UIColor(0, 1, 0, 1);
    return color;
}

Ref<UIColor> UIColor::blueColor()
{
    static UIColor* color = new UIColor(0, 0, 1, 1);
    return color;
}

Ref<UIColor> UIColor::yellowColor()
{
    static UIColor* color = new UIColor(1, 1, 0, 1);
    return color;
}

Ref<UIColor> UIColor::orangeColor()
{
    static UIColor* color = new UIColor(1, 0.5f, 0, 1);
    return color;
}

Ref<UIColor> UIColor::colorWithAlphaComponent(CGFloat alpha) const
{
    return make<UIColor>(red(), green(), blue(), alpha);
}

bool UIColor::isEqual(const NSObject* other) const
{
    auto* color = dynamic_cast<const UIColor*>(other);
    return color && color_->isEqual(color->color_.get());
}

std::string UIColor::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "UIColor(%g, %g, %g, %g)", red(), green(), blue(), alpha());
    return text;
}
