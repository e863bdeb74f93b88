/*
 * Draws a chevron as one stroked line of two segments, in a view of fixed initial size that
 * redraws only when its highlight really changes.
 */
#include <UIKit/DisclosureIndicatorView.h>

#include <UIKit/UIGraphics.h>

DisclosureIndicatorView::DisclosureIndicatorView()
    : UIView(CGRectMake(0, 0, size.width, size.height))
{
    // The stroke leaves much of the bounds unpainted, so what lies behind must show through.
    setOpaque(false);
    setUserInteractionEnabled(false);
}

void DisclosureIndicatorView::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void DisclosureIndicatorView::drawRect(CGRect)
{
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    cairo_t* cairo = context->cairo();
    constexpr double lineWidth = 3;
    // Half the line width plus a half point of margin, 2 in all: the chevron runs from (2, 2) to
    // (8, 7) and back to (2, 12).
    double inset = lineWidth / 2 + 0.5;
    cairo_save(cairo);
    double shade = highlighted_ ? 1.0 : 0.5;
    cairo_set_source_rgb(cairo, shade, shade, shade);
    cairo_set_line_width(cairo, lineWidth);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
    cairo_move_to(cairo, inset, inset);
    cairo_line_to(cairo, size.width - inset, size.height / 2.0);
    cairo_line_to(cairo, inset, size.height - inset);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}
