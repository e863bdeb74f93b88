// The wall clock for a test's life: stamp i reads as stampAt(i). A stamp can be held until the
// test releases it, which freezes the benchmark thread inside a workload.
#pragma once

#include "Timeline.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

class ScriptedWallClock {
public:
    explicit ScriptedWallClock(std::function<double(uint64_t stamp)> stampAt, Timeline* timeline = nullptr);
    ~ScriptedWallClock();
    ScriptedWallClock(const ScriptedWallClock&) = delete;
    ScriptedWallClock& operator=(const ScriptedWallClock&) = delete;

    // The stamp with this index waits (on whichever thread takes it) until release().
    void holdAt(uint64_t stamp);
    // Waits in real time until a thread is held; false after the timeout.
    bool waitUntilHeld(double timeoutSeconds = 30.0);
    void release();

    uint64_t stampsTaken() const;

private:
    double take();

    std::function<double(uint64_t)> stampAt_;
    Timeline* timeline_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t taken_ { 0 };
    std::optional<uint64_t> holdAt_;
    bool held_ { false };
};
