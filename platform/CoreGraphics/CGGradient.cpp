/*
 * Turns raw components or colour objects into a gradient's list of stops. The values are copied,
 * so the inputs need not outlive the call, and the colour space argument is not used.
 */
#include <CoreGraphics/CGGradient.h>

namespace {
// Three stops land at 0, 0.5 and 1. A single one sits at 0, where count - 1 would divide by zero.
CGFloat evenLocation(size_t index, size_t count)
{
    return count < 2 ? 0 : static_cast<CGFloat>(index) / static_cast<CGFloat>(count - 1);
}
}

CGGradientRef CGGradientCreateWithColorComponents(CGColorSpaceRef, const CGFloat components[],
                                                  const CGFloat locations[], size_t count)
{
    std::vector<CGGradient::Stop> stops;
    for (size_t i = 0; i < count; ++i) {
        // Stop i starts at element 4 * i, so the array must hold four values for each stop.
        const CGFloat* c = components + 4 * i;
        stops.push_back({ locations ? locations[i] : evenLocation(i, count), c[0], c[1], c[2], c[3] });
    }
    return new CGGradient(std::move(stops));
}

CGGradientRef CGGradientCreateWithColors(CGColorSpaceRef, const std::vector<CGColorRef>& colors,
                                         const CGFloat locations[])
{
    std::vector<CGGradient::Stop> stops;
    for (size_t i = 0; i < colors.size(); ++i) {
        // A null colour becomes transparent black instead of being skipped, which keeps colours
        // and locations in step.
        const CGColor* color = colors[i];
        stops.push_back({ locations ? locations[i] : evenLocation(i, colors.size()), color ? color->red() : 0,
                          color ? color->green() : 0, color ? color->blue() : 0, color ? color->alpha() : 0 });
    }
    return new CGGradient(std::move(stops));
}

void CGGradientRelease(CGGradientRef gradient)
{
    if (gradient)
        gradient->release();
}
