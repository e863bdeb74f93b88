#include <UIKit/UITableViewController.h>

UITableViewController::UITableViewController(UITableViewStyle style)
    : style_(style)
{
}

UITableView* UITableViewController::tableView()
{
    return dynamic_cast<UITableView*>(view());
}

void UITableViewController::setTableView(UITableView* tableView)
{
    setView(tableView);
    if (!tableView)
        return;
    if (!tableView->dataSource())
        tableView->setDataSource(this);
    if (!tableView->delegate())
        tableView->setDelegate(this);
}

void UITableViewController::loadView()
{
    UIViewController::loadView();
    UIView* loaded = view();
    if (auto* table = dynamic_cast<UITableView*>(loaded)) {
        setTableView(table);
        return;
    }
    // No table from the interface file: one of the same frame takes the plain view's place.
    setTableView(make<UITableView>(loaded->frame(), style_).get());
}
