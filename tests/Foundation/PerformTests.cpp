#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its destruction, so a test can tell when the last reference went.
class Recorder : public NSObject {
public:
    explicit Recorder(std::vector<std::string>& log, int* destroyed = nullptr)
        : log_(log)
        , destroyed_(destroyed)
    {
    }
    void first() { log_.push_back("first"); }
    void second() { log_.push_back("second"); }
    void withArgument(NSObject* argument) { log_.push_back(argument ? "argument" : "none"); }

protected:
    ~Recorder() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

private:
    std::vector<std::string>& log_;
    int* destroyed_;
};

class PerformTest : public testing::Test {
protected:
    void SetUp() override { RunLoop::main().setClock(&clock_); }
    void TearDown() override
    {
        RunLoop::main().reset();
        RunLoop::main().setClock(nullptr);
    }
    ManualClock clock_;
    std::vector<std::string> log_;
};

TEST_F(PerformTest, RequestsRunInDeadlineOrderAndTiesInTheOrderMade)
{
    auto recorder = make<Recorder>(log_);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, second), nullptr, 2.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, first), nullptr, 1.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, second), nullptr, 1.0);
    RunLoop::main().runUntil(1.5);
    EXPECT_EQ(log_, (std::vector<std::string> { "first", "second" }));
    RunLoop::main().runUntil(2.0);
    EXPECT_EQ(log_, (std::vector<std::string> { "first", "second", "second" }));
}

TEST_F(PerformTest, APendingRequestKeepsItsTargetUntilItFires)
{
    int destroyed = 0;
    Recorder* recorder = new Recorder(log_, &destroyed);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, first), nullptr, 1.0);
    recorder->release();
    EXPECT_EQ(destroyed, 0);
    RunLoop::main().runUntil(1.0);
    EXPECT_EQ(log_, std::vector<std::string> { "first" });
    EXPECT_EQ(destroyed, 1);
}

}
