// A launch of the program in this process as UIApplicationMain makes it, headless and without its
// main loop, and the process-wide state such a launch changes put back. For suites that link Display.
#pragma once

#include <Display/ApplicationLaunch.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIScreen.h>

#include <string>
#include <vector>

namespace HeadlessLaunch {

// Launches with the options after --headless and a user-defaults file; false when the launch stops.
inline bool start(ApplicationLaunch& launch, std::string program, std::string defaultsFile, const std::vector<std::string>& options)
{
    std::vector<std::string> arguments { std::move(program), "--headless", "--defaults", std::move(defaultsFile) };
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (launch.configure(static_cast<int>(arguments.size()), argv.data()))
        return false;
    return launch.finishLaunching(nullptr, nullptr);
}

// The application, the device and the screen as a fresh process has them.
inline void resetProcess()
{
    UIApplication::sharedApplication()->resetForTesting();
    UIDevice::currentDevice()->setProfile(DeviceProfile::phone());
    UIDevice::currentDevice()->setSystemVersion(UIDevice::hostSystemVersion());
    UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, 320, 480));
    UIScreen::mainScreen()->setScale(2);
}

}
