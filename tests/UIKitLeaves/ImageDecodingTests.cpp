/*
 * Feeds generated PNG, GIF and JPEG data, whole and damaged, to the image class and checks what
 * comes out. Whole images are compared with the colours they were made from, exactly for PNG and
 * GIF and within a tolerance for JPEG, which loses detail. Damaged, foreign or oversized data goes
 * through a helper that captures stderr, and must give no image and a single log line. The last
 * test decodes on three threads while the main thread loads named images.
 */
#include "ImageFixtures.h"

#include <Foundation/AutoreleasePool.h>
#include <UIKit/ImageDecoder.h>
#include <UIKit/UIImage.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace ImageFixtures;

namespace {

// Returns the pixel as one 32-bit number, alpha in the top byte, then red, green and blue. The
// point must lie within the image, as nothing is checked here.
uint32_t pixelOf(const UIImage* image, int x, int y)
{
    cairo_surface_t* surface = image->cairoSurface();
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    // The stride counts bytes and may be more than width * 4, so the row is found on a byte
    // pointer and cast to pixels afterwards.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// Decodes with stderr captured; returns the image and leaves the log in `log`.
Ref<UIImage> decode(const Bytes& bytes, std::string& log)
{
    testing::internal::CaptureStderr();
    Ref<UIImage> image = UIImage::imageWithData(bytes);
    log = testing::internal::GetCapturedStderr();
    return image;
}

}

TEST(ImageDecoding, PNGKeepsEveryPixel)
{
    Ref<UIImage> image = UIImage::imageWithData(png(7, 5));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(7, 5));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(pixelOf(image, x, y), positionColor(x, y)) << x << "," << y;
    }
}

TEST(ImageDecoding, GIFMapsItsPalette)
{
    Ref<UIImage> image = UIImage::imageWithData(gif(3, 2));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(3, 2));
    // The expected index is (x + y) % 4. In a 3 x 2 image the sum runs from 0 to 3, so each of the
    // four colours is checked.
    const uint32_t palette[4] = { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixelOf(image, x, y), palette[(x + y) % 4]) << x << "," << y;
    }
}

TEST(ImageDecoding, JPEGDecodesCloseToItsColour)
{
    Ref<UIImage> image = UIImage::imageWithData(jpeg(16, 8));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(16, 8));
    uint32_t pixel = pixelOf(image, 8, 4);
    // JPEG carries no alpha, so the pixel must be fully opaque, with no tolerance.
    EXPECT_EQ(pixel >> 24, 0xffu);
    EXPECT_NEAR(int(pixel >> 16 & 0xff), 0x33, 4);
    EXPECT_NEAR(int(pixel >> 8 & 0xff), 0x66, 4);
    EXPECT_NEAR(int(pixel & 0xff), 0xcc, 4);
}

TEST(ImageDecoding, TheCapItselfIsAllowed)
{
    // The limit is inclusive: one pixel more is refused, as the WidePNG case below shows. The
    // other side is 1 to keep the image small.
    EXPECT_TRUE(UIImage::imageWithData(png(ImageDecoder::defaultMaximumDimension, 1)));
    EXPECT_TRUE(UIImage::imageWithData(gif(1, ImageDecoder::defaultMaximumDimension)));
}

// The logged text is a part of the line to look for, not the whole line.
struct BadData {
    const char* name;
    Bytes bytes;
    const char* logged;
};

class ImageDecodingRefuses : public testing::TestWithParam<BadData> { };

TEST_P(ImageDecodingRefuses, WithNoImageAndOneLogLine)
{
    std::string log;
    EXPECT_FALSE(decode(GetParam().bytes, log));
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    // Counting line ends also catches a second message about the same data.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

Bytes pngHeaderDeclaring(uint32_t width, uint32_t height)
{
    // A whole 1 x 1 PNG with its header's size patched (and the header's CRC recomputed): a decoder
    // that believed the header would set aside width x height x 4 bytes.
    Bytes bytes = png(1, 1);
    // Writes the number with its highest byte first, as PNG stores it: 60000 becomes 00 00 EA 60.
    auto be32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
    };
    // The signature takes 8 bytes, the chunk's length 4 and its type 4, so the width starts at 16
    // and the height at 20.
    be32(16, width);
    be32(20, height);
    uint32_t crc = 0xffffffff;
    // The checksum covers the chunk's type and its 13 data bytes, offsets 12 to 28, but not its
    // length. It has to match, or the data could be refused for a bad checksum instead of its
    // size.
    for (size_t i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= bytes[i];
        // The mask is all ones when the lowest bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xedb88320u & (0u - (crc & 1)));
    }
    be32(29, ~crc);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, ImageDecodingRefuses,
    testing::Values(BadData { "Empty", {}, "not PNG, JPEG or GIF" },
                    BadData { "Text", Bytes { 'h', 'e', 'l', 'l', 'o' }, "not PNG, JPEG or GIF" },
                    BadData { "BMP", Bytes { 'B', 'M', 0, 0, 0, 0, 0, 0 }, "not PNG, JPEG or GIF" },
                    BadData { "SignatureOnly", Bytes { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' }, "refused png data" },
                    BadData { "TruncatedPNG", truncated(png(64, 64), 0.5), "refused png data" },
                    BadData { "TruncatedGIF", truncated(gif(32, 32), 0.5), "refused gif data" },
                    BadData { "TruncatedJPEG", truncated(jpeg(64, 64), 0.5), "refused jpeg data" },
                    BadData { "WidePNG", png(ImageDecoder::defaultMaximumDimension + 1, 2), "larger than 4096 x 4096" },
                    BadData { "TallJPEG", jpeg(2, 5000), "larger than 4096 x 4096" },
                    BadData { "GIFDeclaringMore", gif(2, 2, 5000, 5000), "of 5000 x 5000 pixels" },
                    BadData { "PNGBombHeader", pngHeaderDeclaring(60000, 60000), "of 60000 x 60000 pixels" },
                    BadData { "PNGZeroWidth", pngHeaderDeclaring(0, 10), "refused png data" }),
    [](const testing::TestParamInfo<BadData>& parameter) { return std::string(parameter.param.name); });

TEST(ImageDecoding, WorksOnSeveralThreadsAtOnceBesideTheNamedCache)
{
    // Promotion images are decoded on the download thread while the main thread loads bundle images.
    const Bytes inputs[] = { png(30, 20), gif(9, 7), jpeg(16, 16) };
    std::atomic<int> decoded { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // t is copied because the loop goes on changing it; the rest is shared by reference, which
        // holds because the threads are joined before the test ends.
        threads.emplace_back([&, t] {
            // Autorelease pools belong to a thread, so each thread needs its own.
            AutoreleasePool pool;
            for (int i = 0; i < 20; ++i)
                decoded += UIImage::imageWithData(inputs[(t + i) % 3]) ? 1 : 0;
        });
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(UIImage::imageNamed(i % 2 ? "growl-box" : "greenOne.png"));
    // Joined before the count is read: 3 threads with 20 images each make 60.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(decoded, 60);
}
