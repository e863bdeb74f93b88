/*
 * Times six small workloads on a background thread and lists each as a graded table row.
 * refreshAll clears the old results and starts doFloatCheck; each stage then calls the next, and
 * the last hands the filled RunResults to done on the main thread. Only done copies results into
 * array_ and arrayofnumbs_, parallel arrays whose index is also the row of the grading table.
 * Grades are worked out when a row or verdict is shown, from the timing and the multiplier set in
 * viewDidLoad, so that multiplier has to be computed first.
 */
#include "Classes/MainTable.h"

#include "Classes/OptimizationBarrier.h"

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/AutoreleasePool.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSIndexSet.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSString.h>
#include <Foundation/NSURL.h>
#include <Foundation/PropertyList.h>
#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/UIActionSheet.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UINavigationController.h>

#include "Classes/AppSettings.h"

#include <cmath>
#include <optional>
#include <stdlib.h>

QUORVANE_REGISTER_CLASS(MainTable);

namespace {

// Per row: the green bound, the yellow and the orange band's lower and upper bounds, as factors of
// the multiplier. Row 5's are set for its 10,000 allocations.
struct GradeFactorRow {
    // Neighbouring bands overlap on purpose of coverage: each lower bound lies below the upper
    // bound of the grade before it, so no timing falls between two grades.
    double green, yellowLower, yellowUpper, orangeLower, orangeUpper;
};
// With a multiplier of 2500, row 0 is green below 0.0075 seconds, yellow up to 0.0325 and orange
// up to 0.05.
constexpr GradeFactorRow GradeFactors[6] = {
    { 0.000003, 0.000001, 0.000013, 0.000011, 0.00002 },
    { 0.000016, 0.000014, 0.000024, 0.000022, 0.000031 },
    { 0.000019, 0.000017, 0.000029, 0.000027, 0.000039 },
    { 0.00005, 0.000049, 0.000063, 0.000061, 0.000072 },
    { 0.0001, 0.000098, 0.000114, 0.000112, 0.000123 },
    { 0.000019, 0.000017, 0.00003, 0.000028, 0.000041 },
};

// Grading runs against the oldest supported system when the version reads as zero, rather than
// dividing by zero and grading everything green against infinite bounds.
constexpr double oldestSupportedSystemVersion = 4.0;

// Row 2's rectangles: A spans y 12 to 35 and B y 120 to 143, so every test yields false.
constexpr CGRect collisionA = CGRectMake(0, 12, 34, 23);
constexpr CGRect collisionB = CGRectMake(0, 120, 4, 23);

double timeStamp()
{
    return NSDate::date()->timeIntervalSince1970();
}

// Times the work alone between two wall-clock stamps, then records the row: the elapsed seconds
// as a number and in the row's text.
template<typename Work>
[[gnu::always_inline]] inline void timeRow(RunResults* run, const char* format, Work&& work)
{
    double start = timeStamp();
    work();
    double end = timeStamp();
    double elapsed = end - start;
    // Formatted after the second stamp, so building the text is not part of the timing. The number
    // is kept as well because grading needs it unrounded.
    run->append(NSString::stringWithFormat(format, elapsed), elapsed);
}

// Row 3's operands: before each letter a bound is drawn anew, and building stops once the letters
// appended so far reach it. So a string is empty when its first bound is 0, and under 5,000 letters.
std::string randomLetters(const std::vector<std::string>& alphabet)
{
    std::string letters;
    // The chance of stopping grows with the length: about 1 in 5,000 before the first letter and
    // 101 in 5,000 after a hundred. Strings therefore usually end far short of the limit.
    for (uint32_t appended = 0; appended < arc4random() % 5000; ++appended)
        letters += alphabet[arc4random() % 26];
    return letters;
}

constexpr const char* reuseIdentifier = "i";

struct GradeDescription {
    const char* image;
    const char* title;
    const char* message;
};
// By grade, 1 to 4.
constexpr GradeDescription GradeDescriptions[4] = {
    { "greenOne.png", "Green", "Your device preformed very well in this area" },
    { "yellowOne.png", "Yellow",
      "Your device preformed decently in this area, but you may want to reboot, or try one of our tips." },
    { "orangeOne.png", "Orange",
      "Your device preformed pretty badly in this area. You should try one of our tips to get faster performance." },
    { "redOne.png", "Red",
      "Your device preformed very BADLY in this area. This could also mean the system or this app was performing "
      "another action, like checking your email or loading an ad, refresh the stats and if its still red, your device "
      "is either slow or and older generation." },
};

constexpr const char* tipsText
    = "If you are getting weird results, it could be because the system or this app is doing other things (such as "
      "checking mail or loading an ad). Refresh many times for most accurate reading. To get a quick device: Turn Wi-Fi "
      "and bluetooth off. Reboot device. Delete unused apps. Turn off any springboard addons. The less apps running the "
      "better.";

// The message may be absent, as when overall has no results to judge. No delegate is passed, so
// nothing here acts on the dismissal.
void showAlert(const std::string& title, std::optional<std::string> message)
{
    make<UIAlertView>(title, std::move(message), nullptr, "Okay", std::vector<std::string> {})->show();
}

// Six rows graded 1 to 4 give sums from 6 to 24. Four greens and two oranges make 4 + 6 = 10,
// which still counts as pretty well.
std::optional<std::string> verdictForSum(int sum)
{
    if (sum == 6)
        return "Your device is performing perfectly";
    // Twelve is six yellows, every row performing decently: the verdict of the band below it.
    if (sum >= 7 && sum <= 12)
        return "Your device is performing pretty well";
    if (sum >= 13 && sum <= 17)
        return "Your device is performing pretty badly";
    if (sum >= 18)
        return "Your device is performing very badly";
    // A sum below 6 means fewer than six rows were graded, since a grade is at least 1.
    return std::nullopt;
}

}

