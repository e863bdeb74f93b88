// Pictures: from the bundle by name (cached), decoded from downloaded bytes, or empty. A bundle
// PNG's pixels are its points. A stretchable image draws nine-slice: its caps keep their size and
// the one-pixel row and column between them stretch to fill the rest.
#pragma once

#include <CoreGraphics/CGContext.h>
#include <Foundation/Ref.h>

#include <cairo.h>
#include <cstdint>
#include <span>
#include <string>

class UIImage : public NSObject {
public:
    // An empty image: no pixels, zero size. Cheap: it sets aside no pixel memory.
    UIImage() = default;
    // Takes over a surface reference (an ARGB32 image surface).
    explicit UIImage(cairo_surface_t* surface, std::string name = {});

    // The bundle image of that name, with or without ".png"; the same object for every later call.
    // None when the bundle has no such image or it does not decode.
    static Ref<UIImage> imageNamed(const std::string& name);
    // Untrusted bytes (PNG, JPEG or GIF): none, with a log line, for anything bad or too large.
    static Ref<UIImage> imageWithData(std::span<const uint8_t> data);
    // Forgets the cached bundle images (tests that swap the bundle, memory warnings).
    static void flushNamedCache();

    CGSize size() const;
    // The file name in the bundle ("growl-box.png") for images from imageNamed and their stretchable
    // copies; empty otherwise. What view dumps show.
    const std::string& bundleName() const { return name_; }
    bool isEmpty() const { return !surface_; }

    // A copy sharing the pixels that stretches between caps. The right cap is width - left - 1 and the
    // bottom cap height - top - 1, so one column and one row stretch; a cap of 0 leaves that direction
    // without caps (the whole picture scales). None when this image is empty.
    Ref<UIImage> stretchableImageWithLeftCapWidthTopCapHeight(int leftCapWidth, int topCapHeight) const;
    int leftCapWidth() const { return leftCap_; }
    int topCapHeight() const { return topCap_; }

    // Fills the rectangle with the picture: scaled, or nine-slice when stretchable.
    void drawInRect(CGContextRef context, CGRect rect) const;

    cairo_surface_t* cairoSurface() const { return surface_; }

protected:
    ~UIImage() override;

private:
    cairo_surface_t* surface_ { nullptr };
    std::string name_;
    int leftCap_ { 0 };
    int topCap_ { 0 };
};
