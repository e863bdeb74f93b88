#include <QuartzCore/CATransition.h>

#include <cmath>
#include <numbers>

CGFloat CATransition::horizontalScaleAt(double now) const
{
    // The view turns edge-on at the half-way point and comes back: the cosine of the turned angle.
    return static_cast<CGFloat>(std::fabs(std::cos(std::numbers::pi * progressAt(now))));
}
