/*
 * Takes an application from its command line to its running loop, in the order configure,
 * finishLaunching, run. configure reads the options, sets up device and screen and stores the
 * script; a status from it means the process should end with that status. finishLaunching creates
 * the application and delegate, loads the interface and starts the script on that screen, and
 * false from it means the launch failed. The options' check functions refuse bad values during
 * parsing, so configure uses the values without testing them again.
 */
#include <Display/ApplicationLaunch.h>

#include <Display/TerminationSignals.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSUserDefaults.h>
#include <Foundation/RunLoop.h>
#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/LaunchOption.h>
#include <UIKit/LaunchOptions.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIDevice.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::optional<std::string> checkDevice(const std::string& name)
{
    // The same lookup that configure makes, so a name accepted here has a profile there.
    if (DeviceProfile::named(name))
        return std::nullopt;
    return "not a device: phone, pad or phone-no-idiom";
}

std::optional<std::string> checkVersion(const std::string& version)
{
    if (UIDevice::isVersion(version))
        return std::nullopt;
    return "not a version such as 4.3.3";
}

constexpr double largestScale = 4;

std::optional<double> scaleOf(const std::string& text)
{
    double scale = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The whole text must be a number, so "2x" is refused. Writing !(scale > 0) instead of scale
    // <= 0 also turns away NaN, and the upper limit turns away infinity.
    if (error != std::errc() || end != text.data() + text.size() || !(scale > 0) || scale > largestScale)
        return std::nullopt;
    return scale;
}

std::optional<std::string> checkScale(const std::string& text)
{
    if (scaleOf(text))
        return std::nullopt;
    return "not a scale from above 0 to 4";
}

LaunchOption headlessOption { "headless", "run without a window (the script still plays)" };
LaunchOption scriptOption { "script", "FILE", "play the automation script in FILE (see the README)" };
LaunchOption deviceOption { "device", "phone|pad|phone-no-idiom", "the device to act as (default: phone)", checkDevice };
LaunchOption systemVersionOption { "system-version", "V", "the system version to report (default: the kernel's release)",
    checkVersion };
LaunchOption scaleOption { "scale", "N", "pixels per point on the screen (default: 2)", checkScale };
LaunchOption defaultsOption { "defaults", "PATH", "the user-defaults file (default: $XDG_CONFIG_HOME/quorvane/defaults.plist)" };

// Used only when no scale is given; it does not pass through checkScale, so it must stay within
// the same range.
constexpr double defaultScale = 2;

bool inDesktopSession()
{
    for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY" }) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as no display.
        if (value && *value)
            return true;
    }
    return false;
}

}

ApplicationLaunch::~ApplicationLaunch() = default;

std::optional<int> ApplicationLaunch::configure(int argc, char** argv)
{
    // The name is for messages and usage text; argc can be 0, and argv[0] is then not a program
    // name.
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "quorvane";
    LaunchOptions::Outcome outcome = LaunchOptions::shared().parse(argc, argv);
    // Help that was asked for is a success and goes to standard output; the errors below go to
    // standard error with a failing status.
    if (outcome.kind == LaunchOptions::Outcome::Help) {
        std::fputs(LaunchOptions::shared().usage(program).c_str(), stdout);
        return 0;
    }
    if (outcome.kind == LaunchOptions::Outcome::UsageError) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), outcome.problem.c_str(), LaunchOptions::shared().usage(program).c_str());
        return LaunchOptions::usageErrorStatus;
    }
    // Loaded before the device and screen are touched, so an unreadable script ends the launch
    // before a screen is created.
    if (scriptOption.value()) {
        std::string problem;
        script_ = AutomationScript::load(*scriptOption.value(), problem);
        if (!script_) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
            return LaunchOptions::usageErrorStatus;
        }
    }

    // Dereferenced without a test: checkDevice has passed any given name, and the default must
    // remain a name that DeviceProfile knows.
    const DeviceProfile& profile = *DeviceProfile::named(deviceOption.value().value_or("phone"));
    UIDevice::currentDevice()->setProfile(profile);
    UIDevice::currentDevice()->setSystemVersion(systemVersionOption.value().value_or(UIDevice::hostSystemVersion()));
    if (defaultsOption.value())
        NSUserDefaults::setStoragePath(*defaultsOption.value());

    bool headless = headlessOption.isSet();
    ScreenOptions screen;
    screen.size = profile.screenSize;
    // The second parse of the text cannot fail, because checkScale accepted it through the same
    // function.
    screen.scale = scaleOption.value() ? *scaleOf(*scaleOption.value()) : defaultScale;
    screen.headless = headless;
    screen_ = Screen::create(screen);
    // Links go to the desktop only when there is a window and a display to show them on; a
    // headless run never opens one.
    UIApplication::sharedApplication()->setOpensLinksOnDesktop(!headless && inDesktopSession());
    return std::nullopt;
}

