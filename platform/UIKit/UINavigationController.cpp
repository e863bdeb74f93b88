/*
 * Stacks a root controller's view, a navigation bar and a toolbar in one container. The
 * constructor links the root to this controller and fills both bars from it; the views come
 * together only in loadView, and layoutContent sets their frames then and on later calls to
 * setToolbarHidden.
 */
#include <UIKit/UINavigationController.h>

#include <UIKit/UIScreen.h>

UINavigationController::UINavigationController(UIViewController* rootViewController)
    : viewControllers_ { rootViewController }
    , navigationBar_(make<UINavigationBar>())
    , toolbar_(make<UIToolbar>())
{
    // The root must not be null. The destructor clears this link, since others may keep the root
    // alive longer.
    rootViewController->navigationController_ = this;
    navigationBar_->setItems({ rootViewController->navigationItem() });
    toolbar_->setItems(rootViewController->toolbarItems());
    toolbar_->setHidden(true);
}

UINavigationController::~UINavigationController()
{
    for (const Ref<UIViewController>& controller : viewControllers_) {
        if (controller->navigationController_ == this)
            controller->navigationController_ = nullptr;
    }
}

void UINavigationController::loadView()
{
    auto container = make<UIView>(UIScreen::mainScreen()->applicationFrame());
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // layoutContent reads view(), so the container has to be set before it runs.
    setView(container.get());
    UIView* content = topViewController()->view();
    content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    container->addSubview(content);
    container->addSubview(navigationBar_.get());
    container->addSubview(toolbar_.get());
    layoutContent();
}

void UINavigationController::setToolbarHidden(bool hidden)
{
    toolbarHidden_ = hidden;
    toolbar_->setHidden(hidden);
    // Before loading there is nothing to place; loadView lays out with the stored flag.
    if (isViewLoaded())
        layoutContent();
}

void UINavigationController::layoutContent()
{
    CGRect area = view()->bounds();
    CGFloat width = area.size.width;
    // In a container 480 high, a shown toolbar gives bottom 436 and a content height of 392; a
    // hidden one gives 480 and 436.
    CGFloat bottom = area.size.height - (toolbarHidden_ ? 0 : UIToolbar::height);
    navigationBar_->setFrame(CGRectMake(0, 0, width, UINavigationBar::height));
    toolbar_->setFrame(CGRectMake(0, area.size.height - UIToolbar::height, width, UIToolbar::height));
    topViewController()->view()->setFrame(CGRectMake(0, UINavigationBar::height, width, bottom - UINavigationBar::height));
}
