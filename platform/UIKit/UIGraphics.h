// UIKit's current drawing context: a stack, pushed around every drawRect.
#pragma once

#include <CoreGraphics/CGContext.h>

// The innermost pushed context, or none outside drawing.
CGContextRef UIGraphicsGetCurrentContext();
// The stack holds a reference to each context it holds.
void UIGraphicsPushContext(CGContextRef context);
void UIGraphicsPopContext();
