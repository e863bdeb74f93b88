/*
 * Keeps cells for just the rows that the bounds show. Layout runs tileCells, which loads the
 * counts if they are missing, sends cells that left the view to the reuse pool and asks the data
 * source for the rows that came in. Since the scroll view lays out on every change of offset,
 * scrolling drives the same path. Queries about cells tile first when the counts or the tiled
 * bounds are out of date. Touches go to the scroll view as well, and its drag state decides
 * whether a touch ends as a tap that selects.
 */
#include <UIKit/UITableView.h>

#include <UIKit/UIColor.h>
#include <UIKit/UITouch.h>

#include <Foundation/NSLog.h>
#include <Foundation/RunLoop.h>

#include <algorithm>
#include <cmath>

UITableView::UITableView(CGRect frame, UITableViewStyle style)
    : UIScrollView(frame)
    , style_(style)
{
    setBackgroundColor(UIColor::whiteColor().get());
    setAlwaysBounceVertical(true);
}

Ref<UITableView> UITableView::tableViewWithFrameStyle(CGRect frame, UITableViewStyle style)
{
    return make<UITableView>(frame, style);
}

void UITableView::setDataSource(UITableViewDataSource* dataSource)
{
    dataSource_ = dataSource;
    reloadData();
}

void UITableView::setRowHeight(CGFloat height)
{
    // A negative height becomes zero, and a height of zero shows no rows.
    rowHeight_ = std::max<CGFloat>(0, height);
    // The bounds have not changed, so without this a query before the next layout would take the
    // old cell frames for current.
    tiledBounds_.reset();
    setNeedsLayout();
}

// Counts.

void UITableView::loadCountsIfNeeded()
{
    if (!loaded_)
        loadCounts();
}

void UITableView::loadCounts()
{
    // The data source is outside code that may let go of the table during a call; this reference
    // keeps it alive to the end.
    Ref<UITableView> keep(this);
    // Sections first, then each section's rows: a data source may rely on that order.
    int sections = dataSource_ ? dataSource_->numberOfSectionsInTableView(this) : 1;
    // A negative count becomes zero, here and for the rows below. Without a data source there is
    // one section with no rows.
    rowCounts_.assign(static_cast<size_t>(std::max(0, sections)), 0);
    sectionStarts_.assign(rowCounts_.size(), 0);
    int64_t start = 0;
    for (size_t section = 0; section < rowCounts_.size(); ++section) {
        int rows = dataSource_ ? dataSource_->tableViewNumberOfRowsInSection(this, static_cast<int>(section)) : 0;
        rowCounts_[section] = std::max(0, rows);
        // Running sum of the rows before the section: counts of 3, 0 and 2 give starts of 0, 3 and
        // 3.
        sectionStarts_[section] = start;
        start += rowCounts_[section];
    }
    loaded_ = true;
    tiledBounds_.reset();
}

int UITableView::numberOfSections()
{
    loadCountsIfNeeded();
    return static_cast<int>(rowCounts_.size());
}

int UITableView::numberOfRowsInSection(int section)
{
    loadCountsIfNeeded();
    // Any section number is accepted here, so callers can use the result as their range check.
    if (section < 0 || static_cast<size_t>(section) >= rowCounts_.size())
        return 0;
    return rowCounts_[static_cast<size_t>(section)];
}

int64_t UITableView::totalRowCount() const
{
    return rowCounts_.empty() ? 0 : sectionStarts_.back() + rowCounts_.back();
}

std::optional<UITableView::RowKey> UITableView::rowForGlobalIndex(int64_t index) const
{
    // Past this check there is at least one section, and the first one starts at 0, so the search
    // below cannot return the beginning and the subtraction of 1 stays in range.
    if (index < 0 || index >= totalRowCount())
        return std::nullopt;
    // The last section that starts at or before the index: empty sections start where the next one does.
    auto after = std::upper_bound(sectionStarts_.begin(), sectionStarts_.end(), index);
    // With starts of 0, 3 and 3, index 3 finds the end, position 3, and so section 2, row 0,
    // passing over the empty section 1. Index 2 finds position 1 and so section 0, row 2.
    auto section = static_cast<size_t>(after - sectionStarts_.begin()) - 1;
    return RowKey { static_cast<int>(section), static_cast<int>(index - sectionStarts_[section]) };
}

CGRect UITableView::rowRect(RowKey row) const
{
    // The section is not checked: the counts must be loaded and the row must come from them.
    auto index = sectionStarts_[static_cast<size_t>(row.first)] + row.second;
    return CGRectMake(0, static_cast<CGFloat>(index) * rowHeight_, bounds().size.width, rowHeight_);
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath* indexPath)
{
    // The call for the row count also loads the counts that rowRect reads, and its zero for an
    // unknown section rejects the path before the starts are indexed.
    if (!indexPath || indexPath->row() < 0 || indexPath->row() >= numberOfRowsInSection(indexPath->section()))
        return CGRectZero;
    return rowRect({ indexPath->section(), indexPath->row() });
}

