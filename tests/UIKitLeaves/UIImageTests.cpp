/*
 * Covers looking up bundle images by name, the empty image, and stretching an image between fixed
 * caps. The stretching tests draw pictures whose colours encode the source position, so reading
 * back a canvas pixel tells which source pixel landed there. Caps come from one helper that halves
 * the image's size, and the tests then vary the target: larger than the picture, narrower than its
 * caps, and at two pixels per point.
 */
#include "support/Canvas.h"
#include "ImageFixtures.h"

#include <UIKit/UIImage.h>

#include <gtest/gtest.h>

using namespace ImageFixtures;

TEST(UIImageNamed, FindsABundleImageWithOrWithoutItsExtensionAsOneCachedObject)
{
    Ref<UIImage> bare = UIImage::imageNamed("growl-box");
    Ref<UIImage> withExtension = UIImage::imageNamed("growl-box.png");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare.get(), withExtension.get());
    EXPECT_EQ(bare->size(), CGSizeMake(25, 75));
    // The name is completed with its extension, whichever spelling was asked for.
    EXPECT_EQ(bare->bundleName(), "growl-box.png");
}

TEST(UIImageNamed, GivesNoneForWhatTheBundleLacks)
{
    // Besides absent files, the list tries an empty name, a path that climbs through a parent
    // directory and a name with a non-image extension; each must yield null.
    for (const char* name : { "no-such-image", "no-such-image.png", "", "../Resources/growl-box.png", "houseAds.plist" })
        EXPECT_FALSE(UIImage::imageNamed(name)) << name;
}

TEST(UIImageNamed, AFlushedCacheLoadsAFreshImage)
{
    Ref<UIImage> before = UIImage::imageNamed("redOne");
    UIImage::flushNamedCache();
    Ref<UIImage> after = UIImage::imageNamed("redOne");
    ASSERT_TRUE(after);
    // The first image is still held here, so its address cannot have been reused and differing
    // pointers do prove a fresh load.
    EXPECT_NE(before.get(), after.get());
    EXPECT_EQ(after->size(), CGSizeMake(29, 29));
}

TEST(UIImageEmpty, HasNoPixelsNoSizeAndDrawsNothing)
{
    auto image = make<UIImage>();
    EXPECT_TRUE(image->isEmpty());
    EXPECT_EQ(image->size(), CGSizeZero);
    // With no pixels to divide into caps, the result is null rather than another empty image.
    EXPECT_FALSE(image->stretchableImageWithLeftCapWidthTopCapHeight(1, 1));
    Canvas canvas(8, 8);
    image->drawInRect(canvas.context(), CGRectMake(0, 0, 8, 8));
    EXPECT_TRUE(canvas.inkBox().empty());
}

namespace {

// The caps the banner asks for: half of each side, in single precision, truncated toward zero.
Ref<UIImage> stretchableAtHalf(const UIImage* image)
{
    // A side of 25 gives 12.5 and so a cap of 12, 75 gives 37, and 1 gives 0.
    return image->stretchableImageWithLeftCapWidthTopCapHeight(int(image->size().width * 0.5f),
                                                               int(image->size().height * 0.5f));
}

}

TEST(StretchableImage, KeepsItsCapsPixelForPixelAndStretchesTheMiddle)
{
    // A 25 x 75 picture in which every pixel's colour tells where it came from.
    auto image = make<UIImage>(positionSurface(25, 75));
    Ref<UIImage> stretchable = stretchableAtHalf(image);
    ASSERT_TRUE(stretchable);
    EXPECT_EQ(stretchable->leftCapWidth(), 12);
    EXPECT_EQ(stretchable->topCapHeight(), 37);
    EXPECT_EQ(stretchable->size(), CGSizeMake(25, 75));

    const int width = 244, height = 175;
    Canvas canvas(width, height);
    stretchable->drawInRect(canvas.context(), CGRectMake(0, 0, width, height));
    // Caps: 12 columns left, 25 - 12 - 1 = 12 right; 37 rows on top, 75 - 37 - 1 = 37 at the bottom.
    auto sourceColumn = [&](int x) { return x < 12 ? x : x >= width - 12 ? x - (width - 25) : 12; };
    // With a height of 175, row 138 is the first of the bottom cap and maps to 138 - 100 = 38,
    // while row 174 maps to 74. Columns work alike: 232 maps to 232 - 219 = 13.
    auto sourceRow = [&](int y) { return y < 37 ? y : y >= height - 37 ? y - (height - 75) : 37; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Stops at the first wrong pixel instead of reporting up to 42,700 of them. Up to
            // column 24 and row 74 the colour code does not wrap (216 and 222 at most), so no two
            // source pixels share a colour.
            ASSERT_EQ(canvas.pixel(x, y), positionColor(sourceColumn(x), sourceRow(y))) << "at " << x << "," << y;
        }
    }
}

TEST(StretchableImage, AOnePixelImageHasNoCapsAndFillsTheWholeRectangle)
{
    auto pixel = make<UIImage>(positionSurface(1, 1));
    Ref<UIImage> stretchable = stretchableAtHalf(pixel);
    ASSERT_TRUE(stretchable);
    EXPECT_EQ(stretchable->leftCapWidth(), 0);
    EXPECT_EQ(stretchable->topCapHeight(), 0);
    Canvas canvas(40, 30);
    // Covers columns 5 to 34 and rows 5 to 24, so the probes sit on its outermost pixels and just
    // beyond them.
    stretchable->drawInRect(canvas.context(), CGRectMake(5, 5, 30, 20));
    EXPECT_EQ(canvas.pixel(5, 5), positionColor(0, 0));
    EXPECT_EQ(canvas.pixel(34, 24), positionColor(0, 0));
    EXPECT_TRUE(canvas.isWhite(4, 5));
    EXPECT_TRUE(canvas.isWhite(35, 24));
    EXPECT_TRUE(canvas.isWhite(5, 25));
}

TEST(StretchableImage, NarrowerThanItsCapsSqueezesThemAndStaysInside)
{
    auto image = make<UIImage>(positionSurface(25, 75));
    Ref<UIImage> stretchable = stretchableAtHalf(image);
    Canvas canvas(40, 100);
    // 12 points is half of what the two side caps need (12 + 12), while the height of 80 still
    // exceeds 37 + 37.
    stretchable->drawInRect(canvas.context(), CGRectMake(10, 10, 12, 80));
    Canvas::Box ink = canvas.inkBox();
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 22);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.bottom, 90);
}

TEST(StretchableImage, OnA2xScreenTheCapsMeetTheMiddleWithoutBleeding)
{
    auto image = make<UIImage>(positionSurface(25, 75));
    Ref<UIImage> stretchable = stretchableAtHalf(image);
    Canvas canvas(2 * 100, 2 * 75, 2);
    stretchable->drawInRect(canvas.context(), CGRectMake(0, 0, 100, 75));
    // The outer device pixels are the picture's corners; the first device column of the right cap
    // (user x 88) is the cap's own first column, not a blend with the stretched middle.
    EXPECT_EQ(canvas.pixel(0, 0), positionColor(0, 0));
    EXPECT_EQ(canvas.pixel(199, 149), positionColor(24, 74));
    EXPECT_EQ(canvas.pixel(176, 0), positionColor(13, 0));
    // The stretched middle runs from pixel 24 (2 x 12) to 175, and both of its ends must show
    // source column 12 unmixed.
    EXPECT_EQ(canvas.pixel(24, 0), positionColor(12, 0));
    EXPECT_EQ(canvas.pixel(175, 0), positionColor(12, 0));
}
