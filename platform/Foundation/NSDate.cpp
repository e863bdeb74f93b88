/*
 * Stamps dates with the time of an installed test clock or, without one, the system's real-time
 * clock.
 */
#include <Foundation/NSDate.h>

#include <mutex>
#include <time.h>

namespace {
std::mutex clockMutex;
NSDate::WallClock testClock;
}

NSDate* NSDate::date()
{
    return static_cast<NSDate*>((new NSDate(wallClockNow()))->autorelease());
}

void NSDate::setWallClockForTesting(WallClock clock)
{
    std::lock_guard lock(clockMutex);
    testClock = std::move(clock);
}

double NSDate::wallClockNow()
{
    {
        std::lock_guard lock(clockMutex);
        // The test clock runs with clockMutex held, so it must not call wallClockNow or
        // setWallClockForTesting itself.
        if (testClock)
            return testClock();
    }
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
