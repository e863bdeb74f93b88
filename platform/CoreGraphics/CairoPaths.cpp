/*
 * Appends a rounded rectangle to the current path from four arcs, relying on cairo to join them
 * with straight sides.
 */
#include <CoreGraphics/CairoPaths.h>

#include <algorithm>
#include <cmath>

void cairoRoundedRectanglePath(cairo_t* cairo, CGRect rect, CGFloat radius)
{
    double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // Larger radii would make the arcs overlap: 100 by 20 with radius 30 uses 10.
    double r = std::min<double>(radius, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cairo, x, y, w, h);
        return;
    }
    // Keeps cairo from drawing a line from an earlier current point to the first arc.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cairo, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}
