// Every suite's entry: the thread that runs the tests is the main thread of the run loop, and the
// user defaults live in a scratch folder of this run, never in the user's own configuration.
#include "support/SanitizerSuppressions.h"
#include "support/TemporaryDirectory.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

int main(int argc, char** argv)
{
    std::optional<TemporaryDirectory> scratch;
    if (!std::getenv("QUORVANE_DEFAULTS")) {
        scratch.emplace();
        setenv("QUORVANE_DEFAULTS", scratch->file("defaults.plist").c_str(), 1);
    }
    RunLoop::main().bindToCurrentThread();
    int status;
    {
        AutoreleasePool pool;
        testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
