/*
 * Checks alert views: the order of their buttons, the queue that shows them one at a time, their
 * hold on touches and their entry in the view dump. Most tests launch the test application and
 * open alerts through its bars, then follow its log, where the delegate's answers arrive once an
 * alert has faded out. The visible alert and the queue are static state of UIAlertView, so a test
 * has to dismiss what it shows.
 */
#include "LaunchedTestApp.h"

#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The index counts from the left end of the item list: 0 opens the two alerts, 1 the action sheet.
UIBarButtonItemView* toolbarItem(LaunchedTestApp& app, size_t index)
{
    return app.navigationController()->toolbar()->itemViews()[index].get();
}

std::vector<std::string> buttonTitles(const UIModalPanel* panel)
{
    std::vector<std::string> titles;
    // A button without a title would appear as "?" and so keep its place in the list.
    for (int index = 0; index < panel->numberOfButtons(); ++index)
        titles.push_back(panel->buttonTitleAtIndex(index).value_or("?"));
    return titles;
}

TEST(AlertTest, TheCancelButtonComesFirstThenTheOthersInOrder)
{
    auto withCancel = make<UIAlertView>("T", "M", nullptr, "Cancel", std::vector<std::string> { "A", "B" });
    EXPECT_EQ(buttonTitles(withCancel.get()), (std::vector<std::string> { "Cancel", "A", "B" }));
    EXPECT_EQ(withCancel->cancelButtonIndex(), 0);
    // The new button goes after Cancel, A and B (0, 1, 2) and its index is returned. An index
    // outside 0 to 3 then has no title.
    EXPECT_EQ(withCancel->addButtonWithTitle("C"), 3);
    EXPECT_FALSE(withCancel->buttonTitleAtIndex(4));
    EXPECT_FALSE(withCancel->buttonTitleAtIndex(-1));

    // A button that merely has the title "Cancel" among the others is not the cancel button, so
    // the index stays -1.
    auto withoutCancel = make<UIAlertView>("T", std::nullopt, nullptr, std::nullopt, std::vector<std::string> { "Cancel", "Download" });
    EXPECT_EQ(buttonTitles(withoutCancel.get()), (std::vector<std::string> { "Cancel", "Download" }));
    EXPECT_EQ(withoutCancel->cancelButtonIndex(), -1);
    EXPECT_EQ(withoutCancel->title(), "T");
    EXPECT_FALSE(withoutCancel->message());
}

TEST(AlertTest, AlertsShowOneAtATimeAndTheDelegateHearsTheButtonOnceTheAlertHasGone)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    app.tap(toolbarItem(app, 0));
    // Nothing but the runtime holds the alerts now.
    UIAlertView* first = UIAlertView::visibleAlert();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), "First");
    EXPECT_EQ(first->message(), "One of two");
    // One tap showed two alerts; the second waits until the first has gone.
    EXPECT_EQ(UIAlertView::waitingAlertCount(), 1u);
    EXPECT_EQ(buttonTitles(first), (std::vector<std::string> { "OK", "Again" }));
    // The application's window stays the key one: what is made now (a banner manager) finds it.
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), app.delegate()->window());
    // Side by side: the cancel button on the left.
    EXPECT_LT(first->buttons()[0]->frame().origin.x, first->buttons()[1]->frame().origin.x);

    app.tap(first->buttons()[1].get());
    // Too early for the fade to be over, so the alert is still the visible one and the delegate
    // has heard nothing.
    app.runUntil(0.1);
    EXPECT_EQ(UIAlertView::visibleAlert(), first) << "the alert fades out first";
    EXPECT_FALSE(app.logged("alert 'First' dismissed with button 1"));
    app.runUntil(0.5);
    EXPECT_TRUE(app.logged("alert 'First' dismissed with button 1"));

    UIAlertView* second = UIAlertView::visibleAlert();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title(), "Second");
    // The second alert left the queue by itself when the first had faded out.
    EXPECT_EQ(UIAlertView::waitingAlertCount(), 0u);
    EXPECT_EQ(buttonTitles(second), (std::vector<std::string> { "Cancel", "Download" }));
    app.tap(second->buttons()[1].get());
    app.runUntil(1);
    EXPECT_TRUE(app.logged("alert 'Second' dismissed with button 1"));
    EXPECT_FALSE(UIAlertView::visibleAlert());
    // Only the application's own window is left; the alerts leave none behind.
    EXPECT_EQ(UIWindow::visibleWindows().size(), 1u);
}

TEST(AlertTest, AnAlertTakesEveryTouchWhileItShows)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    app.tap(app.navigationController()->navigationBar()->rightItemView());
    ASSERT_TRUE(UIAlertView::visibleAlert());
    // Both taps land on items that work when no alert is up. The same left item is tapped again
    // after the dismissal, which shows that the alert was what held it back.
    app.tap(toolbarItem(app, 1));
    app.tap(app.navigationController()->navigationBar()->leftItemView());
    EXPECT_FALSE(app.logged("sheet"));
    EXPECT_FALSE(app.logged("refresh"));

    app.tap(UIAlertView::visibleAlert()->buttons()[0].get());
    app.runUntil(1);
    EXPECT_TRUE(app.logged("alert 'Tips' dismissed with button 0"));
    app.tap(app.navigationController()->navigationBar()->leftItemView());
    EXPECT_TRUE(app.logged("refresh"));
}

TEST(AlertTest, TheDumpHasTheAlertsTitleMessageAndButtons)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    app.tap(toolbarItem(app, 0));
    std::string path = app.directory().file("dump.json");
    ASSERT_TRUE(app.launch().screen()->writeViewDump(path));
    std::stringstream dump;
    dump << std::ifstream(path).rdbuf();
    for (const char* expected : { "\"class\": \"UIAlertView\"", "\"text\": \"First\"", "\"message\": \"One of two\"", "\"text\": \"OK\"",
             "\"text\": \"Again\"" })
        EXPECT_NE(dump.str().find(expected), std::string::npos) << expected;
    // The waiting alert is not on screen yet.
    EXPECT_EQ(dump.str().find("Second"), std::string::npos);
    // Called twice because dismissing "First" without animation brings up "Second" at once. Both
    // must go, or they would still be there for the next test.
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndexAnimated(0, false);
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndexAnimated(0, false);
    EXPECT_FALSE(UIAlertView::visibleAlert());
}

TEST(AlertTest, AWaitingAlertCanLeaveTheQueueUnseen)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    auto first = make<UIAlertView>("A", std::nullopt, nullptr, "OK", std::vector<std::string> {});
    auto second = make<UIAlertView>("B", std::nullopt, nullptr, "OK", std::vector<std::string> {});
    first->show();
    second->show();
    // Showing an alert that already waits does not queue it again, so the count stays at 1.
    second->show();
    EXPECT_EQ(UIAlertView::waitingAlertCount(), 1u);
    // Dismissing a waiting alert takes it out of the queue, so it does not come up when the first
    // one goes.
    second->dismissWithClickedButtonIndexAnimated(0, false);
    EXPECT_EQ(UIAlertView::waitingAlertCount(), 0u);
    first->dismissWithClickedButtonIndexAnimated(0, false);
    EXPECT_FALSE(UIAlertView::visibleAlert());
    EXPECT_FALSE(second->isVisible());
}

}
