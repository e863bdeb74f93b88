/*
 * Passes drawing calls on to a cairo context. Transform, clip and fill colour all live in cairo's
 * graphics state, so saving and restoring that state covers the three together. The fill colour is
 * cairo's current source, which the gradient replaces while it paints; it therefore works between
 * a save and a restore of its own.
 */
#include <CoreGraphics/CGContext.h>

#include <cmath>

// The reference taken here is the one the destructor drops; the caller keeps its own.
CGContext::CGContext(cairo_t* cairo)
    : cairo_(cairo_reference(cairo))
{
}

CGContext::~CGContext()
{
    cairo_destroy(cairo_);
}

namespace {

// Clips to the half-plane on the given side of the line through `through`, perpendicular to `axis`
// (unit length). sign < 0 keeps what lies before `through` along the axis, sign > 0 what lies after.
void clipToHalfPlane(cairo_t* cairo, CGPoint through, double ux, double uy, double sign)
{
    // The half-plane is drawn as a huge quadrilateral. For the axis (1, 0) through the origin with
    // sign +1 its corners lie at x 0 and 1e6, y from -1e6 to 1e6, so only x from 0 up remains.
    const double far = 1e6;
    double vx = -uy, vy = ux;
    double ax = through.x + vx * far, ay = through.y + vy * far;
    double bx = through.x - vx * far, by = through.y - vy * far;
    cairo_move_to(cairo, ax, ay);
    cairo_line_to(cairo, bx, by);
    cairo_line_to(cairo, bx + sign * ux * far, by + sign * uy * far);
    cairo_line_to(cairo, ax + sign * ux * far, ay + sign * uy * far);
    cairo_close_path(cairo);
    // cairo_clip intersects with the clip already in force and clears the path, so two calls can
    // leave a strip.
    cairo_clip(cairo);
}

}

void CGContextDrawLinearGradient(CGContextRef context, CGGradientRef gradient, CGPoint startPoint, CGPoint endPoint,
                                 unsigned options)
{
    if (!context || !gradient || gradient->stops().empty())
        return;
    cairo_t* cairo = context->cairo();
    double dx = endPoint.x - startPoint.x, dy = endPoint.y - startPoint.y;
    double length = std::hypot(dx, dy);
    // Equal points give no direction to divide by, so nothing is painted, whatever the options.
    if (length == 0)
        return;
    double ux = dx / length, uy = dy / length;

    cairo_pattern_t* pattern = cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    for (const CGGradient::Stop& stop : gradient->stops())
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.red, stop.green, stop.blue, stop.alpha);

    bool before = options & kCGGradientDrawsBeforeStartLocation;
    bool after = options & kCGGradientDrawsAfterEndLocation;
    cairo_save(cairo);
    // Padding extends both ends; the half-plane clips take back the side whose option is off.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // With both options off, a gradient from x 0 to x 100 paints only the strip between them; with
    // both on, the whole current clip.
    if (!before)
        clipToHalfPlane(cairo, startPoint, ux, uy, +1);
    if (!after)
        clipToHalfPlane(cairo, endPoint, ux, uy, -1);
    cairo_set_source(cairo, pattern);
    cairo_paint(cairo);
    cairo_restore(cairo);
    // Gives up the creator's reference; cairo holds its own for as long as the pattern is a
    // source.
    cairo_pattern_destroy(pattern);
}

// Each save needs one restore: an unmatched cairo_restore puts the cairo context into an error
// state.
void CGContextSaveGState(CGContextRef context) { cairo_save(context->cairo()); }
void CGContextRestoreGState(CGContextRef context) { cairo_restore(context->cairo()); }
void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty) { cairo_translate(context->cairo(), tx, ty); }
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy) { cairo_scale(context->cairo(), sx, sy); }

void CGContextConcatCTM(CGContextRef context, CGAffineTransform t)
{
    cairo_matrix_t matrix;
    // cairo's argument order (xx, yx, xy, yy, x0, y0) matches a to ty. The new transform acts
    // before the one already in force.
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(context->cairo(), &matrix);
}

// A clip can only shrink; the way back to a wider one is restoring a state saved earlier.
void CGContextClipToRect(CGContextRef context, CGRect rect)
{
    cairo_rectangle(context->cairo(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(context->cairo());
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    cairo_set_source_rgba(context->cairo(), red, green, blue, alpha);
}

void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color)
{
    // With no colour the current fill stays.
    if (color)
        CGContextSetRGBFillColor(context, color->red(), color->green(), color->blue(), color->alpha());
}

void CGContextFillRect(CGContextRef context, CGRect rect)
{
    cairo_rectangle(context->cairo(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(context->cairo());
}
