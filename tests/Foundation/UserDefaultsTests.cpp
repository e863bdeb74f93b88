/*
 * Checks that user defaults read back as they were set, reach the disk with each change and
 * outlive a damaged file or a killed process. The fixture's defaults() points the process-wide
 * store at a file in a temporary directory and makes it read that file afresh, which stands for a
 * relaunch. A helper program works on the same file as a second process, so it sees only what was
 * really saved. After each test the store goes back to its usual path.
 */
#include "support/TemporaryDirectory.h"

#include <Foundation/NSUserDefaults.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the helper program to its end and gives what it printed.
std::string runWriter(const std::string& path, const std::string& command, const std::string& argument)
{
    // The single quotes let the shell pass spaces through unchanged, so neither path nor argument
    // may contain a single quote.
    std::string line = std::string(DEFAULTS_WRITER) + " '" + path + "' " + command + " '" + argument + "'";
    FILE* pipe = popen(line.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose() waits for the helper to exit, so whatever it set is saved when this function
    // returns. If popen() failed, the loop is skipped and -1 fails the check.
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << line;
    return output;
}

class UserDefaultsTest : public testing::Test {
protected:
    void TearDown() override { NSUserDefaults::setStoragePath(NSUserDefaults::defaultStoragePath()); }
    // Call it again to read the file anew: a pointer kept from an earlier call does not show that
    // a value was saved.
    NSUserDefaults* defaults()
    {
        NSUserDefaults::setStoragePath(path_);
        return NSUserDefaults::standardUserDefaults();
    }
    // Lists the damaged files that were moved out of the way. The directory must exist, or the
    // iterator throws.
    std::vector<fs::path> setAside() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
            if (entry.path().filename().string().starts_with("defaults.plist.corrupt-"))
                found.push_back(entry.path());
        return found;
    }

    TemporaryDirectory directory_;
    // Uses directory_, which must therefore be declared first. The "quorvane" directory is not
    // created here, so the first save has to make it.
    std::string path_ { (directory_.path() / "quorvane" / "defaults.plist").string() };
};

TEST_F(UserDefaultsTest, ValuesAndTheirAbsence)
{
    NSUserDefaults* store = defaults();
    EXPECT_FALSE(store->boolForKey("Speed Pro"));
    EXPECT_FALSE(store->objectForKey("Speed Pro"));
    store->setBoolForKey(true, "Speed Pro");
    store->setObjectForKey(PropertyList("YES"), "as text");
    store->setObjectForKey(PropertyList(int64_t { 3 }), "count");
    EXPECT_TRUE(store->boolForKey("Speed Pro"));
    // The text "YES" counts as true, but a number is not turned into text: stringForKey("count")
    // gives nothing.
    EXPECT_TRUE(store->boolForKey("as text"));
    EXPECT_EQ(store->stringForKey("as text"), "YES");
    EXPECT_FALSE(store->stringForKey("count"));
    store->removeObjectForKey("Speed Pro");
    EXPECT_FALSE(store->boolForKey("Speed Pro"));
}

TEST_F(UserDefaultsTest, AKeyOrValueHoldingNULIsRefusedRatherThanSavedCutShort)
{
    using namespace std::string_literals;
    NSUserDefaults* store = defaults();
    // The s suffix keeps the NUL and what follows, three characters here; a plain literal would
    // end at "a".
    store->setObjectForKey(PropertyList("a\0b"s), "text");
    store->setBoolForKey(true, "ti\0tle"s);
    // The NUL sits in a key one level down, so the check has to go through nested values too.
    store->setObjectForKey(PropertyList(PropertyList::Dictionary { { "in\0side"s, PropertyList(true) } }), "nested");
    EXPECT_FALSE(store->objectForKey("text"));
    // A key cut at its NUL would have been stored under this name.
    EXPECT_FALSE(store->objectForKey("ti"));
    EXPECT_FALSE(store->objectForKey("ti\0tle"s));
    EXPECT_FALSE(store->objectForKey("nested"));
    store->setObjectForKey(PropertyList("whole"), "text");
    EXPECT_EQ(store->stringForKey("text"), "whole");
}

TEST_F(UserDefaultsTest, EveryChangeIsOnDiskWithoutBeingAskedAndSurvivesARelaunch)
{
    defaults()->setBoolForKey(true, "First");
    // Another process, as the next launch, sees it without any synchronize.
    EXPECT_EQ(runWriter(path_, "get", "First"), "1\n");
    EXPECT_EQ(runWriter(path_, "get", "Second"), "0\n");
    // Saved by another process after this one read the file, so only a fresh read can find it.
    runWriter(path_, "set", "Second");
    EXPECT_FALSE(defaults()->boolForKey("Third"));
    EXPECT_TRUE(defaults()->boolForKey("Second")); // reread from the file
    EXPECT_TRUE(defaults()->boolForKey("First"));
    EXPECT_TRUE(setAside().empty());
}

