/*
 * Hooks the gradient painter into toolbar drawing during static initialisation; the area comes
 * from the toolbar's bounds, not the layer.
 */
#include "Classes/UIToolbar+images.h"

#include "Classes/BarGradient.h"

void UIToolbarImages::drawLayerInContext(UIToolbar* toolbar, CALayer*, CGContextRef context)
{
    drawBarGradient(context, toolbar->bounds());
}

namespace {

struct Installation {
    Installation() { UIToolbar::setDrawLayerHook(UIToolbarImages::drawLayerInContext); }
};
[[maybe_unused]] const Installation installation;

}