Ref<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point)
{
    loadCountsIfNeeded();
    if (rowHeight_ <= 0 || point.y < 0 || point.x < 0 || point.x >= bounds().size.width)
        return nullptr;
    // At a row height of 44, y = 100 gives index 2. A point below the last row gives an index past
    // the total and so no row.
    auto row = rowForGlobalIndex(static_cast<int64_t>(std::floor(point.y / rowHeight_)));
    return row ? NSIndexPath::indexPathForRowInSection(row->second, row->first) : nullptr;
}

// Cells.

std::vector<UITableView::RowKey> UITableView::rowsInView() const
{
    std::vector<RowKey> rows;
    CGRect box = bounds();
    if (rowHeight_ <= 0 || box.size.height <= 0)
        return rows;
    CGFloat top = box.origin.y, bottom = top + box.size.height;
    // Pulled beyond the top, the offset is negative and the rows still begin at index 0. With an
    // offset of 100, a view 480 tall and rows of 44, the indexes run from 2 to 13: row 13 starts
    // at 572, above the bottom at 580, and row 14 would start at 616.
    auto first = static_cast<int64_t>(std::floor(std::max<CGFloat>(0, top) / rowHeight_));
    for (int64_t index = first; static_cast<CGFloat>(index) * rowHeight_ < bottom; ++index) {
        auto row = rowForGlobalIndex(index);
        if (!row)
            break;
        rows.push_back(*row);
    }
    return rows;
}

void UITableView::tileCells()
{
    Ref<UITableView> keep(this);
    // Set while the data source is being called, so that its questions about cells do not start
    // another tiling inside this one.
    tiling_ = true;
    loadCountsIfNeeded();
    CGRect box = bounds();
    setContentSize(CGSizeMake(box.size.width, static_cast<CGFloat>(totalRowCount()) * rowHeight_));
    std::vector<RowKey> rows = rowsInView();

    for (auto it = visibleRows_.begin(); it != visibleRows_.end();) {
        // The search needs sorted rows; rowsInView collects them in ascending section and row
        // order, the same order as the map's keys.
        if (std::binary_search(rows.begin(), rows.end(), it->first)) {
            ++it;
            continue;
        }
        // Held here because erasing the entry drops the map's reference before the cell reaches
        // the pool. These cells leave before the new rows are filled, so the data source can take
        // them again in the same pass.
        Ref<UITableViewCell> cell = it->second.cell;
        it = visibleRows_.erase(it);
        enqueueReusableCell(cell.get());
    }

    for (RowKey row : rows) {
        auto visible = visibleRows_.find(row);
        if (visible == visibleRows_.end()) {
            auto indexPath = NSIndexPath::indexPathForRowInSection(row.second, row.first);
            Ref<UITableViewCell> cell = cellFromDataSource(row, indexPath.get());
            visible = visibleRows_.emplace(row, VisibleRow { indexPath, cell }).first;
            // A reused cell comes back unselected, so the selection is set from the table's record
            // whenever a row gets a cell.
            cell->setSelected(selectedRow_ && *selectedRow_ == *indexPath);
            addSubview(cell.get());
        }
        UITableViewCell* cell = visible->second.cell.get();
        // A cell already in place keeps any animation it runs.
        CGRect frame = rowRect(row);
        if (cell->frame() != frame)
            cell->setFrame(frame);
    }
    tiledBounds_ = box;
    tiling_ = false;
}

void UITableView::tileCellsIfStale()
{
    // A data source asking about the table while it fills a row sees the table as it is.
    if (tiling_)
        return;
    // Stale means that the counts are not loaded, the bounds have changed since the last tiling,
    // or the tiled bounds were reset.
    if (!loaded_ || tiledBounds_ != bounds())
        tileCells();
}

Ref<UITableViewCell> UITableView::cellFromDataSource(RowKey row, NSIndexPath* indexPath)
{
    Ref<UITableViewCell> cell = dataSource_ ? dataSource_->tableViewCellForRowAtIndexPath(this, indexPath) : nullptr;
    if (!cell) {
        // The table stays whole: the row shows an empty cell.
        NSLog("UITableView: the data source gave no cell for section %d, row %d; the row stays empty", row.first,
              row.second);
        // Without an identifier this cell is dropped, not pooled, when its row leaves the view.
        cell = make<UITableViewCell>(UITableViewCellStyleDefault, std::nullopt);
    }
    return cell;
}