bool ApplicationLaunch::finishLaunching(const char* principalClassName, const char* delegateClassName)
{
    const InterfaceClassRegistry& registry = InterfaceClassRegistry::shared();
    UIApplication* application = UIApplication::sharedApplication();
    // Comes before the delegate is set, so that the delegate lands on the application object that
    // stays installed.
    if (principalClassName) {
        Ref<NSObject> principal = registry.create(principalClassName);
        auto* principalApplication = dynamic_cast<UIApplication*>(principal.get());
        // Null both when nothing was created under the name and when the object is of another
        // class.
        if (!principalApplication) {
            NSLog("UIApplicationMain: the principal class %s is not a registered UIApplication", principalClassName);
            return false;
        }
        // The application object lives for the process.
        application = UIApplication::installSharedApplication(static_cast<UIApplication*>(principal.leak()));
    }
    if (delegateClassName) {
        // Held in a member so that the delegate object outlives this call.
        delegateObject_ = registry.create(delegateClassName);
        auto* delegate = dynamic_cast<UIApplicationDelegate*>(delegateObject_.get());
        if (!delegate) {
            NSLog("UIApplicationMain: the delegate class %s is not a registered UIApplicationDelegate", delegateClassName);
            return false;
        }
        application->setDelegate(delegate);
    }

    // A bundle without the main interface file is only logged and the launch goes on; a file that
    // is there but does not load ends it.
    if (auto path = NSBundle::mainBundle()->pathForResourceOfType(mainInterfaceFileName, "plist")) {
        std::string problem;
        interfaceFile_ = InterfaceFile::loadFile(*path, problem);
        if (!interfaceFile_) {
            NSLog("UIApplicationMain: %s", problem.c_str());
            return false;
        }
        // A delegate class named by the caller wins over the delegate in the interface file.
        if (!delegateClassName && interfaceFile_->applicationDelegate()) {
            auto* delegate = dynamic_cast<UIApplicationDelegate*>(interfaceFile_->applicationDelegate());
            if (!delegate) {
                NSLog("UIApplicationMain: %s: the application delegate is not a UIApplicationDelegate", path->c_str());
                return false;
            }
            application->setDelegate(delegate);
        }
    } else {
        NSLog("UIApplicationMain: the bundle %s has no %s.plist", NSBundle::mainBundle()->resourcePath().c_str(),
            mainInterfaceFileName);
    }

    // The delegate is told once the interface is loaded and before the application becomes active;
    // it gets no launch options.
    if (UIApplicationDelegate* delegate = application->delegate())
        delegate->applicationDidFinishLaunchingWithOptions(application, nullptr);
    application->becomeActive();

    // Started last, so the script plays against an application that has launched and is active.
    if (script_) {
        AutomationRunner::Handlers handlers;
        // The handlers capture this object, so it must stay in place for as long as the runner may
        // call them.
        handlers.touch = [this](AutomationAction::Kind kind, CGPoint point) { touch(kind, point); };
        handlers.screenshot = [this](const std::string& path) { return screen_->writePNG(path); };
        handlers.dump = [this](const std::string& path) { return screen_->writeViewDump(path); };
        runner_ = std::make_unique<AutomationRunner>(std::move(*script_), std::move(handlers));
        // The script's content has moved into the runner; the reset leaves no emptied script
        // behind.
        script_.reset();
        runner_->start();
    }
    return true;
}

void ApplicationLaunch::touch(AutomationAction::Kind kind, CGPoint point)
{
    using Kind = AutomationAction::Kind;
    // Any kind other than a press or a move ends the touch.
    UITouchPhase phase = kind == Kind::Press ? UITouchPhaseBegan : kind == Kind::Move ? UITouchPhaseMoved : UITouchPhaseEnded;
    screen_->touch(phase, point);
}

int ApplicationLaunch::run()
{
    // A local object, so it exists exactly as long as the loop runs and is destroyed once the exit
    // status is known.
    TerminationSignals signals;
    return RunLoop::main().run();
}
