// The results screen's table: a plain table view whose layout pass lays three soft shadow bands,
// one pinned to the top of the visible area behind everything, one above the first row and one
// below the last row while each of those rows is in view.
#pragma once

#include <UIKit/UITableView.h>

#include <QuartzCore/CAGradientLayer.h>

class ShadowedTableView : public UITableView {
public:
    using UITableView::UITableView;

    // A new band as wide as the table, placed nowhere: dark at its top fading to clear and 20
    // points high (normal), or clear at its top darkening downward and 10 points high (inverse).
    Ref<CAGradientLayer> shadowAsInverse(bool inverse);
    void layoutSubviews() override;

protected:
    ~ShadowedTableView() override;

private:
    // Takes a shadow into the cell's layer, made first when there is none, beneath the cell's content.
    void placeShadowInCell(Ref<CAGradientLayer>& shadow, bool inverse, UITableViewCell* cell);
    static void removeShadow(Ref<CAGradientLayer>& shadow);

    // The table's own layer holds it from the first layout pass to the table's end.
    CAGradientLayer* originShadow_ { nullptr };
    Ref<CAGradientLayer> topShadow_;
    Ref<CAGradientLayer> bottomShadow_;
};
