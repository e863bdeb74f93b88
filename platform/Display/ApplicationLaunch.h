// What UIApplicationMain does, in steps that tests can take one at a time on a manual clock:
// read the launch options; set up the device, the screen and the user defaults; load the main
// interface file; tell the delegate that the launch has finished; play the automation script;
// run the main loop.
#pragma once

#include <Display/Screen.h>
#include <UIKit/AutomationRunner.h>
#include <UIKit/InterfaceFile.h>

#include <memory>
#include <optional>
#include <string>

class ApplicationLaunch {
public:
    ApplicationLaunch() = default;
    ~ApplicationLaunch();
    ApplicationLaunch(const ApplicationLaunch&) = delete;
    ApplicationLaunch& operator=(const ApplicationLaunch&) = delete;

    // Reads the options (and the script they name) and sets up the device, the screen and the
    // user defaults. Answers the exit status when the program is to end at once: 0 after --help,
    // 2 for a usage error or a bad script.
    std::optional<int> configure(int argc, char** argv);
    // Makes the application object, loads the bundle's main interface file, sends the delegate
    // applicationDidFinishLaunchingWithOptions, makes the application active and starts the
    // script's clock. False, with a log line, when the launch cannot go on.
    bool finishLaunching(const char* principalClassName, const char* delegateClassName);
    // Runs the main loop until the application quits; answers the exit status.
    int run();

    Screen* screen() const { return screen_.get(); }
    // The main interface file's objects, which live as long as the launch.
    const std::optional<InterfaceFile>& interfaceFile() const { return interfaceFile_; }

    // The bundle resource the launch loads as the main interface file.
    static constexpr const char* mainInterfaceFileName = "MainWindow";

private:
    void touch(AutomationAction::Kind kind, CGPoint point);

    std::unique_ptr<Screen> screen_;
    std::optional<AutomationScript> script_;
    std::unique_ptr<AutomationRunner> runner_;
    std::optional<InterfaceFile> interfaceFile_;
    Ref<NSObject> delegateObject_;
};
