// A drawing context over a cairo context. Coordinates are points, y downward, as the
// views and layers that draw into it see them.
#pragma once

#include <CoreGraphics/CGAffineTransform.h>
#include <CoreGraphics/CGColor.h>
#include <CoreGraphics/CGGradient.h>

#include <cairo.h>

class CGContext : public NSObject {
public:
    // Holds its own reference to the cairo context.
    explicit CGContext(cairo_t* cairo);
    cairo_t* cairo() const { return cairo_; }

protected:
    ~CGContext() override;

private:
    cairo_t* cairo_;
};
using CGContextRef = CGContext*;

enum CGGradientDrawingOptions : unsigned {
    kCGGradientDrawsBeforeStartLocation = 1 << 0,
    kCGGradientDrawsAfterEndLocation = 1 << 1,
};

// Paints the gradient along the line from start to end. Before the start point the first colour is
// painted only with kCGGradientDrawsBeforeStartLocation, past the end point the last colour only
// with kCGGradientDrawsAfterEndLocation; a side whose option is not set is left untouched.
void CGContextDrawLinearGradient(CGContextRef context, CGGradientRef gradient, CGPoint startPoint, CGPoint endPoint,
                                 unsigned options);

void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);
void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
void CGContextClipToRect(CGContextRef context, CGRect rect);
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color);
void CGContextFillRect(CGContextRef context, CGRect rect);
