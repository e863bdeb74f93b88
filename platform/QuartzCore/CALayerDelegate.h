// What a layer asks of the object that owns it: its drawing, and whether a property change animates.
// Views are their layers' delegates.
#pragma once

#include <string>

class CALayer;
class CGContext;

class CALayerDelegate {
public:
    virtual ~CALayerDelegate() = default;

    // Draws the layer's content into the context (points, y downward, the layer's bounds). The
    // default draws nothing and tells the layer so, which then keeps no surface.
    virtual void drawLayerInContext(CALayer* layer, CGContext* context);

    // Asked just before the layer's property `key` changes, while the layer still shows its old
    // value. False makes the change without an implicit animation (a view answers false and runs
    // its own animation blocks instead).
    virtual bool layerShouldAnimateImplicitlyForKey(CALayer* layer, const std::string& key);
};
