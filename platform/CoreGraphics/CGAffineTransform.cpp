/*
 * Composes, inverts and applies 2D transforms. Points count as row vectors, so in a concatenation
 * the left operand acts first; translate and scale rely on this by putting their new step on the
 * left. Rectangles are mapped corner by corner through the point function.
 */
#include <CoreGraphics/CGAffineTransform.h>

#include <algorithm>

bool CGAffineTransformIsIdentity(CGAffineTransform t) { return t == CGAffineTransformIdentity; }

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    return {
        t1.a * t2.a + t1.b * t2.c,
        t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,
        t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx,
        t1.tx * t2.b + t1.ty * t2.d + t2.ty,
    };
}

// The new step acts in the coordinates t maps from, so t scales it: translating a scale of 2 by
// (10, 0) gives tx 20.
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
    CGFloat determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0)
        return t;
    CGFloat a = t.d / determinant, b = -t.b / determinant, c = -t.c / determinant, d = t.a / determinant;
    // The inverse offset is the old one sent through the inverted coefficients and negated: scale
    // 2 with tx 10 inverts to scale 0.5 with tx -5.
    return { a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d) };
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
    return { t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty };
}

CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t)
{
    rect = CGRectStandardize(rect);
    CGPoint corners[4] = {
        CGPointApplyAffineTransform(rect.origin, t),
        CGPointApplyAffineTransform({ CGRectGetMaxX(rect), rect.origin.y }, t),
        CGPointApplyAffineTransform({ rect.origin.x, CGRectGetMaxY(rect) }, t),
        CGPointApplyAffineTransform({ CGRectGetMaxX(rect), CGRectGetMaxY(rect) }, t),
    };
    // A rotated rectangle is no longer upright, so the result is the box around its corners. A
    // quarter turn (a 0, b 1, c -1, d 0) takes (0, 0, 10, 20) to (-20, 0, 20, 10).
    CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}
