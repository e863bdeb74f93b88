/*
 * Launches the application inside the test process and checks the outcome: the objects an
 * interface file makes, the frames each device option gives, the status and text a command line
 * ends with, and launches from a bundle directory made for one test. Tests of an ordinary launch
 * go through LaunchedTestApp, which has launched by the time its constructor returns. The option
 * tests call ApplicationLaunch::configure directly, while BundleLaunch keeps configure and
 * finishLaunching apart so that a test can write into the bundle between them. The application,
 * the device, the screen and the main bundle are shared by the process, so both helpers restore
 * state in their destructors and are kept to one scope per launch.
 */
#include "LaunchedTestApp.h"

#include <Foundation/NSBundle.h>
#include <Foundation/Selector.h>
#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIScreen.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(LaunchTest, TheInterfaceFileMakesTheWindowDelegateAndControllerAndConnectsThem)
{
    LaunchedTestApp app;
    // Fatal on purpose, because the next line dereferences the launch's interface file.
    ASSERT_TRUE(app.launched());
    const InterfaceFile& file = *app.launch().interfaceFile();
    TestAppDelegate* delegate = app.delegate();
    ASSERT_TRUE(delegate);
    // Pointers are compared, not contents: the delegate's outlets must hold the very objects the
    // file made under these ids.
    EXPECT_EQ(delegate, dynamic_cast<TestAppDelegate*>(file.objectWithID("delegate")));
    EXPECT_EQ(delegate->window(), file.objectWithID("window"));
    EXPECT_EQ(delegate->viewController(), file.objectWithID("controller"));
    // The controller's view is the file's, loaded when the navigation controller first showed it.
    UIView* content = delegate->viewController()->view();
    EXPECT_EQ(content, file.objectWithID("content"));
    EXPECT_EQ(content->tag(), 7);
    ASSERT_TRUE(content->backgroundColor());
    EXPECT_FLOAT_EQ(content->backgroundColor()->blue(), 0.96f);
    // The window fills the screen, is key, and shows the navigation controller's view.
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), delegate->window());
    EXPECT_EQ(delegate->window()->frame(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(app.navigationController()->view()->superview(), delegate->window());
    // The order matters here. The delegate logs its call before the controller's view loads, and
    // the application becomes active only after both.
    EXPECT_EQ(app.log(), (std::vector<std::string> { "applicationDidFinishLaunchingWithOptions", "viewDidLoad", "applicationDidBecomeActive" }));
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationStateActive);
}

// One device option and what it must lead to. Whether the device answers the idiom selector is
// kept apart from the idiom itself, since phone-no-idiom does not respond to the selector and yet
// gives the phone idiom when the method is called directly.
struct ProfileCase {
    const char* device;
    const char* model;
    CGSize screen;
    bool answersIdiom;
    UIUserInterfaceIdiom idiom;
};

TEST(LaunchTest, TheDeviceOptionChoosesTheProfileAndTheFramesOfTheBarsAndContent)
{
    const ProfileCase cases[] = {
        { "phone", "iPhone", { 320, 480 }, true, UIUserInterfaceIdiomPhone },
        { "pad", "iPad", { 768, 1024 }, true, UIUserInterfaceIdiomPad },
        { "phone-no-idiom", "iPhone", { 320, 480 }, false, UIUserInterfaceIdiomPhone },
    };
    for (const ProfileCase& expected : cases) {
        SCOPED_TRACE(expected.device);
        // A new launch for each row, undone at the end of the loop's turn, before the next device
        // is configured. Version and scale are passed explicitly so that the expectations below do
        // not rest on defaults.
        LaunchedTestApp app({ "--device", expected.device, "--system-version", "4.3.3", "--scale", "1" });
        ASSERT_TRUE(app.launched());
        UIDevice* device = UIDevice::currentDevice();
        EXPECT_EQ(device->model(), expected.model);
        EXPECT_EQ(device->systemVersion(), "4.3.3");
        EXPECT_EQ(device->respondsToSelector(SEL(UIDevice, userInterfaceIdiom)), expected.answersIdiom);
        EXPECT_EQ(device->userInterfaceIdiom(), expected.idiom);
        EXPECT_EQ(UIScreen::mainScreen()->bounds().size, expected.screen);
        EXPECT_EQ(UIScreen::mainScreen()->scale(), 1);

        CGFloat w = expected.screen.width, h = expected.screen.height;
        UINavigationController* navigation = app.navigationController();
        EXPECT_EQ(app.delegate()->window()->frame(), CGRectMake(0, 0, w, h));
        EXPECT_EQ(navigation->view()->frame(), CGRectMake(0, 0, w, h));
        EXPECT_EQ(navigation->navigationBar()->frame(), CGRectMake(0, 0, w, 44));
        EXPECT_EQ(navigation->toolbar()->frame(), CGRectMake(0, h - 44, w, 44));
        EXPECT_FALSE(navigation->toolbar()->isHidden());
        // The content lies between two bars of 44 points, so it starts at 44 and loses 88 in
        // height: 480 - 88 = 392 on the phone, 1024 - 88 = 936 on the pad.
        EXPECT_EQ(navigation->topViewController()->view()->frame(), CGRectMake(0, 44, w, h - 88));
    }
}

