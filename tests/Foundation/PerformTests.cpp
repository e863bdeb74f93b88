/*
 * Checks delayed, background and main-thread performs, with the stress on who keeps a target alive
 * and for how long. The fixture puts a manual clock into the shared main run loop, so delays pass
 * without waiting and a test moves time with runUntil. Targets write to a log when called and bump
 * a counter when destroyed. A test can therefore drop its own reference and see whether a pending
 * request still holds the object, and whether firing or cancelling lets it go.
 */
#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <future>

#include <string>
#include <vector>

#include <atomic>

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
    // Protected, so a test cannot delete a recorder or put it on the stack. It goes when its last
    // reference is released.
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
        // The main run loop is shared between tests, and its requests may refer to log_ and its
        // clock pointer to clock_. Both have to be cleared before the fixture's members are
        // destroyed.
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
    // The two requests due at 1.0 run, in the order they were made, although the one due at 2.0
    // was made before them. A deadline equal to the limit counts as due, so that one runs at
    // runUntil(2.0).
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
    // Gives up the reference that came with new, leaving the pending request as the sole owner.
    // From here the raw pointer is good only until the request fires.
    recorder->release();
    EXPECT_EQ(destroyed, 0);
    RunLoop::main().runUntil(1.0);
    EXPECT_EQ(log_, std::vector<std::string> { "first" });
    EXPECT_EQ(destroyed, 1);
}

// An argument compared by value, as the platform compares a cancelled perform's argument.
class Token : public NSObject {
public:
    explicit Token(int value, int* destroyed = nullptr)
        : value_(value)
        , destroyed_(destroyed)
    {
    }
    bool isEqual(const NSObject* other) const override
    {
        // The cast gives null for a null argument and for an object of another class, so both
        // compare unequal instead of being dereferenced.
        auto* token = dynamic_cast<const Token*>(other);
        return token && token->value_ == value_;
    }

protected:
    ~Token() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

private:
    int value_;
    int* destroyed_;
};

TEST_F(PerformTest, CancellingByTargetDropsEveryRequestOfThatTargetOnly)
{
    auto recorder = make<Recorder>(log_);
    std::vector<std::string> otherLog;
    auto other = make<Recorder>(otherLog);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, first), nullptr, 1.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, second), nullptr, 2.0);
    other->performSelectorWithObjectAfterDelay(SEL(Recorder, first), nullptr, 1.0);
    // Both requests of recorder go, whatever their selector. The request of other has the same
    // selector and deadline and still fires, so the match is on the target.
    NSObject::cancelPreviousPerformRequestsWithTarget(recorder.get());
    RunLoop::main().runUntil(3.0);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(otherLog, std::vector<std::string> { "first" });
}

TEST_F(PerformTest, CancellingBySelectorAndArgumentComparesTheArgumentWithIsEqual)
{
    auto recorder = make<Recorder>(log_);
    auto one = make<Token>(1);
    auto two = make<Token>(2);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, withArgument), one.get(), 1.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, withArgument), two.get(), 1.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, withArgument), nullptr, 1.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, first), one.get(), 1.0);
    // An equal argument that is another object matches; another selector does not.
    NSObject::cancelPreviousPerformRequestsWithTargetSelectorObject(recorder.get(), SEL(Recorder, withArgument),
                                                                   make<Token>(1).get());
    // Of the four requests only the one with argument one is gone. Left are withArgument with two,
    // withArgument with none, and first, which carries one but has another selector.
    EXPECT_EQ(RunLoop::main().pendingPerformCount(recorder.get()), 3u);
    // None matches only none.
    NSObject::cancelPreviousPerformRequestsWithTargetSelectorObject(recorder.get(), SEL(Recorder, withArgument), nullptr);
    RunLoop::main().runUntil(1.0);
    // The second cancel removed the request without an argument, so "none" is missing. The other
    // two share a deadline and run in the order made.
    EXPECT_EQ(log_, (std::vector<std::string> { "argument", "first" }));
}

