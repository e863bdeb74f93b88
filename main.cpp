// The entry: hands control to the application main loop, which takes the application delegate
// from the main interface file.
#include <Foundation/AutoreleasePool.h>
#include <Display/UIApplicationMain.h>

int main(int argc, char** argv)
{
    int status;
    {
        AutoreleasePool pool;
        status = UIApplicationMain(argc, argv, nullptr, nullptr);
    }
    return status;
}
