// A controller whose view is a table, and which is that table's data source and delegate. The
// table comes from the interface file (its "view" outlet) or is made when the view first loads.
// The default answers give a table without rows; subclasses answer for their rows.
#pragma once

#include <UIKit/UITableView.h>
#include <UIKit/UIViewController.h>

class UITableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit UITableViewController(UITableViewStyle style = UITableViewStylePlain);

    // The view, loaded first if need be.
    UITableView* tableView();
    // Becomes the view; the controller serves as its data source and delegate unless it has its own.
    void setTableView(UITableView* tableView);

    void loadView() override;

    int tableViewNumberOfRowsInSection(UITableView*, int) override { return 0; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView*, NSIndexPath*) override { return nullptr; }

private:
    UITableViewStyle style_;
};
