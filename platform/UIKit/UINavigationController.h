// A view controller that shows another (its root) under a navigation bar, with a toolbar below
// that stays hidden until asked for. Its view fills the screen (the runtime has no status bar):
// the bar is 44 points at the top, the toolbar 44 points at the bottom, the top controller's view
// between them.
#pragma once

#include <UIKit/UINavigationBar.h>
#include <UIKit/UIToolbar.h>
#include <UIKit/UIViewController.h>

#include <vector>

class UINavigationController : public UIViewController {
public:
    explicit UINavigationController(UIViewController* rootViewController);

    const std::vector<Ref<UIViewController>>& viewControllers() const { return viewControllers_; }
    UIViewController* topViewController() const { return viewControllers_.back().get(); }

    UINavigationBar* navigationBar() const { return navigationBar_.get(); }
    UIToolbar* toolbar() const { return toolbar_.get(); }
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden);

    void loadView() override;

protected:
    ~UINavigationController() override;

private:
    void layoutContent();

    std::vector<Ref<UIViewController>> viewControllers_;
    Ref<UINavigationBar> navigationBar_;
    Ref<UIToolbar> toolbar_;
    bool toolbarHidden_ { true };
};
