// The results screen: times the six workloads on a background thread, one run at a time, and shows
// each timing as a row graded green, yellow, orange or red, with the verdict, the tips and the
// sheet of the maker's other apps from its bars.
#pragma once

#include "Classes/RunResults.h"

#include <UIKit/UIActionSheetDelegate.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UITableViewController.h>

#include <cstdint>
#include <string>
#include <vector>

// 1 green, 2 yellow, 3 orange, 4 red.
using Grade = int32_t;

class MainTable : public UITableViewController, public UIActionSheetDelegate {
public:
    Grade gyrWithRow(double value, int32_t row) const;
    void tips();
    void doFloatCheck(RunResults* run);
    void overall();
    void secondCalcs(RunResults* run);
    void thirdCalcs(RunResults* run);
    void fourCalcs(RunResults* run);
    void fiveCalcs(RunResults* run);
    void sixCalcs(RunResults* run);
    void actionSheetDidDismissWithButtonIndex(UIActionSheet* actionSheet, int buttonIndex) override;
    void other();
    void viewDidLoad() override;
    void refreshAll();
    void done(RunResults* run);
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) override;
    void didReceiveMemoryWarning() override;
    void viewDidUnload() override;

    // What the screen shows and grades by: the last finished run's row texts and elapsed seconds
    // (both empty while a run is in progress), the Refresh button and the scale of the limits.
    const std::vector<std::string>& array() const { return array_; }
    const std::vector<double>& arrayofnumbs() const { return arrayofnumbs_; }
    UIBarButtonItem* bar() const { return bar_; }
    double multiplier() const { return multiplier_; }

protected:
    ~MainTable() override;

private:
    void computeMultiplier();

    std::vector<std::string> array_;
    std::vector<double> arrayofnumbs_;
    // The navigation item owns it.
    UIBarButtonItem* bar_ { nullptr };
    double multiplier_ { 0 };
};
