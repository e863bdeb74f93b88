// Colour spaces and colours: device RGB only, components in 0..1.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/NSObject.h>

class CGColorSpace : public NSObject {
public:
    size_t numberOfComponents() const { return 3; }
};
using CGColorSpaceRef = CGColorSpace*;

// Returns a new colour space that the caller releases.
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
void CGColorSpaceRelease(CGColorSpaceRef space);

class CGColor : public NSObject {
public:
    CGColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
        : red_(red)
        , green_(green)
        , blue_(blue)
        , alpha_(alpha)
    {
    }
    CGFloat red() const { return red_; }
    CGFloat green() const { return green_; }
    CGFloat blue() const { return blue_; }
    CGFloat alpha() const { return alpha_; }

    bool isEqual(const NSObject* other) const override;
    std::string description() const override;

private:
    CGFloat red_, green_, blue_, alpha_;
};
using CGColorRef = CGColor*;

// Returns a new colour that the caller releases.
CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGColorRelease(CGColorRef color);
CGFloat CGColorGetAlpha(CGColorRef color);
