// The test application's entry, as the real application's: the runtime takes over.
#include "support/SanitizerSuppressions.h"

#include <Display/UIApplicationMain.h>
#include <Foundation/AutoreleasePool.h>

int main(int argc, char** argv)
{
    AutoreleasePool pool;
    return UIApplicationMain(argc, argv, nullptr, nullptr);
}
