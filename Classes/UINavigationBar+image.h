// The navigation bar extension "image": every navigation bar of the process draws the app's grey
// bar gradient as its whole background, whatever its tint. It acts from load time, as an
// extension of the class does, so no part of the app has to install it.
#pragma once

#include <UIKit/UINavigationBar.h>

namespace UINavigationBarImage {

// The navigation bar's drawRect: the gradient over the bar's whole bounds, into the current
// drawing context. The rectangle to redraw is not read: every redraw paints the whole bar, and
// only the context's clip limits what changes.
void drawRect(UINavigationBar* bar, CGRect rect);

}
