/*
 * Controls when a controller's view exists: view() builds it on first request, and a memory
 * warning drops it while it is in no window, so that the next view() builds it again. setView()
 * swaps the view and keeps its pointer back to the controller in step. The title and toolbar items
 * are stored here and passed on to the navigation item and toolbar.
 */
#include <UIKit/UIViewController.h>

#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UINavigationController.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UIView.h>

UIViewController::UIViewController()
{
    NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(this, SEL(UIViewController, memoryWarning),
        UIApplicationDidReceiveMemoryWarningNotification, nullptr);
}

UIViewController::~UIViewController()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    // The view may outlive the controller and does not retain it, so the pointer back is cleared,
    // unless another controller has since taken the view.
    if (view_ && view_->viewController() == this)
        view_->setViewController(nullptr);
}

UIView* UIViewController::view()
{
    if (!view_) {
        // loadView() is expected to call setView(), so that viewDidLoad() can use view() without
        // loading again.
        loadView();
        viewDidLoad();
    }
    return view_.get();
}

void UIViewController::setInterfaceFileView(UIView* view)
{
    interfaceFileView_ = view;
}

void UIViewController::setView(UIView* view)
{
    if (view_ && view_->viewController() == this)
        view_->setViewController(nullptr);
    view_ = view;
    if (view_)
        view_->setViewController(this);
}

void UIViewController::loadView()
{
    // This reference stays after an unload, so a reload brings back the same view object.
    if (interfaceFileView_)
        setView(interfaceFileView_.get());
    else
        setView(make<UIView>(UIScreen::mainScreen()->applicationFrame()).get());
}

void UIViewController::memoryWarning(NSNotification*)
{
    // An override may release the last other reference to the controller.
    Ref<UIViewController> keep(this);
    didReceiveMemoryWarning();
}

void UIViewController::didReceiveMemoryWarning()
{
    if (!view_ || view_->window())
        return;
    setView(nullptr);
    viewDidUnload();
}

void UIViewController::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    navigationItem()->setTitle(title_);
}

UINavigationItem* UIViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = make<UINavigationItem>(title_);
    return navigationItem_.get();
}

void UIViewController::setToolbarItems(std::vector<Ref<UIBarButtonItem>> items)
{
    setToolbarItemsAnimated(std::move(items), false);
}

void UIViewController::setToolbarItemsAnimated(std::vector<Ref<UIBarButtonItem>> items, bool animated)
{
    toolbarItems_ = std::move(items);
    if (navigationController_ && navigationController_->topViewController() == this)
        navigationController_->toolbar()->setItemsAnimated(toolbarItems_, animated);
}

UIResponder* UIViewController::nextResponder() const
{
    // Reads view_ directly, so walking the responder chain never loads a view.
    return view_ ? view_->superview() : nullptr;
}
