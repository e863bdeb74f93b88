// How the runtime's own chrome looks: bar backgrounds, bordered button faces and the alert and
// sheet panels, all shaded from one tint colour.
#pragma once

#include <CoreGraphics/CGContext.h>
#include <Foundation/Ref.h>

#include <string>

class UIColor;
class UIFont;

namespace ChromeDrawing {

// What a bar without a tint of its own is drawn in: the platform's blue grey.
Ref<UIColor> defaultBarTint();
// The blue of a done button.
Ref<UIColor> doneTint();

// The tint mixed with white (amount > 0) or black (amount < 0); the alpha stays.
Ref<UIColor> shade(const UIColor* color, CGFloat amount);

// A bar's background: a vertical gradient over the bounds from a lighter shade of the tint at the
// top edge to the tint at the bottom edge, with a dark line along the bottom. No tint: the default.
void drawBarBackground(CGContextRef context, CGRect bounds, const UIColor* tint);
// A bordered button: a rounded rectangle shaded from the colour, darker while pressed.
void drawButtonFace(CGContextRef context, CGRect rect, const UIColor* color, bool pressed);
// A one-line white title centred in the rectangle, engraved (a dark copy a point above it).
void drawTitle(CGContextRef context, CGRect rect, const std::string& title, const UIFont* font);
// A rounded panel filled with the colour and edged with a thin light line (alert boxes).
void drawPanel(CGContextRef context, CGRect rect, const UIColor* color, CGFloat cornerRadius);

}
