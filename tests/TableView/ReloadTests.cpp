/*
 * Checks reloading single sections, with and without animation. SetUp shows two sections of three
 * rows, remembers the cells on screen and empties the log, so the log holds only what the reload
 * asks. Tests then reload a section, move the clock by hand and compare the model frame, which is
 * final at once, with the presentation values, which follow the animation. Old cells stay in the
 * table until their animation ends and only then go to the pool. The last test works without the
 * fixture, on a table that has never been laid out.
 */
#include "TableFixtures.h"

#include <algorithm>

namespace {

using Rows = std::vector<std::string>;

class SectionReload : public TableInWindow {
protected:
    void SetUp() override
    {
        show({ 3, 3 });
        // Five rows are in view, so indexes 0 to 2 are section 0, and 3 and 4 are rows 1.0 and
        // 1.1.
        oldCells = table->visibleCells();
        source->log.clear();
    }
    bool inTable(UITableViewCell* cell) const
    {
        auto& subviews = table->subviews();
        return std::any_of(subviews.begin(), subviews.end(), [&](const Ref<UIView>& view) { return view.get() == cell; });
    }
    // The presentation layer tells where a view appears at this moment of an animation, while
    // frame() already gives its destination.
    static CGFloat shownX(UIView* view) { return view->layer()->presentationFrame().origin.x; }

    // These are plain pointers that keep no cell alive. They serve to recognise a cell later.
    std::vector<UITableViewCell*> oldCells;
};

TEST_F(SectionReload, IsRecordedWithItsSectionsAndAnimation)
{
    EXPECT_FALSE(table->lastSectionReload().has_value());
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationLeft);
    ASSERT_TRUE(table->lastSectionReload().has_value());
    EXPECT_TRUE(table->lastSectionReload()->sections->isEqual(NSIndexSet::indexSetWithIndex(0).get()));
    // This fixes the numeric value of UITableViewRowAnimationLeft as well as its being recorded.
    EXPECT_EQ(table->lastSectionReload()->animation, 2);
    EXPECT_EQ(table->sectionReloadCount(), 1u);
}

TEST_F(SectionReload, AsksTheCountsAgainAndNewCellsForTheSectionAtOnce)
{
    source->setRowCounts({ 2, 3 });
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationLeft);
    // No run loop turn is needed, unlike with reloadData. Section 0 shrinks to two rows, so 1.2
    // moves up into view and needs a cell too, while 1.0 and 1.1 are not asked for again.
    EXPECT_EQ(source->log, (Rows { "sections", "rows 0", "rows 1", "cell 0.0", "cell 0.1", "cell 1.2" }));
    EXPECT_EQ(names(table->indexPathsForVisibleRows()), (Rows { "0.0", "0.1", "1.0", "1.1", "1.2" }));
    EXPECT_EQ(source->cellsMade, 5 + 3) << "the old cells are still on their way out: none is reused yet";
    // Row 1.0 moves from y 3 * 44 = 132 to 2 * 44 = 88 with the cell it had.
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 1).get()), oldCells[3])
        << "a row of another section keeps its cell and moves up";
}

TEST_F(SectionReload, TheLeftAnimationSlidesTheNewRowsInFromTheLeftAndTheOldOnesOut)
{
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationLeft);
    UITableViewCell* arriving = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0).get());
    UITableViewCell* departing = oldCells[0];
    ASSERT_NE(arriving, departing);
    EXPECT_EQ(arriving->frame().origin.x, 0) << "the model is where the row ends up";
    // The new row starts one table width to the left, with its right edge touching the old row's
    // left edge.
    EXPECT_EQ(shownX(arriving), -320);
    EXPECT_EQ(shownX(departing), 0);

    time_.runUntil(UITableView::rowAnimationDuration / 2);
    // Only bounds are checked halfway, so the test holds for any timing curve. The fixed distance
    // of 320 below holds at each moment.
    EXPECT_LT(shownX(arriving), 0);
    EXPECT_GT(shownX(arriving), -320);
    EXPECT_GT(shownX(departing), 0);
    EXPECT_EQ(shownX(departing), shownX(arriving) + 320) << "the new row pushes the old one along";
    EXPECT_TRUE(inTable(departing));
    EXPECT_EQ(shownX(oldCells[3]), 0) << "the other section's rows do not move sideways";

    time_.runUntil(UITableView::rowAnimationDuration);
    EXPECT_EQ(shownX(arriving), 0);
    EXPECT_FALSE(inTable(departing));
    // Three cells are waiting, and the test accepts whichever the pool hands out first.
    Ref<UITableViewCell> reused = table->dequeueReusableCellWithIdentifier("row");
    EXPECT_TRUE(reused.get() == oldCells[0] || reused.get() == oldCells[1] || reused.get() == oldCells[2])
        << "once out of sight the old cells wait for reuse";
}