// Turns a timing in seconds into a grade from 1 (green) to 4 (red). The tests run from best to
// worst and the first match wins, which settles the overlaps between bands.
Grade MainTable::gyrWithRow(double value, int32_t row) const
{
    // The cast turns a negative row into a huge number, so one test covers both ends; such rows
    // count as orange.
    if (static_cast<uint32_t>(row) > 5)
        return 3;
    const GradeFactorRow& factors = GradeFactors[row];
    double m = multiplier_;
    if (m * factors.green > value)
        return 1;
    // With a multiplier of 2500, 0.031 seconds in row 0 fits both yellow (0.0025 to 0.0325) and
    // orange (from 0.0275), and comes out yellow. A value exactly on the green bound also lands
    // here.
    if (value > m * factors.yellowLower && m * factors.yellowUpper > value)
        return 2;
    if (value > m * factors.orangeLower && m * factors.orangeUpper > value)
        return 3;
    // Takes whatever is left, including a value exactly on the orange upper bound.
    return 4;
}

void MainTable::tips()
{
    showAlert("Tips", tipsText);
}

void MainTable::doFloatCheck(RunResults* run)
{
    // Each stage calls the next before it returns, so the six pools nest and this one drains last,
    // after the results are on their way to the main thread.
    AutoreleasePool pool;
    timeRow(run, "100000 Multiplications %f Secs", [] {
        double a = arc4random(), b = arc4random(), c = arc4random(), d = arc4random();
        double total = 0;
        // 25,000 passes of four multiplications; the barriers keep a pass from reusing the last one's products.
        for (int pass = 0; pass < 25000; ++pass) {
            OptimizationBarrier::forget(a);
            OptimizationBarrier::forget(b);
            OptimizationBarrier::forget(c);
            OptimizationBarrier::forget(d);
            total += a * b + b * c + c * d + d * a;
        }
        // Uses the sum, so the compiler cannot drop the loop as having no effect.
        OptimizationBarrier::keep(total);
    });
    // Called outside the timed work, so one row's time excludes the next. The order of these calls
    // fixes the row numbers: moving a stage would grade it by another row's factors.
    secondCalcs(run);
}

void MainTable::overall()
{
    std::optional<std::string> message;
    // Empty while a run is under way; the alert then shows its title with no message.
    if (!array_.empty()) {
        int sum = 0;
        for (size_t i = 0; i < array_.size(); ++i)
            sum += gyrWithRow(arrayofnumbs_[i], static_cast<int32_t>(i));
        message = verdictForSum(sum);
    }
    showAlert("Overall Performance", message);
}

void MainTable::secondCalcs(RunResults* run)
{
    AutoreleasePool pool;
    timeRow(run, "100000 Random Numbers In %f Secs", [] {
        for (int pass = 0; pass < 10000; ++pass) {
            // Ten calls in each of 10,000 passes make the 100,000 of the row's text; the later
            // stages with this loop shape count the same way.
            for (int call = 0; call < 10; ++call)
                OptimizationBarrier::keep(arc4random());
        }
    });
    thirdCalcs(run);
}

