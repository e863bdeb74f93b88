/*
 * Stands in for NSDate's wall clock, numbering each reading and passing its index to the test's
 * function. A held reading blocks its thread on a condition variable until the test releases it.
 */
#include "ScriptedWallClock.h"

#include <Foundation/NSDate.h>

#include <chrono>

ScriptedWallClock::ScriptedWallClock(std::function<double(uint64_t)> stampAt, Timeline* timeline)
    : stampAt_(std::move(stampAt))
    , timeline_(timeline)
{
    NSDate::setWallClockForTesting([this] { return take(); });
}

ScriptedWallClock::~ScriptedWallClock()
{
    release();
    NSDate::setWallClockForTesting(nullptr);
}

void ScriptedWallClock::holdAt(uint64_t stamp)
{
    std::lock_guard lock(mutex_);
    holdAt_ = stamp;
}

bool ScriptedWallClock::waitUntilHeld(double timeoutSeconds)
{
    std::unique_lock lock(mutex_);
    // held_ is tested under the mutex, so a thread that was held before this call counts too.
    return changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return held_; });
}

void ScriptedWallClock::release()
{
    std::lock_guard lock(mutex_);
    holdAt_.reset();
    changed_.notify_all();
}

uint64_t ScriptedWallClock::stampsTaken() const
{
    std::lock_guard lock(mutex_);
    return taken_;
}

double ScriptedWallClock::take()
{
    std::unique_lock lock(mutex_);
    // Numbered before the hold, so stampsTaken() includes a held stamp, while the timeline gets it
    // only after release.
    uint64_t stamp = taken_++;
    if (holdAt_ && *holdAt_ == stamp) {
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !holdAt_ || *holdAt_ != stamp; });
        held_ = false;
    }
    if (timeline_)
        timeline_->record(TimelineEntry::Stamp);
    return stampAt_(stamp);
}
