/*
 * Checks the screen that lists a run's results, from its bars and rows to the alerts and the sheet
 * that taps bring up. Each test launches the application, which starts a benchmark run by itself,
 * and waits for that run before it looks at the table or taps. Scripted stamps fix the times, and
 * so the grades, images and texts to expect. Tests of the moment during a refresh hold the clock
 * at a stamp of the second run, which keeps the benchmark thread waiting while the main loop still
 * handles taps.
 */
#include "LaunchedQuorvane.h"
#include "RunScripts.h"

#include "Classes/AppSettings.h"

#include <UIKit/UIActionSheet.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIImageView.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Indexed by grade; grades start at 1, so entry 0 is only a filler.
const char* const imageOfGrade[] = { "", "greenOne.png", "yellowOne.png", "orangeOne.png", "redOne.png" };

TEST(ResultsScreen, TheToolbarHoldsTheVerdictLeftOfOtherAppsAndTheNavigationBarRefreshAndTips)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    MainTable* table = app.table();

    const auto& items = table->toolbarItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->title(), "Overall Evaluation");
    EXPECT_EQ(items[1]->title(), "Other Apps");
    for (const Ref<UIBarButtonItem>& item : items) {
        EXPECT_EQ(item->style(), UIBarButtonItemStyleDone);
        EXPECT_EQ(item->target(), table);
    }
    UIView* overall = app.toolbarItemView("Overall Evaluation");
    UIView* other = app.toolbarItemView("Other Apps");
    ASSERT_TRUE(overall && other);
    // The first item must end before the second begins, so an overlap fails as well as a wrong
    // order.
    EXPECT_LT(CGRectGetMaxX(overall->frame()), CGRectGetMinX(other->frame()));

    UINavigationItem* navigationItem = table->navigationItem();
    ASSERT_TRUE(navigationItem->leftBarButtonItem() && navigationItem->rightBarButtonItem());
    EXPECT_EQ(navigationItem->leftBarButtonItem(), table->bar());
    EXPECT_EQ(navigationItem->leftBarButtonItem()->systemItem(), UIBarButtonSystemItemRefresh);
    EXPECT_EQ(navigationItem->rightBarButtonItem()->title(), "Tips");
    EXPECT_EQ(navigationItem->rightBarButtonItem()->style(), UIBarButtonItemStylePlain);
    EXPECT_LT(CGRectGetMaxX(app.refreshView()->frame()), CGRectGetMinX(app.tipsView()->frame()));
    EXPECT_EQ(app.navigationController()->navigationBar()->titleLabel()->text(), "Quorvane");
}

TEST(ResultsScreen, EachRowShowsItsTextItsGradesImageAndTheDisclosureIndicator)
{
    // All four grades occur, so each image is shown at least once. The device arguments belong
    // with the scripted seconds, since the same time can grade differently under another
    // multiplier.
    std::array<Grade, 6> grades { 1, 2, 3, 4, 1, 2 };
    LaunchedQuorvane app(LaunchSetup().withArguments(phoneOnFive).withStamps(elapsedPerRun({ secondsGrading(grades) })));
    ASSERT_TRUE(app.waitForRun());
    MainTable* table = app.table();
    UITableView* tableView = table->tableView();
    ASSERT_EQ(tableView->numberOfRowsInSection(0), 6);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        UITableViewCell* cell = tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, 0).get());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "i");
        EXPECT_EQ(cell->style(), UITableViewCellStyleSubtitle);
        EXPECT_EQ(cell->textLabel()->text(), table->array()[row]);
        EXPECT_EQ(cell->textLabel()->font()->pointSize(), 10);
        EXPECT_EQ(cell->detailTextLabel()->font()->pointSize(), 9);
        EXPECT_FALSE(cell->detailTextLabel()->text());
        EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
        ASSERT_TRUE(cell->imageView()->image());
        EXPECT_EQ(cell->imageView()->image()->bundleName(), imageOfGrade[grades[row]]);
        // Grading the recorded seconds again ties the image to the time the table holds, not just
        // to the script.
        EXPECT_EQ(table->gyrWithRow(table->arrayofnumbs()[row], row), grades[row]);
    }
}

