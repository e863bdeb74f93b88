// Turns PNG, JPEG or GIF bytes into pixels. Downloaded images are untrusted: the format is sniffed
// from the bytes (nothing else reaches a decoder), dimensions beyond the cap are refused as soon as
// the header declares them, before any pixel memory is set aside, and truncated or corrupt data is
// refused whole. Every refusal is one log line and none.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <span>

class ImageDecoder {
public:
    // Per side, in pixels: 4096 x 4096 x 4 bytes is the most one image may take.
    static constexpr int defaultMaximumDimension = 4096;

    // A new ARGB32 surface (premultiplied, as cairo draws it) that the caller destroys, or none.
    static cairo_surface_t* decode(std::span<const uint8_t> data, int maximumDimension = defaultMaximumDimension);
};
