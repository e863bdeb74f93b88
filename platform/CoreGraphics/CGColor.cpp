/*
 * Creates, releases, compares and prints device colours. Each create function hands its caller a
 * reference, to be given back through the matching release function, which accepts null.
 */
#include <CoreGraphics/CGColor.h>

#include <cstdio>

CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
    return new CGColorSpace;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (space)
        space->release();
}

// Components must match exactly; null or an object of another class is unequal.
bool CGColor::isEqual(const NSObject* other) const
{
    auto* color = dynamic_cast<const CGColor*>(other);
    return color && color->red_ == red_ && color->green_ == green_ && color->blue_ == blue_ && color->alpha_ == alpha_;
}

std::string CGColor::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "<CGColor %g %g %g %g>", red_, green_, blue_, alpha_);
    return text;
}

CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return new CGColor(red, green, blue, alpha);
}

void CGColorRelease(CGColorRef color)
{
    if (color)
        color->release();
}

// No colour counts as fully transparent.
CGFloat CGColorGetAlpha(CGColorRef color)
{
    return color ? color->alpha() : 0;
}
