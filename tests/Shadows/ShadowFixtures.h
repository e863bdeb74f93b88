// A shadowed table of rows of 44 points, 320 x 200 (four and a half rows in view), at the top of
// a window, and readers for the shadow bands its layout pass lays.
#pragma once

#include "TableView/TableFixtures.h"

#include "Classes/ShadowedTableView.h"

#include <array>
#include <vector>

using Components = std::array<CGFloat, 4>;

class ShadowedTable : public TableInWindow {
protected:
    void SetUp() override { table = shadowed; }

    void scrollTo(CGFloat y) { shadowed->setContentOffset(CGPointMake(0, y)); }
    UITableViewCell* cell(int row, int section = 0)
    {
        return shadowed->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, section).get());
    }
    // The table layer's first sublayer, where the origin shadow stays.
    CAGradientLayer* originShadow() const
    {
        const auto& sublayers = shadowed->layer()->sublayers();
        return sublayers.empty() ? nullptr : dynamic_cast<CAGradientLayer*>(sublayers.front().get());
    }
    // The shadow bands in a layer, in sublayer order.
    static std::vector<CAGradientLayer*> shadowsIn(const CALayer* layer)
    {
        std::vector<CAGradientLayer*> shadows;
        for (const Ref<CALayer>& sublayer : layer->sublayers()) {
            if (auto* shadow = dynamic_cast<CAGradientLayer*>(sublayer.get()))
                shadows.push_back(shadow);
        }
        return shadows;
    }
    // Every band in the cells in view, whichever cell holds it.
    std::vector<CAGradientLayer*> cellShadows()
    {
        std::vector<CAGradientLayer*> shadows;
        for (UITableViewCell* visible : shadowed->visibleCells()) {
            for (CAGradientLayer* shadow : shadowsIn(visible->layer()))
                shadows.push_back(shadow);
        }
        return shadows;
    }
    static std::vector<Components> colorsOf(const CAGradientLayer* shadow)
    {
        std::vector<Components> colors;
        for (const CGColor* color : shadow->colors())
            colors.push_back({ color->red(), color->green(), color->blue(), color->alpha() });
        return colors;
    }

    Ref<ShadowedTableView> shadowed = make<ShadowedTableView>(CGRectMake(0, 0, 320, 200));
};

// Bands by their height: the top shadow is 10 points high, the origin and bottom shadows 20.
constexpr CGFloat topShadowHeight = 10;
constexpr CGFloat bottomShadowHeight = 20;
inline const Components halfBlack { 0, 0, 0, 0.5f };
inline const Components quarterBlack { 0, 0, 0, 0.25f };
inline const Components clearWhite { 1, 1, 1, 0 };
