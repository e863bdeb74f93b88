// The device screen: its size in points and its scale (pixels per point), which the launch sets
// from the device profile: a phone of 320 x 480 points at 2x by default, a tablet of 768 x 1024.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/NSObject.h>

class UIScreen : public NSObject {
public:
    static UIScreen* mainScreen();

    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds) { bounds_ = bounds; }
    // No status bar is drawn: the whole screen is the application's.
    CGRect applicationFrame() const { return bounds_; }
    CGFloat scale() const { return scale_; }
    void setScale(CGFloat scale) { scale_ = scale; }

private:
    CGRect bounds_ { { 0, 0 }, { 320, 480 } };
    CGFloat scale_ { 2 };
};
