// The value of an animatable layer property, and the straight-line blend between two of them.
#pragma once

#include <CoreGraphics/CGAffineTransform.h>
#include <CoreGraphics/CGColor.h>
#include <Foundation/Ref.h>

#include <variant>

using CAAnimationValue = std::variant<CGFloat, CGPoint, CGRect, CGAffineTransform, Ref<CGColor>>;

// from at progress 0, to at 1. Values of different kinds (or a missing colour) jump at the end.
CAAnimationValue CAAnimationValueBlend(const CAAnimationValue& from, const CAAnimationValue& to, double progress);
