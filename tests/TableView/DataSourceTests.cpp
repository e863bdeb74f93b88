/*
 * Checks what a table asks its data source, when it asks, and how it reuses cells. The fixture's
 * show() puts a table with the given rows per section on screen, and the RowSource behind it logs
 * each question and counts the cells it makes. Tests then change the source, the row height or the
 * scroll offset and compare the log, the visible paths and the frames. Two tests do without
 * show(), to see a table with no data source and one whose source gives bad answers, and another
 * uses a table outside any window.
 */
#include "TableFixtures.h"

namespace {

using Rows = std::vector<std::string>;

// gtest names a suite after its fixture class, so an empty subclass gives these tests their own
// suite name with the same setup.
class DataSource : public TableInWindow { };

TEST_F(DataSource, IsAskedForCountsFirstThenForTheCellsInViewInRowOrder)
{
    show({ 3, 10 });
    // Both sections are counted before the first cell is wanted. Of the 13 rows, five come into
    // view: four rows of 44 points cover 176 of the 200 visible points, and the fifth is cut off.
    EXPECT_EQ(source->log, (Rows { "sections", "rows 0", "rows 1", "cell 0.0", "cell 0.1", "cell 0.2", "cell 1.0",
                                   "cell 1.1" }));
    EXPECT_EQ(names(table->indexPathsForVisibleRows()), (Rows { "0.0", "0.1", "0.2", "1.0", "1.1" }));
}

TEST_F(DataSource, CountsAreAskedOncePerReloadAndAgainOnlyAtTheLayoutAfterReloadData)
{
    show({ 3, 10 });
    source->log.clear();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 10);
    // A section outside the range is answered with 0 from the stored counts, without going to the
    // source, as the empty log below confirms.
    EXPECT_EQ(table->numberOfRowsInSection(2), 0) << "a section the table does not have";
    EXPECT_EQ(table->numberOfRowsInSection(-1), 0);
    EXPECT_TRUE(source->log.empty());

    source->setRowCounts({ 1 });
    table->reloadData();
    EXPECT_TRUE(source->log.empty()) << "reloadData asks nothing until the table is laid out";
    // One turn of the run loop performs the pending layout, and with it the questions put off by
    // reloadData.
    RunLoop::main().runOneTurn();
    EXPECT_EQ(source->log, (Rows { "sections", "rows 0", "cell 0.0" }));
    EXPECT_EQ(table->numberOfSections(), 1);
}

TEST_F(DataSource, ContentSizeAndCellFramesFollowTheRows)
{
    show({ 3, 10 });
    EXPECT_EQ(table->contentSize(), CGSizeMake(320, 13 * 44));
    for (auto& indexPath : table->indexPathsForVisibleRows()) {
        UITableViewCell* cell = table->cellForRowAtIndexPath(indexPath.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->superview(), table.get());
        EXPECT_EQ(cell->tag(), RowSource::tag(indexPath.get()));
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(indexPath.get()));
    }
    auto second = NSIndexPath::indexPathForRowInSection(1, 1);
    // Three rows of section 0 and one of section 1 lie above, so the top is 4 * 44 = 176.
    EXPECT_EQ(table->rectForRowAtIndexPath(second.get()), CGRectMake(0, 4 * 44, 320, 44));
    // A new row height needs no reloadData: the next turn resizes the content and brings in more
    // rows.
    table->setRowHeight(20);
    RunLoop::main().runOneTurn();
    EXPECT_EQ(table->contentSize(), CGSizeMake(320, 13 * 20));
    EXPECT_EQ(table->cellForRowAtIndexPath(second.get())->frame(), CGRectMake(0, 4 * 20, 320, 20));
    // Ten rows of 20 points fill the 200 points exactly. Row 11 would start at 200 and does not
    // count as visible.
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10u);
}

TEST_F(DataSource, EmptySectionsHoldNoRowsAndTakeNoRoom)
{
    show({ 0, 2, 0, 1 });
    EXPECT_EQ(names(table->indexPathsForVisibleRows()), (Rows { "1.0", "1.1", "3.0" }));
    // Rows 1.0 and 1.1 take 0 to 88, so 3.0 covers 88 to 132. That is why y 100 finds section 3
    // and y 140 finds nothing.
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 3).get())->frame().origin.y, 88);
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(10, 100))->section(), 3);
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(10, 140)), nullptr) << "below the last row";
}

