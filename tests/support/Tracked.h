// A view of the test's own class whose last release the test can see: the flag is set when the
// view is freed.
#pragma once

#include <CoreGraphics/CGGeometry.h>

#include <utility>

template<typename View>
class Tracked : public View {
public:
    // What follows the flag goes to the view's own constructor, after the frame.
    template<typename... Arguments>
    Tracked(CGRect frame, bool& freed, Arguments&&... arguments)
        : View(frame, std::forward<Arguments>(arguments)...)
        , freed_(freed)
    {
    }
    ~Tracked() override { freed_ = true; }

private:
    bool& freed_;
};
