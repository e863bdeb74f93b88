/*
 * Fades a dimming window in with its content, and out again before it reports back. dismiss stores
 * the callback, and the end of the animation brings control to dismissalEnded, which hides the
 * window and runs it.
 */
#include <UIKit/UIModalWindow.h>

#include <UIKit/UIColor.h>
#include <UIKit/UIScreen.h>

namespace {
constexpr CGFloat dimming = 0.4f;
}

UIModalWindow::UIModalWindow()
    : UIWindow(UIScreen::mainScreen()->bounds())
{
    setWindowLevel(UIWindowLevelAlert);
    setBackgroundColor(UIColor::colorWithWhiteAlpha(0, dimming).get());
    setOpaque(false);
}

void UIModalWindow::present(UIView* content, const std::function<void()>& alongside)
{
    for (UIWindow* window : UIWindow::visibleWindows())
        window->cancelCurrentTouch();
    addSubview(content);
    // Set outside the animation block, so the fade starts from 0.
    setAlpha(0);
    setHidden(false);
    UIView::beginAnimations(std::nullopt);
    setAlpha(1);
    if (alongside)
        alongside();
    UIView::commitAnimations();
}

void UIModalWindow::dismiss(std::function<void()> done, const std::function<void()>& alongside)
{
    done_ = std::move(done);
    UIView::beginAnimations(std::nullopt);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector(SEL(UIModalWindow, dismissalEnded));
    setAlpha(0);
    if (alongside)
        alongside();
    UIView::commitAnimations();
}

void UIModalWindow::dismissalEnded()
{
    setHidden(true);
    // Emptied before the call: the callback may hold the owner of this window, and a stored copy
    // would keep both alive.
    if (auto done = std::exchange(done_, nullptr))
        done();
}
