/*
 * Taps and drags on a table of 20 rows and checks which row ends up selected, what the delegate
 * hears and which highlight the screen shows. The fixture shows the table and empties the source's
 * log, so a test's log begins with its own actions. Rows are 44 high, so a touch hits row (y +
 * offset) / 44, rounded down: y 100 in the unscrolled table is row 2. Fades are read at chosen
 * instants of the manual clock.
 */
#include "TableFixtures.h"

namespace {

using Rows = std::vector<std::string>;

class Selection : public TableInWindow {
protected:
    void SetUp() override
    {
        show({ 20 });
        source->log.clear();
    }
    // Asks the table anew each time, since scrolling can give a row another cell. A row out of
    // view yields null.
    UITableViewCell* cell(int row) { return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, 0).get()); }
    // The highlight's opacity as the screen shows it now; none while the cell has no highlight.
    static float shownHighlight(UITableViewCell* cell)
    {
        // The highlight is looked for as the backmost subview and recognised by its colour object:
        // pointers are compared, so an equal colour in another object would not count.
        UIView* highlight = cell->subviews().empty() ? nullptr : cell->subviews().front().get();
        if (!highlight || highlight->backgroundColor() != UITableViewCell::selectionColor().get())
            return 0;
        // The presentation value is the one in mid-fade; the layer's own opacity would already be
        // the final one.
        return highlight->layer()->presentationOpacity();
    }
};

TEST_F(Selection, ATapSelectsTheRowAndTheDelegateHearsIt)
{
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 100));
    EXPECT_TRUE(cell(2)->isHighlighted()) << "the row under the finger lights up";
    EXPECT_EQ(shownHighlight(cell(2)), 1);
    // Touching down only highlights; the delegate is told when the finger lifts.
    EXPECT_TRUE(source->log.empty());
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 100));
    EXPECT_EQ(source->log, (Rows { "selected 0.2" }));
    // Noted inside the delegate call, so it shows that the cell is selected before the delegate
    // hears of it.
    EXPECT_TRUE(source->selectedCellWasSelected);
    EXPECT_TRUE(cell(2)->isSelected());
    EXPECT_FALSE(cell(2)->isHighlighted());
    EXPECT_EQ(shownHighlight(cell(2)), 1);
    ASSERT_NE(table->indexPathForSelectedRow(), nullptr);
    EXPECT_EQ(RowSource::name(table->indexPathForSelectedRow().get()), "0.2");
}

TEST_F(Selection, TheTapCountsWhereverItLandsInTheScrolledContent)
{
    table->setContentOffset(CGPointMake(0, 100));
    // 10 down in a table scrolled by 100 is 110 in the content, within row 2 (88 to 132).
    tap(CGPointMake(10, 10));
    EXPECT_EQ(source->selections, (Rows { "0.2" }));
}

TEST_F(Selection, ADragSelectsNothingAndPutsOutTheHighlight)
{
    // Scrolling by 40 leaves row 2 in view, at 48 to 92, so its cell can still be asked below.
    drag(CGPointMake(100, 100), CGPointMake(100, 60));
    EXPECT_FALSE(cell(2)->isHighlighted());
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 60));
    EXPECT_TRUE(source->selections.empty());
    EXPECT_EQ(table->indexPathForSelectedRow(), nullptr);
    EXPECT_EQ(shownHighlight(cell(2)), 0);
}

TEST_F(Selection, ACancelledTouchSelectsNothing)
{
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 100));
    window->cancelCurrentTouch();
    EXPECT_FALSE(cell(2)->isHighlighted());
    EXPECT_TRUE(source->selections.empty());
}

TEST_F(Selection, ATapBelowTheLastRowSelectsNothing)
{
    // Two rows end at 88, so the tap at 150 is inside the table but on no row.
    source->setRowCounts({ 2 });
    table->reloadData();
    RunLoop::main().runOneTurn();
    tap(CGPointMake(100, 150));
    EXPECT_TRUE(source->selections.empty());
    EXPECT_EQ(table->indexPathForSelectedRow(), nullptr);
}

TEST_F(Selection, SelectingAnotherRowLeavesOnlyThatOneSelected)
{
    tap(CGPointMake(100, 10));
    tap(CGPointMake(100, 60));
    EXPECT_FALSE(cell(0)->isSelected());
    EXPECT_TRUE(cell(1)->isSelected());
    EXPECT_EQ(source->selections, (Rows { "0.0", "0.1" }));
}

TEST_F(Selection, AnimatedDeselectionFadesTheHighlightOnTheClock)
{
    tap(CGPointMake(100, 100));
    auto row = NSIndexPath::indexPathForRowInSection(2, 0);
    table->deselectRowAtIndexPathAnimated(row.get(), true);
    // The selection is gone at once; only the highlight takes time to fade.
    EXPECT_FALSE(cell(2)->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), nullptr);
    time_.runUntil(UITableViewCell::deselectionFadeDuration / 2);
    float halfway = shownHighlight(cell(2));
    // The margins rule out a highlight that stays full or vanishes at once.
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    time_.runUntil(UITableViewCell::deselectionFadeDuration);
    EXPECT_EQ(shownHighlight(cell(2)), 0);
}

TEST_F(Selection, DeselectionWithoutAnimationIsImmediate)
{
    tap(CGPointMake(100, 100));
    table->deselectRowAtIndexPathAnimated(NSIndexPath::indexPathForRowInSection(2, 0).get(), false);
    EXPECT_EQ(shownHighlight(cell(2)), 0);
}

// What the results screen does: deselects the row from inside the delegate call.
class DeselectingSource : public RowSource {
public:
    using RowSource::RowSource;
    // Does not call the base version, so taps is the only record of a selection here.
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) override
    {
        tableView->deselectRowAtIndexPathAnimated(indexPath, true);
        ++taps;
    }
    int taps = 0;
};

TEST_F(Selection, ARowDeselectedAsItIsSelectedCanBeTappedAgain)
{
    auto deselecting = make<DeselectingSource>(std::vector<int> { 20 });
    table->setDataSource(deselecting.get());
    table->setDelegate(deselecting.get());
    RunLoop::main().runOneTurn();
    tap(CGPointMake(100, 100));
    EXPECT_FALSE(cell(2)->isSelected());
    time_.runUntil(1);
    tap(CGPointMake(100, 100));
    EXPECT_EQ(deselecting->taps, 2);
}

TEST_F(Selection, ASelectedRowScrolledAwayAndBackStillShowsSelected)
{
    tap(CGPointMake(100, 10));
    // The view now covers 400 to 600, which is rows 9 to 13, so row 0 has no cell.
    table->setContentOffset(CGPointMake(0, 400));
    EXPECT_EQ(cell(0), nullptr);
    for (UITableViewCell* shown : table->visibleCells())
        EXPECT_FALSE(shown->isSelected()) << "a reused cell comes without the old selection";
    table->setContentOffset(CGPointMake(0, 0));
    // The table remembers the selected row itself and marks whichever cell the row gets on its
    // return.
    EXPECT_TRUE(cell(0)->isSelected());
}

}
