/*
 * Holds the process-wide device, which starts with the phone profile and a version taken from the
 * host kernel, both replaceable later through the setters. The version parsing here has no side
 * effects and falls back to a fixed value when the host gives nothing usable.
 */
#include <UIKit/UIDevice.h>

#include <Foundation/Selector.h>

#include <sys/utsname.h>

namespace {

// The oldest system the program supports, for a host whose release has no version in front.
constexpr const char* fallbackSystemVersion = "4.0";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}

UIDevice::UIDevice()
    : profile_(DeviceProfile::phone())
    , systemVersion_(hostSystemVersion())
{
}

UIDevice* UIDevice::currentDevice()
{
    static UIDevice* device = new UIDevice;
    return device;
}

bool UIDevice::respondsToSelector(const Selector& selector) const
{
    // The method exists in every build, so the profile decides whether the device admits to it.
    if (selector == SEL(UIDevice, userInterfaceIdiom))
        return profile_.answersIdiomQuery;
    return NSObject::respondsToSelector(selector);
}

std::string UIDevice::hostSystemVersion()
{
    utsname host {};
    if (uname(&host) != 0)
        return fallbackSystemVersion;
    std::string release = host.release;
    // For "6.1.0-18-amd64" the first other character is at index 5, leaving "6.1.0". A release
    // made up only of digits and dots is kept whole.
    std::string version = release.substr(0, release.find_first_not_of("0123456789."));
    while (!version.empty() && version.back() == '.')
        version.pop_back();
    return isVersion(version) ? version : fallbackSystemVersion;
}

bool UIDevice::isVersion(const std::string& text)
{
    // True while the last character read was a digit. A dot needs one before it and the text must
    // end on one, so "", ".4", "4..3" and "4." all fail.
    bool digitBefore = false;
    for (char c : text) {
        if (isDigit(c))
            digitBefore = true;
        else if (c == '.' && digitBefore)
            digitBefore = false;
        else
            return false;
    }
    return digitBefore;
}
