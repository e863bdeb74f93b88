// Manages one screen's view: loads it on first use (loadView, then viewDidLoad), gives it a title
// and a navigation item for the navigation bar, items for the toolbar, and lets the view go on a
// memory warning while it is off screen.
#pragma once

#include <Foundation/Ref.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIResponder.h>

#include <optional>
#include <string>
#include <vector>

class NSNotification;
class UINavigationController;
class UIView;

class UIViewController : public UIResponder {
public:
    UIViewController();

    // Loads the view first if it is not loaded yet.
    UIView* view();
    bool isViewLoaded() const { return view_; }
    void setView(UIView* view);
    // The interface file's "view" outlet: the view that loadView takes when the view is first
    // asked for, so viewDidLoad runs then, as for a view loaded any other way.
    void setInterfaceFileView(UIView* view);
    // Makes the view: by default the interface file's, else a plain view filling the screen.
    // Called by view() only.
    virtual void loadView();
    virtual void viewDidLoad() { }
    // The view has been let go (after a memory warning); the controller's other fields stay.
    virtual void viewDidUnload() { }

    // By default lets the view go when it is loaded but in no window.
    virtual void didReceiveMemoryWarning();

    const std::optional<std::string>& title() const { return title_; }
    // Also the navigation item's title, which the navigation bar shows.
    void setTitle(std::optional<std::string> title);
    // Made on first use, with the controller's title.
    UINavigationItem* navigationItem();
    // The navigation controller the controller is in, or none (not retained).
    UINavigationController* navigationController() const { return navigationController_; }

    const std::vector<Ref<UIBarButtonItem>>& toolbarItems() const { return toolbarItems_; }
    void setToolbarItems(std::vector<Ref<UIBarButtonItem>> items);
    // Shown in the navigation controller's toolbar while the controller is on top; animated,
    // they fade in.
    void setToolbarItemsAnimated(std::vector<Ref<UIBarButtonItem>> items, bool animated);

    // After the view: the view's superview.
    UIResponder* nextResponder() const override;

protected:
    ~UIViewController() override;

private:
    friend class UINavigationController;
    void memoryWarning(NSNotification* notification);

    Ref<UIView> view_;
    Ref<UIView> interfaceFileView_;
    std::optional<std::string> title_;
    Ref<UINavigationItem> navigationItem_;
    UINavigationController* navigationController_ { nullptr };
    std::vector<Ref<UIBarButtonItem>> toolbarItems_;
};
