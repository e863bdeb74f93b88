// Every suite's entry: the thread that runs the tests is the main thread of the run loop.
#include "support/SanitizerSuppressions.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    RunLoop::main().bindToCurrentThread();
    AutoreleasePool pool;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
