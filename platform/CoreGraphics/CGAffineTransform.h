// 2D affine transforms: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include <CoreGraphics/CGGeometry.h>

// The defaults form the identity, so a transform made with empty braces leaves points where they
// are.
struct CGAffineTransform {
    CGFloat a { 1 }, b { 0 }, c { 0 }, d { 1 }, tx { 0 }, ty { 0 };
    // Compares exactly, without tolerance: a transform concatenated with its inverse may miss the
    // identity by rounding.
    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity {};

constexpr CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    // Filled by position, so the members' order must stay a, b, c, d, tx, ty.
    return { a, b, c, d, tx, ty };
}
constexpr CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) { return { 1, 0, 0, 1, tx, ty }; }
constexpr CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) { return { sx, 0, 0, sy, 0, 0 }; }

bool CGAffineTransformIsIdentity(CGAffineTransform t);
// t1 then t2.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2);
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty);
// Scales before t acts, so t's own tx and ty stay as they are.
CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy);
// A singular transform is returned unchanged.
CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t);
// Gives the upright bounding box, which for a rotation can be larger than the shape itself.
CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t);
