// The main thread's run loop: delayed performs and timers in deadline order (ties in the order
// made), an inbox of work handed over from other threads (in arrival order), observers that run
// at the end of every turn (layout, display), and an event source for the window's input.
// It sleeps until the next deadline or wake-up.
#pragma once

#include <Foundation/Clock.h>
#include <Foundation/Ref.h>
#include <Foundation/Selector.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RunLoop {
public:
    using TimerID = uint64_t;

    // What the display plugs in: it waits for window events (and can be woken from any thread).
    class EventSource {
    public:
        virtual ~EventSource() = default;
        // Blocks until an event arrives, wake() is called, or the timeout (seconds; none: forever) passes.
        virtual void waitForEvents(std::optional<double> timeout) = 0;
        virtual void wake() = 0;
        // Delivers every event that has arrived, without blocking.
        virtual void dispatchEvents() = 0;
    };

    // Runs at the end of every turn; answers how soon it wants another turn (a frame), or none.
    using TurnObserver = std::function<std::optional<double>()>;

    static RunLoop& main();
    static bool isMainThread();
    // Makes the calling thread the main thread (the first thread to reach main() is, by default).
    void bindToCurrentThread();

    double now() const;
    // Installs a clock (tests: a ManualClock); none restores the real monotonic clock.
    void setClock(Clock* clock);

    // Timers and delayed performs: main thread only.
    TimerID schedule(double delay, std::function<void()> action);
    void cancel(TimerID timer);
    void schedulePerform(NSObject* target, const Selector& selector, NSObject* argument, double delay);
    void cancelPerforms(NSObject* target);
    // The argument is compared with isEqual (none matches none).
    void cancelPerforms(NSObject* target, const Selector& selector, NSObject* argument);
    size_t pendingPerformCount(NSObject* target) const;
    size_t pendingTimerCount() const;
    std::optional<double> nextDeadline() const;
    // Drops every pending timer and inbox entry: a fresh loop for the next test.
    void reset();
    // Runs at the start of every reset(), before the timers go: parts that hold each other until a
    // pending timer fires (a layer and its running animations) let go there instead of leaking.
    void addResetObserver(std::function<void()> observer);

    // Any thread. With wait, blocks until the main thread has run the work (on the main thread
    // itself the work runs at once).
    void post(std::function<void()> work, bool waitUntilDone = false);

    void addTurnObserver(TurnObserver observer);
    void setEventSource(EventSource* source);

    // Runs turns until stop(); returns the status given to stop().
    int run();
    void stop(int status = 0);
    bool isStopped() const { return stopped_; }

    // One turn without waiting: due timers, the inbox, events, observers.
    void runOneTurn();
    // Manual clock: fires every timer due up to t in deadline order, the clock moved to each
    // deadline in turn, then leaves the clock at t.
    void runUntil(double t);
    // Runs turns, waiting in real time for hand-overs from other threads, until the condition
    // holds or the real timeout passes. Returns whether the condition holds.
    bool runUntilCondition(const std::function<bool()>& condition, double realTimeoutSeconds = 30.0);

private:
    RunLoop();

    struct Timer {
        std::function<void()> action;
        // Set for delayed performs, so they can be found and cancelled by target.
        Ref<NSObject> target;
        std::optional<Selector> selector;
        Ref<NSObject> argument;
    };
    using Key = std::pair<double, TimerID>;

    bool fireNextTimerDueBy(double t);
    void drainInbox();
    std::optional<double> runObservers();
    Timer takeTimer(std::map<Key, Timer>::iterator it);
    void removeTimer(std::map<Key, Timer>::iterator it);
    void cancelPerforms(NSObject* target, const std::function<bool(const Timer&)>& matches);
    void wait(std::optional<double> timeout);
    void wake();

    std::thread::id mainThread_;
    MonotonicClock monotonicClock_;
    Clock* clock_ { &monotonicClock_ };

    std::map<Key, Timer> timers_;
    std::unordered_map<TimerID, Key> keyByID_;
    std::unordered_map<NSObject*, std::unordered_set<TimerID>> timersByTarget_;
    TimerID nextID_ { 1 };

    mutable std::mutex inboxMutex_;
    std::condition_variable inboxSignal_;
    std::deque<std::function<void()>> inbox_;

    std::vector<TurnObserver> observers_;
    std::vector<std::function<void()>> resetObservers_;
    EventSource* eventSource_ { nullptr };
    std::atomic<bool> stopped_ { false };
    int status_ { 0 };
};