// Sets an environment variable (or clears it, for none) until the end of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name)
    {
        // Copied into a string at once, because setenv() may invalidate the pointer that getenv()
        // gave.
        if (const char* old = std::getenv(name))
            saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    // No value means that the variable was not set, and the destructor then clears it instead of
    // setting it to empty text.
    std::optional<std::string> saved_;
};

TEST_F(UserDefaultsTest, TheLocationFollowsTheEnvironment)
{
    // Three places are tried in turn: QUORVANE_DEFAULTS names the file itself, XDG_CONFIG_HOME the
    // directory above quorvane, and HOME the one above .config. Each is cleared before the next is
    // tested, since an earlier one would win.
    ScopedEnvironment home("HOME", "/home/someone");
    {
        ScopedEnvironment defaults("QUORVANE_DEFAULTS", "/somewhere/defaults.plist");
        EXPECT_EQ(NSUserDefaults::defaultStoragePath(), "/somewhere/defaults.plist");
    }
    ScopedEnvironment noDefaults("QUORVANE_DEFAULTS", nullptr);
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/config");
        EXPECT_EQ(NSUserDefaults::defaultStoragePath(), "/config/quorvane/defaults.plist");
    }
    ScopedEnvironment noConfig("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(NSUserDefaults::defaultStoragePath(), "/home/someone/.config/quorvane/defaults.plist");
}

TEST_F(UserDefaultsTest, AFileThatCannotBeReadIsSetAsideAndTheDefaultsStartEmpty)
{
    const std::string garbage = "<plist><dict><key>torn";
    // This one parses, but its root is no dictionary, and it must be treated just like the torn
    // text.
    const std::string wrongRoot = PropertyList(PropertyList::Array { "a" }).toXML();
    for (const std::string& content : { garbage, wrongRoot }) {
        // Removes what the first round left, so that one file set aside is again the right count.
        fs::remove_all(fs::path(path_).parent_path());
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_) << content;
        NSUserDefaults* store = defaults();
        EXPECT_FALSE(store->boolForKey("a"));
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream kept(aside[0]);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content);
        // The next change writes a fresh, readable file.
        store->setBoolForKey(true, "fresh");
        EXPECT_EQ(runWriter(path_, "get", "fresh"), "1\n");
    }
}

TEST_F(UserDefaultsTest, ChangesFromSeveralThreadsAreAllKept)
{
    NSUserDefaults* store = defaults();
    std::vector<std::thread> threads;
    // The 4 x 10 keys are all different, so a lost change shows up as a missing key.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([store, t] {
            for (int i = 0; i < 10; ++i)
                store->setBoolForKey(true, "t" + std::to_string(t) + "-" + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    NSUserDefaults* reread = defaults();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(reread->boolForKey("t" + std::to_string(t) + "-" + std::to_string(i)));
}

// The writer reports each save once it has returned; killed at an arbitrary moment, it must
// leave a file that parses and holds every reported key.
TEST_F(UserDefaultsTest, AWriterKilledMidWriteLeavesEveryFinishedWrite)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::string fd = std::to_string(report[1]);
        // The pipe's write end stays open across exec, and the helper gets its number as text.
        execl(DEFAULTS_WRITER, DEFAULTS_WRITER, path_.c_str(), "loop", fd.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl() fails. _exit() ends the child without running the test program's
        // own cleanup a second time.
        _exit(127);
    }
    // While the parent held this end open, the read loop after the kill would wait for ever
    // instead of reaching the end.
    close(report[1]);
    std::vector<uint32_t> finished;
    uint32_t index;
    while (finished.size() < 50 && read(report[0], &index, sizeof index) == sizeof index)
        finished.push_back(index);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Collects indices reported between the last read and the kill, as those saves had finished
    // too.
    while (read(report[0], &index, sizeof index) == sizeof index)
        finished.push_back(index);
    close(report[0]);
    // Fails if the helper ended by itself, for instance with 127 after a failed exec.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(finished.size(), 50u);

    // Parsed directly, before defaults() gets a chance to set a damaged file aside.
    auto saved = PropertyList::fromFile(path_);
    ASSERT_TRUE(saved && saved->dictionary());
    for (uint32_t key : finished)
        EXPECT_TRUE(saved->objectForKey("key-" + std::to_string(key))) << key;
    EXPECT_TRUE(defaults()->boolForKey("key-" + std::to_string(finished.back())));
    EXPECT_TRUE(setAside().empty());
}

}
