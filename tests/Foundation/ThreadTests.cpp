/*
 * Checks that work and objects cross threads in order and are destroyed on time. In the hand-over
 * tests a second thread queues entries while the test's own thread, which must be the main one,
 * runs or resets RunLoop::main(). The pool tests have objects write to a shared log as they die,
 * so the log shows the drain order. The singleton test holds its threads at a flag and lets them
 * go together.
 */
#include <Foundation/AutoreleasePool.h>
#include <Foundation/ClassLock.h>
#include <Foundation/RunLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Hand-overs from a background thread to the main thread.
class Results : public NSObject {
public:
    void publish(NSObject* batch);
    std::vector<int> received;
    std::vector<std::vector<int>> seen;
};

class Batch : public NSObject {
public:
    explicit Batch(int value)
        : number(value)
    {
    }
    int number;
    std::vector<int> payload; // written by the worker before the hand-over
};

void Results::publish(NSObject* object)
{
    EXPECT_TRUE(RunLoop::isMainThread());
    auto* batch = dynamic_cast<Batch*>(object);
    received.push_back(batch->number);
    seen.push_back(batch->payload);
}

TEST(HandOffTest, HandOversArriveOnTheMainThreadInTheOrderSentWithEverythingWrittenBefore)
{
    auto results = make<Results>();
    std::thread worker([target = Ref<Results>(results)] {
        AutoreleasePool pool;
        for (int i = 0; i < 200; ++i) {
            auto batch = make<Batch>(i);
            // Filled after construction but before the hand-over, so the main thread sees { 7, 14,
            // 21 } for i = 7 only if earlier writes are visible to it.
            batch->payload = { i, i * 2, i * 3 };
            // Entries 0, 50, 100 and 150 wait for the main thread, the others do not, and the
            // order must hold across both kinds. The local Ref ends with each turn, so a queued
            // entry has to keep its batch alive.
            target->performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(Results, publish), batch.get(), i % 50 == 0);
        }
    });
    // Must run before the join: the worker blocks in its waiting hand-overs until this loop serves
    // them. The condition needs no lock, as publish() runs on this same thread.
    EXPECT_TRUE(RunLoop::main().runUntilCondition([&] { return results->received.size() == 200; }));
    worker.join();
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(results->received[i], i);
        EXPECT_EQ(results->seen[i], (std::vector<int> { i, i * 2, i * 3 }));
    }
}

TEST(HandOffTest, WaitingOnTheMainThreadRunsTheWorkAtOnce)
{
    bool ran = false;
    // Queueing and then waiting would block the one thread able to run the work, so post() has to
    // run it before returning.
    RunLoop::main().post([&] { ran = true; }, true);
    EXPECT_TRUE(ran);
}

TEST(HandOffTest, AResetReleasesAThreadWaitingForItsHandOver)
{
    std::atomic<bool> posted { false }, returned { false };
    std::thread waiter([&] {
        RunLoop::main().post([] { }, false);
        posted = true;
        // Nobody runs the loop here, so this call can return only when a reset drops its entry.
        RunLoop::main().post([] { ADD_FAILURE() << "dropped work ran"; }, true);
        returned = true;
    });
    while (!posted)
        std::this_thread::yield();
    // The waiting entry may not be in the inbox yet: keep resetting until the waiter is free.
    while (!returned) {
        RunLoop::main().reset();
        std::this_thread::yield();
    }
    waiter.join();
    RunLoop::main().reset();
}

// Pools drain innermost first, each newest object first.
class Noted : public NSObject {
public:
    Noted(std::vector<std::string>& log, std::string name)
        : log_(log)
        , name_(std::move(name))
    {
    }

protected:
    // Runs when the last reference goes, so the order of names in the log is the order of
    // destruction.
    ~Noted() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(AutoreleasePoolTest, NestedPoolsDrainInnermostFirstAndNewestFirst)
{
    std::vector<std::string> log;
    // Later depths are compared with this one, since the main thread may already have pools.
    int depth = AutoreleasePool::depth();
    {
        AutoreleasePool outer;
        (new Noted(log, "outer 1"))->autorelease();
        {
            AutoreleasePool inner;
            EXPECT_EQ(AutoreleasePool::depth(), depth + 2);
            (new Noted(log, "inner 1"))->autorelease();
            (new Noted(log, "inner 2"))->autorelease();
        }
        // "outer 1" is still alive: an object belongs to the pool that was innermost when it was
        // autoreleased.
        EXPECT_EQ(log, (std::vector<std::string> { "inner 2", "inner 1" }));
        (new Noted(log, "outer 2"))->autorelease();
    }
    EXPECT_EQ(log, (std::vector<std::string> { "inner 2", "inner 1", "outer 2", "outer 1" }));
    EXPECT_EQ(AutoreleasePool::depth(), depth);
}

TEST(AutoreleasePoolTest, EachBackgroundThreadHasItsOwnPools)
{
    std::vector<std::string> log;
    std::thread([&] {
        AutoreleasePool pool;
        EXPECT_EQ(AutoreleasePool::depth(), 1);
        (new Noted(log, "background"))->autorelease();
    }).join();
    // The pool drains as the thread's function ends, before join() returns, so the log is complete
    // here.
    EXPECT_EQ(log, std::vector<std::string> { "background" });
}

// A singleton in the platform's pattern: shared() holds the class lock while alloc() takes it again.
class Shared : public NSObject {
public:
    static Shared* shared()
    {
        // The lock must be recursive, or alloc() would hang on it below.
        std::lock_guard lock(classLock<Shared>());
        if (!instance_) {
            alloc();
            std::this_thread::yield(); // widen the window a second creator would need
        }
        return instance_;
    }
    static Shared* alloc()
    {
        std::lock_guard lock(classLock<Shared>());
        ++created;
        instance_ = new Shared;
        return instance_;
    }
    static inline std::atomic<int> created { 0 };

private:
    static inline Shared* instance_ { nullptr };
};

TEST(ClassLockTest, ASingletonMadeFromSeveralThreadsAtOnceIsMadeOnce)
{
    std::atomic<bool> go { false };
    std::vector<Shared*> seen(16);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Without this gate the first thread could finish before the last one starts, and
            // nothing would collide.
            while (!go)
                std::this_thread::yield();
            seen[i] = Shared::shared();
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Shared::created, 1);
    for (Shared* instance : seen)
        EXPECT_EQ(instance, seen[0]);
}

}