void UITableView::enqueueReusableCell(UITableViewCell* cell)
{
    // Keeps the cell alive through its removal, even if the superview held the last other
    // reference.
    Ref<UITableViewCell> keep(cell);
    cell->removeFromSuperview();
    if (const auto& identifier = cell->reuseIdentifier())
        reusableCells_[*identifier].push_back(keep);
}

Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto pool = reusableCells_.find(identifier);
    if (pool == reusableCells_.end() || pool->second.empty())
        return nullptr;
    Ref<UITableViewCell> cell = pool->second.back();
    pool->second.pop_back();
    // Highlight and selection of the former row are cleared before the data source sees the cell.
    cell->prepareForReuse();
    return cell;
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath* indexPath)
{
    if (!indexPath)
        return nullptr;
    // After a change of bounds that has not been laid out yet, the answer still fits what is in
    // view.
    tileCellsIfStale();
    auto visible = visibleRows_.find({ indexPath->section(), indexPath->row() });
    return visible == visibleRows_.end() ? nullptr : visible->second.cell.get();
}

std::vector<Ref<NSIndexPath>> UITableView::indexPathsForVisibleRows()
{
    tileCellsIfStale();
    std::vector<Ref<NSIndexPath>> indexPaths;
    indexPaths.reserve(visibleRows_.size());
    for (auto& [row, visible] : visibleRows_)
        indexPaths.push_back(visible.indexPath);
    return indexPaths;
}

std::vector<UITableViewCell*> UITableView::visibleCells()
{
    tileCellsIfStale();
    std::vector<UITableViewCell*> cells;
    cells.reserve(visibleRows_.size());
    for (auto& [row, visible] : visibleRows_)
        cells.push_back(visible.cell.get());
    return cells;
}

void UITableView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    tileCells();
}

// Reloading.

void UITableView::reloadData()
{
    // Moved out first, so the table lists no visible rows while their cells are taken off the
    // screen.
    std::map<RowKey, VisibleRow> shown = std::exchange(visibleRows_, {});
    for (auto& [row, visible] : shown)
        enqueueReusableCell(visible.cell.get());
    // A reload drops the selection and any pending tap, as the old index paths may name other rows
    // afterwards.
    selectedRow_ = nullptr;
    touchedRow_ = nullptr;
    loaded_ = false;
    tiledBounds_.reset();
    setNeedsLayout();
}

void UITableView::reloadSectionsWithRowAnimation(NSIndexSet* sections, UITableViewRowAnimation animation)
{
    // A null set counts as an empty one: no section's cells are replaced, but the counts are still
    // asked again.
    Ref<NSIndexSet> reloaded = sections ? Ref<NSIndexSet>(sections) : NSIndexSet::indexSet();
    lastSectionReload_ = SectionReload { reloaded, animation };
    ++sectionReloadCount_;
    if (!loaded_) {
        // Nothing is shown yet: the next layout asks for everything.
        setNeedsLayout();
        return;
    }
    Ref<UITableView> keep(this);
    auto inReload = [&](int section) { return reloaded->containsIndex(static_cast<size_t>(section)); };

    // Without an animation the old cells can fill the new rows at once.
    bool animated = animation != UITableViewRowAnimationNone && UIView::areAnimationsEnabled();
    std::vector<Ref<UITableViewCell>> departing;
    for (auto it = visibleRows_.begin(); it != visibleRows_.end();) {
        if (!inReload(it->first.first)) {
            ++it;
            continue;
        }
        // Departing cells stay out of the pool until the animation is over; otherwise the data
        // source could refill one that is still leaving the screen.
        if (animated)
            departing.push_back(it->second.cell);
        else
            enqueueReusableCell(it->second.cell.get());
        it = visibleRows_.erase(it);
    }
    if (selectedRow_ && inReload(selectedRow_->section()))
        selectedRow_ = nullptr;
    if (touchedRow_ && inReload(touchedRow_->section()))
        touchedRow_ = nullptr;

    // The counts come first because tiling works from them. Rows of other sections keep their
    // cells and are moved if a reloaded section above them grew or shrank.
    loadCounts();
    tileCells();
    if (animated) {
        std::vector<Ref<UITableViewCell>> arriving;
        for (auto& [row, visible] : visibleRows_) {
            if (inReload(row.first))
                arriving.push_back(visible.cell);
        }
        animateRows(departing, arriving, animation);
    }
    // Subclasses lay out over the new cells.
    setNeedsLayout();
}

