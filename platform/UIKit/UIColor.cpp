/*
 * Wraps a CGColor in an immutable colour object. Components are clamped once, at construction, and
 * the accessors, comparison and description all read them back from that CGColor. Free-form
 * colours are new objects on each call, while the named ones come from a table that is turned into
 * shared objects on first use.
 */
#include <UIKit/UIColor.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

CGFloat clampComponent(CGFloat value)
{
    return std::clamp(value, CGFloat(0), CGFloat(1));
}

// The order must match the rows of namedComponents, since these values index it. NamedColorCount
// stays last because it gives both arrays their size.
enum NamedColor { Black, DarkGray, Gray, LightGray, White, Clear, Red, Green, Blue, Yellow, Orange, NamedColorCount };

struct Components {
    CGFloat red, green, blue, alpha;
};

constexpr Components namedComponents[NamedColorCount] = {
    { 0, 0, 0, 1 }, // Black
    { 1.0f / 3, 1.0f / 3, 1.0f / 3, 1 }, // DarkGray
    { 0.5f, 0.5f, 0.5f, 1 }, // Gray
    { 2.0f / 3, 2.0f / 3, 2.0f / 3, 1 }, // LightGray
    { 1, 1, 1, 1 }, // White
    { 0, 0, 0, 0 }, // Clear
    { 1, 0, 0, 1 }, // Red
    { 0, 1, 0, 1 }, // Green
    { 0, 0, 1, 1 }, // Blue
    { 1, 1, 0, 1 }, // Yellow
    { 1, 0.5f, 0, 1 }, // Orange
};

// The named colours live for the whole process: all made on the first call, none ever freed.
Ref<UIColor> namedColor(NamedColor which)
{
    // The language runs this initialiser once, even with several threads calling. The array holds
    // raw pointers, so no destructor touches the colours at process exit.
    static const std::array<UIColor*, NamedColorCount> colors = [] {
        std::array<UIColor*, NamedColorCount> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const Components& c = namedComponents[i];
            made[i] = new UIColor(c.red, c.green, c.blue, c.alpha);
        }
        return made;
    }();
    return colors[which];
}

}

// The create call hands over a reference, which is adopted rather than retained again, so the
// CGColor goes when this colour does.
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

Ref<UIColor> UIColor::blackColor()
{
    return namedColor(Black);
}

Ref<UIColor> UIColor::darkGrayColor()
{
    return namedColor(DarkGray);
}

Ref<UIColor> UIColor::grayColor()
{
    return namedColor(Gray);
}

Ref<UIColor> UIColor::lightGrayColor()
{
    return namedColor(LightGray);
}

Ref<UIColor> UIColor::whiteColor()
{
    return namedColor(White);
}

Ref<UIColor> UIColor::clearColor()
{
    return namedColor(Clear);
}

Ref<UIColor> UIColor::redColor()
{
    return namedColor(Red);
}

Ref<UIColor> UIColor::greenColor()
{
    return namedColor(Green);
}

Ref<UIColor> UIColor::blueColor()
{
    return namedColor(Blue);
}

Ref<UIColor> UIColor::yellowColor()
{
    return namedColor(Yellow);
}

Ref<UIColor> UIColor::orangeColor()
{
    return namedColor(Orange);
}

// Builds a new object, so a shared named colour is never altered. The constructor clamps the new
// alpha too: 2 gives 1.
Ref<UIColor> UIColor::colorWithAlphaComponent(CGFloat alpha) const
{
    return make<UIColor>(red(), green(), blue(), alpha);
}

bool UIColor::isEqual(const NSObject* other) const
{
    // The cast yields null for a null argument or another class, and both then compare unequal.
    auto* color = dynamic_cast<const UIColor*>(other);
    return color && color_->isEqual(color->color_.get());
}

std::string UIColor::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "UIColor(%g, %g, %g, %g)", red(), green(), blue(), alpha());
    return text;
}
