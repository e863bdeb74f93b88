/*
 * Keeps the gradient's colours, locations and end points, and paints them across the bounds when
 * the layer's contents are redrawn. Each setter marks the contents stale, so a change takes effect
 * at the next redraw and is not animated.
 */
#include <QuartzCore/CAGradientLayer.h>

#include <CoreGraphics/CGGradient.h>

Ref<CAGradientLayer> CAGradientLayer::layer()
{
    return make<CAGradientLayer>();
}

std::vector<CGColor*> CAGradientLayer::colors() const
{
    // The pointers are borrowed: colors_ keeps the references, so a caller that outlives the next
    // setColors must take its own.
    std::vector<CGColor*> colors;
    for (auto& color : colors_)
        colors.push_back(color.get());
    return colors;
}

void CAGradientLayer::setColors(const std::vector<CGColor*>& colors)
{
    colors_.assign(colors.begin(), colors.end());
    setNeedsDisplay();
}

void CAGradientLayer::setLocations(std::vector<CGFloat> locations)
{
    locations_ = std::move(locations);
    setNeedsDisplay();
}

void CAGradientLayer::setStartPoint(CGPoint point)
{
    startPoint_ = point;
    setNeedsDisplay();
}

void CAGradientLayer::setEndPoint(CGPoint point)
{
    endPoint_ = point;
    setNeedsDisplay();
}

void CAGradientLayer::drawInContext(CGContext* context)
{
    // With no colours there is nothing to paint, so the layer reports empty contents.
    if (colors_.empty()) {
        markContentsEmpty();
        return;
    }
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // Locations that do not match the colours one to one are ignored, as the platform does.
    bool ownLocations = locations_.size() == colors_.size();
    CGGradientRef gradient = CGGradientCreateWithColors(space, colors(), ownLocations ? locations_.data() : nullptr);
    CGRect box = bounds();
    // Maps unit coordinates into the bounds: with bounds (10, 20, 100, 50), the point (0.5, 1)
    // becomes (60, 70).
    auto unit = [&](CGPoint point) {
        return CGPointMake(box.origin.x + point.x * box.size.width, box.origin.y + point.y * box.size.height);
    };
    // The platform's gradient layer pads both ends with the end colours.
    CGContextDrawLinearGradient(context, gradient, unit(startPoint_), unit(endPoint_),
                                kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
    CGGradientRelease(gradient);
    CGColorSpaceRelease(space);
}