TEST(ResultsScreen, RowsShowOnlyOnceFiveTextsArePresent)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    MainTable* table = app.table();
    // Stamp 13 ends the refresh's first workload, as the run at launch used stamps 0 to 11. Held
    // there, the refresh has emptied the lists and its run has delivered nothing, so the counts
    // below start from 0.
    app.clock().holdAt(13);
    app.tapRefresh();
    ASSERT_TRUE(app.clock().waitUntilHeld());
    // Results handed to done a few at a time, while the real run waits.
    auto results = [](int count) {
        auto run = make<RunResults>();
        for (int i = 0; i < count; ++i)
            run->append("row", 0.001);
        return run;
    };
    // Each step adds texts to those already there: 4 show no rows, 4 + 1 = 5 show five, and 5 + 1
    // = 6 show six.
    const std::pair<int, int> steps[] = { { 4, 0 }, { 1, 5 }, { 1, 6 } };
    for (auto [added, rows] : steps) {
        table->done(results(added).get());
        app.turn();
        EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), rows) << table->array().size() << " texts";
    }
}

struct RowAlert {
    Grade grade;
    const char* title;
    const char* message;
};

TEST(ResultsScreen, ATapOnARowExplainsItsGrade)
{
    // Entry i describes grade i + 1 and is compared with the alert of row i, which the scripted
    // times give that same grade. The last two rows are green again and are not tapped.
    const RowAlert alerts[] = {
        { 1, "Green", "Your device preformed very well in this area" },
        { 2, "Yellow", "Your device preformed decently in this area, but you may want to reboot, or try one of our tips." },
        { 3, "Orange",
          "Your device preformed pretty badly in this area. You should try one of our tips to get faster performance." },
        { 4, "Red",
          "Your device preformed very BADLY in this area. This could also mean the system or this app was performing "
          "another action, like checking your email or loading an ad, refresh the stats and if its still red, your "
          "device is either slow or and older generation." },
    };
    LaunchedQuorvane app(LaunchSetup().withArguments(phoneOnFive).withStamps(elapsedPerRun({ secondsGrading({ 1, 2, 3, 4, 1, 1 }) })));
    ASSERT_TRUE(app.waitForRun());
    UITableView* tableView = app.table()->tableView();
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(alerts[row].title);
        app.tapRow(row);
        UIAlertView* alert = LaunchedQuorvane::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), alerts[row].title);
        EXPECT_EQ(alert->message(), alerts[row].message);
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "Okay");
        EXPECT_EQ(alert->delegate(), nullptr);
        app.dismissAlert();
        // The row was deselected at once, with the highlight fading out.
        EXPECT_FALSE(tableView->indexPathForSelectedRow());
    }
}

// The refresh has already emptied the lists, yet the table has not reloaded and still takes taps,
// so a row can be selected that has no time to grade. The tap handler has to notice this before it
// reads the lists by row.
TEST(ResultsScreen, ATapDuringARefreshOnlyDeselectsTheRow)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    app.clock().holdAt(13);
    app.tapRefresh();
    ASSERT_TRUE(app.clock().waitUntilHeld());
    // The earlier rows are still on screen.
    app.tapRow(0);
    EXPECT_FALSE(LaunchedQuorvane::visibleAlert());
    EXPECT_FALSE(app.table()->tableView()->indexPathForSelectedRow());
}

TEST(ResultsScreen, TipsShowTheTipsAlert)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    app.tap(app.tipsView());
    UIAlertView* alert = LaunchedQuorvane::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Tips");
    std::string tips = "If you are getting weird results, it could be because the system or this app is doing other "
                       "things (such as checking mail or loading an ad). Refresh many times for most accurate reading. "
                       "To get a quick device: Turn Wi-Fi and bluetooth off. Reboot device. Delete unused apps. Turn "
                       "off any springboard addons. The less apps running the better.";
    // The pieces of the literal join without a separator, so the length catches a space lost or
    // doubled where two lines of this test's own text meet.
    EXPECT_EQ(tips.size(), 341u);
    EXPECT_EQ(alert->message(), tips);
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Okay");
}