void MainTable::thirdCalcs(RunResults* run)
{
    AutoreleasePool pool;
    timeRow(run, "100000 2D Collision Tests %f Secs", [] {
        for (int pass = 0; pass < 10000; ++pass) {
            // Both rectangles are constants and the answer does not change, so the result is
            // passed to keep to give the call a use.
            for (int test = 0; test < 10; ++test)
                OptimizationBarrier::keep(CGRectIntersectsRect(collisionA, collisionB));
        }
    });
    fourCalcs(run);
}

void MainTable::fourCalcs(RunResults* run)
{
    AutoreleasePool pool;
    std::vector<std::string> alphabet;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        alphabet.emplace_back(1, letter);
    // Built before timeRow starts the clock, so only the compares are measured.
    std::string first = randomLetters(alphabet);
    std::string second = randomLetters(alphabet);
    alphabet.clear();
    timeRow(run, "100000 String Compares %f Secs", [&] {
        for (int pass = 0; pass < 10000; ++pass) {
            for (int compare = 0; compare < 10; ++compare) {
                // Both strings count as new each time, so no compare can reuse the one before.
                OptimizationBarrier::forget(first);
                OptimizationBarrier::forget(second);
                // Strings of different lengths can be told apart without reading their letters, so
                // most runs measure a very short compare.
                OptimizationBarrier::keep(first == second);
            }
        }
    });
    fiveCalcs(run);
}

void MainTable::fiveCalcs(RunResults* run)
{
    AutoreleasePool pool;
    timeRow(run, "100000 Complex Math Calculations %f Secs", [] {
        double total = 0;
        for (int pass = 0; pass < 10000; ++pass) {
            for (int calculation = 0; calculation < 10; ++calculation) {
                double value = arc4random();
                // The 2 keeps the divisor away from trouble: a draw of 0 or 1 would otherwise give
                // a logarithm of minus infinity or zero. The smallest divisor is log(2), about
                // 0.69.
                total += std::sqrt(value) * std::sin(value) / std::log(value + 2.0);
            }
        }
        OptimizationBarrier::keep(total);
    });
    sixCalcs(run);
}

void MainTable::sixCalcs(RunResults* run)
{
    AutoreleasePool pool;
    // 10,000, for all the row says: the grading factors are set for this count.
    timeRow(run, "100000 Object Allocations + Releases %f Secs", [] {
        for (int allocation = 0; allocation < 10000; ++allocation) {
            // The reference ends with each pass, so the release is timed along with the
            // allocation.
            Ref<UIImage> image = make<UIImage>();
            OptimizationBarrier::keep(image.get());
        }
    });
    // The table may be touched only on the main thread, so the results travel there as the
    // argument. The background thread does not wait for done to run.
    performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(MainTable, done), run, false);
}

void MainTable::actionSheetDidDismissWithButtonIndex(UIActionSheet*, int buttonIndex)
{
    // Buttons 0 to 3 match the link table. Cancel is 4, and a negative index becomes huge as
    // unsigned, so both leave without opening anything.
    if (static_cast<unsigned>(buttonIndex) > 3)
        return;
    UIApplication::sharedApplication()->openURL(NSURL::URLWithString(AppSettings::OtherAppEntries[buttonIndex].link).get());
}

void MainTable::other()
{
    std::vector<std::string> titles;
    for (const AppSettings::OtherAppEntry& entry : AppSettings::OtherAppEntries)
        titles.push_back(entry.title);
    // Added after the four apps so that their button indexes equal their table indexes.
    titles.push_back("Cancel");
    auto sheet = make<UIActionSheet>("Support an indie dev:", this, std::nullopt, std::nullopt, std::move(titles));
    // Index 4 is Cancel. Adding an app moves it, so this number and the limit of 3 in
    // actionSheetDidDismissWithButtonIndex must change with the table.
    sheet->setDestructiveButtonIndex(4);
    UINavigationController* navigation = navigationController();
    sheet->showFromToolbar(navigation ? navigation->toolbar() : nullptr);
}

