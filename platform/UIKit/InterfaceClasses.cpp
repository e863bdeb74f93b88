// The runtime's own classes that interface files may name, with their settings and outlets.
#include <UIKit/InterfaceClassRegistry.h>

#include <UIKit/UILabel.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UITableViewController.h>
#include <UIKit/UIViewController.h>
#include <UIKit/UIWindow.h>

#include <array>
#include <utility>

// Takes either four numbers, as red, green, blue and alpha, or a colour's name. No value makes the
// registry report the setting as refused.
std::optional<Ref<UIColor>> InterfaceSettingValue<UIColor*>::from(const PropertyList& value)
{
    if (auto components = InterfaceSettingDetail::numbers<4>(value))
        return UIColor::colorWithRedGreenBlueAlpha((*components)[0], (*components)[1], (*components)[2], (*components)[3]);
    const std::string* name = value.string();
    if (!name)
        return std::nullopt;
    // Holds functions rather than colours, so building the table creates no colour and a lookup
    // calls just the one that matches.
    static const std::array<std::pair<const char*, Ref<UIColor> (*)()>, 11> named { {
        { "black", UIColor::blackColor },
        { "darkGray", UIColor::darkGrayColor },
        { "gray", UIColor::grayColor },
        { "lightGray", UIColor::lightGrayColor },
        { "white", UIColor::whiteColor },
        { "clear", UIColor::clearColor },
        { "red", UIColor::redColor },
        { "green", UIColor::greenColor },
        { "blue", UIColor::blueColor },
        { "yellow", UIColor::yellowColor },
        { "orange", UIColor::orangeColor },
    } };
    for (const auto& [colorName, color] : named) {
        // An exact, case-sensitive comparison: darkGray is found, darkgray is not.
        if (*name == colorName)
            return color();
    }
    return std::nullopt;
}

// Runs inside the registry's constructor, so it must add to this object directly. Going through
// shared() here would re-enter the initialisation of the static that is still being built.
void InterfaceClassRegistry::addPlatformClasses()
{
    // A window from an interface file fills the screen unless its frame says otherwise.
    addClass("UIWindow", [] { return Ref<NSObject>(make<UIWindow>(UIScreen::mainScreen()->bounds())); });
    addClass<UIView>("UIView");
    addClass<UILabel>("UILabel");
    addClass<UIViewController>("UIViewController");
    addClass<UITableView>("UITableView");
    addClass<UITableViewController>("UITableViewController");

    // The type of each setter's parameter selects the InterfaceSettingValue that converts the
    // value, so a setter with a new parameter type needs a conversion as well. The class in the
    // member pointer decides which objects accept the setting, subclasses included.
    addSetting("frame", &UIView::setFrame);
    addSetting("backgroundColor", &UIView::setBackgroundColor);
    addSetting("alpha", &UIView::setAlpha);
    addSetting("hidden", &UIView::setHidden);
    addSetting("tag", &UIView::setTag);
    addSetting("userInteractionEnabled", &UIView::setUserInteractionEnabled);
    addSetting("autoresizingMask", &UIView::setAutoresizingMask);
    addSetting("text", &UILabel::setText);
    addSetting("textColor", &UILabel::setTextColor);
    addSetting("title", &UIViewController::setTitle);
    addSetting("rowHeight", &UITableView::setRowHeight);

    addOutlet("view", &UIViewController::setInterfaceFileView);
    // The target is cast to the setter's parameter type at run time, so an object of the file that
    // is not of that type is refused when the outlet is connected.
    addOutlet("dataSource", &UITableView::setDataSource);
    addOutlet("delegate", &UITableView::setDelegate);
}
