// Every suite's entry: the thread that runs the tests is the main thread of the run loop, and the
// user defaults live in a scratch folder of this run, never in the user's own configuration.
#include "support/SanitizerSuppressions.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::filesystem::path scratch;
    if (!std::getenv("QUORVANE_DEFAULTS")) {
        scratch = std::filesystem::temp_directory_path() / ("quorvane-tests-" + std::to_string(getpid()));
        setenv("QUORVANE_DEFAULTS", (scratch / "defaults.plist").c_str(), 1);
    }
    RunLoop::main().bindToCurrentThread();
    int status;
    {
        AutoreleasePool pool;
        testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return status;
}
