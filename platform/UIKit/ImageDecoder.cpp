#include <UIKit/ImageDecoder.h>

#include <Foundation/NSLog.h>

#include <algorithm>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

// The decoder's type name for the bytes' signature, or none for a format we do not take.
const char* sniffFormat(std::span<const uint8_t> data)
{
    auto startsWith = [&](const char* signature, size_t length) {
        return data.size() >= length && std::memcmp(data.data(), signature, length) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (startsWith("\xff\xd8\xff", 3))
        return "jpeg";
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6))
        return "gif";
    return nullptr;
}

// The incremental PNG reader takes a file that stops partway through its pixels for a whole picture
// with its last rows missing: a PNG is whole only when its chunks run intact up to IEND.
bool pngRunsToItsEnd(std::span<const uint8_t> data)
{
    size_t at = 8;
    while (data.size() - at >= 12) {
        uint32_t length = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8
            | uint32_t(data[at + 3]);
        if (length > data.size() - at - 12)
            return false;
        if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + size_t(length);
    }
    return false;
}

struct SizeCheck {
    int maximumDimension;
    int width { 0 };
    int height { 0 };
    bool refused { false };
};

// Called once the header is read and before the decoder allocates its pixels. A target size of zero
// makes every loader stop with an error instead of decoding.
void checkDeclaredSize(GdkPixbufLoader* loader, int width, int height, gpointer userData)
{
    auto* check = static_cast<SizeCheck*>(userData);
    check->width = width;
    check->height = height;
    if (width <= 0 || height <= 0 || width > check->maximumDimension || height > check->maximumDimension) {
        check->refused = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

cairo_surface_t* surfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface);
    int targetStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* in = source + static_cast<ptrdiff_t>(y) * sourceStride;
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, in += channels) {
            uint32_t alpha = hasAlpha ? in[3] : 255;
            auto premultiply = [alpha](uint32_t value) { return (value * alpha + 127) / 255; };
            out[x] = alpha << 24 | premultiply(in[0]) << 16 | premultiply(in[1]) << 8 | premultiply(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}

cairo_surface_t* ImageDecoder::decode(std::span<const uint8_t> data, int maximumDimension)
{
    const char* format = sniffFormat(data);
    if (!format) {
        NSLog("UIImage: refused %zu bytes of image data: not PNG, JPEG or GIF", data.size());
        return nullptr;
    }
    if (std::strcmp(format, "png") == 0 && !pngRunsToItsEnd(data)) {
        NSLog("UIImage: refused png data: truncated before its end chunk");
        return nullptr;
    }
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, &error);
    if (!loader) {
        NSLog("UIImage: no %s decoder: %s", format, error ? error->message : "unknown error");
        g_clear_error(&error);
        return nullptr;
    }
    SizeCheck check { maximumDimension };
    g_signal_connect(loader, "size-prepared", G_CALLBACK(checkDeclaredSize), &check);

    // Fed in pieces, so that nothing past a refused header is ever handed to the decoder.
    constexpr size_t pieceSize = 64 * 1024;
    bool written = true;
    for (size_t offset = 0; written && !check.refused && offset < data.size(); offset += pieceSize) {
        size_t length = std::min(pieceSize, data.size() - offset);
        written = gdk_pixbuf_loader_write(loader, data.data() + offset, length, &error);
    }
    // Closing reports data that ended before the image did.
    bool closed = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);

    cairo_surface_t* surface = nullptr;
    if (check.refused) {
        NSLog("UIImage: refused a %s image of %d x %d pixels: larger than %d x %d", format, check.width, check.height,
              maximumDimension, maximumDimension);
    } else if (!written || !closed) {
        NSLog("UIImage: refused %s data: %s", format, error ? error->message : "truncated or corrupt");
    } else if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) {
        surface = surfaceFromPixbuf(pixbuf);
        if (!surface)
            NSLog("UIImage: refused %s data: unsupported pixel layout", format);
    } else {
        NSLog("UIImage: refused %s data: no picture in it", format);
    }
    g_clear_error(&error);
    g_object_unref(loader);
    return surface;
}
