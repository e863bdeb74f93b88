/*
 * Renders the window with one posted banner to a cairo surface and compares the pixels with
 * expected colours, so it covers drawing that frame and property checks can't see. The fixture
 * paints the window a known blue; the test posts a notification, moves the clock, then reads
 * single points or counts bright pixels in the banner's own coordinates. Each reading renders
 * again first, so it shows the clock's current moment.
 */
#include "BannerFixture.h"
#include "support/Pixels.h"

#include <Display/Screen.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIImage.h>

namespace {

constexpr Pixel kWindowBlue { 40, 80, 160, 255 };
constexpr Pixel kPictureRed { 220, 30, 30, 255 };

Ref<UIImage> redPicture()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, kPictureRed.red / 255.0, kPictureRed.green / 255.0, kPictureRed.blue / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return make<UIImage>(surface);
}

// The banner box's fill (made by scripts/make-images.py) over the window's colour.
Pixel boxOverWindow()
{
    auto over = [](int box, int window) { return static_cast<int>(box * 0.82 + window * 0.18 + 0.5); };
    // 0.08 * 255 + 0.5 is cut to 20. With the window's red of 40, the blend is 20 * 0.82 + 40 *
    // 0.18 + 0.5 = 24.1, cut to 24; the whole result is (24, 31, 45).
    int grey = static_cast<int>(0.08 * 255 + 0.5);
    return { over(grey, kWindowBlue.red), over(grey, kWindowBlue.green), over(grey, kWindowBlue.blue), 255 };
}

bool isBright(const Pixel& pixel)
{
    // All three channels must pass: the red picture has red 220 but green 30, so it doesn't count
    // as text.
    return pixel.red > 200 && pixel.green > 200 && pixel.blue > 200;
}

}

class BannerScreenshot : public BannerTest {
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        window->setBackgroundColor(
            UIColor::colorWithRedGreenBlueAlpha(kWindowBlue.red / 255.0f, kWindowBlue.green / 255.0f,
                                                kWindowBlue.blue / 255.0f, 1)
                .get());
    }
    cairo_surface_t* shot()
    {
        screen->render();
        return screen->surface();
    }
    // A pixel at a point of the lowest slot's banner, (71, 309) in the window.
    Pixel bannerPixel(CGFloat x, CGFloat y) { return pixelAtPoint(shot(), 71 + x, 309 + y, screen->scale()); }
    // How many bright (text) pixels the rectangle of the banner holds.
    int brightPixelsIn(CGRect rect)
    {
        cairo_surface_t* surface = shot();
        int count = 0;
        double scale = screen->scale();
        // Bounds are cut to whole pixels and the far edge is left out, so touching rectangles
        // share no pixel: at scale 1, y 27 with height 5 covers rows 336 to 340.
        for (int py = int((309 + rect.origin.y) * scale); py < int((309 + CGRectGetMaxY(rect)) * scale); ++py) {
            for (int px = int((71 + rect.origin.x) * scale); px < int((71 + CGRectGetMaxX(rect)) * scale); ++px)
                count += isBright(pixelAt(surface, px, py));
        }
        return count;
    }

    std::unique_ptr<Screen> screen = Screen::create({});
};

TEST_F(BannerScreenshot, APostedBannerShowsItsBoxPictureAndTextsAtTheirFramesAndIsGoneAfterRemoval)
{
    manager->postNotification(
        make<HXGrowlNotification>("Quorvane Pro", "Six new workloads", redPicture().get(), nullptr, nullptr).get());
    EXPECT_TRUE(near(bannerPixel(44, 20), kWindowBlue)) << "alpha 0 at first";

    time_.runUntil(1.2);
    // The box, away from its border, the texts and the pictures.
    EXPECT_TRUE(near(bannerPixel(44, 20), boxOverWindow(), 4)) << bannerPixel(44, 20);
    EXPECT_TRUE(near(bannerPixel(230, 71), boxOverWindow(), 4)) << bannerPixel(230, 71);
    EXPECT_TRUE(near(bannerPixel(24, 48), kPictureRed)) << "the picture fills the image view";
    // Half a point inside the lower left corner of the image view, whose frame runs from (9, 33)
    // to (39, 63); x 41 below is two points past its right edge.
    EXPECT_TRUE(near(bannerPixel(9.5f, 62.5f), kPictureRed));
    EXPECT_TRUE(near(bannerPixel(41, 48), boxOverWindow(), 4)) << "and ends at its frame";

    // White text lies in the two label frames and nowhere else inside the box (the close button aside).
    int title = brightPixelsIn(CGRectMake(49, 5, 187, 22));
    int description = brightPixelsIn(CGRectMake(49, 32, 187, 36));
    EXPECT_GT(title, 100);
    EXPECT_GT(description, 100);
    EXPECT_EQ(brightPixelsIn(CGRectMake(40, 2, 9, 70)), 0) << "left of the labels";
    EXPECT_EQ(brightPixelsIn(CGRectMake(49, 27, 187, 5)), 0) << "between the labels";
    EXPECT_EQ(brightPixelsIn(CGRectMake(49, 68, 187, 5)), 0) << "below the description";
    EXPECT_EQ(brightPixelsIn(CGRectMake(236, 2, 6, 70)), 0) << "right of the labels";
    // Centred on (18, 18), the middle of the close button's frame, and ending at y 31, above the
    // picture's top edge at 33.
    EXPECT_GT(brightPixelsIn(CGRectMake(5, 5, 26, 26)), 20) << "the close button's ring and cross";

    // The removal is due at 6.5; the tiny extra keeps rounding in the summed times from leaving it
    // just ahead of the clock.
    time_.runUntil(6.5 + 1e-9);
    for (CGPoint point : { CGPointMake(44, 20), CGPointMake(24, 48), CGPointMake(100, 15), CGPointMake(18, 18) })
        EXPECT_TRUE(near(bannerPixel(point.x, point.y), kWindowBlue)) << point.x << ", " << point.y;
}
