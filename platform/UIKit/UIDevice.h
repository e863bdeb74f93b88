// The device the program runs on, as the current device profile and system version describe it.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Selector.h>
#include <UIKit/DeviceProfile.h>

#include <string>

class UIDevice : public NSObject {
public:
    // The one device; it lives for the process.
    static UIDevice* currentDevice();

    const std::string& model() const { return profile_.model; }
    const std::string& systemVersion() const { return systemVersion_; }
    UIUserInterfaceIdiom userInterfaceIdiom() const { return profile_.idiom; }

    // Under a profile without the idiom query the device does not answer userInterfaceIdiom.
    bool respondsToSelector(const Selector& selector) const override;

    // Set at launch from the options (tests set them directly).
    const DeviceProfile& profile() const { return profile_; }
    void setProfile(const DeviceProfile& profile) { profile_ = profile; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

    // The host's kernel release, reduced to its dotted version ("6.1.0-18-amd64" gives "6.1.0").
    static std::string hostSystemVersion();
    // Whether a text reads as a version: numbers joined by dots ("4.3.3").
    static bool isVersion(const std::string& text);

private:
    UIDevice();

    DeviceProfile profile_;
    std::string systemVersion_;
};

// The current device's idiom, asked only of a device that answers the query: a system without
// idioms counts as a phone.
inline UIUserInterfaceIdiom UI_USER_INTERFACE_IDIOM()
{
    UIDevice* device = UIDevice::currentDevice();
    return device->respondsToSelector(SEL(UIDevice, userInterfaceIdiom)) ? device->userInterfaceIdiom()
                                                                         : UIUserInterfaceIdiomPhone;
}