TEST(LaunchTest, AHiddenToolbarGivesItsRoomToTheContent)
{
    LaunchedTestApp app;
    ASSERT_TRUE(app.launched());
    UINavigationController* navigation = app.navigationController();
    // The clock is not run between this call and the checks, so the new frame must be there
    // without a turn of the main loop. Without the toolbar the content has 480 - 44 = 436 points,
    // and showing it again brings back 392.
    navigation->setToolbarHidden(true);
    EXPECT_TRUE(navigation->toolbar()->isHidden());
    EXPECT_EQ(navigation->topViewController()->view()->frame(), CGRectMake(0, 44, 320, 436));
    navigation->setToolbarHidden(false);
    EXPECT_EQ(navigation->topViewController()->view()->frame(), CGRectMake(0, 44, 320, 392));
}

// What configure answers for bad launches, and what it writes.
struct Refusal {
    // What follows the program name and --headless on the command line.
    std::vector<std::string> options;
    // The bare message; the test adds the program's name in front and the newline behind.
    std::string message;
};

TEST(LaunchTest, BadOptionsAndBadScriptsEndTheLaunchWithStatusTwo)
{
    // Must outlive the loop, since configure reads bad.txt from it. Nothing writes missing.txt,
    // which makes that path the unreadable case.
    TemporaryDirectory directory;
    std::string badScript = directory.file("bad.txt");
    std::ofstream(badScript) << "# fine\n1 tap 10 10\n2 wiggle\n";
    const Refusal cases[] = {
        { { "--device", "watch" }, "--device watch: not a device: phone, pad or phone-no-idiom" },
        { { "--system-version", "four" }, "--system-version four: not a version such as 4.3.3" },
        { { "--scale", "0" }, "--scale 0: not a scale from above 0 to 4" },
        { { "--scale", "two" }, "--scale two: not a scale from above 0 to 4" },
        { { "--frobnicate" }, "unknown option '--frobnicate'" },
        { { "--script" }, "--script needs a value: FILE" },
        { { "--script", badScript }, badScript + ":3: unknown action 'wiggle'" },
        { { "--script", directory.file("missing.txt") }, directory.file("missing.txt") + ": cannot be read" },
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.message);
        std::vector<std::string> arguments { "quorvane-test-app", "--headless" };
        arguments.insert(arguments.end(), refusal.options.begin(), refusal.options.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of arguments, so that vector must be complete before
        // this loop and must not change until configure has returned.
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        ApplicationLaunch launch;
        testing::internal::CaptureStderr();
        auto status = launch.configure(static_cast<int>(argv.size()), argv.data());
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        // The search allows other output around the message, but the newline in the pattern means
        // nothing may follow it on its own line.
        EXPECT_NE(errors.find("quorvane-test-app: " + refusal.message + "\n"), std::string::npos) << errors;
        // A refused launch must not have got as far as making a screen.
        EXPECT_FALSE(launch.screen());
    }
}

TEST(LaunchTest, HelpListsEveryOptionAndEndsTheLaunch)
{
    // Writable arrays, because argv holds char* and a string literal does not convert to that.
    char program[] = "quorvane-test-app";
    char help[] = "--help";
    char* argv[] = { program, help, nullptr };
    ApplicationLaunch launch;
    testing::internal::CaptureStdout();
    // Help ends the launch as a success, with 0 where bad options give 2, and its text goes to
    // standard output instead of standard error.
    EXPECT_EQ(launch.configure(2, argv), 0);
    std::string usage = testing::internal::GetCapturedStdout();
    // Each entry includes the form of the option's value, so a usage text that names an option
    // without its value fails too.
    for (const char* option : { "--defaults PATH", "--device phone|pad|phone-no-idiom", "--headless", "--help", "--scale N",
             "--script FILE", "--system-version V" })
        EXPECT_NE(usage.find(option), std::string::npos) << option << " in\n" << usage;
}