TEST(ResultsScreen, OtherAppsShowsTheSheetOfTheMakersAppsWithCancelAsItsDestructiveButton)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    app.tap(app.toolbarItemView("Other Apps"));
    ASSERT_EQ(UIActionSheet::visibleSheets().size(), 1u);
    UIActionSheet* sheet = UIActionSheet::visibleSheets().front();
    EXPECT_EQ(sheet->title(), "Support an indie dev:");
    EXPECT_EQ(sheet->delegate(), app.table());
    // Four apps take indices 0 to 3 and Cancel takes 4. Cancel has the destructive role, and a
    // cancel index of -1 means that no button has the cancel role.
    ASSERT_EQ(sheet->numberOfButtons(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sheet->buttonTitleAtIndex(i), AppSettings::OtherAppEntries[i].title);
    EXPECT_EQ(sheet->buttonTitleAtIndex(4), "Cancel");
    EXPECT_EQ(sheet->destructiveButtonIndex(), 4);
    EXPECT_EQ(sheet->cancelButtonIndex(), -1);

    // A tap on the first app's button opens its link once the sheet has gone.
    UIApplication::sharedApplication()->clearOpenURLRequests();
    app.tap(sheet->buttons().at(0).get());
    // The link waits for the sheet's dismissal, which needs time to pass on the manual clock.
    app.runUntil(app.now() + 1);
    EXPECT_TRUE(UIActionSheet::visibleSheets().empty());
    EXPECT_EQ(UIApplication::sharedApplication()->openURLRequests(),
              (std::vector<std::string> { AppSettings::OtherAppEntries[0].link }));
}

TEST(ResultsScreen, OnlySheetIndicesZeroToThreeOpenALink)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    // The index alone decides, so the method is called without a sheet. 0 and 3 are the ends of
    // the range that opens a link, -1 and 4 lie just outside it, 4 being Cancel, and a null link
    // means that no request is expected.
    const std::pair<int, const char*> indices[] = {
        { -1, nullptr },
        { 0, AppSettings::OtherAppEntries[0].link },
        { 3, AppSettings::OtherAppEntries[3].link },
        { 4, nullptr },
        { 5, nullptr },
        { INT_MIN, nullptr },
    };
    for (auto [index, link] : indices) {
        UIApplication::sharedApplication()->clearOpenURLRequests();
        app.table()->actionSheetDidDismissWithButtonIndex(nullptr, index);
        std::vector<std::string> expected;
        if (link)
            expected.push_back(link);
        EXPECT_EQ(UIApplication::sharedApplication()->openURLRequests(), expected) << "index " << index;
    }
}

TEST(ResultsScreen, RefreshRunsTheWorkloadsAgainAndShowsTheNewTimes)
{
    LaunchedQuorvane app(LaunchSetup().withStamps(elapsedPerRun({ { 0.001, 0.001, 0.001, 0.001, 0.001, 0.001 },
                                                     { 0.002, 0.002, 0.002, 0.002, 0.002, 0.002 } })));
    ASSERT_TRUE(app.waitForRun());
    app.tapRefresh();
    // Checked before waiting: waitForRun takes an enabled button with no background work as the
    // end of a run, and would return at once if the tap had started nothing.
    EXPECT_FALSE(app.table()->bar()->isEnabled());
    ASSERT_TRUE(app.waitForRun());
    // The left animation has played out.
    app.runUntil(app.now() + 1);
    UITableView* tableView = app.table()->tableView();
    // One reload for the run at launch and one for the refresh.
    EXPECT_EQ(tableView->sectionReloadCount(), 2u);
    UITableViewCell* cell = tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0).get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "100000 Multiplications 0.002000 Secs");
    // Two runs of six workloads, each with a start and an end stamp: 2 * 12 = 24.
    EXPECT_EQ(app.clock().stampsTaken(), 24u);
}

}
