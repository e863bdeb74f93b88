// A view of the test's own class whose last release the test can see: the flag is set when the
// view is freed.
#pragma once

#include <CoreGraphics/CGGeometry.h>

template<typename View>
class Tracked : public View {
public:
    Tracked(CGRect frame, bool& freed)
        : View(frame)
        , freed_(freed)
    {
    }
    ~Tracked() override { freed_ = true; }

private:
    bool& freed_;
};
