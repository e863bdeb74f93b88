// Wall-clock time stamps: seconds since 1970 from the system's real-time clock, replaceable in tests.
#pragma once

#include <Foundation/NSObject.h>

#include <functional>

class NSDate : public NSObject {
public:
    // A new, autoreleased date for the present moment.
    static NSDate* date();
    double timeIntervalSince1970() const { return seconds_; }

    // Tests install a settable clock here; none restores the real-time clock.
    using WallClock = std::function<double()>;
    static void setWallClockForTesting(WallClock clock);
    static double wallClockNow();

private:
    explicit NSDate(double seconds)
        : seconds_(seconds)
    {
    }
    double seconds_;
};
