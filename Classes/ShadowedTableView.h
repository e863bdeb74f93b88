// The results table's view: a table view that will draw gradient shadows at its edges.
#pragma once

#include <UIKit/UITableView.h>

class ShadowedTableView : public UITableView {
public:
    using UITableView::UITableView;
};
