/*
 * Rectangle arithmetic that accepts negative sizes. The edge functions standardize their argument
 * first, and the intersection, union and containment functions work from those edges, so they need
 * no sign handling of their own. Maximum edges count as outside throughout.
 */
#include <CoreGraphics/CGGeometry.h>

#include <algorithm>

CGRect CGRectStandardize(CGRect rect)
{
    // Moves the origin to the smaller edge: x 10 with width -4 becomes x 6 with width 4.
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

CGFloat CGRectGetMinX(CGRect rect) { return CGRectStandardize(rect).origin.x; }
CGFloat CGRectGetMinY(CGRect rect) { return CGRectStandardize(rect).origin.y; }
CGFloat CGRectGetMaxX(CGRect rect)
{
    rect = CGRectStandardize(rect);
    return rect.origin.x + rect.size.width;
}
CGFloat CGRectGetMaxY(CGRect rect)
{
    rect = CGRectStandardize(rect);
    return rect.origin.y + rect.size.height;
}
// Needs no standardizing, as half the signed width leads to the same middle: 10 - 2 and 6 + 2 are
// both 8.
CGFloat CGRectGetMidX(CGRect rect) { return rect.origin.x + rect.size.width / 2; }
CGFloat CGRectGetMidY(CGRect rect) { return rect.origin.y + rect.size.height / 2; }
CGFloat CGRectGetWidth(CGRect rect) { return rect.size.width < 0 ? -rect.size.width : rect.size.width; }
CGFloat CGRectGetHeight(CGRect rect) { return rect.size.height < 0 ? -rect.size.height : rect.size.height; }

// Only a size of exactly zero is empty; a negative one still covers an area.
bool CGRectIsEmpty(CGRect rect) { return rect.size.width == 0 || rect.size.height == 0; }

// Two spellings of one area are equal: x 10 with width -4 matches x 6 with width 4.
bool CGRectEqualToRect(CGRect a, CGRect b) { return CGRectStandardize(a) == CGRectStandardize(b); }

bool CGRectIntersectsRect(CGRect a, CGRect b)
{
    // Without this an empty rectangle inside another would pass the edge tests: 5 to 5 lies within
    // 0 to 10.
    if (CGRectIsEmpty(a) || CGRectIsEmpty(b))
        return false;
    // Strict comparisons: 0 to 10 and 10 to 20 touch but do not intersect.
    return CGRectGetMinX(a) < CGRectGetMaxX(b) && CGRectGetMinX(b) < CGRectGetMaxX(a)
        && CGRectGetMinY(a) < CGRectGetMaxY(b) && CGRectGetMinY(b) < CGRectGetMaxY(a);
}

CGRect CGRectIntersection(CGRect a, CGRect b)
{
    // Rectangles that are apart would give a negative width or height below.
    if (!CGRectIntersectsRect(a, b))
        return CGRectZero;
    CGFloat minX = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat minY = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat maxX = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat maxY = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectUnion(CGRect a, CGRect b)
{
    // An empty rectangle adds nothing, not even its origin, so the union does not stretch to reach
    // it.
    if (CGRectIsEmpty(a))
        return CGRectStandardize(b);
    if (CGRectIsEmpty(b))
        return CGRectStandardize(a);
    CGFloat minX = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat minY = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat maxX = std::max(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat maxY = std::max(CGRectGetMaxY(a), CGRectGetMaxY(b));
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy)
{
    rect.origin.x += dx;
    rect.origin.y += dy;
    return rect;
}

// Negative distances grow the rectangle. One above half the size makes that size negative: width
// 10 inset by 6 gives -2.
CGRect CGRectInset(CGRect rect, CGFloat dx, CGFloat dy)
{
    rect = CGRectStandardize(rect);
    return CGRectMake(rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx, rect.size.height - 2 * dy);
}

bool CGRectContainsPoint(CGRect rect, CGPoint point)
{
    // Half-open ranges mean that neighbours sharing an edge never both contain a point, and an
    // empty rectangle contains none.
    return point.x >= CGRectGetMinX(rect) && point.x < CGRectGetMaxX(rect) && point.y >= CGRectGetMinY(rect)
        && point.y < CGRectGetMaxY(rect);
}
