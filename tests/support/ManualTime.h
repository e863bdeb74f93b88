// A test's run-loop time: installs a manual clock for the test's life, and leaves a fresh run loop
// (no timers, the real clock) behind it.
#pragma once

#include <Foundation/Clock.h>
#include <Foundation/RunLoop.h>

class ManualTime {
public:
    explicit ManualTime(double start = 0.0)
        : clock_(start)
    {
        RunLoop::main().reset();
        RunLoop::main().setClock(&clock_);
    }
    ~ManualTime()
    {
        RunLoop::main().reset();
        RunLoop::main().setClock(nullptr);
    }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    double now() const { return clock_.now(); }
    // Runs the loop (timers, then a turn) up to the time.
    void runUntil(double t) { RunLoop::main().runUntil(t); }

private:
    ManualClock clock_;
};