TEST_F(PerformTest, ACancelledRequestReleasesItsTargetAndArgument)
{
    int targets = 0, arguments = 0;
    Recorder* recorder = new Recorder(log_, &targets);
    Token* token = new Token(7, &arguments);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, withArgument), token, 5.0);
    recorder->performSelectorWithObjectAfterDelay(SEL(Recorder, first), nullptr, 6.0);
    token->release();
    recorder->release();
    EXPECT_EQ(targets + arguments, 0);
    // The token passed here is a fresh one without a counter, so arguments counts only the
    // original being freed. The raw recorder pointer is still usable because the request for first
    // holds a reference.
    NSObject::cancelPreviousPerformRequestsWithTargetSelectorObject(recorder, SEL(Recorder, withArgument),
                                                                   make<Token>(7).get());
    EXPECT_EQ(arguments, 1);
    EXPECT_EQ(targets, 0); // the second request still holds it
    NSObject::cancelPreviousPerformRequestsWithTarget(recorder);
    EXPECT_EQ(targets, 1);
    RunLoop::main().runUntil(10.0);
    EXPECT_TRUE(log_.empty());
}

// A target whose teardown cancels its own requests, as a view does when it is freed.
class SelfCancelling : public NSObject {
public:
    explicit SelfCancelling(int& destroyed)
        : destroyed_(destroyed)
    {
    }
    void tick() { }

protected:
    ~SelfCancelling() override
    {
        // When the last request drops the target, this runs while the run loop is still finishing
        // that request, so the cancel re-enters the loop's bookkeeping.
        NSObject::cancelPreviousPerformRequestsWithTarget(this);
        ++destroyed_;
    }

private:
    int& destroyed_;
};

TEST_F(PerformTest, ATargetFreedByItsLastRequestMayCancelDuringItsTeardown)
{
    int destroyed = 0;
    SelfCancelling* target = new SelfCancelling(destroyed);
    target->performSelectorWithObjectAfterDelay(SEL(SelfCancelling, tick), nullptr, 1.0);
    target->release();
    RunLoop::main().runUntil(1.0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(PerformTest, ARequestMadeWhileFiringRunsInItsTurn)
{
    class Chain : public NSObject {
    public:
        void step()
        {
            times.push_back(RunLoop::main().now());
            // Asks again from inside its own call, so the loop has to accept a new request while
            // firing. The third call stops the chain; otherwise it would go on every 60 seconds up
            // to the limit of runUntil.
            if (times.size() < 3)
                performSelectorWithObjectAfterDelay(SEL(Chain, step), nullptr, 60.0);
        }
        std::vector<double> times;
    };
    auto chain = make<Chain>();
    chain->performSelectorWithObjectAfterDelay(SEL(Chain, step), nullptr, 0.0);
    RunLoop::main().runUntil(1000.0);
    // The recorded times are the deadlines and not the 1000.0 passed to runUntil, so the clock
    // steps to each request as it fires.
    EXPECT_EQ(chain->times, (std::vector<double> { 0.0, 60.0, 120.0 }));
}

TEST_F(PerformTest, BackgroundAndMainThreadPerformsReleaseTheirTargetOnceRun)
{
    // The background work waits at a gate, so the test sees its target alive while it is pending.
    class Worker : public NSObject {
    public:
        Worker(std::atomic<int>& destroyed, std::shared_future<void> gate)
            : destroyed_(destroyed)
            , gate_(std::move(gate))
        {
        }
        // Blocks the calling thread until the gate opens. On the main thread that would hang the
        // test, because the same thread opens the gate.
        void work() { gate_.wait(); }

    protected:
        ~Worker() override { ++destroyed_; }

    private:
        std::atomic<int>& destroyed_;
        std::shared_future<void> gate_;
    };
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    std::atomic<int> backgroundDestroyed { 0 };
    std::atomic<int> mainDestroyed { 0 };

    Worker* background = new Worker(backgroundDestroyed, gate);
    background->performSelectorInBackgroundWithObject(SEL(Worker, work), nullptr);
    background->release();
    Worker* onMain = new Worker(mainDestroyed, gate);
    // Passing false returns at once and leaves the work queued until the main loop runs, so the
    // target can be checked while it is pending.
    onMain->performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(Worker, work), nullptr, false);
    onMain->release();

    EXPECT_EQ(backgroundDestroyed, 0);
    EXPECT_EQ(mainDestroyed, 0);
    // Must come before the loop runs, since the main-thread work waits on the same gate.
    open.set_value();
    // The background thread drops its target in its own time, so the test keeps running the loop
    // until both counts are 1. The counts are atomic because one of them changes on that other
    // thread.
    EXPECT_TRUE(RunLoop::main().runUntilCondition([&] { return backgroundDestroyed == 1 && mainDestroyed == 1; }));
}

}
