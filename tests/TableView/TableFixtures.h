// A data source and delegate that logs what the table asks and hears, and a table in a window.
#pragma once

#include "support/ManualTime.h"

#include <UIKit/UITableView.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Answers the table from a list of row counts, one per section. Requests and selections go into
// one log in the order they come, so tests that care only about later calls clear it first.
class RowSource : public NSObject, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Passing no identifier turns reuse off: each request then makes a new cell, and cellsMade
    // counts it.
    explicit RowSource(std::vector<int> rowCounts, std::optional<std::string> identifier = "row")
        : rowCounts_(std::move(rowCounts))
        , identifier_(std::move(identifier))
    {
    }

    int numberOfSectionsInTableView(UITableView*) override
    {
        log.push_back("sections");
        return static_cast<int>(rowCounts_.size());
    }
    int tableViewNumberOfRowsInSection(UITableView*, int section) override
    {
        log.push_back("rows " + std::to_string(section));
        // The section is not checked here, so it has to be below the number of sections reported
        // above.
        return rowCounts_[static_cast<size_t>(section)];
    }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) override
    {
        log.push_back("cell " + name(indexPath));
        Ref<UITableViewCell> cell = identifier_ ? tableView->dequeueReusableCellWithIdentifier(*identifier_) : nullptr;
        if (!cell) {
            // The new cell carries the same identifier the dequeue asks for, which lets a later
            // request find it again.
            cell = make<UITableViewCell>(UITableViewCellStyleDefault, identifier_);
            ++cellsMade;
        }
        // Set on reused cells too, as they still carry the tag of the row they showed before.
        cell->setTag(tag(indexPath));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) override
    {
        log.push_back("selected " + name(indexPath));
        selections.push_back(name(indexPath));
        // Looked up during the call, to catch the state the delegate sees; the row must have a
        // cell at that moment.
        selectedCellWasSelected = tableView->cellForRowAtIndexPath(indexPath)->isSelected();
    }

    // The table is not told: a test has to call reloadData afterwards.
    void setRowCounts(std::vector<int> rowCounts) { rowCounts_ = std::move(rowCounts); }
    // Which row a cell was last filled for: 1000 * section + row + 1.
    static int tag(const NSIndexPath* indexPath) { return 1000 * indexPath->section() + indexPath->row() + 1; }
    // Section and row joined by a dot: row 2 of section 0 is "0.2".
    static std::string name(const NSIndexPath* indexPath)
    {
        return std::to_string(indexPath->section()) + "." + std::to_string(indexPath->row());
    }

    std::vector<std::string> log;
    std::vector<std::string> selections;
    int cellsMade = 0;
    bool selectedCellWasSelected = false;

private:
    std::vector<int> rowCounts_;
    std::optional<std::string> identifier_;
};

inline std::vector<std::string> names(const std::vector<Ref<NSIndexPath>>& indexPaths)
{
    std::vector<std::string> out;
    for (auto& indexPath : indexPaths)
        out.push_back(RowSource::name(indexPath.get()));
    return out;
}

// A 320 x 200 table (rows of 44: four and a half rows in view) at the top of a window.
class TableInWindow : public testing::Test {
protected:
    // A touch still going holds its window: tests that leave one down end it here.
    void TearDown() override { window->cancelCurrentTouch(); }
    // The source is connected before the table enters the window, so the first layout already
    // finds its rows. The turn of the run loop lets pending work finish before the test acts.
    void show(std::vector<int> rowCounts, std::optional<std::string> identifier = "row")
    {
        source = make<RowSource>(std::move(rowCounts), std::move(identifier));
        table->setDataSource(source.get());
        table->setDelegate(source.get());
        window->addSubview(table.get());
        window->makeKeyAndVisible();
        RunLoop::main().runOneTurn();
    }
    // Leaves the finger down, so a test can look at the table in mid-drag and end the touch
    // itself.
    void drag(CGPoint from, CGPoint to)
    {
        window->injectTouch(UITouchPhaseBegan, from);
        window->injectTouch(UITouchPhaseMoved, to);
    }
    void tap(CGPoint point)
    {
        window->injectTouch(UITouchPhaseBegan, point);
        window->injectTouch(UITouchPhaseEnded, point);
    }

    // Declared first, so it is set up before the window and table and destroyed after them.
    ManualTime time_;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    // A derived fixture may put another table here, as long as it does so before show().
    Ref<UITableView> table = make<UITableView>(CGRectMake(0, 0, 320, 200));
    Ref<RowSource> source;
};