// A delegate named by class, for launches whose bundle has no usable interface file.
class NamedDelegate : public NSObject, public UIApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(UIApplication*, const PropertyList::Dictionary* options) override
    {
        // A null pointer, not an empty dictionary, is what counts as a launch without options.
        launchedWithoutOptions = !options;
        return true;
    }
    // Static because the launch creates the delegate from its class name and the test has no
    // instance to ask beforehand. It keeps its value between launches, so a test sets it to false
    // first.
    static inline bool launchedWithoutOptions = false;
};
// finishLaunching gets only a string, and this registration is what lets that string lead to the
// class.
QUORVANE_REGISTER_CLASS(NamedDelegate);

// A launch with its own bundle directory.
class BundleLaunch {
public:
    // The old resource path is read in the initializer list, before the body replaces it. The
    // bundle directory starts empty, and configure runs here while finishLaunching waits for
    // finish().
    BundleLaunch()
        : previous_(NSBundle::mainBundle()->resourcePath())
    {
        NSBundle::mainBundle()->setResourcePath(bundle_.path().string());
        char program[] = "quorvane-test-app";
        char headless[] = "--headless";
        char* argv[] = { program, headless, nullptr };
        // A result that tests false means the launch may go on. A status such as the 2 for a bad
        // option leaves configured_ false.
        configured_ = !launch_.configure(2, argv);
    }
    ~BundleLaunch()
    {
        // The body runs before the members are destroyed, so the application is reset while
        // launch_ still exists, and the bundle stops pointing at the temporary directory before
        // that directory goes.
        UIApplication::sharedApplication()->resetForTesting();
        NSBundle::mainBundle()->setResourcePath(previous_);
    }
    // What finishLaunching answered, and what it logged.
    std::pair<bool, std::string> finish(const char* delegateClassName)
    {
        testing::internal::CaptureStderr();
        bool finished = launch_.finishLaunching(nullptr, delegateClassName);
        return { finished, testing::internal::GetCapturedStderr() };
    }
    const TemporaryDirectory& bundle() const { return bundle_; }
    bool configured() const { return configured_; }

private:
    // Declared first, so the clock is made before the launch and destroyed after it.
    ManualTime time_;
    TemporaryDirectory bundle_;
    std::string previous_;
    ApplicationLaunch launch_;
    bool configured_ { false };
};

TEST(LaunchTest, ANamedDelegateClassLaunchesWithoutAnInterfaceFile)
{
    BundleLaunch launch;
    ASSERT_TRUE(launch.configured());
    NamedDelegate::launchedWithoutOptions = false;
    auto [finished, log] = launch.finish("NamedDelegate");
    EXPECT_TRUE(finished);
    // The missing interface file is still logged, but with a delegate class named it does not stop
    // the launch.
    EXPECT_NE(log.find("has no MainWindow.plist"), std::string::npos) << log;
    EXPECT_TRUE(dynamic_cast<NamedDelegate*>(UIApplication::sharedApplication()->delegate()));
    EXPECT_TRUE(NamedDelegate::launchedWithoutOptions);
}

TEST(LaunchTest, AnUnknownDelegateClassOrABadInterfaceFileStopsTheLaunch)
{
    {
        // Each case has its own scope, so the first launch is undone before the second one
        // replaces the bundle path.
        BundleLaunch launch;
        auto [finished, log] = launch.finish("NoSuchDelegate");
        EXPECT_FALSE(finished);
        EXPECT_NE(log.find("the delegate class NoSuchDelegate is not a registered UIApplicationDelegate"), std::string::npos) << log;
    }
    {
        BundleLaunch launch;
        std::string path = launch.bundle().file("MainWindow.plist");
        // Written after configure has run and before finish(), which is early enough because the
        // file is read in finishLaunching. The class name is misspelt on purpose, and the error
        // has to give the path, the object's id and the unknown class.
        std::ofstream(path) << "<plist><dict><key>objects</key><array><dict><key>id</key><string>w</string>"
                               "<key>class</key><string>UIWindoe</string></dict></array></dict></plist>";
        // With no class named, the delegate could come only from the interface file, so the bad
        // file ends the launch.
        auto [finished, log] = launch.finish(nullptr);
        EXPECT_FALSE(finished);
        EXPECT_NE(log.find(path + ": object 'w': unknown class 'UIWindoe'"), std::string::npos) << log;
    }
}

}
