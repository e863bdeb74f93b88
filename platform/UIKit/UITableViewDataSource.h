// What a table asks of the object that supplies its rows: how many sections and rows, and the cell
// that shows each row. The table holds its data source without retaining it.
#pragma once

#include <Foundation/Ref.h>

class NSIndexPath;
class UITableView;
class UITableViewCell;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;

    virtual int tableViewNumberOfRowsInSection(UITableView* tableView, int section) = 0;
    // A new cell, or one from the table's dequeueReusableCellWithIdentifier.
    virtual Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) = 0;
    // Optional: a data source that does not say has one section.
    virtual int numberOfSectionsInTableView(UITableView*) { return 1; }
};
