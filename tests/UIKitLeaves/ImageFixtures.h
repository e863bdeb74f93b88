// Encoded pictures made on the spot: PNG through cairo, JPEG through gdk-pixbuf, GIF by hand (no
// library here writes GIF). Each pixel's colour tells its position, so a decoded picture can be
// checked pixel by pixel.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <vector>

namespace ImageFixtures {

using Bytes = std::vector<uint8_t>;

// Straight (not premultiplied) RGBA of pixel (x, y) in the position-coded fixtures.
inline uint32_t positionColor(int x, int y)
{
    return 0xff000000u | uint32_t(x * 9 % 256) << 16 | uint32_t(y * 3 % 256) << 8 | 0x80;
}

inline cairo_surface_t* positionSurface(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)
                                                + y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x)
            row[x] = positionColor(x, y);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

inline Bytes png(int width, int height)
{
    Bytes bytes;
    cairo_surface_t* surface = positionSurface(width, height);
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<Bytes*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

inline Bytes jpeg(int width, int height)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0x3366ccff);
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "95", nullptr);
    Bytes bytes(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// A GIF whose pixels use palette entries (x + y) % 4 of red, green, blue, white. The header can
// declare another size than the pixels that follow, as a hostile file would.
inline Bytes gif(int width, int height, int declaredWidth = 0, int declaredHeight = 0)
{
    declaredWidth = declaredWidth ? declaredWidth : width;
    declaredHeight = declaredHeight ? declaredHeight : height;
    auto le16 = [](Bytes& out, int value) {
        out.push_back(uint8_t(value & 0xff));
        out.push_back(uint8_t(value >> 8 & 0xff));
    };
    Bytes out { 'G', 'I', 'F', '8', '9', 'a' };
    le16(out, declaredWidth);
    le16(out, declaredHeight);
    out.insert(out.end(), { 0x91, 0, 0 }); // a global table of 4 colours
    out.insert(out.end(), { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255 });
    out.push_back(0x2c);
    le16(out, 0);
    le16(out, 0);
    le16(out, declaredWidth);
    le16(out, declaredHeight);
    out.push_back(0);
    // LZW with a minimum code size of 2: a clear code (4) before every pixel keeps the codes 3 bits wide.
    out.push_back(2);
    Bytes packed;
    uint32_t bits = 0;
    int count = 0;
    auto emit = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(uint8_t(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            emit(4);
            emit(uint32_t((x + y) % 4));
        }
    }
    emit(5);
    if (count > 0)
        packed.push_back(uint8_t(bits & 0xff));
    for (size_t offset = 0; offset < packed.size(); offset += 255) {
        size_t length = std::min<size_t>(255, packed.size() - offset);
        out.push_back(uint8_t(length));
        out.insert(out.end(), packed.begin() + ptrdiff_t(offset), packed.begin() + ptrdiff_t(offset + length));
    }
    out.push_back(0);
    out.push_back(0x3b);
    return out;
}

inline Bytes truncated(Bytes bytes, double keep)
{
    bytes.resize(size_t(double(bytes.size()) * keep));
    return bytes;
}

}
