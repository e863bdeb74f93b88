/*
 * Checks how a table cell arranges, paints, describes and resets itself. The shared starting point
 * is resultCell(), which builds a new cell at each call, so tests cannot disturb one another. It
 * hands the cell over already laid out at 320 by 44 points, and the expected frames are sums on
 * that size. The highlight test goes further: it draws the cell through render() and reads single
 * pixels back.
 */
#include "support/ManualTime.h"
#include "support/Pixels.h"

#include <UIKit/DisclosureIndicatorView.h>
#include <UIKit/UITableViewCell.h>
#include <UIKit/UIViewDump.h>

#include <QuartzCore/CARenderer.h>

#include <gtest/gtest.h>

namespace {

// What the results screen makes: a subtitle cell with small fonts, a grade image and a chevron.
Ref<UITableViewCell> resultCell()
{
    auto cell = make<UITableViewCell>(UITableViewCellStyleSubtitle, "i");
    cell->textLabel()->setFont(UIFont::systemFontOfSize(10).get());
    cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(9).get());
    cell->textLabel()->setText("100000 Multiplications 0.001234 Secs");
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    cell->imageView()->setImage(UIImage::imageNamed("greenOne.png").get());
    // The size comes before the layout, because the frames the tests compare are worked out from
    // it.
    cell->setFrame(CGRectMake(0, 0, 320, 44));
    cell->layoutIfNeeded();
    return cell;
}

OwnedSurface render(UITableViewCell* cell)
{
    // The 2 given to the renderer is the same 2 the tests pass last to pixelAtPoint, so the two
    // must change together.
    return OwnedSurface(CARenderer(2).renderToNewSurface(cell->layer(), cell->bounds().size));
}

TEST(Cell, KeepsItsStyleAndReuseIdentifier)
{
    auto plain = make<UITableViewCell>(UITableViewCellStyleDefault, std::nullopt);
    EXPECT_EQ(plain->style(), UITableViewCellStyleDefault);
    EXPECT_FALSE(plain->reuseIdentifier().has_value());
    EXPECT_EQ(plain->detailTextLabel(), nullptr) << "the default style has one line";
    EXPECT_EQ(resultCell()->reuseIdentifier(), "i");
    EXPECT_EQ(resultCell()->style(), UITableViewCellStyleSubtitle);
}

TEST(Cell, PlacesTheImageAtTheLeftTheChevronAtTheRightAndTheTextBetween)
{
    auto cell = resultCell();
    // The image is 29 points high in a cell of 44, so it starts at (44 - 29) / 2 = 7.5.
    EXPECT_EQ(cell->imageView()->frame(), CGRectMake(10, 7.5f, 29, 29)) << "centred, at its image's size";
    CGRect text = cell->textLabel()->frame();
    // Margin 10, image 29 and gap 10 add up to 49.
    EXPECT_EQ(text.origin.x, 49);
    EXPECT_EQ(text.size.height, 44) << "with no second line the title stands in the middle";
    CGRect chevron = CGRectZero;
    // The chevron is found by its type among the subviews. If there is none, the rectangle stays
    // zero and the comparison below fails.
    for (auto& subview : cell->subviews()) {
        if (dynamic_cast<DisclosureIndicatorView*>(subview.get()))
            chevron = subview->frame();
    }
    // The right edge is 300 + 10 = 310, which leaves a margin of 10, and the top is (44 - 14) / 2
    // = 15.
    EXPECT_EQ(chevron, CGRectMake(300, 15, 10, 14));
    EXPECT_LE(CGRectGetMaxX(text), chevron.origin.x - 10);
}

TEST(Cell, ASecondLineStandsUnderTheTitleAndTheTwoAreCentredTogether)
{
    auto cell = resultCell();
    cell->detailTextLabel()->setText("second");
    // resultCell() has already laid the cell out, so a new pass is requested before
    // layoutIfNeeded.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    CGRect title = cell->textLabel()->frame(), detail = cell->detailTextLabel()->frame();
    EXPECT_EQ(CGRectGetMaxY(title), detail.origin.y);
    EXPECT_GT(title.size.height, 0);
    // The space above the title equals the space below the second line, which is what centring the
    // pair means. The tolerance absorbs rounding in the sums.
    EXPECT_NEAR(title.origin.y, 44 - CGRectGetMaxY(detail), 0.01);
}

