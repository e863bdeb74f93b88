// The chevron at the right of a table cell that leads somewhere: grey, white while the cell shows
// its highlight.
#pragma once

#include <UIKit/UIView.h>

class DisclosureIndicatorView : public UIView {
public:
    DisclosureIndicatorView();
    static constexpr CGSize size { 10, 14 };

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    void drawRect(CGRect rect) override;

private:
    bool highlighted_ { false };
};
