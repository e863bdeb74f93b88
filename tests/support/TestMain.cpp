// Every suite's entry: the thread that runs the tests is the main thread of the run loop, and the
// user defaults live in a scratch folder of this run, never in the user's own configuration.
#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Fontconfig keeps its configuration and font lists until the process ends, on purpose; the leak
// checker of the sanitizer builds is told so once, here, for every suite that draws text.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Fontconfig (which pango starts on a thread of its own), glib and gdk-pixbuf synchronise with
// futexes and atomics that the thread checker cannot see in uninstrumented libraries; what it reports
// inside them is not a race of ours (our own shared state is guarded by locks it does see).
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so\nrace:libglib-2.0.so\nrace:libgdk_pixbuf-2.0.so\n";
}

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
