// A visible window that is not the key window, so tests change no process-wide window state.
#pragma once

#include <UIKit/UIWindow.h>

inline Ref<UIWindow> shownWindow(CGRect frame)
{
    auto window = make<UIWindow>(frame);
    window->setHidden(false);
    return window;
}