TEST_F(SectionReload, ScrollingDuringTheAnimationKeepsItRunning)
{
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationLeft);
    UITableViewCell* arriving = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(1, 0).get());
    time_.runUntil(0.1);
    // Moving by 10 points lays the table out again while the same five rows stay in view. That
    // layout must not put the sliding cells at their final place early.
    table->setContentOffset(CGPointMake(0, 10));
    EXPECT_LT(shownX(arriving), 0);
    time_.runUntil(UITableView::rowAnimationDuration);
    EXPECT_EQ(shownX(arriving), 0);
}

TEST_F(SectionReload, WithoutAnimationTheOldCellsGoAtOnce)
{
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(1).get(), UITableViewRowAnimationNone);
    // Row 1.2 starts at 5 * 44 = 220, below the 200 visible points, so no cell is asked for it.
    EXPECT_EQ(source->log, (Rows { "sections", "rows 0", "rows 1", "cell 1.0", "cell 1.1" }));
    // Without an animation the two old cells reach the pool before the new rows ask, so nothing
    // more is made.
    EXPECT_EQ(source->cellsMade, 5) << "the old cells of the section fill its rows again";
    EXPECT_EQ(table->subviews().size(), 5u);
    EXPECT_EQ(shownX(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 1).get())), 0);
}

TEST_F(SectionReload, FadingBringsTheNewRowsUpFromTransparent)
{
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationFade);
    UITableViewCell* arriving = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0).get());
    time_.runUntil(UITableView::rowAnimationDuration / 2);
    EXPECT_GT(arriving->layer()->presentationOpacity(), 0);
    EXPECT_LT(arriving->layer()->presentationOpacity(), 1);
    EXPECT_LT(oldCells[0]->layer()->presentationOpacity(), 1);
    time_.runUntil(UITableView::rowAnimationDuration);
    EXPECT_EQ(arriving->alpha(), 1);
    // The fade made this cell transparent. If that stayed, the next row to reuse the cell would be
    // invisible.
    EXPECT_EQ(oldCells[0]->alpha(), 1) << "a cell waiting for reuse is whole again";
}

TEST_F(SectionReload, ClearsTheSelectionInTheSection)
{
    tap(CGPointMake(100, 10));
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationLeft);
    // The selection has to go in both places: the path the table remembers and the state of the
    // cell now in that row.
    EXPECT_EQ(table->indexPathForSelectedRow(), nullptr);
    EXPECT_FALSE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0).get())->isSelected());
}

TEST(SectionReloadBeforeLoading, LeavesEverythingToTheFirstLayout)
{
    ManualTime time;
    auto table = make<UITableView>(CGRectMake(0, 0, 320, 200));
    auto source = make<RowSource>(std::vector<int> { 2 });
    table->setDataSource(source.get());
    table->reloadSectionsWithRowAnimation(NSIndexSet::indexSetWithIndex(0).get(), UITableViewRowAnimationLeft);
    // The table has no counts and no cells yet, so the reload is recorded but has nothing to
    // replace. The first layout then asks each question once.
    EXPECT_TRUE(source->log.empty());
    EXPECT_EQ(table->sectionReloadCount(), 1u);
    table->layoutIfNeeded();
    EXPECT_EQ(source->log, (Rows { "sections", "rows 0", "cell 0.0", "cell 0.1" }));
}

}
