#include <UIKit/UIColor.h>

#include <cstdio>

UIColor::UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : color_(make<::CGColor>(red, green, blue, alpha))
{
}

Ref<UIColor> UIColor::colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return make<UIColor>(red, green, blue, alpha);
}

Ref<UIColor> UIColor::blackColor()
{
    return colorWithRedGreenBlueAlpha(0, 0, 0, 1);
}

Ref<UIColor> UIColor::whiteColor()
{
    return colorWithRedGreenBlueAlpha(1, 1, 1, 1);
}

Ref<UIColor> UIColor::clearColor()
{
    return colorWithRedGreenBlueAlpha(0, 0, 0, 0);
}

Ref<UIColor> UIColor::colorWithAlphaComponent(CGFloat alpha) const
{
    return colorWithRedGreenBlueAlpha(color_->red(), color_->green(), color_->blue(), alpha);
}

bool UIColor::isEqual(const NSObject* other) const
{
    auto* color = dynamic_cast<const UIColor*>(other);
    return color && color_->isEqual(color->color_.get());
}

std::string UIColor::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "UIColor RGBA %g %g %g %g", color_->red(), color_->green(), color_->blue(),
                  color_->alpha());
    return text;
}