TEST_F(DataSource, ATableWithNoDataSourceHasOneEmptySection)
{
    window->addSubview(table.get());
    RunLoop::main().runOneTurn();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table->indexPathsForVisibleRows().empty());
    EXPECT_EQ(table->contentSize(), CGSizeMake(320, 0));
}

TEST_F(DataSource, ATableOutsideAnyWindowFillsItsRowsWhenAsked)
{
    auto loose = make<UITableView>(CGRectMake(0, 0, 320, 100));
    auto rows = make<RowSource>(std::vector<int> { 5 });
    loose->setDataSource(rows.get());
    // There is no window and no run loop turn here, so the question itself has to load the rows.
    // In 100 points, row 2 (88 to 132) is partly visible and row 3 starts at 132.
    EXPECT_EQ(names(loose->indexPathsForVisibleRows()), (Rows { "0.0", "0.1", "0.2" }));
    EXPECT_NE(loose->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(2, 0).get()), nullptr);
    EXPECT_EQ(loose->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(3, 0).get()), nullptr) << "not in view";
}

// Negative counts are a data source's mistake: the table treats them as none.
class BrokenSource : public NSObject, public UITableViewDataSource {
public:
    int numberOfSectionsInTableView(UITableView*) override { return sections; }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return rows; }
    // No cell is ever supplied, so what the table shows for these rows it must make itself.
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView*, NSIndexPath*) override { return nullptr; }
    int sections = 1;
    int rows = 2;
};

TEST_F(DataSource, ARowWithoutACellShowsAnEmptyOneAndCountsBelowZeroAreNone)
{
    auto broken = make<BrokenSource>();
    table->setDataSource(broken.get());
    window->addSubview(table.get());
    RunLoop::main().runOneTurn();
    ASSERT_EQ(table->visibleCells().size(), 2u);
    EXPECT_FALSE(table->visibleCells()[0]->reuseIdentifier().has_value());

    broken->rows = -4;
    table->reloadData();
    // There is no run loop turn after reloadData, so asking for a count must fetch the new
    // numbers, or the old 2 would come back.
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    broken->sections = -1;
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

class Reuse : public TableInWindow { };

TEST_F(Reuse, ACellThatScrolledOutOfViewFillsTheNextRowThatComesIn)
{
    show({ 50 });
    UITableViewCell* first = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0).get());
    EXPECT_EQ(source->cellsMade, 5);
    // The view now spans 50 to 250, which shows rows 1 to 5. Row 0 must give up its cell before
    // row 5 asks for one, or a sixth cell would be made.
    table->setContentOffset(CGPointMake(0, 50));
    EXPECT_EQ(source->cellsMade, 5) << "row 5 took row 0's cell";
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0).get()), nullptr);
    UITableViewCell* fifth = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(5, 0).get());
    EXPECT_EQ(fifth, first);
    // The tag belongs to row 5 now, which shows that the source filled the old cell again.
    EXPECT_EQ(fifth->tag(), 6);
    EXPECT_EQ(fifth->frame().origin.y, 5 * 44);
}

TEST_F(Reuse, ScrollingThroughManyRowsMakesOnlyTheCellsThatFitInView)
{
    show({ 200 });
    // Steps of 7 are shorter than a row, so no row is skipped. The last offset, 8596, still
    // reaches row 199, which starts at 199 * 44 = 8756.
    for (CGFloat y = 0; y <= 200 * 44 - 200; y += 7)
        table->setContentOffset(CGPointMake(0, y));
    // Usually five rows show, but six can: at offset 42 the view spans 42 to 242 and touches rows
    // 0 to 5.
    EXPECT_LE(source->cellsMade, 6);
    EXPECT_EQ(names(table->indexPathsForVisibleRows()).back(), "0.199");
    EXPECT_EQ(table->subviews().size(), table->visibleCells().size()) << "cells out of view leave the table";
}

TEST_F(Reuse, CellsWithoutAnIdentifierAreNeverHandedOutAgain)
{
    show({ 50 }, std::nullopt);
    table->setContentOffset(CGPointMake(0, 44 * 10));
    table->setContentOffset(CGPointMake(0, 0));
    // Five cells at the start, five for rows 10 to 14 and five more on the way back, since without
    // an identifier none can be found again.
    EXPECT_EQ(source->cellsMade, 15);
}

TEST_F(Reuse, APoolIsPerIdentifier)
{
    show({ 50 }, "plain");
    table->reloadData();
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("other"), nullptr);
    // No layout has run since reloadData, yet the cells that were on screen are already in the
    // pool and out of the table.
    Ref<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("plain");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "plain");
    EXPECT_EQ(cell->superview(), nullptr);
}

}
