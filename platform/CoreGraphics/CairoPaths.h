// Paths that cairo lacks and both the compositor and the runtime's drawing need.
#pragma once

#include <CoreGraphics/CGGeometry.h>

#include <cairo.h>

// A rectangle with corners rounded by the radius (at most half the shorter side); a plain
// rectangle for a radius of 0.
void cairoRoundedRectanglePath(cairo_t* cairo, CGRect rect, CGFloat radius);
