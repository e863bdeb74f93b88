// Colour gradients: stops of device-RGB colours at locations 0..1.
#pragma once

#include <CoreGraphics/CGColor.h>

#include <vector>

class CGGradient : public NSObject {
public:
    struct Stop {
        CGFloat location;
        CGFloat red, green, blue, alpha;
    };
    explicit CGGradient(std::vector<Stop> stops)
        : stops_(std::move(stops))
    {
    }
    const std::vector<Stop>& stops() const { return stops_; }

private:
    std::vector<Stop> stops_;
};
using CGGradientRef = CGGradient*;

// components: count groups of red, green, blue, alpha. locations: count values in 0..1, or none for an
// even spread from 0 to 1. Returns a new gradient that the caller releases.
CGGradientRef CGGradientCreateWithColorComponents(CGColorSpaceRef space, const CGFloat components[],
                                                  const CGFloat locations[], size_t count);
// The same from colours; the spread is even when locations is none.
CGGradientRef CGGradientCreateWithColors(CGColorSpaceRef space, const std::vector<CGColorRef>& colors,
                                         const CGFloat locations[]);
void CGGradientRelease(CGGradientRef gradient);
