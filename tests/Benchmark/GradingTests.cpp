/*
 * Checks how a measured time becomes a grade from 1, green, to 4, red, and how the six grades of a
 * run become one verdict. A grade depends on the row and on a multiplier that scales the row's
 * bounds: 10000 divided by a number taken from the device model and system version. The tests
 * launch the application with a chosen device or scripted stamps, then ask the table directly or
 * tap the evaluation button and read the alert.
 */
#include "LaunchedQuorvane.h"
#include "RunScripts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct GradeCase {
    int row;
    double value;
    Grade grade;
};

TEST(Grading, BoundsOfAPhoneOnSystemFiveAreStrictAndABoundTakesTheWorseGrade)
{
    LaunchedQuorvane app(LaunchSetup().withArguments(phoneOnFive));
    ASSERT_TRUE(app.waitForRun());
    MainTable* table = app.table();
    ASSERT_EQ(table->multiplier(), 2000);
    // Bounds are written as 2000, the multiplier asserted above, times a factor, so that they
    // match the computed double exactly; a rounded decimal could fall just beside it. For row 0
    // the yellow bound is 2000 * 0.000003 = 0.006: 0.0059 is still green and the bound itself is
    // yellow.
    const GradeCase cases[] = {
        { 0, 0.0059, 1 },
        { 0, 2000 * 0.000003, 2 },
        { 0, 0.03, 3 },
        { 0, 2000 * 0.00002, 4 },
        { 0, 1.0, 4 },
        { 1, 0.031, 1 },
        { 1, 2000 * 0.000016, 2 },
        { 1, 2000 * 0.000024, 3 },
        { 1, 2000 * 0.000031, 4 },
        { 2, 2000 * 0.000019, 2 },
        { 2, 0.06, 3 },
        { 2, 2000 * 0.000039, 4 },
        { 3, 0.099, 1 },
        { 3, 2000 * 0.000063, 3 },
        { 3, 0.15, 4 },
        { 4, 0.19, 1 },
        { 4, 0.21, 2 },
        { 4, 2000 * 0.000123, 4 },
        // Row 5 shares green and its yellow's lower bound with row 2, not the rest.
        { 5, 0.037, 1 },
        { 5, 0.059, 2 },
        { 5, 2000 * 0.00003, 3 },
        { 5, 0.08, 3 },
        { 5, 2000 * 0.000041, 4 },
    };
    for (const GradeCase& c : cases)
        EXPECT_EQ(table->gyrWithRow(c.value, c.row), c.grade) << "row " << c.row << ", " << c.value;
}

TEST(Grading, NaNIsRedANegativeTimeGreenAndARowOutsideTheTableOrange)
{
    LaunchedQuorvane app(LaunchSetup().withArguments(phoneOnFive));
    ASSERT_TRUE(app.waitForRun());
    MainTable* table = app.table();
    // NaN compares false with each bound and so ends at the last grade, while a negative time lies
    // below the first bound.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(table->gyrWithRow(NAN, row), 4) << row;
        EXPECT_EQ(table->gyrWithRow(-5.0, row), 1) << row;
        EXPECT_EQ(table->gyrWithRow(-1e-9, row), 1) << row;
    }
    for (int row : { -1, 6, 7, INT_MIN, INT_MAX }) {
        for (double value : { 0.0, 1.0, -1.0, double(NAN), double(INFINITY) })
            EXPECT_EQ(table->gyrWithRow(value, row), 3) << "row " << row << ", " << value;
    }
}

struct MultiplierCase {
    const char* device;
    const char* version;
    double multiplier;
    const char* logged;
};