void MainTable::viewDidLoad()
{
    UITableViewController::viewDidLoad();
    // Has to come before any grading, which scales its bounds by this value.
    computeMultiplier();

    auto otherApps = make<UIBarButtonItem>("Other Apps", UIBarButtonItemStyleDone, this, SEL(MainTable, other));
    auto overallEvaluation = make<UIBarButtonItem>("Overall Evaluation", UIBarButtonItemStyleDone, this, SEL(MainTable, overall));
    setToolbarItemsAnimated({ overallEvaluation, otherApps }, true);

    array_ = {};
    arrayofnumbs_ = {};

    auto refresh = make<UIBarButtonItem>(UIBarButtonSystemItemRefresh, this, SEL(MainTable, refreshAll));
    // Needed before refreshAll, which disables the button through bar_.
    bar_ = refresh.get();
    navigationItem()->setLeftBarButtonItem(refresh.get());
    auto tipsItem = make<UIBarButtonItem>("Tips", UIBarButtonItemStylePlain, this, SEL(MainTable, tips));
    navigationItem()->setRightBarButtonItem(tipsItem.get());

    bar_->setEnabled(false);
    refreshAll();
}

void MainTable::refreshAll()
{
    // The table is not reloaded here, so it can still show the old rows while both arrays are
    // empty. The row checks in the cell and selection methods cover that time.
    arrayofnumbs_.clear();
    array_.clear();
    // A fresh object per run lets the background thread fill it without touching the arrays the
    // table reads.
    auto run = make<RunResults>();
    performSelectorInBackgroundWithObject(SEL(MainTable, doFloatCheck), run.get());
    // Not too late although the run has started: done is queued for the main thread, which is
    // still busy here, so it cannot enable the button first.
    bar_->setEnabled(false);
}

void MainTable::done(RunResults* run)
{
    // Texts and numbers are appended in the same order, which keeps index i of both arrays on the
    // same test.
    array_.insert(array_.end(), run->texts().begin(), run->texts().end());
    arrayofnumbs_.insert(arrayofnumbs_.end(), run->numbers().begin(), run->numbers().end());
    // Enabled again only once the results are in, so the button cannot start a second run during
    // the first.
    bar_->setEnabled(true);
    auto sections = NSIndexSet::indexSetWithIndex(0);
    tableView()->reloadSectionsWithRowAnimation(sections.get(), UITableViewRowAnimationLeft);
}

int MainTable::numberOfSectionsInTableView(UITableView*)
{
    return 1;
}

int MainTable::tableViewNumberOfRowsInSection(UITableView*, int)
{
    // Shows no rows until results arrive; a finished run brings six.
    if (array_.size() < 5)
        return 0;
    return static_cast<int>(array_.size());
}

Ref<UITableViewCell> MainTable::tableViewCellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath)
{
    Ref<UITableViewCell> cell = tableView->dequeueReusableCellWithIdentifier(reuseIdentifier);
    // The fonts are set once, on creation; a reused cell keeps them and gets new text and image
    // below.
    if (!cell) {
        cell = make<UITableViewCell>(UITableViewCellStyleSubtitle, reuseIdentifier);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(10.0).get());
        cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(9.0).get());
    }
    size_t row = static_cast<size_t>(indexPath->row());
    // A row may be asked for after refreshAll has emptied the arrays; the cell is then returned
    // without new contents.
    if (array_.size() >= 4 && row < array_.size()) {
        cell->textLabel()->setText(array_[row]);
        double timing = arrayofnumbs_[row];
        cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
        Grade grade = gyrWithRow(timing, indexPath->row());
        cell->imageView()->setImage(UIImage::imageNamed(GradeDescriptions[grade - 1].image).get());
    }
    return cell;
}

void MainTable::tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath)
{
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
    size_t row = static_cast<size_t>(indexPath->row());
    // Tapping an old row during a refresh finds no timing and shows no alert.
    if (row >= arrayofnumbs_.size())
        return;
    // Grades start at 1 and the table at 0: grade 2 reads entry 1, Yellow.
    const GradeDescription& description = GradeDescriptions[gyrWithRow(arrayofnumbs_[row], indexPath->row()) - 1];
    showAlert(description.title, description.message);
}

void MainTable::didReceiveMemoryWarning()
{
    UITableViewController::didReceiveMemoryWarning();
}

void MainTable::viewDidUnload()
{
}

MainTable::~MainTable() = default;

// A higher system version gives a smaller multiplier and so tighter time limits. Version 4.3 gives
// 10000 / 4.3, about 2326, and on an iPad 10000 / 4.4, about 2273.
void MainTable::computeMultiplier()
{
    multiplier_ = 10000;
    UIDevice* device = UIDevice::currentDevice();
    double padAllowance = device->model() == "iPad" ? 0.1 : 0.0;
    double divisor = padAllowance + leadingDouble(device->systemVersion());
    if (divisor == 0)
        divisor = padAllowance + oldestSupportedSystemVersion;
    NSLog("%f", divisor);
    multiplier_ = multiplier_ / divisor;
}
