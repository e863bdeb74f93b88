#include "Classes/BarGradient.h"

#include <CoreGraphics/CGColor.h>
#include <CoreGraphics/CGGradient.h>

namespace {

const CGFloat components[8] = {
    220.0f / 255.0f, 220.0f / 255.0f, 220.0f / 255.0f, 1.0f,
    100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f,
};
const CGFloat locations[2] = { 0.0f, 1.0f };

}

void drawBarGradient(CGContextRef context, CGRect bounds)
{
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGGradientRef gradient = CGGradientCreateWithColorComponents(space, components, locations, 2);
    // Twice the bar's height, so that its middle is the bar's bottom edge: the gradient then runs
    // over exactly the bar, however tall it is.
    CGRect doubled = CGRectMake(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height * 2);
    CGPoint start = CGPointMake(CGRectGetMidX(doubled), 0.0f);
    CGPoint end = CGPointMake(CGRectGetMidX(doubled), CGRectGetMidY(doubled));
    // Only the light end is padded; beyond the bottom edge the bar has nothing to paint.
    CGContextDrawLinearGradient(context, gradient, start, end, kCGGradientDrawsBeforeStartLocation);
    CGGradientRelease(gradient);
    CGColorSpaceRelease(space);
}
