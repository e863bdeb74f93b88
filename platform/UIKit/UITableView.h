// A scrolling list of rows in sections, one row height for all (plain style). It asks its data
// source for the counts once per reload (sections first, then the rows of each section) and for a
// cell only when a row comes into view, in row order; cells that scroll out of view wait in a
// reuse pool by identifier. A tap without a drag selects the row and tells the delegate.
#pragma once

#include <UIKit/NSIndexPath.h>
#include <UIKit/UIScrollView.h>
#include <UIKit/UITableViewCell.h>
#include <UIKit/UITableViewDataSource.h>
#include <UIKit/UITableViewDelegate.h>

#include <Foundation/NSIndexSet.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum UITableViewStyle {
    UITableViewStylePlain,
    UITableViewStyleGrouped,
};

enum UITableViewRowAnimation {
    UITableViewRowAnimationFade,
    UITableViewRowAnimationRight,
    UITableViewRowAnimationLeft,
    UITableViewRowAnimationTop,
    UITableViewRowAnimationBottom,
    UITableViewRowAnimationNone,
    UITableViewRowAnimationMiddle,
};

class UITableView : public UIScrollView {
public:
    explicit UITableView(CGRect frame = CGRectZero, UITableViewStyle style = UITableViewStylePlain);
    static Ref<UITableView> tableViewWithFrameStyle(CGRect frame, UITableViewStyle style);

    // Grouped tables are drawn as plain ones.
    UITableViewStyle style() const { return style_; }

    UITableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(UITableViewDataSource* dataSource);
    UITableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UITableViewDelegate* delegate) { delegate_ = delegate; }

    static constexpr CGFloat defaultRowHeight = 44;
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);

    // The counts of the last reload; an unknown section has no rows.
    int numberOfSections();
    int numberOfRowsInSection(int section);
    // In the content's coordinates; empty for a row the table does not have.
    CGRect rectForRowAtIndexPath(const NSIndexPath* indexPath);
    // The row at a point of the content, or none.
    Ref<NSIndexPath> indexPathForRowAtPoint(CGPoint point);

    // A cell that scrolled out of view with that identifier, ready to be filled again; none when
    // the pool has none.
    Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The cell that shows the row now; none when the row is not in view.
    UITableViewCell* cellForRowAtIndexPath(const NSIndexPath* indexPath);
    // The rows in view, in order.
    std::vector<Ref<NSIndexPath>> indexPathsForVisibleRows();
    std::vector<UITableViewCell*> visibleCells();

    // Forgets the counts and the cells in view: the data source is asked again at the next layout.
    void reloadData();
    // Asks the counts again and new cells for the rows in view of those sections at once. With an
    // animation the old cells make way for the new ones on the run loop's clock (left: the new
    // rows slide in from the left and push the old ones out to the right).
    void reloadSectionsWithRowAnimation(NSIndexSet* sections, UITableViewRowAnimation animation);
    static constexpr double rowAnimationDuration = 0.3;

    // What the last section reload asked for, and how many there were: tests read them.
    struct SectionReload {
        Ref<NSIndexSet> sections;
        UITableViewRowAnimation animation;
    };
    const std::optional<SectionReload>& lastSectionReload() const { return lastSectionReload_; }
    uint64_t sectionReloadCount() const { return sectionReloadCount_; }

    Ref<NSIndexPath> indexPathForSelectedRow() const { return selectedRow_; }
    void deselectRowAtIndexPathAnimated(const NSIndexPath* indexPath, bool animated);

    void layoutSubviews() override;

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

private:
    using RowKey = std::pair<int, int>;
    struct VisibleRow {
        Ref<NSIndexPath> indexPath;
        Ref<UITableViewCell> cell;
    };

    void loadCountsIfNeeded();
    void loadCounts();
    int64_t totalRowCount() const;
    std::optional<RowKey> rowForGlobalIndex(int64_t index) const;
    CGRect rowRect(RowKey row) const;
    std::vector<RowKey> rowsInView() const;
    void tileCells();
    void tileCellsIfStale();
    Ref<UITableViewCell> cellFromDataSource(RowKey row, NSIndexPath* indexPath);
    void enqueueReusableCell(UITableViewCell* cell);
    void animateRows(const std::vector<Ref<UITableViewCell>>& departing,
                     const std::vector<Ref<UITableViewCell>>& arriving, UITableViewRowAnimation animation);
    void clearTouchedRow();
    void selectTouchedRow();

    UITableViewStyle style_;
    UITableViewDataSource* dataSource_ { nullptr };
    UITableViewDelegate* delegate_ { nullptr };
    CGFloat rowHeight_ { defaultRowHeight };

    bool loaded_ { false };
    std::vector<int> rowCounts_;
    // The index, among all rows of the table, of each section's first row.
    std::vector<int64_t> sectionStarts_;

    std::map<RowKey, VisibleRow> visibleRows_;
    // The bounds the cells in view were placed for; none when they must be placed again.
    std::optional<CGRect> tiledBounds_;
    bool tiling_ { false };
    std::map<std::string, std::vector<Ref<UITableViewCell>>> reusableCells_;

    Ref<NSIndexPath> selectedRow_;
    // The row under a finger that has not moved yet: it shows highlighted.
    Ref<NSIndexPath> touchedRow_;

    std::optional<SectionReload> lastSectionReload_;
    uint64_t sectionReloadCount_ { 0 };
};
