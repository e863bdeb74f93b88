/*
 * Checks drawBarGradient by itself, with no view or screen, on a white canvas with two pixels to
 * the point. BarCanvas pairs the canvas with the bar's height; a test calls draw and then reads
 * rows of device pixels, so a translation or clip has to be set on the context before draw.
 */
#include "BarPixels.h"
#include "support/Canvas.h"

#include "Classes/BarGradient.h"

#include <gtest/gtest.h>

namespace {

constexpr double kScale = 2;
constexpr int kWidth = 320;

// A white canvas of the screen's scale, tall enough for a bar of the height with room below it.
struct BarCanvas {
    explicit BarCanvas(CGFloat barHeight, CGFloat room = 20)
        : height(barHeight)
        , canvas(static_cast<int>(kWidth * kScale), static_cast<int>((barHeight + room) * kScale), kScale)
    {
    }
    void draw() { drawBarGradient(canvas.context(), CGRectMake(0, 0, kWidth, height)); }
    Pixel row(int pixelRow) const { return pixelAt(canvas.surface(), canvas.width() / 2, pixelRow); }
    // Rows count from 0: a bar of 44 points covers rows 0 to 87.
    int lastBarRow() const { return static_cast<int>(height * kScale) - 1; }
    std::vector<Pixel> barColumn() const
    {
        return pixelColumn(canvas.surface(), canvas.width() / 2, 0, lastBarRow() + 1);
    }

    CGFloat height;
    Canvas canvas;
};

class BarHeights : public testing::TestWithParam<CGFloat> { };

TEST_P(BarHeights, TheGradientRunsFromLightGreyAtTheTopEdgeToDarkGreyAtTheBottomEdge)
{
    BarCanvas bar(GetParam());
    bar.draw();

    expectWholeBarGradient(bar.barColumn());
}

INSTANTIATE_TEST_SUITE_P(BarGradient, BarHeights, testing::Values(44.0f, 20.0f, 32.0f, 88.0f),
                         [](const auto& param) { return std::to_string(static_cast<int>(param.param)) + "points"; });

TEST(BarGradient, PaintsNothingBelowTheBottomEdge)
{
    BarCanvas bar(44, 20);
    bar.draw();

    // With 44 points of bar and 20 of room the canvas has 128 rows, and rows 88 to 127 must stay
    // white.
    for (int y = bar.lastBarRow() + 1; y < bar.canvas.height(); ++y)
        ASSERT_EQ(bar.row(y), kOpaqueWhite) << "row " << y;
}

TEST(BarGradient, FillsWhatLiesAboveTheTopEdgeWithTheLightGrey)
{
    // Above the start point is where the before-start padding paints: a context moved down by
    // ten points shows it over the canvas's first ten points.
    BarCanvas bar(44);
    CGContextTranslateCTM(bar.canvas.context(), 0, 10);
    bar.draw();

    for (int y = 0; y < 10 * kScale; ++y)
        ASSERT_EQ(bar.row(y), grey(220)) << "row " << y;
    // Row 20 is the first row of the gradient proper, already slightly darker than its start, so
    // it is compared with a tolerance and not exactly.
    EXPECT_PRED3(near, bar.row(static_cast<int>(10 * kScale)), grey(220), 2);
}

TEST(BarGradient, AClippedRedrawPaintsThePartOfTheFullGradientThatTheClipLetsThrough)
{
    BarCanvas whole(44);
    whole.draw();
    BarCanvas part(44);
    CGContextClipToRect(part.canvas.context(), CGRectMake(0, 20, kWidth, 10));
    part.draw();

    for (int y = 0; y <= part.lastBarRow(); ++y) {
        // Points 20 to 30 are rows 40 to 59. These must equal the unclipped drawing exactly, so
        // the clip may not change where the gradient starts or ends.
        bool insideClip = y >= 20 * kScale && y < 30 * kScale;
        ASSERT_EQ(part.row(y), insideClip ? whole.row(y) : kOpaqueWhite) << "row " << y;
    }
}

}
