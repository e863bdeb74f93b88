// A white ARGB32 surface with a drawing context over it, and readers for its pixels: what the
// pixel tests of images, text and views draw (or composite) into.
#pragma once

#include <CoreGraphics/CGContext.h>
#include <Foundation/Ref.h>
#include <QuartzCore/CARenderer.h>

#include <cairo.h>
#include <cstdint>

class Canvas {
public:
    Canvas(int width, int height, double scale = 1)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    {
        cairo_t* cairo = cairo_create(surface_);
        cairo_set_source_rgb(cairo, 1, 1, 1);
        cairo_paint(cairo);
        cairo_scale(cairo, scale, scale);
        context_ = make<CGContext>(cairo);
        cairo_destroy(cairo);
    }
    ~Canvas() { cairo_surface_destroy(surface_); }

    // The layer's tree composited over white, as the screen would show it at the canvas's scale.
    void composite(CALayer* layer, double scale)
    {
        CARenderer(scale).render(layer, context_->cairo());
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CGContextRef context() const { return context_.get(); }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

    // 0xAARRGGBB, premultiplied, of the device pixel.
    uint32_t pixel(int x, int y) const
    {
        cairo_surface_flush(surface_);
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    bool isWhite(int x, int y) const { return pixel(x, y) == 0xffffffff; }

    // The device-pixel box of everything that is not white, or an empty box.
    struct Box {
        int left, top, right, bottom; // right and bottom exclusive
        bool empty() const { return right <= left; }
    };
    Box inkBox() const
    {
        Box box { width(), height(), 0, 0 };
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (isWhite(x, y))
                    continue;
                box.left = x < box.left ? x : box.left;
                box.top = y < box.top ? y : box.top;
                box.right = x + 1 > box.right ? x + 1 : box.right;
                box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
            }
        }
        return box;
    }

private:
    cairo_surface_t* surface_;
    Ref<CGContext> context_;
};
