// Colours for building test layer trees.
#pragma once

#include <CoreGraphics/CGColor.h>
#include <Foundation/Ref.h>

inline Ref<CGColor> color(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
{
    return make<CGColor>(red, green, blue, alpha);
}
