/*
 * Checks that layers placed at the back of a table or a cell stay there while the table scrolls or
 * a row is selected. Index 0 is the back, since sublayers are drawn in order.
 */
#include "TableFixtures.h"

#include <QuartzCore/CAGradientLayer.h>

namespace {

class LayerOrder : public TableInWindow { };

TEST_F(LayerOrder, CellsAreSublayersOfTheTablesLayerAboveWhatLiesAtIndexZero)
{
    show({ 30 });
    auto backdrop = CALayer::layer();
    table->layer()->insertSublayerAtIndex(backdrop.get(), 0);
    // Scrolling keeps taking cells out and putting others in, so each step could push a cell
    // beneath the backdrop.
    for (CGFloat y = 0; y <= 600; y += 40) {
        table->setContentOffset(CGPointMake(0, y));
        ASSERT_EQ(table->layer()->sublayers().front().get(), backdrop.get()) << "at offset " << y;
    }
    for (UITableViewCell* cell : table->visibleCells())
        EXPECT_EQ(cell->layer()->superlayer(), table->layer());
}

TEST_F(LayerOrder, ALayerPutAtIndexZeroOfACellStaysBehindWhatTheCellShows)
{
    show({ 3 });
    UITableViewCell* cell = table->visibleCells().front();
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    auto shadow = CALayer::layer();
    cell->layer()->insertSublayerAtIndex(shadow.get(), 0);
    // y 10 falls in row 0, so the tap selects the cell that holds the shadow.
    tap(CGPointMake(100, 10));
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->layer()->sublayers().front().get(), shadow.get()) << "the highlight goes above it";
}

}
