#include "Classes/ShadowedTableView.h"

#include <QuartzCore/CATransaction.h>
#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/UIColor.h>

QUORVANE_REGISTER_CLASS(ShadowedTableView);

namespace {

constexpr CGFloat inverseHeight = 10.0f;
constexpr CGFloat normalHeight = 20.0f;

}

Ref<CAGradientLayer> ShadowedTableView::shadowAsInverse(bool inverse)
{
    Ref<CAGradientLayer> newShadow = CAGradientLayer::layer();
    newShadow->setFrame(CGRectMake(0.0f, 0.0f, frame().size.width, inverse ? inverseHeight : normalHeight));

    Ref<UIColor> darkColor = UIColor::colorWithRedGreenBlueAlpha(0.0f, 0.0f, 0.0f, inverse ? 0.25f : 0.5f);
    // The shadow fades into the table's background. A table with none fades the dark colour itself
    // out (clear black), so that no colour the table does not show tints the band.
    Ref<UIColor> background = backgroundColor() ? Ref<UIColor>(backgroundColor()) : UIColor::clearColor();
    Ref<UIColor> lightColor = background->colorWithAlphaComponent(0.0f);

    if (inverse)
        newShadow->setColors({ lightColor->CGColor(), darkColor->CGColor() });
    else
        newShadow->setColors({ darkColor->CGColor(), lightColor->CGColor() });
    return newShadow;
}

void ShadowedTableView::layoutSubviews()
{
    UITableView::layoutSubviews();

    CALayer* tableLayer = layer();
    if (!originShadow_) {
        Ref<CAGradientLayer> shadow = shadowAsInverse(false);
        originShadow_ = shadow.get();
        tableLayer->insertSublayerAtIndex(originShadow_, 0);
    } else if (tableLayer->sublayers().empty() || !tableLayer->sublayers().front()->isEqual(originShadow_)) {
        // Cells and other sublayers added since may have come beneath it.
        tableLayer->insertSublayerAtIndex(originShadow_, 0);
    }

    // The origin shadow follows the scroll position at once; an implicit animation would make it
    // trail behind the content.
    CATransaction::begin();
    CATransaction::setValueForKey(true, kCATransactionDisableActions);
    CGRect originShadowFrame = originShadow_->frame();
    originShadowFrame.origin.y = contentOffset().y;
    originShadowFrame.size.width = frame().size.width;
    originShadow_->setFrame(originShadowFrame);
    CATransaction::commit();

    std::vector<Ref<NSIndexPath>> visibleRows = indexPathsForVisibleRows();
    if (visibleRows.empty()) {
        removeShadow(topShadow_);
        removeShadow(bottomShadow_);
        return;
    }

    NSIndexPath* firstRow = visibleRows.front().get();
    if (firstRow->section() == 0 && firstRow->row() == 0) {
        UITableViewCell* cell = cellForRowAtIndexPath(firstRow);
        placeShadowInCell(topShadow_, true, cell);
        CGRect topShadowFrame = topShadow_->frame();
        topShadowFrame.origin.y = -inverseHeight;
        topShadowFrame.size.width = cell->frame().size.width;
        topShadow_->setFrame(topShadowFrame);
    } else {
        removeShadow(topShadow_);
    }

    NSIndexPath* lastRow = visibleRows.back().get();
    bool lastSection = lastRow->section() == numberOfSections() - 1;
    if (lastSection && lastRow->row() == numberOfRowsInSection(lastRow->section()) - 1) {
        UITableViewCell* cell = cellForRowAtIndexPath(lastRow);
        placeShadowInCell(bottomShadow_, false, cell);
        CGRect bottomShadowFrame = bottomShadow_->frame();
        bottomShadowFrame.origin.y = cell->frame().size.height;
        bottomShadowFrame.size.width = cell->frame().size.width;
        bottomShadow_->setFrame(bottomShadowFrame);
    } else {
        removeShadow(bottomShadow_);
    }
}

void ShadowedTableView::placeShadowInCell(Ref<CAGradientLayer>& shadow, bool inverse, UITableViewCell* cell)
{
    CALayer* cellLayer = cell->layer();
    if (!shadow) {
        shadow = shadowAsInverse(inverse);
        cellLayer->insertSublayerAtIndex(shadow.get(), 0);
        return;
    }
    // Re-inserted only when it is not already first in this cell's layer: also when another cell
    // now shows the row, which takes it out of the cell that showed it before.
    const std::vector<Ref<CALayer>>& sublayers = cellLayer->sublayers();
    if (sublayers.empty() || sublayers.front().get() != shadow.get())
        cellLayer->insertSublayerAtIndex(shadow.get(), 0);
}

void ShadowedTableView::removeShadow(Ref<CAGradientLayer>& shadow)
{
    if (!shadow)
        return;
    shadow->removeFromSuperlayer();
    shadow = nullptr;
}

ShadowedTableView::~ShadowedTableView()
{
    // The origin shadow was never the table's to release: its layer lets it go.
    topShadow_ = nullptr;
    bottomShadow_ = nullptr;
}
