/*
 * Launches the app with a scripted wall clock, and in one test scripted draws, and checks what a
 * benchmark run leaves in the results table: texts, numbers, the refresh button and section
 * reloads. A run takes twelve stamps, two per row, so a stamp's index tells which row the worker
 * has reached. Finished lists are read after waitForRun(). A test that looks at an unfinished run
 * holds the clock at a stamp and must release it before it waits for the end.
 */
#include "LaunchedQuorvane.h"
#include "RunScripts.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/NSIndexSet.h>

#include <gtest/gtest.h>

#include <mutex>

namespace {

TEST(BenchmarkRun, PublishesSixRowsInRowOrderWithTheirTimesInSixDecimals)
{
    // The values exercise the rounding to six decimals: 0.0123456 shows as 0.012346, 0.000001 is
    // the last digit that still shows, and 0.0000004 rounds down to 0.000000.
    RowSeconds elapsed { 0.0123456, 0.25, 1.5, 0.000001, 2.0, 0.0000004 };
    LaunchedQuorvane app(LaunchSetup().withStamps(elapsedPerRun({ elapsed })));
    ASSERT_TRUE(app.launched());
    ASSERT_TRUE(app.waitForRun());

    MainTable* table = app.table();
    EXPECT_EQ(table->array(), (std::vector<std::string> {
                                  "100000 Multiplications 0.012346 Secs",
                                  "100000 Random Numbers In 0.250000 Secs",
                                  "100000 2D Collision Tests 1.500000 Secs",
                                  "100000 String Compares 0.000001 Secs",
                                  "100000 Complex Math Calculations 2.000000 Secs",
                                  "100000 Object Allocations + Releases 0.000000 Secs",
                              }));
    // Beside each text, the same difference of the row's two stamps.
    ASSERT_EQ(table->arrayofnumbs().size(), 6u);
    for (int row = 0; row < 6; ++row) {
        double start = 1000.0 + 10.0 * row;
        // Adding the time to a start near 1000 and subtracting it again loses low bits of the
        // double, so the result may differ slightly from elapsed[row]. Repeating the same
        // arithmetic makes an exact comparison possible.
        EXPECT_EQ(table->arrayofnumbs()[row], (start + elapsed[row]) - start) << "row " << row;
    }
    EXPECT_TRUE(table->bar()->isEnabled());
    EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), 6);
}

TEST(BenchmarkRun, FromRefreshUntilDoneBothListsAreEmptyAndOnlyRefreshIsDisabled)
{
    LaunchedQuorvane app;
    ASSERT_TRUE(app.waitForRun());
    MainTable* table = app.table();
    UITableView* tableView = table->tableView();
    EXPECT_EQ(tableView->sectionReloadCount(), 1u);

    // The second run, held inside its third workload.
    app.clock().holdAt(12 + 5);
    // The first run used stamps 0 to 11, so stamp 17 is the second run's sixth (17 % 12 = 5), the
    // end stamp of row 2. The hold is set before the tap because the worker could otherwise run
    // past it.
    app.tapRefresh();
    ASSERT_TRUE(app.clock().waitUntilHeld());
    // Three looks, a second of the app's time apart, show that the empty state lasts and is not
    // just the moment after the tap.
    for (int turn = 0; turn < 3; ++turn) {
        app.runUntil(app.now() + 1);
        EXPECT_TRUE(table->array().empty());
        EXPECT_TRUE(table->arrayofnumbs().empty());
        EXPECT_FALSE(table->bar()->isEnabled());
    }
    // refreshAll reloads nothing: the table still has the last run's rows.
    EXPECT_EQ(tableView->sectionReloadCount(), 1u);
    EXPECT_EQ(tableView->numberOfRowsInSection(0), 6);
    for (const Ref<UIBarButtonItem>& item : table->toolbarItems())
        EXPECT_TRUE(item->isEnabled()) << item->displayTitle();
    EXPECT_TRUE(table->navigationItem()->rightBarButtonItem()->isEnabled());

    app.clock().release();
    ASSERT_TRUE(app.waitForRun());
    EXPECT_EQ(table->array().size(), 6u);
    EXPECT_EQ(table->arrayofnumbs().size(), 6u);
    EXPECT_TRUE(table->bar()->isEnabled());
    // done reloads section 0 alone, with the left animation.
    EXPECT_EQ(tableView->sectionReloadCount(), 2u);
    ASSERT_TRUE(tableView->lastSectionReload());
    EXPECT_TRUE(tableView->lastSectionReload()->sections->isEqual(NSIndexSet::indexSetWithIndex(0).get()));
    EXPECT_EQ(tableView->lastSectionReload()->animation, UITableViewRowAnimationLeft);
}

