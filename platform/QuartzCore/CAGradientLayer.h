// A layer that draws a linear gradient of its colours, by default from its top edge (first colour)
// to its bottom edge (last colour), evenly spread unless locations are given.
#pragma once

#include <QuartzCore/CALayer.h>

class CAGradientLayer : public CALayer {
public:
    static Ref<CAGradientLayer> layer();

    std::vector<CGColor*> colors() const;
    void setColors(const std::vector<CGColor*>& colors);
    // Empty: the colours spread evenly from 0 to 1.
    const std::vector<CGFloat>& locations() const { return locations_; }
    void setLocations(std::vector<CGFloat> locations);
    // Unit coordinates of the layer's bounds: (0.5, 0) and (0.5, 1) by default.
    CGPoint startPoint() const { return startPoint_; }
    void setStartPoint(CGPoint point);
    CGPoint endPoint() const { return endPoint_; }
    void setEndPoint(CGPoint point);

    void drawInContext(CGContext* context) override;

private:
    std::vector<Ref<CGColor>> colors_;
    std::vector<CGFloat> locations_;
    CGPoint startPoint_ { 0.5f, 0.0f };
    CGPoint endPoint_ { 0.5f, 1.0f };
};