TEST(Grading, TheMultiplierComesFromTheModelAndTheSystemVersionAndTheDivisorIsLogged)
{
    // A phone divides 10000 by the version, an iPad by the version plus 0.1: 5.0 gives 10000 /
    // 5.1, and 4.3.3 counts as 4.3, giving 10000 / 4.4.
    const MultiplierCase cases[] = {
        { "phone", "5.0", 2000, "5.000000" },
        { "pad", "5.0", 10000 / 5.1, "5.100000" },
        { "phone", "4.0", 2500, "4.000000" },
        { "pad", "4.3.3", 10000 / 4.4, "4.400000" },
        // The idiom is not asked: the model alone tells an iPad.
        { "phone-no-idiom", "5.0", 2000, "5.000000" },
        // A version that reads as zero grades as the oldest supported system, never by infinite bounds.
        { "phone", "0", 2500, "4.000000" },
        { "pad", "0", 10000 / 0.1, "0.100000" },
    };
    for (const MultiplierCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " on " + c.version);
        testing::internal::CaptureStderr();
        double multiplier = 0;
        {
            LaunchedQuorvane app(LaunchSetup().withArguments({ "--device", c.device, "--system-version", c.version }));
            // An ASSERT here would return with stderr still captured, and gtest aborts when a
            // second capture begins before the first is read.
            EXPECT_TRUE(app.waitForRun());
            multiplier = app.table()->multiplier();
        }
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_DOUBLE_EQ(multiplier, c.multiplier);
        EXPECT_NE(log.find(std::string("] ") + c.logged + "\n"), std::string::npos) << log;
    }
}

TEST(Grading, AZeroVersionStillGradesASlowRowRed)
{
    LaunchedQuorvane app(LaunchSetup().withArguments({ "--system-version", "0" }));
    ASSERT_TRUE(app.waitForRun());
    // With an infinite multiplier 1.0 would lie below the first bound and come out green.
    EXPECT_EQ(app.table()->gyrWithRow(1.0, 0), 4);
}

struct VerdictCase {
    std::array<Grade, 6> grades;
    const char* message;
};

// The text "no alert" keeps a missing alert apart from an alert without a message, which gives
// nullopt.
std::optional<std::string> verdictAfterOverallEvaluation(LaunchedQuorvane& app)
{
    app.tap(app.toolbarItemView("Overall Evaluation"));
    UIAlertView* alert = LaunchedQuorvane::visibleAlert();
    if (!alert)
        return "no alert";
    EXPECT_EQ(alert->title(), "Overall Performance");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Okay");
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->delegate(), nullptr);
    std::optional<std::string> message = alert->message();
    app.dismissAlert();
    return message;
}

TEST(Verdict, EverySumOfAFullRunHasItsBand)
{
    // The sums include both ends of each band: 6 alone, 7 to 12, 13 to 17, and 18 to 24.
    const VerdictCase cases[] = {
        { { 1, 1, 1, 1, 1, 1 }, "Your device is performing perfectly" },
        { { 2, 1, 1, 1, 1, 1 }, "Your device is performing pretty well" },
        { { 2, 2, 2, 2, 2, 1 }, "Your device is performing pretty well" },
        // Twelve, six yellows, joins the band below it.
        { { 2, 2, 2, 2, 2, 2 }, "Your device is performing pretty well" },
        { { 3, 2, 2, 2, 2, 2 }, "Your device is performing pretty badly" },
        { { 3, 3, 3, 3, 3, 2 }, "Your device is performing pretty badly" },
        { { 3, 3, 3, 3, 3, 3 }, "Your device is performing very badly" },
        { { 4, 4, 4, 4, 4, 4 }, "Your device is performing very badly" },
    };
    for (const VerdictCase& c : cases) {
        int sum = 0;
        for (Grade grade : c.grades)
            sum += grade;
        SCOPED_TRACE("sum " + std::to_string(sum));
        LaunchedQuorvane app(LaunchSetup().withArguments(phoneOnFive).withStamps(elapsedPerRun({ secondsGrading(c.grades) })));
        ASSERT_TRUE(app.waitForRun());
        EXPECT_EQ(verdictAfterOverallEvaluation(app), c.message);
    }
}

TEST(Verdict, WithoutResultsTheAlertHasItsTitleAlone)
{
    // A run takes 12 stamps, two per workload. Holding stamp 1 stops the first run before its
    // first workload has an end time, and 13 does the same to the second run, whose stamps start
    // at 12.
    LaunchedQuorvane app(LaunchSetup().holdingAt(1));
    ASSERT_TRUE(app.clock().waitUntilHeld());
    EXPECT_EQ(verdictAfterOverallEvaluation(app), std::nullopt);
    app.clock().release();
    ASSERT_TRUE(app.waitForRun());
    // And again while a refresh has emptied the lists.
    app.clock().holdAt(13);
    app.tapRefresh();
    ASSERT_TRUE(app.clock().waitUntilHeld());
    // The run is still held here; the launch's destructor releases the clock before it waits for
    // the thread.
    EXPECT_EQ(verdictAfterOverallEvaluation(app), std::nullopt);
}

}
