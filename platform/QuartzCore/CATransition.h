// A transition of a whole layer: the flip is drawn as a horizontal squash to nothing and back,
// about the layer's anchor point, on top of whatever transform the layer has.
#pragma once

#include <QuartzCore/CAAnimation.h>

#include <CoreGraphics/CGGeometry.h>

class CATransition : public CAAnimation {
public:
    // Horizontal scale factor (1 .. 0 .. 1) at the run-loop time `now`.
    CGFloat horizontalScaleAt(double now) const;
};

// The key a transition is stored under on its layer.
inline constexpr const char* kCATransition = "transition";
