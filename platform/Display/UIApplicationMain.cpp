/*
 * Runs the launch steps in order and returns early with configure()'s status, or with 1 when
 * finishLaunching() fails.
 */
#include <Display/UIApplicationMain.h>

#include <Display/ApplicationLaunch.h>

int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName)
{
    ApplicationLaunch launch;
    if (auto status = launch.configure(argc, argv))
        return *status;
    if (!launch.finishLaunching(principalClassName, delegateClassName))
        return 1;
    return launch.run();
}
