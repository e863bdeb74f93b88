/*
 * Paints the bar gradient across a navigation bar; a file-scope object's constructor hooks the
 * function in during static initialisation.
 */
#include "Classes/UINavigationBar+image.h"

#include "Classes/BarGradient.h"

#include <UIKit/UIGraphics.h>

void UINavigationBarImage::drawRect(UINavigationBar* bar, CGRect)
{
    drawBarGradient(UIGraphicsGetCurrentContext(), bar->bounds());
}

namespace {

struct Installation {
    Installation() { UINavigationBar::setDrawRectHook(UINavigationBarImage::drawRect); }
};
[[maybe_unused]] const Installation installation;

}
