// The toolbar extension "images": every toolbar of the process draws the app's grey bar gradient
// as its whole background, whatever its tint. It acts from load time, as an extension of the
// class does, so no part of the app has to install it.
#pragma once

#include <UIKit/UIToolbar.h>

namespace UIToolbarImages {

// The toolbar's layer drawing: the gradient over the toolbar's bounds, into the layer's context.
void drawLayerInContext(UIToolbar* toolbar, CALayer* layer, CGContextRef context);

}
