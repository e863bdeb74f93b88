/*
 * Walks a layer tree depth first and paints it with cairo, using the presentation values so that
 * running animations show. Each visible layer nests its own coordinate system inside its
 * superlayer's, then paints background, cached content and sublayers in that order, so later parts
 * cover earlier ones. The scale reaches the target's matrix only in the new-surface path; a direct
 * caller gets the matrix it set up, while content is still cached at the renderer's scale.
 */
#include <QuartzCore/CARenderer.h>

#include <CoreGraphics/CairoPaths.h>

#include <cmath>

void CARenderer::render(CALayer* root, cairo_t* target)
{
    if (!root)
        return;
    cairo_save(target);
    renderLayer(root, target);
    cairo_restore(target);
}

cairo_surface_t* CARenderer::renderToNewSurface(CALayer* root, CGSize size, const CGColor* clearColor)
{
    // Rounded up so a fractional edge still gets a pixel: 100.3 points at scale 2 is 200.6, which
    // makes 201 pixels.
    int width = static_cast<int>(std::ceil(size.width * scale_));
    int height = static_cast<int>(std::ceil(size.height * scale_));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    if (clearColor) {
        cairo_set_source_rgba(cairo, clearColor->red(), clearColor->green(), clearColor->blue(), clearColor->alpha());
        cairo_paint(cairo);
    }
    cairo_scale(cairo, scale_, scale_);
    render(root, cairo);
    // The surface outlives its context because the creation reference is still held here; the
    // flush then completes pending drawing before the caller reads pixels.
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    return surface;
}

void CARenderer::renderLayer(CALayer* layer, cairo_t* cairo)
{
    if (layer->isHidden())
        return;
    // Zero opacity hides the whole subtree, so returning here also spares drawing the content of
    // everything below.
    double opacity = layer->presentationOpacity();
    if (opacity <= 0)
        return;
    CGRect bounds = layer->presentationBounds();
    CGAffineTransform toSuper = layer->transformToSuperlayer(true);
    cairo_save(cairo);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, toSuper.a, toSuper.b, toSuper.c, toSuper.d, toSuper.tx, toSuper.ty);
    cairo_transform(cairo, &matrix);

    // A translucent layer with several parts is composited as one group, so its parts do not show
    // through each other; a lone part takes the alpha directly.
    cairo_surface_t* contents = layer->contentsAtScale(scale_);
    Ref<CGColor> background = layer->presentationBackgroundColor();
    bool hasBackground = background && background->alpha() > 0;
    int parts = (hasBackground ? 1 : 0) + (contents ? 1 : 0) + static_cast<int>(layer->sublayers().size());
    bool group = opacity < 1 && parts > 1;
    // With opacity 0.5, a background and one sublayer make two parts: both are painted at 1 into
    // the group, which is then painted at 0.5. A background alone is filled at 0.5 directly.
    double partAlpha = group ? 1 : opacity;
    if (group)
        cairo_push_group(cairo);

    CGFloat radius = layer->presentationCornerRadius();
    if (hasBackground) {
        cairoRoundedRectanglePath(cairo, bounds, radius);
        cairo_set_source_rgba(cairo, background->red(), background->green(), background->blue(),
                              background->alpha() * partAlpha);
        cairo_fill(cairo);
    }
    // Comes after the background fill, so the clip limits only content and sublayers. It lasts
    // until the enclosing group is popped or the state is restored, and so never reaches siblings.
    if (layer->masksToBounds()) {
        cairoRoundedRectanglePath(cairo, bounds, radius);
        cairo_clip(cairo);
    }
    if (contents) {
        // Content drawn at the model size stretches to the presented bounds while they animate.
        CGRect model = layer->bounds();
        cairo_save(cairo);
        cairo_translate(cairo, bounds.origin.x, bounds.origin.y);
        // The surface is in pixels, hence the division by the scale. A model width of 100 at scale
        // 2 is 200 pixels; presented at 150 the factor is 0.75, and 200 x 0.75 gives 150.
        cairo_scale(cairo, bounds.size.width / (model.size.width * scale_), bounds.size.height / (model.size.height * scale_));
        cairo_set_source_surface(cairo, contents, 0, 0);
        if (partAlpha < 1)
            cairo_paint_with_alpha(cairo, partAlpha);
        else
            cairo_paint(cairo);
        cairo_restore(cairo);
    }
    for (auto& sublayer : layer->sublayers()) {
        if (partAlpha < 1) {
            // The only part: its own opacity composes with this one's.
            cairo_push_group(cairo);
            renderLayer(sublayer.get(), cairo);
            cairo_pop_group_to_source(cairo);
            cairo_paint_with_alpha(cairo, partAlpha);
        } else {
            renderLayer(sublayer.get(), cairo);
        }
    }

    if (group) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, opacity);
    }
    cairo_restore(cairo);
}
