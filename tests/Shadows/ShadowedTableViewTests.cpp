/*
 * Checks where a ShadowedTableView puts its three gradient bands and how long it keeps them. The
 * origin shadow sits in the table's own layer and follows the content offset; the top and bottom
 * shadows sit in the cells of the first and last row and go when those leave the view. A typical
 * test shows some rows, scrolls, reloads or resizes so that a layout pass runs, and then reads
 * frames, colours, sublayer order or retain counts. Bands that the table is expected to drop are
 * held in a Ref, so that they can still be read afterwards.
 */
#include "ShadowFixtures.h"

#include <QuartzCore/CATransaction.h>

namespace {

// 20 rows of 44 in a view of 200: the last full offset is 680.
constexpr CGFloat bottomOffset = 20 * 44 - 200;

TEST_F(ShadowedTable, ShadowAsInverseMakesABandAsWideAsTheTableFadingIntoItsBackground)
{
    struct Case {
        bool inverse;
        CGFloat height;
        std::vector<Components> colors;
    };
    // The clear end takes the table's background colour at alpha 0, here white; the inverse band
    // is half as high and has its clear end on top.
    for (const Case& c : { Case { false, 20, { halfBlack, clearWhite } }, Case { true, 10, { clearWhite, quarterBlack } } }) {
        SCOPED_TRACE(c.inverse ? "inverse" : "normal");
        Ref<CAGradientLayer> shadow = shadowed->shadowAsInverse(c.inverse);
        EXPECT_EQ(shadow->frame(), CGRectMake(0, 0, 320, c.height));
        EXPECT_EQ(colorsOf(shadow.get()), c.colors);
        // Two colours and the layer's own top-to-bottom spread, nothing else.
        EXPECT_TRUE(shadow->locations().empty());
        EXPECT_EQ(shadow->startPoint(), CGPointMake(0.5f, 0));
        EXPECT_EQ(shadow->endPoint(), CGPointMake(0.5f, 1));
        EXPECT_EQ(shadow->superlayer(), nullptr);
    }
}

TEST_F(ShadowedTable, TheFirstPassPinsTheOriginShadowBeneathEverythingAndShadesTheFirstRow)
{
    show({ 20 });

    ASSERT_NE(originShadow(), nullptr);
    EXPECT_EQ(originShadow()->frame(), CGRectMake(0, 0, 320, 20));
    EXPECT_EQ(colorsOf(originShadow()), (std::vector<Components> { halfBlack, clearWhite }));
    // The top shadow covers the ten points directly above row 0's cell, beneath the cell's content.
    ASSERT_EQ(shadowsIn(cell(0)->layer()).size(), 1u);
    CAGradientLayer* top = shadowsIn(cell(0)->layer()).front();
    EXPECT_EQ(cell(0)->layer()->sublayers().front().get(), top);
    EXPECT_EQ(top->frame(), CGRectMake(0, -10, 320, 10));
    EXPECT_EQ(colorsOf(top), (std::vector<Components> { clearWhite, quarterBlack }));
    EXPECT_EQ(cellShadows().size(), 1u) << "the last row is out of view: no bottom shadow";
}

struct NoRowsCase {
    const char* name;
    std::vector<int> rowCountsAfter;
    // With three rows ending at 132, an offset of 400 leaves nothing in view although the table
    // still has rows.
    CGFloat offsetAfter;
};

class NoVisibleRows : public ShadowedTable, public testing::WithParamInterface<NoRowsCase> { };

TEST_P(NoVisibleRows, LeaveOnlyTheOriginShadowAndLetGoOfTheOthers)
{
    // Three rows take 132 of the 200 points, so row 0 and row 2 are both in view and there is a
    // band for each.
    show({ 3 });
    ASSERT_EQ(cellShadows().size(), 2u);
    Ref<CALayer> top = shadowsIn(cell(0)->layer()).back();
    Ref<CALayer> bottom = shadowsIn(cell(2)->layer()).front();
    CAGradientLayer* origin = originShadow();

    source->setRowCounts(GetParam().rowCountsAfter);
    shadowed->reloadData();
    shadowed->layoutIfNeeded();
    scrollTo(GetParam().offsetAfter);

    ASSERT_TRUE(shadowed->indexPathsForVisibleRows().empty());
    EXPECT_EQ(originShadow(), origin);
    EXPECT_EQ(top->superlayer(), nullptr);
    EXPECT_EQ(bottom->superlayer(), nullptr);
    // The table no longer holds them: this test's references are the last.
    EXPECT_EQ(top->retainCount(), 1u);
    EXPECT_EQ(bottom->retainCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ShadowedTable, NoVisibleRows,
                         testing::Values(NoRowsCase { "TheDataSourceHasNone", { 0 }, 0 },
                                         NoRowsCase { "EverySectionIsEmpty", { 0, 0 }, 0 },
                                         NoRowsCase { "ScrolledPastTheLastRow", { 3 }, 400 }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShadowedTable, ATableThatNeverHadRowsShowsOnlyTheOriginShadow)
{
    show({ 0 });
    EXPECT_NE(originShadow(), nullptr);
    EXPECT_EQ(shadowsIn(shadowed->layer()).size(), 1u);
}

TEST_F(ShadowedTable, ScrollingRowZeroOutOfViewDropsTheTopShadowAndScrollingBackMakesANewOne)
{
    show({ 20 });
    Ref<CALayer> first = shadowsIn(cell(0)->layer()).front();

    // At 20, row 0 still has 24 of its 44 points in view; at 44 it is just out.
    scrollTo(20);
    EXPECT_EQ(shadowsIn(cell(0)->layer()).front(), first.get()) << "row 0 still leads: the same band stays";

    scrollTo(44);
    EXPECT_EQ(first->superlayer(), nullptr);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_TRUE(cellShadows().empty());

    scrollTo(0);
    ASSERT_EQ(shadowsIn(cell(0)->layer()).size(), 1u);
    CAGradientLayer* second = shadowsIn(cell(0)->layer()).front();
    // This comparison means something because first still holds the old band, so the new one
    // cannot have been given the same address.
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->frame(), CGRectMake(0, -10, 320, 10));
}

TEST_F(ShadowedTable, TheTopShadowMovesToTheCellThatNowShowsTheFirstRow)
{
    // Without reuse every reload makes new cells.
    show({ 20 }, std::nullopt);
    // Held so that the old cell outlives the reload: its layer is read afterwards, and the new
    // cell cannot get its address.
    Ref<UITableViewCell> before = cell(0);
    Ref<CALayer> top = shadowsIn(before->layer()).front();

    shadowed->reloadData();
    shadowed->layoutIfNeeded();

    ASSERT_NE(cell(0), before.get());
    EXPECT_EQ(cell(0)->layer()->sublayers().front().get(), top.get());
    EXPECT_TRUE(shadowsIn(before->layer()).empty());
}

TEST_F(ShadowedTable, TheBottomShadowLiesBelowTheLastRowOnlyWhileItIsInView)
{
    show({ 20 });
    // The offset 20 x 44 - 200 = 680 brings the end of row 19, at 880, to the view's bottom edge.
    // Going back by 44 shows 636 to 836, where row 19 only begins, so it is out of view.
    scrollTo(bottomOffset);
    ASSERT_EQ(shadowsIn(cell(19)->layer()).size(), 1u);
    Ref<CALayer> bottom = shadowsIn(cell(19)->layer()).front();
    EXPECT_EQ(bottom->frame(), CGRectMake(0, 44, 320, 20));
    EXPECT_EQ(colorsOf(dynamic_cast<CAGradientLayer*>(bottom.get())), (std::vector<Components> { halfBlack, clearWhite }));

    scrollTo(bottomOffset - 44);
    EXPECT_EQ(bottom->superlayer(), nullptr);
    EXPECT_EQ(bottom->retainCount(), 1u);
    EXPECT_TRUE(cellShadows().empty());
}

struct LastRowCase {
    const char* name;
    std::vector<int> rowCounts;
    // The cell below which the bottom shadow lies, or none.
    std::optional<std::pair<int, int>> shadedRow;
};

class LastRow : public ShadowedTable, public testing::WithParamInterface<LastRowCase> { };

TEST_P(LastRow, CarriesTheBottomShadowOnlyWhenItIsTheTablesLastRow)
{
    show(GetParam().rowCounts);
    std::vector<CAGradientLayer*> bottoms;
    for (CAGradientLayer* shadow : cellShadows()) {
        // Row 0's cell may also carry the top shadow, so the bands are told apart by height, 20
        // against 10.
        if (shadow->bounds().size.height == bottomShadowHeight)
            bottoms.push_back(shadow);
    }
    if (!GetParam().shadedRow) {
        EXPECT_TRUE(bottoms.empty());
        return;
    }
    // The pair holds section then row, while cell takes row then section.
    auto [section, row] = *GetParam().shadedRow;
    ASSERT_EQ(bottoms.size(), 1u);
    EXPECT_EQ(bottoms.front()->superlayer(), cell(row, section)->layer());
}

// Where the last section is empty, as in { 3, 0 }, no cell gets the band, even though row 2 of
// section 0 is the last one shown. An empty section in the middle makes no difference.
INSTANTIATE_TEST_SUITE_P(ShadowedTable, LastRow,
                         testing::Values(LastRowCase { "OneSection", { 3 }, std::pair { 0, 2 } },
                                         LastRowCase { "LastOfTwoSections", { 2, 1 }, std::pair { 1, 0 } },
                                         LastRowCase { "TheLastSectionIsEmpty", { 3, 0 }, std::nullopt },
                                         LastRowCase { "AnEmptySectionBetween", { 1, 0, 2 }, std::pair { 2, 1 } }),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShadowedTable, ASingleRowCarriesTheBottomShadowFirstAndTheTopShadowSecondAfterEveryPass)
{
    show({ 1 });
    auto expectBothInOrder = [&] {
        std::vector<CAGradientLayer*> shadows = shadowsIn(cell(0)->layer());
        ASSERT_EQ(shadows.size(), 2u);
        EXPECT_EQ(cell(0)->layer()->sublayers()[0].get(), shadows[0]);
        EXPECT_EQ(cell(0)->layer()->sublayers()[1].get(), shadows[1]);
        EXPECT_EQ(shadows[0]->frame(), CGRectMake(0, 44, 320, 20));
        EXPECT_EQ(shadows[1]->frame(), CGRectMake(0, -10, 320, 10));
    };
    expectBothInOrder();
    std::vector<CAGradientLayer*> firstPass = shadowsIn(cell(0)->layer());

    // Each offset differs from the one before, starting from 0, so each scroll is a real change
    // and runs a layout pass.
    for (CGFloat offset : { -5.0f, 0.0f }) {
        // Whatever the cell has put beneath them since, each pass takes both back to the bottom.
        cell(0)->layer()->insertSublayerAtIndex(CALayer::layer().get(), 0);
        scrollTo(offset);
        expectBothInOrder();
        EXPECT_EQ(shadowsIn(cell(0)->layer()), firstPass) << "the same bands, moved";
    }
}

class OriginShadowOffsets : public ShadowedTable, public testing::WithParamInterface<CGFloat> { };

TEST_P(OriginShadowOffsets, FollowTheContentOffsetAtOnceAcrossTheTablesWidth)
{
    show({ 20 });
    // Ends the transaction in which the band was made. Without this turn its changes would not
    // animate in any case, and the empty animation list below would prove nothing.
    RunLoop::main().runOneTurn();

    scrollTo(GetParam());
    // The table layer's bounds start at the content offset, so a band with y equal to the offset
    // stays at the top edge of the view, whether the table is scrolled or pulled down.
    EXPECT_EQ(originShadow()->frame(), CGRectMake(0, GetParam(), 320, 20));
    EXPECT_TRUE(originShadow()->animationKeys().empty());
    EXPECT_EQ(originShadow()->presentationFrame(), originShadow()->frame());
}

INSTANTIATE_TEST_SUITE_P(ShadowedTable, OriginShadowOffsets, testing::Values(120.0f, bottomOffset, -30.0f),
                         [](const auto& param) {
                             // gtest allows no minus sign in a test name, so the sign becomes a
                             // word: -30 gives pulled30 and 680 gives scrolled680.
                             return (param.param < 0 ? "pulled" : "scrolled") + std::to_string(static_cast<int>(std::abs(param.param)));
                         });

TEST_F(ShadowedTable, TheCellShadowsFrameChangesAnimateImplicitlyButTheOriginShadowsDoNot)
{
    show({ 1 });
    // A later turn: the bands have been shown once, so their changes may animate.
    RunLoop::main().runOneTurn();
    std::vector<CAGradientLayer*> bands = shadowsIn(cell(0)->layer());
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_TRUE(bands[0]->animationKeys().empty()) << "a new band takes its first frame at once";

    // Narrowing the table changes both parts of a band's frame: the bounds width from 320 to 300
    // and, as x stays 0, the position from 160 to 150.
    shadowed->setFrame(CGRectMake(0, 0, 300, 200));
    shadowed->layoutIfNeeded();

    EXPECT_EQ(originShadow()->frame(), CGRectMake(0, 0, 300, 20));
    EXPECT_TRUE(originShadow()->animationKeys().empty());
    for (CAGradientLayer* band : bands) {
        EXPECT_EQ(band->frame().size.width, 300);
        ASSERT_NE(band->animationForKey(kCALayerBounds), nullptr);
        EXPECT_EQ(band->presentationBounds().size.width, 320) << "starts from what the screen shows";
    }
    time_.runUntil(time_.now() + CATransaction::animationDuration());
    for (CAGradientLayer* band : bands)
        EXPECT_EQ(band->presentationFrame(), band->frame());
}

TEST_F(ShadowedTable, ABackgroundColourChangeReachesOnlyShadowsMadeAfterIt)
{
    show({ 20 });
    // This pointer holds no reference. It may be read only until the scroll below takes row 0 out
    // of view and the band is dropped.
    CAGradientLayer* top = shadowsIn(cell(0)->layer()).front();
    const Components clearRed { 1, 0, 0, 0 };

    shadowed->setBackgroundColor(UIColor::redColor().get());
    // A pass is forced here to show that the old colours survive it, and are not merely waiting
    // for the next one.
    shadowed->setNeedsLayout();
    shadowed->layoutIfNeeded();
    EXPECT_EQ(colorsOf(originShadow()).back(), clearWhite);
    EXPECT_EQ(colorsOf(top).front(), clearWhite);

    // Row 19 was not in view before, so its band is first made here, from the red background.
    // Scrolling back makes the top band anew, so its clear end turns red as well.
    scrollTo(bottomOffset);
    EXPECT_EQ(colorsOf(shadowsIn(cell(19)->layer()).front()), (std::vector<Components> { halfBlack, clearRed }));
    scrollTo(0);
    EXPECT_EQ(colorsOf(shadowsIn(cell(0)->layer()).front()), (std::vector<Components> { clearRed, quarterBlack }));
    EXPECT_EQ(colorsOf(originShadow()).back(), clearWhite);
}

TEST_F(ShadowedTable, WithoutABackgroundColourAShadowFadesToClearBlack)
{
    shadowed->setBackgroundColor(nullptr);
    show({ 20 });
    const Components clearBlack { 0, 0, 0, 0 };
    EXPECT_EQ(colorsOf(originShadow()), (std::vector<Components> { halfBlack, clearBlack }));
    EXPECT_EQ(colorsOf(shadowsIn(cell(0)->layer()).front()), (std::vector<Components> { clearBlack, quarterBlack }));
}

TEST_F(ShadowedTable, TheOriginShadowGoesBackBeneathASublayerPutUnderIt)
{
    show({ 20 });
    CAGradientLayer* origin = originShadow();
    auto decoration = CALayer::layer();
    shadowed->layer()->insertSublayerAtIndex(decoration.get(), 0);

    scrollTo(10);
    EXPECT_EQ(originShadow(), origin);
    // The pass put the same origin band back at index 0 and so moved the decoration up to 1.
    EXPECT_EQ(shadowed->layer()->sublayers()[1].get(), decoration.get());
}

TEST_F(ShadowedTable, EndingTheTableLetsGoOfEveryShadow)
{
    show({ 1 });
    Ref<CALayer> origin = originShadow();
    Ref<CALayer> bottom = shadowsIn(cell(0)->layer())[0];
    Ref<CALayer> top = shadowsIn(cell(0)->layer())[1];

    // The view is taken out of the window and both fixture members are cleared, as anything that
    // still held the table would keep its bands alive. The counts are read only after a further
    // run loop turn.
    shadowed->removeFromSuperview();
    table = nullptr;
    shadowed = nullptr;
    RunLoop::main().runOneTurn();

    EXPECT_EQ(origin->retainCount(), 1u);
    EXPECT_EQ(bottom->retainCount(), 1u);
    EXPECT_EQ(top->retainCount(), 1u);
}

}
