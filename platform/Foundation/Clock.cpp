/*
 * Counts seconds on the steady clock, so wall-clock adjustments never move it.
 */
#include <Foundation/Clock.h>

#include <chrono>

double MonotonicClock::now() const
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
