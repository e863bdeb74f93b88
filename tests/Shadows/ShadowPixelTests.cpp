#include "BarPixels.h"
#include "ShadowFixtures.h"

#include <Display/Screen.h>

namespace {

// The shadowed table on the headless screen, white on white: every darker pixel is a shadow.
class ShadowsOnScreen : public ShadowedTable {
protected:
    void SetUp() override
    {
        ShadowedTable::SetUp();
        window->setBackgroundColor(UIColor::whiteColor().get());
    }
    // The screen's device pixels down the column at x = 100 points, from y = top for height points.
    std::vector<Pixel> column(CGFloat top, CGFloat height)
    {
        screen->render();
        double scale = screen->scale();
        return pixelColumn(screen->surface(), static_cast<int>(100 * scale), static_cast<int>(top * scale),
                           static_cast<int>(height * scale));
    }
    static void expectLightening(const std::vector<Pixel>& band)
    {
        for (size_t y = 1; y < band.size(); ++y)
            ASSERT_GE(band[y].red, band[y - 1].red) << "row " << y;
    }
    static void expectWhite(const std::vector<Pixel>& band)
    {
        for (size_t y = 0; y < band.size(); ++y)
            ASSERT_EQ(band[y], kOpaqueWhite) << "row " << y;
    }

    std::unique_ptr<Screen> screen = Screen::create({});
};

TEST_F(ShadowsOnScreen, TheOriginShadowDarkensTheTopOfTheVisibleArea)
{
    show({ 0 });
    for (CGFloat offset : { 0.0f, 100.0f }) {
        SCOPED_TRACE(offset);
        scrollTo(offset);
        std::vector<Pixel> band = column(0, 20);
        // Half black over white at its top edge, fading out over its 20 points.
        EXPECT_PRED3(near, band.front(), grey(129), 4);
        EXPECT_GT(band.back().red, 245);
        expectLightening(band);
        expectWhite(column(20, 180));
    }
}

TEST_F(ShadowsOnScreen, PullingTheTableDownShowsTheOriginShadowAndTheTopShadowAboveTheFirstRow)
{
    show({ 20 });
    scrollTo(-30);

    std::vector<Pixel> origin = column(0, 20);
    EXPECT_PRED3(near, origin.front(), grey(129), 4);
    expectLightening(origin);
    // The top shadow darkens down to a quarter black at the first row's top edge.
    std::vector<Pixel> top = column(20, 10);
    EXPECT_GT(top.front().red, 245);
    EXPECT_PRED3(near, top.back(), grey(192), 4);
    for (size_t y = 1; y < top.size(); ++y)
        ASSERT_LE(top[y].red, top[y - 1].red) << "row " << y;
    expectWhite(column(30, 40));
}

TEST_F(ShadowsOnScreen, PushingPastTheLastRowShowsTheBottomShadowBelowIt)
{
    show({ 20 });
    // 20 rows end at 880; an offset of 700 shows them to 880 and 20 points below.
    scrollTo(700);

    // Inside the last row's cell, above its separator, nothing is shaded.
    expectWhite(column(140, 30));
    std::vector<Pixel> bottom = column(180, 20);
    EXPECT_PRED3(near, bottom.front(), grey(129), 4);
    EXPECT_GT(bottom.back().red, 245);
    expectLightening(bottom);
}

}
