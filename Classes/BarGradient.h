// The grey gradient that every toolbar and navigation bar of the app shows in place of its own
// background (and of its tint): light grey at the bar's top edge, dark grey at its bottom edge.
#pragma once

#include <CoreGraphics/CGContext.h>

// Paints the whole run of the gradient over the bar's bounds, whatever part of the bar is being
// redrawn; the context's clip alone limits what changes.
void drawBarGradient(CGContextRef context, CGRect bounds);