TEST(Cell, WithoutAnImageTheTextStartsAtTheMargin)
{
    auto cell = make<UITableViewCell>(UITableViewCellStyleSubtitle, "i");
    cell->textLabel()->setText("text");
    cell->layoutIfNeeded();
    // With neither image nor chevron the text takes the whole width less both margins: 320 - 2 *
    // 10 = 300.
    EXPECT_EQ(cell->textLabel()->frame(), CGRectMake(10, 0, 300, 44));
}

TEST(Cell, ShowsInTheViewDumpThroughItsLabelsAndImage)
{
    std::string json = UIViewDump::json(resultCell().get());
    EXPECT_NE(json.find("\"class\": \"UITableViewCell\""), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"100000 Multiplications 0.001234 Secs\""), std::string::npos);
    EXPECT_NE(json.find("\"image\": \"greenOne.png\""), std::string::npos);
    EXPECT_NE(json.find("\"accessory\": \"disclosureIndicator\""), std::string::npos) << json;
}

TEST(Cell, TheHighlightPaintsTheSelectionColourBehindWhiteText)
{
    ManualTime time;
    auto cell = resultCell();
    OwnedSurface normal = render(cell.get());
    // The point (250, 4) lies near the top edge, above the small title centred in 44 points, so it
    // shows background and not text.
    EXPECT_EQ(pixelAtPoint(normal.get(), 250, 4, 2), kOpaqueWhite);
    // The chevron covers x 300 to 310 and y 15 to 29, so (307, 22) falls inside it at half its
    // height.
    Pixel chevron = pixelAtPoint(normal.get(), 307, 22, 2);
    EXPECT_TRUE(near(chevron, Pixel { 128, 128, 128, 255 }, 10)) << chevron;

    cell->setHighlighted(true);
    EXPECT_TRUE(cell->textLabel()->textColor()->isEqual(UIColor::whiteColor().get()));
    OwnedSurface lit = render(cell.get());
    UIColor* blue = UITableViewCell::selectionColor().get();
    // Adding 0.5 before the cut to int rounds to the nearest step: a component of 0.5 gives 127.5
    // + 0.5 = 128, not 127.
    Pixel expected { int(blue->red() * 255 + 0.5f), int(blue->green() * 255 + 0.5f), int(blue->blue() * 255 + 0.5f), 255 };
    EXPECT_TRUE(near(pixelAtPoint(lit.get(), 250, 4, 2), expected)) << pixelAtPoint(lit.get(), 250, 4, 2);
    EXPECT_EQ(pixelAtPoint(lit.get(), 307, 22, 2), kOpaqueWhite) << "the chevron turns white";

    cell->setHighlighted(false);
    EXPECT_TRUE(cell->textLabel()->textColor()->isEqual(UIColor::blackColor().get())) << "the label's own colour comes back";
    // The temporary surface lives until the end of the full expression, so it is still there while
    // the pixel is read.
    EXPECT_EQ(pixelAtPoint(render(cell.get()).get(), 250, 4, 2), kOpaqueWhite);
}

TEST(Cell, ReuseTakesTheHighlightButKeepsWhatTheCellShows)
{
    auto cell = resultCell();
    cell->setSelected(true);
    // Text, image and accessory survive this call, so whoever reuses a cell has to set again
    // whatever differs for the new row.
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cell->textLabel()->text(), "100000 Multiplications 0.001234 Secs");
    EXPECT_EQ(cell->imageView()->image()->bundleName(), "greenOne.png");
    EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
}

TEST(Cell, TakingTheAccessoryAwayRemovesTheChevron)
{
    auto cell = resultCell();
    size_t withChevron = cell->subviews().size();
    cell->setAccessoryType(UITableViewCellAccessoryNone);
    EXPECT_EQ(cell->subviews().size(), withChevron - 1);
    // Nothing here calls setNeedsLayout. The text can only reach x 310, past its old limit of 290,
    // if changing the accessory itself requests the layout.
    cell->layoutIfNeeded();
    EXPECT_EQ(CGRectGetMaxX(cell->textLabel()->frame()), 310);
}

}
