// Reading rendered pixels: one pixel of an ARGB32 cairo surface, un-premultiplied, by pixel or by
// point at a scale (the pixel whose area holds the point).
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>

struct Pixel {
    int red { 0 }, green { 0 }, blue { 0 }, alpha { 0 };
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& pixel)
{
    return out << "rgba(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", " << pixel.alpha << ")";
}

inline Pixel pixelAt(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    int alpha = static_cast<int>(argb >> 24);
    auto channel = [&](int shift) {
        int premultiplied = static_cast<int>((argb >> shift) & 0xff);
        return alpha ? (premultiplied * 255 + alpha / 2) / alpha : 0;
    };
    return { channel(16), channel(8), channel(0), alpha };
}

inline Pixel pixelAtPoint(cairo_surface_t* surface, double x, double y, double scale)
{
    return pixelAt(surface, static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale)));
}

// Channels within the tolerance of each other (rendering rounds; gradients are sampled at pixel centres).
inline bool near(const Pixel& a, const Pixel& b, int tolerance = 3)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// Owns a surface that a renderer handed out.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using OwnedSurface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

inline constexpr Pixel kTransparent { 0, 0, 0, 0 };
inline constexpr Pixel kOpaqueBlack { 0, 0, 0, 255 };
inline constexpr Pixel kOpaqueWhite { 255, 255, 255, 255 };