void UITableView::animateRows(const std::vector<Ref<UITableViewCell>>& departing,
                              const std::vector<Ref<UITableViewCell>>& arriving, UITableViewRowAnimation animation)
{
    // Left and right slide the rows across; every other kind fades them.
    CGFloat width = bounds().size.width;
    // In a table 320 wide, left gives a shift of 320: new rows start at x = -320 and end at 0,
    // while old ones go from 0 to 320. Right is the mirror image.
    CGFloat shift = animation == UITableViewRowAnimationLeft ? width : animation == UITableViewRowAnimationRight ? -width : 0;
    // The starting state is set before the animation block opens, so it applies at once and only
    // the way back to the final state is animated.
    for (auto& cell : arriving) {
        if (shift != 0)
            cell->setFrame(CGRectOffset(cell->frame(), -shift, 0));
        else
            cell->setAlpha(0);
    }
    UIView::beginAnimations(std::nullopt);
    UIView::setAnimationDuration(rowAnimationDuration);
    for (auto& cell : arriving) {
        if (shift != 0)
            cell->setFrame(CGRectOffset(cell->frame(), shift, 0));
        else
            cell->setAlpha(1);
    }
    for (auto& cell : departing) {
        if (shift != 0)
            cell->setFrame(CGRectOffset(cell->frame(), shift, 0));
        else
            cell->setAlpha(0);
    }
    UIView::commitAnimations();
    // The old cells stay on screen until they are out of sight, then wait for reuse.
    RunLoop::main().schedule(rowAnimationDuration, [table = Ref<UITableView>(this), departing] {
        // Each cell leaves the superview before its alpha returns to 1, so a faded one does not
        // flash. Its frame may still be shifted; tiling corrects that when a row uses the cell
        // again.
        for (auto& cell : departing) {
            table->enqueueReusableCell(cell.get());
            cell->setAlpha(1);
        }
    });
}

// Selection.

void UITableView::deselectRowAtIndexPathAnimated(const NSIndexPath* indexPath, bool animated)
{
    if (!indexPath)
        return;
    // Forgotten before the cell is looked up, since the lookup may tile and would mark a new cell
    // as selected. A row out of view needs nothing more.
    if (selectedRow_ && *selectedRow_ == *indexPath)
        selectedRow_ = nullptr;
    if (UITableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelectedAnimated(false, animated);
}

void UITableView::touchesBegan(const TouchSet& touches, UIEvent* event)
{
    UIScrollView::touchesBegan(touches, event);
    clearTouchedRow();
    UITouch* touch = touches.anyObject();
    if (!touch)
        return;
    // The scroll view has already stopped any motion, so the row is looked up at the offset where
    // the finger caught the content.
    touchedRow_ = indexPathForRowAtPoint(touch->locationInView(this));
    if (UITableViewCell* cell = cellForRowAtIndexPath(touchedRow_.get()))
        cell->setHighlighted(true);
    else
        touchedRow_ = nullptr;
}

void UITableView::touchesMoved(const TouchSet& touches, UIEvent* event)
{
    UIScrollView::touchesMoved(touches, event);
    // A drag ends the chance of a tap for the rest of this touch.
    if (isDragging())
        clearTouchedRow();
}

void UITableView::touchesEnded(const TouchSet& touches, UIEvent* event)
{
    // Read before the scroll view handles the end, which clears its dragging state.
    bool tapped = touchedRow_ && !isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (tapped)
        selectTouchedRow();
    else
        clearTouchedRow();
}

void UITableView::touchesCancelled(const TouchSet& touches, UIEvent* event)
{
    UIScrollView::touchesCancelled(touches, event);
    clearTouchedRow();
}

void UITableView::clearTouchedRow()
{
    // With no touched row the null path finds no cell, so this can be called at any time.
    Ref<NSIndexPath> row = std::exchange(touchedRow_, nullptr);
    if (UITableViewCell* cell = cellForRowAtIndexPath(row.get()))
        cell->setHighlighted(false);
}

void UITableView::selectTouchedRow()
{
    Ref<UITableView> keep(this);
    // The caller has made sure that there is a touched row: it is dereferenced below without a
    // check.
    Ref<NSIndexPath> row = std::exchange(touchedRow_, nullptr);
    if (selectedRow_ && *selectedRow_ != *row) {
        if (UITableViewCell* previous = cellForRowAtIndexPath(selectedRow_.get()))
            previous->setSelected(false);
    }
    selectedRow_ = row;
    if (UITableViewCell* cell = cellForRowAtIndexPath(row.get())) {
        // Selected before the highlight goes, so one of the two flags stays set and the cell does
        // not drop its highlighted look in between.
        cell->setSelected(true);
        cell->setHighlighted(false);
    }
    // Told last, when the table's state is complete, so the delegate may deselect the row or
    // reload from inside the call. Tapping the row that is already selected tells it again.
    if (delegate_)
        delegate_->tableViewDidSelectRowAtIndexPath(this, row.get());
}
