// The window an alert or an action sheet shows in: over every other window, the size of the
// screen, dimming what lies beneath and taking every touch while it shows.
#pragma once

#include <UIKit/UIWindow.h>

#include <functional>

class UIModalWindow : public UIWindow {
public:
    UIModalWindow();

    // Shows the window with the content on it and fades it in; the other windows' touches are
    // cancelled. Changes that `alongside` makes to the content animate with the fade.
    void present(UIView* content, const std::function<void()>& alongside = nullptr);
    // Fades the window out, then hides it and calls `done` (on the run loop's clock).
    void dismiss(std::function<void()> done, const std::function<void()>& alongside = nullptr);

private:
    void dismissalEnded();

    std::function<void()> done_;
};
