// Composites a layer tree into a cairo surface at a scale: presentation values, opacity groups,
// transforms, corner-radius clipping and masks, each layer's content drawn once and cached.
#pragma once

#include <QuartzCore/CALayer.h>

class CARenderer {
public:
    explicit CARenderer(double scale = 2.0)
        : scale_(scale)
    {
    }
    double scale() const { return scale_; }

    // Paints the layer (in root coordinates: its superlayer's space) over what the target holds.
    void render(CALayer* root, cairo_t* target);
    // A new ARGB image surface of size x scale pixels, cleared to the colour (none: transparent),
    // with the tree painted in. The caller destroys it.
    cairo_surface_t* renderToNewSurface(CALayer* root, CGSize size, const CGColor* clearColor = nullptr);

private:
    void renderLayer(CALayer* layer, cairo_t* cairo);
    double scale_;
};
