/*
 * Checks how an action sheet numbers its buttons and when its delegate hears of a tap. The first
 * test builds sheets directly; the others launch the test application, open its sheet from the
 * second toolbar item and tap a button. The application logs the index it receives, and the clock
 * has to run on after a tap before that entry appears.
 */
#include "LaunchedTestApp.h"
#include "support/Pixels.h"

#include <UIKit/UIActionSheet.h>

#include <gtest/gtest.h>

namespace {

TEST(ActionSheetTest, TheDestructiveButtonComesFirstThenTheOthersThenCancel)
{
    auto sheet = make<UIActionSheet>("T", nullptr, "Cancel", "Delete", std::vector<std::string> { "A", "B" });
    std::vector<std::string> titles;
    for (int index = 0; index < sheet->numberOfButtons(); ++index)
        titles.push_back(*sheet->buttonTitleAtIndex(index));
    EXPECT_EQ(titles, (std::vector<std::string> { "Delete", "A", "B", "Cancel" }));
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);

    // An absent button has the index -1, and the remaining ones close up from 0.
    auto plain = make<UIActionSheet>("T", nullptr, std::nullopt, std::nullopt, std::vector<std::string> { "A" });
    EXPECT_EQ(plain->destructiveButtonIndex(), -1);
    EXPECT_EQ(plain->cancelButtonIndex(), -1);
}

TEST(ActionSheetTest, AButtonMadeDestructiveShowsRedAndItsIndexReachesTheDelegateOnceTheSheetHasGone)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    app.tap(app.navigationController()->toolbar()->itemViews()[1].get());
    auto sheets = UIActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    UIActionSheet* sheet = sheets[0];
    EXPECT_EQ(sheet->title(), "Pick one:");
    // The button titled "Cancel" is the destructive one here, and by its index the sheet has no
    // cancel button.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 4);
    EXPECT_EQ(sheet->cancelButtonIndex(), -1);
    ASSERT_EQ(sheet->buttons().size(), 5u);
    EXPECT_EQ(sheet->buttons()[4]->title(), "Cancel");

    // Slid up into place: the sheet's bottom is the screen's.
    app.runUntil(0.5);
    EXPECT_EQ(CGRectGetMaxY(sheet->frame()), 480);
    Screen* screen = app.launch().screen();
    screen->render();
    auto colourOf = [&](UIView* button) {
        CGRect frame = button->convertRectToView(button->bounds(), nullptr);
        // Samples the button 8 points in from its left edge at mid-height, in window coordinates.
        return pixelAtPoint(screen->surface(), frame.origin.x + 8, CGRectGetMidY(frame), screen->scale());
    };
    Pixel destructive = colourOf(sheet->buttons()[4].get());
    Pixel ordinary = colourOf(sheet->buttons()[0].get());
    EXPECT_GT(destructive.red, destructive.green + 100) << destructive;
    EXPECT_LT(std::abs(ordinary.red - ordinary.green), 10) << ordinary;

    app.tap(sheet->buttons()[4].get());
    // The sheet is still on its way out, so nothing is logged yet.
    EXPECT_FALSE(app.logged("sheet dismissed with button 4"));
    app.runUntil(1);
    EXPECT_TRUE(app.logged("sheet dismissed with button 4"));
    EXPECT_TRUE(UIActionSheet::visibleSheets().empty());
    EXPECT_EQ(UIWindow::visibleWindows().size(), 1u);
}

TEST(ActionSheetTest, EachButtonGivesItsOwnIndex)
{
    // Index 4 is covered by the test above.
    for (int index : { 0, 3 }) {
        SCOPED_TRACE(index);
        LaunchedTestApp app;
        ASSERT_TRUE(app.launched());
        app.tap(app.navigationController()->toolbar()->itemViews()[1].get());
        app.runUntil(0.5);
        app.tap(UIActionSheet::visibleSheets().at(0)->buttons()[static_cast<size_t>(index)].get());
        app.runUntil(1);
        EXPECT_EQ(app.log().back(), "sheet dismissed with button " + std::to_string(index));
    }
}

}
