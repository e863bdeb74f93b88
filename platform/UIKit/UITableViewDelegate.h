// What a table tells the object that follows the user's use of it. Every operation is optional:
// the defaults do nothing. The table holds its delegate without retaining it.
#pragma once

class NSIndexPath;
class UITableView;

class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;

    // A tap selected the row; its cell shows the selection until deselectRowAtIndexPathAnimated.
    virtual void tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath*) { }
};
