/*
 * Paints bars, buttons, titles and panels straight onto a context's cairo surface, deriving nearly
 * every colour from one tint through shade. Each shape follows the same path: the caller's colour
 * is shaded, verticalGradient installs the result as the cairo source, and a path is filled and
 * perhaps stroked. Shapes are drawn between cairo_save and cairo_restore, so the source and line
 * width they set do not leak into later drawing.
 */
#include <UIKit/ChromeDrawing.h>

#include <CoreGraphics/CairoPaths.h>
#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>

#include <algorithm>
#include <cmath>

namespace ChromeDrawing {

namespace {

CGFloat mix(CGFloat channel, CGFloat amount)
{
    return amount >= 0 ? channel + (1 - channel) * amount : channel * (1 + amount);
}

void verticalGradient(cairo_t* cairo, CGRect rect, const UIColor* top, const UIColor* bottom)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, rect.origin.y, 0, rect.origin.y + rect.size.height);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top->red(), top->green(), top->blue(), top->alpha());
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom->red(), bottom->green(), bottom->blue(), bottom->alpha());
    cairo_set_source(cairo, pattern);
    // The context took its own reference in cairo_set_source, so this drops only the local one and
    // the gradient stays usable for the fill.
    cairo_pattern_destroy(pattern);
}

}

Ref<UIColor> defaultBarTint()
{
    return UIColor::colorWithRedGreenBlueAlpha(0.43f, 0.52f, 0.64f, 1);
}

Ref<UIColor> doneTint()
{
    return UIColor::colorWithRedGreenBlueAlpha(0.16f, 0.38f, 0.86f, 1);
}

Ref<UIColor> shade(const UIColor* color, CGFloat amount)
{
    return UIColor::colorWithRedGreenBlueAlpha(mix(color->red(), amount), mix(color->green(), amount), mix(color->blue(), amount),
        color->alpha());
}

void drawBarBackground(CGContextRef context, CGRect bounds, const UIColor* tint)
{
    // Owns the default colour until the function returns, since tint is only a raw pointer into
    // it.
    Ref<UIColor> fallback = tint ? nullptr : defaultBarTint();
    if (!tint)
        tint = fallback.get();
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    verticalGradient(cairo, bounds, shade(tint, 0.35f).get(), tint);
    cairo_rectangle(cairo, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_fill(cairo);
    Ref<UIColor> edge = shade(tint, -0.5f);
    cairo_set_source_rgba(cairo, edge->red(), edge->green(), edge->blue(), edge->alpha());
    cairo_rectangle(cairo, bounds.origin.x, bounds.origin.y + bounds.size.height - 1, bounds.size.width, 1);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void drawButtonFace(CGContextRef context, CGRect rect, const UIColor* color, bool pressed)
{
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    // Half a point in, a line one wide covers 0 to 1 instead of straddling the rectangle's edge,
    // so the border stays inside.
    CGRect face = CGRectInset(rect, 0.5f, 0.5f);
    cairoRoundedRectanglePath(cairo, face, 5);
    CGFloat darken = pressed ? -0.3f : 0;
    // The pressed shade goes on top of the gradient's own. A channel of 0.5 gives 0.625 at the top
    // and 0.45 at the bottom, or 0.4375 and 0.315 while pressed.
    verticalGradient(cairo, face, shade(shade(color, 0.25f).get(), darken).get(), shade(shade(color, -0.1f).get(), darken).get());
    // Keeps the path, which the border stroke below uses again.
    cairo_fill_preserve(cairo);
    Ref<UIColor> border = shade(color, -0.55f);
    cairo_set_source_rgba(cairo, border->red(), border->green(), border->blue(), border->alpha());
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void drawTitle(CGContextRef context, CGRect rect, const std::string& title, const UIFont* font)
{
    TextRenderer text(title, font, { rect.size.width, 0 }, 1, UILineBreakModeTailTruncation, UITextAlignmentCenter);
    // Rounded to a whole point: text 21 high in a rectangle 44 high starts 12 down, not 11.5.
    CGFloat top = rect.origin.y + std::round((rect.size.height - text.size().height) / 2);
    text.draw(context, CGPointMake(rect.origin.x, top - 1), UIColor::colorWithWhiteAlpha(0, 0.5f).get());
    text.draw(context, CGPointMake(rect.origin.x, top), UIColor::whiteColor().get());
}

void drawPanel(CGContextRef context, CGRect rect, const UIColor* color, CGFloat cornerRadius)
{
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    CGRect panel = CGRectInset(rect, 1, 1);
    cairoRoundedRectanglePath(cairo, panel, cornerRadius);
    verticalGradient(cairo, panel, shade(color, 0.2f).get(), color);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.85);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

}