TEST(BenchmarkRun, UntilTheFirstRunEndsTheTableHasNoRowsAndRefreshIsDisabled)
{
    // The hold belongs to the setup because the first run starts during the launch; set
    // afterwards, it could come too late. Stamp 3 is the end stamp of row 1.
    LaunchedQuorvane app(LaunchSetup().holdingAt(3));
    ASSERT_TRUE(app.clock().waitUntilHeld());
    app.runUntil(1);
    MainTable* table = app.table();
    EXPECT_TRUE(table->array().empty());
    EXPECT_FALSE(table->bar()->isEnabled());
    EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->tableView()->sectionReloadCount(), 0u);
    app.clock().release();
    ASSERT_TRUE(app.waitForRun());
    EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), 6);
}

struct ClockStep {
    const char* what;
    double elapsed;
    const char* text;
};

// The time shown is the plain difference of two wall-clock readings. With the clock set back, row
// 2 reads 1020 and then 1015, which must show as -5 and not be clamped to zero.
TEST(BenchmarkRun, AWallClockChangeDuringAWorkloadShowsUpUnchanged)
{
    const ClockStep steps[] = {
        { "set forward", 3600.5, "100000 2D Collision Tests 3600.500000 Secs" },
        { "standing still", 0.0, "100000 2D Collision Tests 0.000000 Secs" },
        { "set back", -5.0, "100000 2D Collision Tests -5.000000 Secs" },
    };
    for (const ClockStep& step : steps) {
        SCOPED_TRACE(step.what);
        LaunchedQuorvane app(LaunchSetup().withStamps(elapsedPerRun({ { 0.001, 0.001, step.elapsed, 0.001, 0.001, 0.001 } })));
        ASSERT_TRUE(app.waitForRun());
        ASSERT_EQ(app.table()->array().size(), 6u);
        EXPECT_EQ(app.table()->array()[2], step.text);
        EXPECT_EQ(app.table()->arrayofnumbs()[2], (1020.0 + step.elapsed) - 1020.0);
    }
}

TEST(BenchmarkRun, EachRegionHoldsOnlyItsWorkAndRowThreeBuildsItsStringsBeforeItsFirstStamp)
{
    // Every draw 0: both of row 3's strings stop at their first bound, empty.
    LaunchedQuorvane app(LaunchSetup().withDraws([](uint64_t) { return 0u; }));
    ASSERT_TRUE(app.waitForRun());
    using Entry = TimelineEntry;
    // Timeline merges neighbours of one kind, so a count of stamps can span rows. The 2 is row 0's
    // end and row 1's start; the first 3 is row 1's end and both of row 2's; the next is both of
    // row 3's and row 4's start; the last is row 4's end and both of row 5's. Together 1 + 2 + 3 +
    // 3 + 3 = 12.
    EXPECT_EQ(app.timeline().entries(), (std::vector<Entry> {
                                            { Entry::Stamp, 1 },
                                            { Entry::Draw, 4 }, // row 0's operands
                                            { Entry::Stamp, 2 },
                                            { Entry::Draw, 100000 }, // row 1
                                            { Entry::Stamp, 3 }, // row 2 has only its calls in between
                                            { Entry::Draw, 2 }, // row 3's two first bounds, untimed
                                            { Entry::Stamp, 3 },
                                            { Entry::Draw, 100000 }, // row 4
                                            { Entry::Stamp, 3 }, // row 5
                                        }));
    // Two empty strings still make a timed row.
    EXPECT_EQ(app.table()->array()[3], "100000 String Compares 0.001000 Secs");
}

TEST(BenchmarkRun, EachWorkloadRunsInsideAPoolOfItsOwnNestedInThePreviousOnes)
{
    // The stamp function runs on the benchmark thread while the test thread reads the list, hence
    // the lock. Both locals are declared before the app so that they outlive the clock that calls
    // the function.
    std::mutex mutex;
    std::vector<int> depths;
    LaunchedQuorvane app(LaunchSetup().withStamps([&](uint64_t stamp) {
        std::lock_guard lock(mutex);
        depths.push_back(AutoreleasePool::depth());
        return 1000.0 + 0.001 * static_cast<double>(stamp);
    }));
    ASSERT_TRUE(app.waitForRun());
    std::lock_guard lock(mutex);
    // The thread's own pool, then one more for each workload, row 0's outermost.
    EXPECT_EQ(depths, (std::vector<int> { 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7 }));
}

}
